#pragma once

// TEncoderRecordDeviceAccess: one mixer stage of the streaming encoder as the source of
// logical record devices (a recorder takes the stream's mix by splitting from the
// stage's mixer stream). Owned by the encoder; references to it do not count.

#include "encoder/EncoderTypes.h"

#include "audio/BassRecordDeviceIntf.h"

#include "core/SemiInterfacedObject.h"

#include <cstdint>

class TEncoderRecordDeviceAccess : public TSemiInterfacedObject, public IRecordDeviceAccess {
public:
    // iChannel: the stage's mixer stream, which lives as long as this object.
    TEncoderRecordDeviceAccess(TBassStreamingMixer iStage, std::uint32_t iChannel);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IRecordDeviceAccess: the stage's mixer stream; nothing to start or stop.
    std::uint32_t AcquireRecordDevice() override { return fChannel; }
    void ReleaseRecordDevice() override { }

    TBassStreamingMixer GetStage() const { return fStage; }

private:
    TBassStreamingMixer fStage;
    std::uint32_t fChannel;
};
