#pragma once

// The mixer of the "NOAUDIO" device until the clocked no-audio provider arrives: a
// stereo mixer at the system sample rate that the audio layer's silent output 0 plays,
// in real time, without a sound card. It is opened on first use and freed with the
// provider.
//
// Threads: any thread.

#include "audio/BassPlaybackDeviceIntf.h"

#include "core/UpdateObject.h"

#include <cstdint>

class TStandInNoAudioMixerProvider : public TUpdateObject, public IBassMixerProvider {
public:
    static const TClassInfo& ClassInfo();

    explicit TStandInNoAudioMixerProvider(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IBassMixer> GetMixer() override;
    bool IsMixerMuted() override { return false; }

protected:
    ~TStandInNoAudioMixerProvider() override;

private:
    std::uint32_t fMixerChannel = 0;
    Ref<IBassMixer> fMixerInterface;
};
