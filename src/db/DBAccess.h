#pragma once

// TDBAccess: the typed operations of IDBAccess over requests to a backend, as a facade
// over the request groups that make them: the backends and their reuse (TDBBackendPool),
// the storages and the translation of file names (TDBStorageNames), the configuration
// values (TDBConfigRequests), the library items (TDBItemRequests), the hour playlists
// (TDBPlaylistRequests), the folders (TDBFolderRequests) and the audio files
// (TDBFileRequests). A subclass supplies the backend (CreateBackend) and the upload of
// files (UploadFileFromStream).
//
// The configuration, stations and storages are read once, when first asked for (or at
// creation); a later change on the database is seen by a new access only. An unreachable
// database, or one that refuses the sign-in, makes the creation fail.
//
// Threads: any. The backends, and the kept permissions and sub-playlists, are guarded by a
// mutex each; what is read once is written under its own mutex before it is first read.

#include "db/intf/DBAccessIntf.h"
#include "db/DBBackendPool.h"

#include "playlist/storage/UnknownIDLibraryIntf.h"

#include "core/UpdateObject.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

class TDBConfigRequests;
class TDBFileRequests;
class TDBFolderRequests;
class TDBItemRequests;
class TDBPlaylistRequests;
class TDBStorageNames;

// One file of TDBAccess::UploadFiles: what UploadFile takes for it and, once the call is
// back, the item as stored or the reason it is not (one of the two is set).
struct TDBFileUpload {
    QString Filename;
    Ref<IFilePlaylistItem> Item;
    QString Storage;
    QString TargetFilename;
    QString Folder;
    QString ReplaceID;
    TDBOverwritePolicy Policy = opRename;
    Ref<IProgressIndicator> Progress;
    Ref<IFilePlaylistItem> Stored;
    QString Error;
};

class TDBAccess : public TUpdateObject, public virtual IDBAccess, public virtual IUnknownIDLibrary {
public:
    static const TClassInfo& ClassInfo();

    static inline const QString kUniqueIDPrefix = QStringLiteral("QuorvaneDB:");
    using TClock = TDBBackendPool::TClock;
    static constexpr std::chrono::seconds kBackendReuse = TDBBackendPool::kBackendReuse;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IDBBackend> GetBackend() override;
    Ref<IPersistentStorage> ProcessRequest(const QString& iMethod, const QString& iPath,
        const Ref<IStrings>& iParameters, const Ref<IPersistentStorage>& iUpload,
        IProgressIndicator* iProgress) override;
    Ref<IPersistentStorage> ProcessRequestForStation(const QString& iMethod, const QString& iPath,
        const QString& iStation, const Ref<IStrings>& iParameters,
        const Ref<IPersistentStorage>& iUpload, IProgressIndicator* iProgress) override;

    QString GetDatabaseCaption() override { return fConfig.DatabaseCaption; }
    QString GetDatabaseID() override { return DatabaseID(); }
    QString GetDatabaseUniqueID() override { return DatabaseUniqueID(); }
    QString GetDefaultStation() override { return fConfig.DefaultStation; }
    QString GetInboxFolder() override { return fConfig.InboxFolder; }
    TDBStationInfoArray GetStations() override
    {
        NeedDatabase();
        return fStations;
    }
    TDBStorageInfoArray GetStorages() override;
    Ref<IStandardAttributeList> GetStandardAttributes() override;
    Ref<IStandardAttributeList> GetPlaylistStandardAttributes() override;
    TDBSubPlaylistInfoArray GetSubPlaylists() override;
    Ref<IDBPermissions> GetPermissions() override;
    TDBOptions GetOptions() override { return fConfig.Options; }
    int GetFirstDayOfWeek() override
    {
        NeedDatabase();
        return fFirstDayOfWeek;
    }

    QString AdjustSingleFilenameForward(const QString& iFilename) override;
    QString AdjustSingleFilenameBackward(const QString& iFilename) override;
    void TranslateFilenamesForward(const Ref<IPlaylistItem>& iItem) override;
    void TranslateFilenamesBackwards(const Ref<IPlaylistItem>& iItem) override;
    Ref<IPlaylistItem> DeserializePlaylistItem(const Ref<IPersistentObject>& iObject) override;
    QString GetStorageLocation(const QString& iStorageID) override;
    Ref<IPlaylistItem> ReverseLookup(const QString& iFilename) override;

