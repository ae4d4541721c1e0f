#pragma once

// The input of the "NOAUDIO" record device until the silent record access arrives: a
// decoding stereo stream of endless silence at the given rate, created for the first
// client and freed after the last.
//
// Threads: any thread.

#include "audio/BassRecordDeviceIntf.h"

#include "core/UpdateObject.h"

#include <cstdint>

class TStandInNoRecordDeviceAccess : public TUpdateObject, public IRecordDeviceAccess {
public:
    static const TClassInfo& ClassInfo();

    TStandInNoRecordDeviceAccess(const Ref<IInstanceData>& iInstance, std::int32_t iSampleRate);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::uint32_t AcquireRecordDevice() override;
    void ReleaseRecordDevice() override;

protected:
    ~TStandInNoRecordDeviceAccess() override;

private:
    const std::int32_t fSampleRate;
    std::int32_t fUseCount = 0;
    std::uint32_t fChannel = 0;
};
