#pragma once

// The class factory of an instance (see core/FactoryIntf.h for what it offers).
//
// The central instance creates it after its configuration store, owns it and frees it in
// its Finalize. The settings are read from category "Quorvane" once, at creation.
//
// Threads: any thread. fMutex (re-entrant) guards the registry, the settings and the
// extension lists, and is held while a class's InitializeClass or CreateInstance runs, so
// those may call back into the factory on the same thread. The simple creators take no lock.

#include "app/FactoryCreators.h"

#include "core/FactoryIntf.h"
#include "core/SemiInterfacedObject.h"

#include <QList>
#include <QString>

#include <map>
#include <mutex>
#include <vector>

class IFactoryClass;
class IInstanceData;
class IEmbeddedPlaylistPlaylistItem;
class ICartwallPagePlaylistItem;

// One automatic backup and cache path rule.
struct TAutoBackupCacheConfig {
    QString OriginalPath; // lower case
    QString BackupPath;
    QString CachePath;
};

class TFactory : public TSemiInterfacedObject, public IFactory {
public:
    // A registered class and the priority it was registered with.
    struct TFactoryClassInfo {
        Ref<IFactoryClass> TheClass;
        std::int32_t Priority = 0;
    };

    // Reads the settings from iInstance's configuration (none without one).
    TFactory(const Ref<IInstanceData>& iInstance, TFactoryCreators iCreators);
    ~TFactory() override;
    TFactory(const TFactory&) = delete;
    TFactory& operator=(const TFactory&) = delete;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // Drops the reference to the instance (the instance calls it before freeing the
    // factory, so that neither keeps the other alive).
    void ReleaseInstance();

    Ref<IPlaylist> CreatePlaylist() override;
    Ref<IPlaylist> CreateTemporaryPlaylist() override;
    Ref<IMultiPlaylist> CreateMultiPlaylist() override;
    Ref<IActionList> CreateActionList() override;
    Ref<IEventList> CreateEventList() override;
    Ref<IStrings> CreateStrings() override;
    Ref<ILoggingTicketList> CreateLoggingTicketList() override;
    Ref<IFilePlaylistItem> CreateFilePlaylistItem(
        const QString& iFilename, TFileImportTasks iTasks) override;
    Ref<IPlaylistItem> CreatePlaylistItemFromFile(const QString& iFilename, TFileImportTasks iTasks,
        const Ref<IItemLookup>& iLookup) override;
    Ref<IPlaylistItem> CreatePlaylistItemFromXML(const Ref<ISXMLNode>& iNode) override;
    Ref<IPlaylistItem> CreatePlaylistItemFromXMLString(const QString& iXML) override;
    Ref<IPlaylistItem> CreatePlaylistItemFromPersistentObject(
        const Ref<IPersistentObject>& iValue) override;
    Ref<IPlaylistItem> CreateBreakPlaylistItem() override;
    Ref<IPlaylistItem> CreateCommandPlaylistItem() override;
    Ref<IPlaylistItem> CreateContainerPlaylistItem() override;
    Ref<IPlaylistItem> CreateRegionContainerPlaylistItem() override;
    Ref<IPlaylistItem> CreateAdContainerPlaylistItem() override;
    Ref<IPlaylistItem> CreateAdRegionContainerPlaylistItem() override;
    Ref<IPlaylistItem> CreateNewsContainerPlaylistItem() override;
    Ref<IPlaylistItem> CreateDummyPlaylistItem() override;
    Ref<IPlaylistItem> CreateSilencePlaylistItem() override;
    Ref<IStreamPlaylistItem> CreateStreamPlaylistItem() override;
    Ref<IPlaylist> CreatePlaylistFromFile(const QString& iFilename) override;
    Ref<IHookContainerPlaylistItem> CreateHookContainer(const Ref<IPlaylist>& iItems) override;
    Ref<IMetadataHandler> CreateMetadataHandler(const Ref<IPlaylistItem>& iItem) override;
    Ref<IEventListItem> CreateEventListItem() override;
    Ref<IPersistentNull> CreatePersistentNull() override;
    Ref<IPersistentNumber> CreatePersistentNumber(double iValue) override;
    Ref<IPersistentString> CreatePersistentString(const QString& iValue) override;
    Ref<IPersistentBoolean> CreatePersistentBoolean(bool iValue) override;
    Ref<IPersistentObject> CreatePersistentObject() override;
    Ref<IPersistentArray> CreatePersistentArray() override;
    QList<Ref<IFactoryClass>> GetClasses(const TGUID& iGUID) override;
    Ref<IInterface> CreateObject(const TGUID& iGUID, std::int32_t iIndex) override;
    Ref<IInterface> CreateObjectByClassID(const TGUID& iGUID, const QString& iClassID) override;
    Ref<IInterface> TryCreateObject(const TGUID& iGUID, std::int32_t iIndex) override;
    Ref<ISXMLDocument> CreateXMLDocument() override;
    Ref<ISXMLDocument> CreateXMLDocumentFromString(const QString& iString) override;
    void RegisterClass(
        const TGUID& iGUID, const Ref<IFactoryClass>& iClass, std::int32_t iPriority) override;
    TFileImportOptions GetFileImportOptions() override;
    void SetFileImportOptions(TFileImportOptions iValue) override;
    TFileImportTasks GetDefaultImportTasks() override;
    void SetDefaultImportTasks(TFileImportTasks iValue) override;
    TPlaylistItemType GetDefaultItemType() override;
    void SetDefaultItemType(TPlaylistItemType iValue) override;
    TPlaylistItemType GetDefaultTrackCueDataItemType() override;
    void SetDefaultTrackCueDataItemType(TPlaylistItemType iValue) override;
    QString GetQMDFolder() override;
    void SetQMDFolder(const QString& iValue) override;
    void RegisterAudioFileExtension(const QString& iExtension) override;
    Ref<IStrings> GetAudioFileExtensions() override;
    bool IsAudioFile(const QString& iFilename) override;
    bool IsPlaylistFile(const QString& iFilename) override;

