#pragma once

// TBaseAudioDevice: what every logical playback and record device shares: its device
// class, identifier, display name, summary and sort order, all fixed at construction.
//
// Threads: any thread; the getters take no lock (the fields never change).

#include "audio/intf/AudioDeviceIntf.h"
#include "core/UpdateObject.h"

#include <QString>

#include <cstdint>

class TBaseAudioDevice : public TUpdateObject, public virtual IAudioDevice {
public:
    static const TClassInfo& ClassInfo();

    TBaseAudioDevice(const Ref<IInstanceData>& iInstance, QString iDeviceClass, QString iID,
        QString iDisplayName, QString iSummary, std::int32_t iSortOrder);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetDeviceClass() override { return fDeviceClass; }
    QString GetID() override { return fID; }
    QString GetDisplayName() override { return fDisplayName; }
    QString GetSummary() override { return fSummary; }
    std::int32_t GetSortOrder() override { return fSortOrder; }

protected:
    const QString fDeviceClass;
    const QString fID;
    const QString fDisplayName;
    const QString fSummary;
    const std::int32_t fSortOrder;
};
