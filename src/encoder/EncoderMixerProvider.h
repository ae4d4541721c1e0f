#pragma once

// TEncoderMixerProvider: the mixer of one encoder input, for the logical playback devices
// that the encoder module hangs onto it ("Encoder", "Encoder_<input>"). Owned by the
// encoder, which it does not keep alive; references to it do not count.

#include "encoder/EncoderTypes.h"

#include "audio/BassPlaybackDeviceIntf.h"

#include "core/SemiInterfacedObject.h"

class IBassStreamingEncoder;

class TEncoderMixerProvider : public TSemiInterfacedObject, public IBassMixerProvider {
public:
    TEncoderMixerProvider(IBassStreamingEncoder* iEncoder, TEncoderInput iInput);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IBassMixerProvider
    Ref<IBassMixer> GetMixer() override;
    bool IsMixerMuted() override;

private:
    IBassStreamingEncoder* fEncoder;
    TEncoderInput fInput;
};
