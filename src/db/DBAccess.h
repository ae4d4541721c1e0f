#pragma once

// TDBAccess: the typed operations of IDBAccess over requests to a backend. A subclass
// supplies the backend (CreateBackend) and the upload of files (UploadFileFromStream).
//
// The configuration, stations and storages are read once, at creation; a later change on
// the database is seen by a new access only. An unreachable database, or one that refuses
// the sign-in, makes the creation fail.
//
// Translation of file names: a storage-form name of a known storage becomes the
// storage's location followed by the path; backward, the longest location that is a
// prefix of the name (letter case ignored, either separator) wins, so that of two nested
// storages the inner one names the file.
//
// Backends: a kept-backend access signs in once and serves every request on that backend
// (one at a time). Any other access lends its signed-in backends out again for
// kBackendReuse after their sign-in, each to one request at a time, so that a burst of
// requests (a search typed letter by letter, an hour after hour load) signs in once rather
// than per request; a change of the user's rights on the database takes effect within that
// time. A request that fails gives its backend up.
//
// Threads: any. The kept backend, the idle backends, and the kept permissions and
// sub-playlists, are guarded by a mutex each; everything else is written during creation
// only.

#include "core/UpdateObject.h"
#include "db/DBAccessIntf.h"
#include "playlist/storage/UnknownIDLibraryIntf.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

class TDBAccess : public TUpdateObject, public virtual IDBAccess, public virtual IUnknownIDLibrary {
public:
    static const TClassInfo& ClassInfo();

    static inline const QString kUniqueIDPrefix = QStringLiteral("QuorvaneDB:");
    using TClock = std::chrono::steady_clock;
    // How long a signed-in backend is lent out again; how many wait idle at most.
    static constexpr std::chrono::seconds kBackendReuse { 30 };
    static constexpr std::size_t kIdleBackends = 4;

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

    // The storage's path of an imported file: the sub-folders (each expanded on its own)
    // and the file's name, with every "/", "\" and ".." taken out of each part, so that
    // item data cannot lead out of the storage. EInvalidRequest when no name is left.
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
    void SetClock(std::function<TClock::time_point()> iClock) { fClock = std::move(iClock); }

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
    const std::map<QString, TDBStorageInfo>& Storages() const
    {
        NeedDatabase();
        return fStorages;
    }
    const Ref<IStandardAttributeList>& StandardAttributes() const
    {
        NeedDatabase();
        return fStandardAttributes;
    }
    const Ref<IStandardAttributeList>& PlaylistStandardAttributes() const
    {
        NeedDatabase();
        return fPlaylistStandardAttributes;
    }
    void DoReadDatabase();
    void ReadStorages(const Ref<IPersistentStorage>& iAnswer);
    void LoadAttributes(const Ref<IConfigValues>& iConfig);
    // Every file item of the item and what it contains.
    void TranslateAllForward(const Ref<IPlaylistItem>& iItem);
    void TranslateAllBackward(const Ref<IPlaylistItem>& iItem);
    Ref<IPlaylistItem> CloneItem(const Ref<IPlaylistItem>& iItem);
    // POST "/folders/<folder>/items" with the flag and the item's ID, or another body.
    void PostFolderItems(const QString& iFolderID, const QString& iFlag, const QString& iItemID);
    void PostFolderRequest(
        const QString& iFolderID, const QString& iFlag, const Ref<IPersistentStorage>& iBody);
    // After a failed request: a kept backend whose connection is gone (the server restarted
    // or dropped it) is let go, so that the next request signs in on a new connection.
    void ForgetDeadBackend(const Ref<IDBBackend>& iBackend);
    static bool BackendAlive(const Ref<IDBBackend>& iBackend);

    // A backend for one request: the kept one, an idle one signed in recently enough, or a
    // new one; given back after the request succeeded.
    struct TLentBackend {
        Ref<IDBBackend> Backend;
        TClock::time_point SignedIn;
        // Lent before, not signed in for this request.
        bool Reused = false;
    };
    TLentBackend LendBackend();
    void GiveBackBackend(TLentBackend iBackend);

    TDBAccessConfig fConfig;
    bool fPersistentBackend;
    QString fDatabaseID;
    QString fDatabaseUniqueID;
    TDBStationInfoArray fStations;
    std::map<QString, TDBStorageInfo> fStorages;
    Ref<IStandardAttributeList> fStandardAttributes;
    Ref<IStandardAttributeList> fPlaylistStandardAttributes;
    int fFirstDayOfWeek = 1;
    std::mutex fDatabaseReadMutex;
    std::atomic<bool> fDatabaseRead { false };

    // Lock order: the cache's mutex, then the backend's.
    std::mutex fBackendMutex;
    Ref<IDBBackend> fCachedBackend;
    std::vector<TLentBackend> fIdleBackends;
    std::function<TClock::time_point()> fClock = [] { return TClock::now(); };
    std::mutex fCacheMutex;
    Ref<IDBPermissions> fCachedPermissions;
    std::optional<TDBSubPlaylistInfoArray> fCachedSubPlaylists;
};