    Ref<IConfigValues> GetAllConfigValues() override;
    QString GetConfigValue(const QString& iName, const QString& iDefault) override;
    void SetConfigValue(const QString& iName, const QString& iValue) override;
    Ref<IConfigValues> GetAllStationConfigValues(const QString& iStation) override;
    QString GetStationConfigValue(
        const QString& iStation, const QString& iName, const QString& iDefault) override;
    void SetStationConfigValue(
        const QString& iStation, const QString& iName, const QString& iValue) override;

    Ref<IPersistentArray> GetPlaylistItemDataMulti(
        const QStringList& iIDs, bool iWithIcons, IProgressIndicator* iProgress) override;
    Ref<IPersistentArray> GetPlaylistItemDataAll(
        bool iWithIcons, IProgressIndicator* iProgress) override;
    Ref<IPlaylistItem> CreatePlaylistItem(const QString& iID, bool iExternal) override;
    Ref<IPlaylist> CreatePlaylistItemMulti(
        const QStringList& iIDs, bool iWithIcons, IProgressIndicator* iProgress) override;
    Ref<IPlaylist> CreatePlaylistItemAll(bool iWithIcons, IProgressIndicator* iProgress) override;
    QString AddPlaylistItem(const Ref<IPlaylistItem>& iItem, const QString& iFolder) override;
    void UpdatePlaylistItem(const Ref<IPlaylistItem>& iItem) override;
    void UpdatePlaylistItems(
        const Ref<IPlaylist>& iPlaylist, IProgressIndicator* iProgress) override;
    QString DeletePlaylistItem(const QString& iID) override;

    Ref<IPlaylist> GetPlaylist(TDateTime iSlot, const QString& iStation, int iSubPlaylist,
        Ref<IPlaylistVersionInfo>& oVersionInfo) override;
    Ref<IPlaylistVersionInfo> GetPlaylistVersionInfo(
        const QString& iStation, TDateTime iSlot, int iSubPlaylist) override;
    void SavePlaylistEx(const QString& iStation, TDateTime iSlot, int iSubPlaylist,
        const Ref<IPlaylist>& iPlaylist, const Ref<IPlaylistVersionInfo>& ioVersionInfo,
        bool iForce) override;
    void SavePlaylist(const QString& iStation, TDateTime iSlot, int iSubPlaylist,
        const Ref<IPlaylist>& iPlaylist) override;
    Ref<IStrings> GetPlaylistAttributes(const QString& iStation, TDateTime iSlot) override;
    void SavePlaylistAttributes(
        const QString& iStation, TDateTime iSlot, const Ref<IStrings>& iAttributes) override;

    Ref<IPersistentArray> GetFolders(const QString& iParent) override;
    QString CreateFolder(const QString& iName, const QString& iParent) override;
    Ref<IPlaylist> GetFolderContent(const QString& iFolderID) override;
    void AddItemToFolder(const QString& iItemID, const QString& iFolderID) override;
    void MoveItemToFolder(const QString& iItemID, const QString& iFolderID) override;
    void DeleteAllItemsFromFolder(const QString& iFolderID) override;
    Ref<IPlaylist> GeneratePlaylist(const QString& iStation, const QString& iTemplateID,
        const QString& iMusicTemplateID, const QString& iTransitionTemplateID,
        TTimeValue iTargetDuration) override;

    Ref<IFilePlaylistItem> ImportFile(const QString& iFilename, const Ref<IPlaylistItem>& iItem,
        const QString& iStation, const QString& iFolder, const QString& iReplaceID,
        const Ref<IDBImportSettings>& iSettings, IProgressIndicator* iProgress) override;
    void ImportFiles(std::vector<TDBImportFileRequest>& ioFiles, const QString& iStation,
        const QString& iFolder, const Ref<IDBImportSettings>& iSettings) override;
    // UploadFile for each upload, in the order given, each failure kept as its error
    // (EProgressAborted raises). A subclass that can store many at once does so.
    virtual void UploadFiles(std::vector<TDBFileUpload>& ioUploads);
    Ref<IFilePlaylistItem> UploadFile(const QString& iFilename, const Ref<IFilePlaylistItem>& iItem,
        const QString& iStorage, const QString& iTargetFilename, const QString& iFolder,
        const QString& iReplaceID, TDBOverwritePolicy iPolicy,
        IProgressIndicator* iProgress) override;
    void DeleteFile(const QString& iFilename) override;
    bool GetFileDate(const QString& iFilename, TDateTime& oDate) override;

