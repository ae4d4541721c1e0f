#pragma once

// The list of the logical devices of one kind (playback or record) that the device
// families created in this run, with the maps that resolve stored device choices: by
// identifier, by display name (the device added last wins), and through the device
// history, which remembers the display name of every identifier ever saved
// ("devicehistory", section "Playback" or "Recording", key = the identifier with every
// "=" replaced by "_"). The history is read once, at creation; SaveHistory writes to the
// configuration only, so fuzzy matches in this run keep using what was read.
//
// Devices enter through any adding operation of the list (the families call Add) and
// leave through DeleteByDeviceClass (or any removing operation); the maps, the lookup
// cache and the default device follow every change.
//
// Threads: any thread; reads under the read lock, changes and Lookup (which fills the
// cache) under the update lock. The list calls nothing that locks a routing.

#include "audio/intf/AudioDeviceIntf.h"

#include "core/BaseList.h"

#include <QHash>
#include <QString>

class TAudioDeviceList : public TBaseList, public virtual IAudioDeviceList {
public:
    static const TClassInfo& ClassInfo();

    // Reads the history from the instance's configuration.
    TAudioDeviceList(const Ref<IInstanceData>& iInstance, TAudioDeviceType iDeviceType);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IAudioDeviceList
    std::int32_t IndexOfID(const QString& iID) override;
    bool TryFindByID(const QString& iID, Ref<IAudioDevice>& oDevice) override;
    bool TryFindByDisplayName(const QString& iName, Ref<IAudioDevice>& oDevice) override;
    Ref<IAudioDevice> FindByID(const QString& iID) override;
    Ref<IAudioDevice> FindByDisplayName(const QString& iName) override;
    TAudioDeviceLookupResult Lookup(const QString& iID) override;
    Ref<IAudioDevice> GetAudioDevice(std::int32_t iIndex) override;
    using TBaseList::Equals;
    bool Equals(const Ref<IAudioDeviceList>& iOther) override;
    void DeleteByDeviceClass(const QString& iClass) override;
    Ref<IAudioDevice> GetDefaultDevice() override;
    Ref<IAudioDevice> GetNoAudioDevice() override;
    Ref<IStrings> GetHistory() override;
    void SaveHistory() override;
    TAudioDeviceType GetDeviceType() override { return fDeviceType; }

    // The history key of an identifier: every "=" replaced by "_".
    static QString HistoryKey(const QString& iID);
    // "Playback" or "Recording": the configuration section of a list of that type.
    static QString TypeKey(TAudioDeviceType iDeviceType);

protected:
    ~TAudioDeviceList() override;

    // Refuses what is no audio device and an identifier already present ("Duplicate
    // audio device ID: %s"); the device is then not added.
    void BeforeAdd(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex) override;
    void AfterAdd(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex) override;
    void AfterRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex, bool iClearing) override;
    void AfterMove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iOldIndex, std::int32_t iNewIndex) override;
    // Recomputes the default device after a change of the content.
    void DoEndUpdate() override;

private:
    IAudioDevice* DeviceAt(std::int32_t iIndex) const;
    // The display-name entry of iName: the device with that name that was added last.
    void RefreshDisplayName(const QString& iName);

    const TAudioDeviceType fDeviceType;
    QHash<QString, Ref<IAudioDevice>> fByID;
    QHash<QString, Ref<IAudioDevice>> fByDisplayName;
    // The order of adding, to find the one added last among devices of one name.
    QHash<IAudioDevice*, quint64> fAddedOrder;
    quint64 fAddCounter = 0;
    QHash<QString, TAudioDeviceLookupResult> fLookupCache;
    // History key -> display name, as read at creation; and the lines as read.
    QHash<QString, QString> fHistoryMap;
    Ref<IStrings> fHistory;
    Ref<IAudioDevice> fNoAudioDevice;
    Ref<IAudioDevice> fDefaultDevice;
};
