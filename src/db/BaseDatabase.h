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

#include "app/BrowsableDatabaseIntf.h"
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

class TSimpleThread;

class TBaseDatabase : public TConfigObject, public virtual IBrowsableDatabase {
public:
    static constexpr std::uint32_t kConnectIntervalMs = 5000;

    static const TClassInfo& ClassInfo();

    explicit TBaseDatabase(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IDatabase
    void SetActiveSync() override;
    QString GetCaption() override;
    TDatabaseCapabilities GetCapabilities() override { return {}; }
    Ref<IStandardAttributeList> GetStandardAttributes() override;

    // IBrowsableDatabase (the playlists, the search and the tree are the descendants')
    TDatabaseState GetState() override;
    // The master playlist alone here.
    TDatabaseSubPlaylists GetSubPlaylists() override;
    // Any thread (see above). The database lives while its connector runs, and its last
    // release must not happen on the connector.
    void RunOnConnector(std::function<void()> iJob) override;

    QString GetErrorMessage();
    QString GetCustomCaption();
    void SetCustomCaption(const QString& iValue);

    Ref<IPlaylist> GetCurrentPlaylist(int iSubPlaylist);
    Ref<IPlaylist> GetNextPlaylist(int iSubPlaylist);
    void SavePlaylistItem(const Ref<IPlaylistItem>& iItem) override = 0;
    // Runs one statement that changes data, under the update lock and only while
    // connected; answers the number of rows it affected. Values go in iParameters, bound
    // to the statement's ":name" parameters, and never into the text: a value cannot
    // change what the statement does.
    int ExecuteSQL(const QString& iStatement, const QVariantMap& iParameters = {});
    // "Not supported" here.
    virtual Ref<IPlaylistItem> LookupByExternalID(const QString& iID);

    // Wakes the connector for a pass now.
    void WakeConnector();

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
