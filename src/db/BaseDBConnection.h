#pragma once

// TBaseDBConnection: a configured connection to one of the system's own music databases.
// All its work goes through a database access object (db/intf/DBAccessIntf.h) that the
// descendant makes (CreateAccessWithAuthentication): in-process on SQL, or a client of a
// database server. Every connect makes a new access and keeps it as the current one; a
// database whose ID is not the configured "DatabaseID" is refused ("Database ID does not
// match. Expected: %s. Found: %s") and never connects.
//
// Data operations use the current access and fail with "Not connected" without one; they
// run without the object's lock.
//
// The play log: the connection observes the instance's item logger and writes each start
// and stop of its own items (POST "/playlistlog/start", "/playlistlog/stop") for its
// default station. Entries go through a persistent queue (db/PlayLogQueue.h) in the
// instance's root folder, "PlayLogQueue/<database ID>.json", so that an entry the database
// cannot take now is posted once the connection is back, in order and once each.
//
// The playlist cache: "PlaylistCacheThread" copies the coming hours' playlists of the
// default station into files (db/PlaylistCache.h) every "PlaylistCacheInterval" minutes
// while the instance plays out and the connection is connected; when the database cannot
// deliver an hour's playlist, the cached file of that hour and sub-playlist serves.
//
// Threads: setters and getters under the object's lock; the play log on the object's
// message queue and in the connector's idle passes; the cache on its own thread with its
// own access object.

#include "db/BaseDatabase.h"
#include "db/intf/DBTypes.h"

#include "app/DatabasePlaylistIntf.h"
#include "app/DBConnectionIntf.h"

#include "core/StringsIntf.h"

#include <functional>
#include <memory>
#include <optional>
#include <mutex>

class IDBAccess;
class IPersistentStorage;
class TPlayLogQueue;
struct TDBAccessConfig;

template <> const TEnumTypeInfo& EnumTypeInfo<TDBAuthenticationMethod>();

