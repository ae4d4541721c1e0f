#pragma once

// A base for small stand-ins of the class factory in tests: classes registered with
// RegisterClass come back from GetClasses per kind in registration order; every other
// operation answers neutrally (null objects, empty texts and lists, default settings).

#include "app/EventListIntf.h"
#include "app/actions/ActionsIntf.h"
#include "audio/intf/MetadataHandlerIntf.h"
#include "core/FactoryIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/SemiInterfacedObject.h"
#include "core/StringsIntf.h"
#include "playlist/intf/ContainerItemIntf.h"

#include <utility>
#include <vector>

class TFactoryStub : public TSemiInterfacedObject, public virtual IFactory {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IFactory>(this, iIID, oObject);
    }

    // Registers a program class (with its ClassInfo and CreateAdapter) under a kind.
    template <class T> void Register(const TGUID& iGUID)
    {
        RegisterClass(iGUID, T::CreateAdapter(T::ClassInfo()), 0);
    }

    QList<Ref<IFactoryClass>> GetClasses(const TGUID& iGUID) override
    {
        QList<Ref<IFactoryClass>> result;
        for (const auto& [guid, factoryClass] : fClasses)
            if (guid == iGUID)
                result.append(factoryClass);
        return result;
    }
    void RegisterClass(const TGUID& iGUID, const Ref<IFactoryClass>& iClass, std::int32_t) override
    {
        fClasses.emplace_back(iGUID, iClass);
    }

    Ref<IPlaylist> CreatePlaylist() override { return {}; }
    Ref<IPlaylist> CreateTemporaryPlaylist() override { return {}; }
    Ref<IMultiPlaylist> CreateMultiPlaylist() override { return {}; }
    Ref<IActionList> CreateActionList() override { return {}; }
    Ref<IEventList> CreateEventList() override { return {}; }
    Ref<IStrings> CreateStrings() override { return ::CreateStrings(); }
    Ref<ILoggingTicketList> CreateLoggingTicketList() override { return {}; }
    Ref<IFilePlaylistItem> CreateFilePlaylistItem(const QString&, TFileImportTasks) override
    {
        return {};
    }
    Ref<IPlaylistItem> CreatePlaylistItemFromFile(
        const QString&, TFileImportTasks, const Ref<IItemLookup>&) override
    {
        return {};
    }
    Ref<IPlaylistItem> CreatePlaylistItemFromXML(const Ref<ISXMLNode>&) override { return {}; }
    Ref<IPlaylistItem> CreatePlaylistItemFromXMLString(const QString&) override { return {}; }
    Ref<IPlaylistItem> CreatePlaylistItemFromPersistentObject(
        const Ref<IPersistentObject>&) override
    {
        return {};
    }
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
    Ref<IHookContainerPlaylistItem> CreateHookContainer(const Ref<IPlaylist>&) override
    {
        return {};
    }
    Ref<IMetadataHandler> CreateMetadataHandler(const Ref<IPlaylistItem>&) override { return {}; }
    Ref<IEventListItem> CreateEventListItem() override { return {}; }
    Ref<IPersistentNull> CreatePersistentNull() override { return {}; }
    Ref<IPersistentNumber> CreatePersistentNumber(double) override { return {}; }
    Ref<IPersistentString> CreatePersistentString(const QString&) override { return {}; }
    Ref<IPersistentBoolean> CreatePersistentBoolean(bool) override { return {}; }
    Ref<IPersistentObject> CreatePersistentObject() override { return {}; }
    Ref<IPersistentArray> CreatePersistentArray() override { return {}; }
    Ref<IInterface> CreateObject(const TGUID&, std::int32_t) override { return {}; }
    Ref<IInterface> CreateObjectByClassID(const TGUID&, const QString&) override { return {}; }
    Ref<IInterface> TryCreateObject(const TGUID&, std::int32_t) override { return {}; }
    Ref<ISXMLDocument> CreateXMLDocument() override { return {}; }
    Ref<ISXMLDocument> CreateXMLDocumentFromString(const QString&) override { return {}; }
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
    bool IsAudioFile(const QString&) override { return false; }
    bool IsPlaylistFile(const QString&) override { return false; }

private:
    std::vector<std::pair<TGUID, Ref<IFactoryClass>>> fClasses;
};
