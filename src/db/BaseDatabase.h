#pragma once

// TBaseDatabase: the base of every configured database of the instance's database list.
// It connects in the background while it is enabled and active, reports its state and
// hands out items, playlists and the browser tree.
//
// The connector ("ConnectThread <unique ID>") makes one pass every 5 seconds, or when
// woken, under the object's update lock: a connection whose check fails goes back to
// connecting ("DATABASE_DISCONNECTED", logged); a connecting database tries DoConnect
// ("DATABASE_CONNECTED" on success; a failure is logged and retried in the next pass);
// a connected one gets DoIdle. Background errors never reach a caller.
//
// Every state change sets STATE_CHANGED in the change message "DATABASE_CHANGE".
//
// Windows hand their queries to the connector (RunOnConnector) so that no query runs on
// the main thread: the jobs run in order after the pass in progress, outside the object's
// lock, and a job never starts a pass of its own. Jobs left when the connector stops are
// dropped unrun.
//
// A descendant calls StopConnector() at the start of its destructor, while its DoConnect
// and DoIdle still exist.

#include "app/DatabaseIntf.h"
#include "app/DatabaseSearchField.h"
#include "core/ConfigObject.h"
#include "core/DateTimeRoutines.h"

#include <QString>
#include <QVariantMap>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class IPlaylist;
class IDatabaseSearchHandler;
class IDatabaseTree;
class TSimpleThread;
struct TDatabaseNodeData;

// A sub-playlist as the database browser and the playlist actions list them.
struct TDatabaseSubPlaylist {
    QString Name;
    // Seconds.
    int TargetDuration = 3600;
};
using TDatabaseSubPlaylists = std::vector<TDatabaseSubPlaylist>;

struct TDatabaseSearchOptions {
    QString Term;
    TDatabaseSearchFields Fields;
    int Limit = 0;
};

class TBaseDatabase : public TConfigObject, public virtual IDatabase {
public:
    static inline const QString kChangeMessage = QStringLiteral("DATABASE_CHANGE");
    static inline const QString kConnectedMessage = QStringLiteral("DATABASE_CONNECTED");
    static inline const QString kDisconnectedMessage = QStringLiteral("DATABASE_DISCONNECTED");
    static constexpr std::uint32_t kConnectIntervalMs = 5000;

    static const TClassInfo& ClassInfo();

    explicit TBaseDatabase(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IDatabase
    void SetActiveSync() override;
    QString GetCaption() override;
    TDatabaseCapabilities GetCapabilities() override { return {}; }
    Ref<IStandardAttributeList> GetStandardAttributes() override;

    TDatabaseState GetState();
    QString GetErrorMessage();
    QString GetCustomCaption();
    void SetCustomCaption(const QString& iValue);

    // The playlist of the hour iSlot, sub-playlist iSubPlaylist (0: the master playlist).
    virtual Ref<IPlaylist> GetPlaylist(TDateTime iSlot, int iSubPlaylist) = 0;
    Ref<IPlaylist> GetCurrentPlaylist(int iSubPlaylist);
    Ref<IPlaylist> GetNextPlaylist(int iSubPlaylist);
    // The master playlist alone here.
    virtual TDatabaseSubPlaylists GetSubPlaylists();
    // Adds the items found to iResult; the handler says while more may come.
    virtual Ref<IDatabaseSearchHandler> SearchItems(
        const TDatabaseSearchOptions& iOptions, const Ref<IPlaylist>& iResult)
        = 0;
    void SavePlaylistItem(const Ref<IPlaylistItem>& iItem) override = 0;
    // Runs one statement that changes data, under the update lock and only while
    // connected; answers the number of rows it affected. Values go in iParameters, bound
    // to the statement's ":name" parameters, and never into the text: a value cannot
    // change what the statement does.
    int ExecuteSQL(const QString& iStatement, const QVariantMap& iParameters = {});
    // The children of iParentData below iParent.
    virtual void FillDatabaseTree(
        IDatabaseTree& iTree, void* iParent, const TDatabaseNodeData& iParentData)
        = 0;
    // "Not supported" here.
    virtual Ref<IPlaylistItem> LookupByExternalID(const QString& iID);

    // Wakes the connector for a pass now.
    void WakeConnector();
    // Any thread: runs iJob on the connector thread (see above). An exception that leaves
    // the job is dropped. A job holds no reference to the database: the database lives
    // while its connector runs, and its last release must not happen on the connector.
    void RunOnConnector(std::function<void()> iJob);

protected:
    ~TBaseDatabase() override;

    // "Database" here.
    virtual QString GetDefaultCaption();
    // False (or an exception) when a live connection was lost; true here.
    virtual bool CheckConnection();
    virtual void DoConnect() = 0;
    virtual void DoDisconnect() = 0;
    // Each connector pass while connected.
    virtual void DoIdle();
    // What ExecuteSQL runs; "not implemented" here.
    virtual int ExecuteSQLStatement(const QString& iStatement, const QVariantMap& iParameters);
    // ENotConnected "Not connected." unless connected.
    void CheckConnected();

    void DoActivate() override;
    void DoDeactivate() override;

    // Under the update lock; sets STATE_CHANGED when it changes.
    void SetState(TDatabaseState iState);
    void SetErrorMessage(const QString& iValue);
    void StopConnector();
    // The system log; nothing without one.
    void Log(int iCategory, const QString& iText);

    Ref<IStandardAttributeList> fStandardAttributes;

private:
    void ConnectorPass();
    void StartConnector();
    // On the connector: runs the waiting jobs; false when it was told to stop.
    void RunConnectorJobs();

    QString fCustomCaption;
    QString fErrorMessage;
    std::atomic<TDatabaseState> fState { dsDisconnected };
    std::mutex fThreadLock;
    bool fStopped = false;
    bool fPassDue = false;
    std::deque<std::function<void()>> fJobs;
    std::unique_ptr<TSimpleThread> fConnectThread;
};