    Ref<IPlaylistItem> LookupByID(const QString& iID) override;
    Ref<IPlaylistItem> LookupByInternalID(const QString& iID) override;
    Ref<IPlaylistItem> LookupByExternalID(const QString& iID) override;
    Ref<IPlaylistItem> LookupByFilename(const QString& iFilename) override;

    // From the configuration values "AutoCreateErrorItem" (exactly "on") and
    // "AutoCreateErrorItemFolder", asked anew each time.
    bool KeepsUnknownExternalIDs(QString& oFolder) override;
    QString AddUnknownExternalID(const Ref<IPlaylistItem>& iItem, const QString& iFolder) override;

    // The storage's path of an imported file (TDBStorageNames::TargetName).
    static QString StorageTargetName(const QStringList& iSubfolders, const QString& iFileName);

protected:
    // Reads configuration, stations and storages; the subclass calls it once its backend
    // can be made (CreateBackend is virtual and not yet usable in this constructor).
    TDBAccess(
        const Ref<IInstanceData>& iInstance, TDBAccessConfig iConfig, bool iPersistentBackend);
    ~TDBAccess() override;
    void ReadDatabase();
    // Signs in now (an access-denied failure comes from here) and leaves configuration,
    // stations and storages to be read when they are first asked for: an access object
    // made for one request that needs none of them does not read them.
    void SignInReadingLater();
    // The clock of the backends' reuse; tests set their own.
    void SetClock(std::function<TClock::time_point()> iClock)
    {
        fBackends.SetClock(std::move(iClock));
    }

    // AddPlaylistItem for each item and its folder, in one request, each stored or refused
    // on its own (TDBItemRequests::AddMany).
    std::vector<std::pair<QString, QString>> AddPlaylistItems(
        const std::vector<std::pair<Ref<IPlaylistItem>, QString>>& iItemsAndFolders);

    // Runs iStep of the upload: false, with its error kept, when the step failed (a cancel
    // raises on).
    static bool UploadStep(TDBFileUpload& ioUpload, const std::function<void()>& iStep);
    // For each file name the ID of the item that has the file, in one request; "" where
    // none has (TDBItemRequests::IDsOfFilenames).
    QStringList ItemIDsOfFilenames(const QStringList& iFilenames);

    const TDBAccessConfig& Config() const { return fConfig; }
    // The storage record of the ID; null when there is none.
    const TDBStorageInfo* FindStorage(const QString& iStorageID) const;
    // The local path the storage-form name stands for; raises for a name outside the
    // storage's folder (after resolving "." and ".."), or of a storage not reached locally.
    QString LocalStoragePath(const QString& iStorageID, const QString& iPath) const;

private:
    // What ReadDatabase reads, read once; a read that failed is tried again next time.
    void NeedDatabase() const;
    const QString& DatabaseID() const
    {
        NeedDatabase();
        return fDatabaseID;
    }
    const QString& DatabaseUniqueID() const
    {
        NeedDatabase();
        return fDatabaseUniqueID;
    }
    const TDBStorageNames& Storages() const
    {
        NeedDatabase();
        return *fStorages;
    }
    void DoReadDatabase();
    void LoadAttributes(const Ref<IConfigValues>& iConfig);

    TDBAccessConfig fConfig;
    TDBBackendPool fBackends;
    QString fDatabaseID;
    QString fDatabaseUniqueID;
    TDBStationInfoArray fStations;
    std::unique_ptr<TDBStorageNames> fStorages;
    Ref<IStandardAttributeList> fStandardAttributes;
    Ref<IStandardAttributeList> fPlaylistStandardAttributes;
    int fFirstDayOfWeek = 1;
    std::mutex fDatabaseReadMutex;
    std::atomic<bool> fDatabaseRead { false };

    std::unique_ptr<TDBConfigRequests> fConfigValues;
    std::unique_ptr<TDBItemRequests> fItems;
    std::unique_ptr<TDBPlaylistRequests> fPlaylists;
    std::unique_ptr<TDBFolderRequests> fFolders;
    std::unique_ptr<TDBFileRequests> fFiles;

    std::mutex fCacheMutex;
    Ref<IDBPermissions> fCachedPermissions;
    std::optional<TDBSubPlaylistInfoArray> fCachedSubPlaylists;
};