class TBaseDBConnection : public TBaseDatabase,
                          public virtual IDBConnection,
                          public virtual IDatabasePlaylistSource,
                          public virtual IDatabasePlaylistStore {
public:
    static const TClassInfo& ClassInfo();

    static constexpr std::uint32_t kCacheWaitMs = 10000;
    // How often the play-log thread retries entries the database did not take.
    static constexpr std::uint32_t kPlayLogWaitMs = 5000;

    explicit TBaseDBConnection(const Ref<IInstanceData>& iInstance);

    // Settings.
    QString GetDatabaseID() override;
    void SetDatabaseID(const QString& iValue);
    QString GetDefaultStation() override;
    void SetDefaultStation(const QString& iValue);
    QString GetInboxFolder();
    void SetInboxFolder(const QString& iValue);
    TDBOptions GetOptions() override;
    void SetOptions(TDBOptions iValue) override;
    TDBAuthenticationMethod GetAuthMethod() override;
    void SetAuthMethod(TDBAuthenticationMethod iValue) override;
    QString GetAuthUser() override;
    void SetAuthUser(const QString& iValue);
    QString GetAuthPassword() override;
    void SetAuthPassword(const QString& iValue);
    QString GetAuthToken();
    void SetAuthToken(const QString& iValue);
    std::int32_t GetPlaylistCacheHours();
    void SetPlaylistCacheHours(std::int32_t iValue);
    std::int32_t GetPlaylistCacheInterval();
    void SetPlaylistCacheInterval(std::int32_t iValue);
    // "storage ID=folder" lines; copies both ways.
    Ref<IStrings> GetOverrideLocations() override;
    void SetOverrideLocations(const Ref<IStrings>& iValue) override;
    Ref<IStrings> GetBackupLocations() override;
    void SetBackupLocations(const Ref<IStrings>& iValue) override;
    Ref<IStrings> GetCacheLocations() override;
    void SetCacheLocations(const Ref<IStrings>& iValue) override;
    // Whether the advertising module is loaded (the tree's "Advertising" node).
    void SetAdvertisingAvailable(bool iValue);

    // Access objects.
    TDBAuthData GetDefaultAuthData() override;
    Ref<IDBAccess> CreateAccess(bool iPersistentBackend) override;
    Ref<IDBAccess> CreateOrReuseAccess(bool iPersistentBackend);
    // Makes iAccess (made by this connection, the one a program signed in with) the
    // current one, which CreateOrReuseAccess then hands out; null lets it go.
    void SetCurrentAccess(const Ref<IDBAccess>& iAccess) override;
    // Connects now with the credentials given (a token in iPassword for amToken); with
    // neither user nor password, with the configured ones. Errors reach the caller and
    // are kept as the error message.
    void ConnectSync(
        TDBAuthenticationMethod iMethod, const QString& iUser, const QString& iPassword);

    // IDatabase
    QString GetUniqueID() override;
    Ref<IPlaylistItem> CreatePlaylistItem(const QString& iID) override;
    TDatabaseCapabilities GetCapabilities() override;
    Ref<IPlaylistItem> ReverseLookup(const QString& iFilename) override;
    Ref<IStandardAttributeList> GetStandardAttributes() override;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // The hour's playlist of the default station; the cached file of the hour when the
    // database cannot deliver it.
    Ref<IPlaylist> GetPlaylist(TDateTime iSlot, int iSubPlaylist) override;
    // Saves the hour for the default station through a new access.
    void SavePlaylist(TDateTime iSlot, int iSubPlaylist, const Ref<IPlaylist>& iPlaylist) override;
    TDatabaseSubPlaylists GetSubPlaylists() override;
    void FillDatabaseTree(
        IDatabaseTree& iTree, void* iParent, const TDatabaseNodeData& iParentData) override;
    // GET "/items" with "search", "fields", "icons" and "limit"; inside one update of the
    // result.
    Ref<IDatabaseSearchHandler> SearchItems(
        const TDatabaseSearchOptions& iOptions, const Ref<IPlaylist>& iResult) override;
    Ref<IPlaylistItem> LookupByID(const QString& iID);
    Ref<IPlaylistItem> LookupByExternalID(const QString& iID) override;
    Ref<IPlaylistItem> LookupByFilename(const QString& iFilename);
    // Adds an item of another database, updates one of this database.
    void SavePlaylistItem(const Ref<IPlaylistItem>& iItem) override;

    // Queues the play log entry of one start or stop of the item logger for the play-log
    // thread; a start is logged at iStartTime, or now when none is given.
    void LogPlay(bool iStart, const Ref<IPlaylistItem>& iItem, bool iOnAir,
        const QString& iPlaybackID, double iDuration,
        std::optional<TDateTime> iStartTime = std::nullopt);
    // Posts what the play-log queue holds; false when entries are left.
    bool FlushPlayLog();
    // The entries still to post.
    int PendingPlayLogEntries();

    // The clock of the play log and the cache (the instance's corrected time unless set);
    // set before the connection is used.
    using TClock = std::function<TDateTime()>;
    void SetClock(TClock iClock);
    // Wakes the cache thread for a pass when one is due.
    void WakePlaylistCache();
    // The number of cache passes run so far.
    int CachePassCount() const { return fCachePasses.load(); }
    // The cache file of the default station for the hour and sub-playlist.
    QString PlaylistCacheFile(TDateTime iHour, int iSubPlaylist);

protected:
    ~TBaseDBConnection() override;

    QString GetDefaultCaption() override;
    void DoConnect() override;
    void DoDisconnect() override;
    void DoIdle() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    void InitDefaults() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;
    Ref<IConfigValues> DoGetConfig() override;

    // The settings of a new access, read under the read lock.
    TDBAccessConfig MakeAccessConfig(bool iUseDBUrls);
    // The current access; ENotConnected "Not connected" without one.
    Ref<IDBAccess> CurrentAccess();
    // Stops the cache thread; descendants call it at the start of their destructor.
    void StopWorkers();

private:
    // A location list: a copy under the read lock; replaced under the update lock.
    Ref<IStrings> ReadList(const Ref<IStrings>& iList);
    void WriteList(const Ref<IStrings>& ioList, const Ref<IStrings>& iValue);
    void ConnectWith(const TDBAuthData& iAuthData);
    void Observe(bool iOn);
    TDateTime ClockNow();
    int Listeners();
    TPlayLogQueue& PlayLogQueue();
    void CacheThreadBody();
    void WakePlayLog();
    void PlayLogThreadBody();
    bool CachePassDue();
    void RunCachePass();

    QString fDatabaseID;
    QString fDefaultStation;
    QString fInboxFolder;
    TDBOptions fOptions;
    TDBAuthenticationMethod fAuthMethod = amCredentials;
    QString fAuthUser;
    QString fAuthPassword;
    QString fAuthToken;
    std::int32_t fPlaylistCacheHours = 24;
    std::int32_t fPlaylistCacheInterval = 5;
    Ref<IStrings> fOverrideLocations;
    Ref<IStrings> fBackupLocations;
    Ref<IStrings> fCacheLocations;

    Ref<IDBAccess> fCurrentAccess;
    bool fAdvertisingModuleAvailable = false;
    bool fStandardAttributesFetched = false;
    bool fObserving = false;

    std::mutex fClockLock;
    TClock fClock;

    std::mutex fQueueLock;
    std::unique_ptr<TPlayLogQueue> fPlayLogQueue;
    QString fPlayLogQueueID;
    Ref<IDBAccess> fPlayLogAccess;

    std::unique_ptr<TSimpleThread> fCacheThread;
    std::unique_ptr<TSimpleThread> fPlayLogThread;
    bool fCachePassDone = false;
    TDateTime fLastCachePassEnd = 0;
    std::atomic<int> fCachePasses { 0 };
};