    // Not part of IFactory: the items that file import makes of files before it fills
    // them, and the instance it asks for databases.
    Ref<IEmbeddedPlaylistPlaylistItem> CreateEmbeddedPlaylistPlaylistItem();
    Ref<ICartwallPagePlaylistItem> CreateCartwallPagePlaylistItem();
    Ref<IFilePlaylistItem> CreateEmptyFilePlaylistItem();
    Ref<IInstanceData> GetInstance();

    std::vector<TAutoBackupCacheConfig> GetAutoBackupCacheConfig();

private:
    void LoadSettings();
    // The object of the kind's creator; raises when the kind has none.
    Ref<IInterface> Make(TFactoryObjectKind iKind);
    template <class T> Ref<T> MakeAs(TFactoryObjectKind iKind);
    // The first item class that supports iClassName, under the lock; null when none does.
    Ref<IPlaylistItem> CreateItemByClassName(const QString& iClassName);
    // Under the lock: the kind's list, null for a kind without registrations.
    const std::vector<TFactoryClassInfo>* FindClasses(const TGUID& iGUID) const;

    std::recursive_mutex fMutex;
    std::map<TGUID, std::vector<TFactoryClassInfo>> fClasses;
    Ref<IInstanceData> fInstance;
    TFactoryCreators fCreators;
    TFileImportOptions fFileImportOptions = DefaultFileImportOptions;
    TFileImportTasks fDefaultImportTasks = DefaultFileImportTasks;
    TPlaylistItemType fDefaultItemType = pitUnknown;
    TPlaylistItemType fDefaultTrackCueDataItemType = pitUnknown;
    QString fQMDFolder;
    Ref<IStrings> fPlaylistFileExtensions;
    Ref<IStrings> fAudioFileExtensions;
    std::vector<TAutoBackupCacheConfig> fAutoBackupCacheConfig;
};
