#pragma once

// A class factory that answers every operation with nothing, for test instances that need
// an IFactory but only some of its operations: derive and override those.

#include "core/FactoryIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/InstanceServicesIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/SemiInterfacedObject.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "playlist/PlaylistIntf.h"

class TFactoryStub : public TSemiInterfacedObject, public IFactory {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IFactory>(this, iIID, oObject);
    }
    Ref<IPlaylist> CreatePlaylist() override { return {}; }
    Ref<IPlaylist> CreateTemporaryPlaylist() override { return {}; }
    Ref<IMultiPlaylist> CreateMultiPlaylist() override { return {}; }
    Ref<IActionList> CreateActionList() override { return {}; }
    Ref<IEventList> CreateEventList() override { return {}; }
    Ref<IStrings> CreateStrings() override { return {}; }
    Ref<ILoggingTicketList> CreateLoggingTicketList() override { return {}; }
    Ref<IFilePlaylistItem> CreateFilePlaylistItem(const QString&, TFileImportTasks) override { return {}; }
    Ref<IPlaylistItem> CreatePlaylistItemFromFile(const QString&, TFileImportTasks, const Ref<IItemLookup>&) override { return {}; }
    Ref<IPlaylistItem> CreatePlaylistItemFromXML(const Ref<ISXMLNode>&) override { return {}; }
    Ref<IPlaylistItem> CreatePlaylistItemFromXMLString(const QString&) override { return {}; }
    Ref<IPlaylistItem> CreatePlaylistItemFromPersistentObject(const Ref<IPersistentObject>&) override { return {}; }
    Ref<IPlaylistItem> CreateBreakPlaylistItem() override { return {}; }
    Ref<IPlaylistItem> CreateCommandPlaylistItem() override { return {}; }
    Ref<IPlaylistItem> CreateContainerPlaylistItem() override { return {}; }
    Ref<IPlaylistItem> CreateRegionContainerPlaylistItem() override { return {}; }
    Ref<IPlaylistItem> CreateAdContainerPlaylistItem() override { return {}; }
    Ref<IPlaylistItem> CreateAdRegionContainerPlaylistItem() override { return {}; }
    Ref<IPlaylistItem> CreateNewsContainerPlaylistItem() override { return {}; }
    Ref<IPlaylistItem> CreateDummyPlaylistItem() override { return {}; }
    Ref<IPlaylistItem> CreateSilencePlaylistItem() override { return {}; }
    Ref<IStreamPlaylistItem> CreateStreamPlaylistItem() override { return {}; }
    Ref<IPlaylist> CreatePlaylistFromFile(const QString&) override { return {}; }
    Ref<IHookContainerPlaylistItem> CreateHookContainer(const Ref<IPlaylist>&) override { return {}; }
    Ref<IMetadataHandler> CreateMetadataHandler(const Ref<IPlaylistItem>&) override { return {}; }
    Ref<IEventListItem> CreateEventListItem() override { return {}; }
    Ref<IPersistentNull> CreatePersistentNull() override { return {}; }
    Ref<IPersistentNumber> CreatePersistentNumber(double) override { return {}; }
    Ref<IPersistentString> CreatePersistentString(const QString&) override { return {}; }
    Ref<IPersistentBoolean> CreatePersistentBoolean(bool) override { return {}; }
    Ref<IPersistentObject> CreatePersistentObject() override { return {}; }
    Ref<IPersistentArray> CreatePersistentArray() override { return {}; }
    QList<Ref<IFactoryClass>> GetClasses(const TGUID&) override { return {}; }
    Ref<IInterface> CreateObject(const TGUID&, std::int32_t) override { return {}; }
    Ref<IInterface> CreateObjectByClassID(const TGUID&, const QString&) override { return {}; }
    Ref<IInterface> TryCreateObject(const TGUID&, std::int32_t) override { return {}; }
    Ref<ISXMLDocument> CreateXMLDocument() override { return {}; }
    Ref<ISXMLDocument> CreateXMLDocumentFromString(const QString&) override { return {}; }
    void RegisterClass(const TGUID&, const Ref<IFactoryClass>&, std::int32_t) override { }
    TFileImportOptions GetFileImportOptions() override { return {}; }
    void SetFileImportOptions(TFileImportOptions) override { }
    TFileImportTasks GetDefaultImportTasks() override { return {}; }
    void SetDefaultImportTasks(TFileImportTasks) override { }
    TPlaylistItemType GetDefaultItemType() override { return {}; }
    void SetDefaultItemType(TPlaylistItemType) override { }
    TPlaylistItemType GetDefaultTrackCueDataItemType() override { return {}; }
    void SetDefaultTrackCueDataItemType(TPlaylistItemType) override { }
    QString GetQMDFolder() override { return {}; }
    void SetQMDFolder(const QString&) override { }
    void RegisterAudioFileExtension(const QString&) override { }
    Ref<IStrings> GetAudioFileExtensions() override { return {}; }
    bool IsAudioFile(const QString&) override { return {}; }
    bool IsPlaylistFile(const QString&) override { return {}; }
};
