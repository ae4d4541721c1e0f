#pragma once

// TBassNoRecordDeviceAccess: the silent input behind the "NOAUDIO" record device: one
// endless decoding stereo stream of zeros at the given rate, made at creation and handed
// to every client alike. Its clients' splits read it as they please (the device is not
// in slave mode), so nothing else needs to drain it.
//
// Threads: any thread; the stream's procedure runs on whichever thread reads it.

#include "audio/BassRecordDeviceIntf.h"

#include "core/UpdateObject.h"

#include <cstdint>

class TBassNoRecordDeviceAccess : public TUpdateObject, public IRecordDeviceAccess {
public:
    static const TClassInfo& ClassInfo();

    // EBassAudio "BASS_StreamCreate: ..." when the stream cannot be made.
    TBassNoRecordDeviceAccess(const Ref<IInstanceData>& iInstance, std::int32_t iSampleRate);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IRecordDeviceAccess: the same stream for every caller; releasing does nothing.
    std::uint32_t AcquireRecordDevice() override { return fChannel; }
    void ReleaseRecordDevice() override { }

protected:
    ~TBassNoRecordDeviceAccess() override;

private:
    std::uint32_t fChannel = 0;
};
