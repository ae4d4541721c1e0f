#pragma once

// A logical record device that names its input (identifier, display name, summary) in
// the record device list and hands out its IRecordDeviceAccess, until the record
// devices that build record sources on it arrive.
//
// Threads: any thread.

#include "audio/BaseAudioDevice.h"
#include "audio/BassRecordDeviceIntf.h"

class TStandInRecordDevice : public TBaseAudioDevice, public IRecordDevice {
public:
    static const TClassInfo& ClassInfo();

    TStandInRecordDevice(const Ref<IInstanceData>& iInstance,
        const Ref<IRecordDeviceAccess>& iAccess, std::int32_t iChannels,
        const QString& iDeviceClass, const QString& iID, const QString& iDisplayName,
        const QString& iSummary, std::int32_t iSortOrder);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IRecordDeviceAccess> GetAccess() { return fAccess; }
    std::int32_t GetChannels() const { return fChannels; }

private:
    Ref<IRecordDeviceAccess> fAccess;
    const std::int32_t fChannels;
};
