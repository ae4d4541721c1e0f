/*
 * Runs a small state machine for one database, moved on by a background thread as well as by its
 * callers. DoActivate sets dsConnecting and wakes the thread; ConnectorPass then calls the
 * descendant's DoConnect and, once connected, CheckConnection and DoIdle in each pass.
 * SetActiveSync does the connecting on the calling thread instead and passes errors on. Two locks
 * divide the work: the object's update lock covers state and connection, while fThreadLock covers
 * the thread pointer, its two flags and the job queue. The connector lets go of fThreadLock before
 * it runs a pass or a job, so both may queue further work.
 */
#include "db/BaseDatabase.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/PersistentAttributes.h"
#include "core/QuorvaneTypes.h"
#include "core/SimpleThread.h"
#include "core/StandardAttributeIntf.h"
#include "core/StandardAttributeList.h"
#include "core/SystemLogEntry.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <algorithm>
#include <chrono>
#include <utility>

const TClassInfo& TBaseDatabase::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseDatabase, TConfigObject>("TBaseDatabase",
        Attributes(PersistentFields(Field(
            &TBaseDatabase::fCustomCaption, PersistentStringAttribute("CustomCaption", "")))));
    return sInfo;
}

TBaseDatabase::TBaseDatabase(const Ref<IInstanceData>& iInstance)
    : TConfigObject(iInstance)
    , fStandardAttributes(CreateStandardAttributeList(iInstance))
{
    fChangeMessage = kChangeMessage;
}

TBaseDatabase::~TBaseDatabase()
{
    // Does nothing more when a descendant's destructor has already stopped the thread, because
    // fConnectThread is empty by then.
    StopConnector();
}

HRESULT TBaseDatabase::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDatabase>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObject::QueryInterface(iIID, oObject);
}

void TBaseDatabase::StopConnector()
{
    std::unique_ptr<TSimpleThread> thread;
    std::deque<std::function<void()>> jobs;
    {
        // Thread and jobs are only moved out under the lock. Waiting for the thread while holding
        // it would deadlock, since the connector loop takes fThreadLock itself. For the same
        // reason the caller must not hold the update lock, which a pass in progress needs in order
        // to finish.
        std::lock_guard lock(fThreadLock);
        // Nothing clears this flag again, so a later wake-up or job cannot start a second thread.
        fStopped = true;
        thread = std::move(fConnectThread);
        jobs.swap(fJobs);
    }
    // Waits for a pass in progress.
    thread.reset();
}

void TBaseDatabase::WakeConnector()
{
    std::lock_guard lock(fThreadLock);
    if (fStopped)
        return;
    // Tells a wake-up for a pass from one for a job: RunOnConnector signals the same event but
    // leaves this flag alone.
    fPassDue = true;
    StartConnector();
    fConnectThread->SignalEvent();
}

void TBaseDatabase::RunOnConnector(std::function<void()> iJob)
{
    std::lock_guard lock(fThreadLock);
    if (fStopped)
        return;
    fJobs.push_back(std::move(iJob));
    StartConnector();
    fConnectThread->SignalEvent();
}

// The caller holds fThreadLock, which is not recursive, so a descendant's GetUniqueID must not
// call WakeConnector or RunOnConnector.
void TBaseDatabase::StartConnector()
{
    // The thread is named after the unique ID, which the descendant knows only once it is
    // built, so it starts at the first wake-up.
    if (fConnectThread)
        return;
    fConnectThread = std::make_unique<TSimpleThread>(
        true,
        [this] {
            TSimpleThread* self = TSimpleThread::Current();
            // Starting at the present time makes the first turn of the loop run a pass at once,
            // even when a job started the thread.
            auto next = std::chrono::steady_clock::now();
            while (!self->Terminated()) {
                bool due = false;
                {
                    std::lock_guard lock(fThreadLock);
                    // Cleared before the pass, so a wake-up that arrives during the pass leads to
                    // another one instead of being lost.
                    due = std::exchange(fPassDue, false);
                }
                if (due || std::chrono::steady_clock::now() >= next) {
                    ConnectorPass();
                    // Counted from the end of the pass, so a slow connect still gets the full
                    // pause. A pass ending at second 12 puts the next at 17; a job that wakes the
                    // thread at 14 and takes one second leaves 2000 ms to wait.
                    next = std::chrono::steady_clock::now()
                        + std::chrono::milliseconds(kConnectIntervalMs);
                }
                RunConnectorJobs();
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    next - std::chrono::steady_clock::now());
                // Jobs can run past the due time and make the rest negative. Without the limit at
                // 0, -200 would turn into an unsigned wait of 4294967096 ms.
                self->WaitForEvent(std::uint32_t(std::max<std::int64_t>(left.count(), 0)));
            }
        },
        QStringLiteral("ConnectThread %1").arg(GetUniqueID()));
    fConnectThread->Start();
}

void TBaseDatabase::RunConnectorJobs()
{
    TSimpleThread* self = TSimpleThread::Current();
    while (!self->Terminated()) {
        std::function<void()> job;
        {
            std::lock_guard lock(fThreadLock);
            if (fJobs.empty())
                return;
            // Taken out one at a time and run without the lock, so a job may queue another, which
            // this same loop then runs.
            job = std::move(fJobs.front());
            fJobs.pop_front();
        }
        // A failing job does not keep those behind it from running. Its error is not logged, so a
        // job has to report its own failures.
        try {
            job();
        } catch (const std::exception&) {
        }
    }
}

void TBaseDatabase::Log(int iCategory, const QString& iText)
{
    if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
        log->Log(TLogCategory(iCategory), iText, {}, false);
}

QString TBaseDatabase::GetDefaultCaption()
{
    return _("Database");
}

QString TBaseDatabase::GetCaption()
{
    TReadScope read(this);
    return fCustomCaption.isEmpty() ? GetDefaultCaption() : fCustomCaption;
}

QString TBaseDatabase::GetCustomCaption()
{
    return ReadField(fCustomCaption);
}

void TBaseDatabase::SetCustomCaption(const QString& iValue)
{
    UpdateField(fCustomCaption, iValue, ALL_CHANGES);
}

TDatabaseState TBaseDatabase::GetState()
{
    return fState.load();
}

QString TBaseDatabase::GetErrorMessage()
{
    return ReadField(fErrorMessage);
}

void TBaseDatabase::SetErrorMessage(const QString& iValue)
{
    TUpdateScope update(this);
    fErrorMessage = iValue;
}

void TBaseDatabase::SetState(TDatabaseState iState)
{
    TUpdateScope update(this);
    // Setting the state it already has marks no change.
    if (fState.exchange(iState) != iState)
        fChanged |= STATE_CHANGED;
    update.End();
}

Ref<IStandardAttributeList> TBaseDatabase::GetStandardAttributes()
{
    return fStandardAttributes;
}

Ref<IPlaylist> TBaseDatabase::GetCurrentPlaylist(int iSubPlaylist)
{
    return GetPlaylist(InstanceNow(fInstance), iSubPlaylist);
}

Ref<IPlaylist> TBaseDatabase::GetNextPlaylist(int iSubPlaylist)
{
    // One hour as a fraction of a day: 23:30 becomes 00:30 of the next day, so the date moves on
    // with the hour.
    return GetPlaylist(InstanceNow(fInstance) + 1.0 / 24.0, iSubPlaylist);
}

TDatabaseSubPlaylists TBaseDatabase::GetSubPlaylists()
{
    return { { _("Master Playlist"), 3600 } };
}

Ref<IPlaylistItem> TBaseDatabase::LookupByExternalID(const QString&)
{
    throw Exception(_("Not supported"));
}

bool TBaseDatabase::CheckConnection()
{
    return true;
}

void TBaseDatabase::DoIdle() { }

int TBaseDatabase::ExecuteSQL(const QString& iStatement, const QVariantMap& iParameters)
{
    TUpdateScope update(this);
    // Checked inside the update scope, so the connector cannot change the state between the check
    // and the statement. A long statement holds up the connector's pass in return.
    CheckConnected();
    const int rows = ExecuteSQLStatement(iStatement, iParameters);
    update.End();
    return rows;
}

int TBaseDatabase::ExecuteSQLStatement(const QString&, const QVariantMap&)
{
    throw Exception(_("not implemented"));
}

void TBaseDatabase::CheckConnected()
{
    if (GetState() != dsConnected)
        throw ENotConnected(_("Not connected."));
}

void TBaseDatabase::DoActivate()
{
    if (GetState() != dsDisconnected)
        return;
    Log(lcInfo, _("Connecting to %1").arg(GetCaption()));
    // Must come before the wake-up, because a pass connects only a database that is in
    // dsConnecting.
    SetState(dsConnecting);
    WakeConnector();
}

void TBaseDatabase::DoDeactivate()
{
    if (GetState() == dsDisconnected)
        return;
    // Also reached while still connecting, so a descendant's DoDisconnect must cope with a
    // connection that was never made.
    DoDisconnect();
    SetState(dsDisconnected);
    NotifyObservers(kDisconnectedMessage);
}

void TBaseDatabase::ConnectorPass()
{
    TUpdateScope update(this);
    if (GetState() == dsConnected) {
        QString reason = _("connection lost");
        bool alive = false;
        try {
            alive = CheckConnection();
        } catch (const std::exception& e) {
            reason = QString::fromUtf8(e.what());
        }
        if (!alive) {
            // The state test below then tries to reconnect within this same pass. DoDisconnect is
            // not called on this path, so DoConnect must be able to replace a dead connection.
            SetState(dsConnecting);
            NotifyObservers(kDisconnectedMessage);
            Log(lcError, _("Lost connection to %1: %2").arg(GetCaption(), reason));
        }
    }
    if (GetState() == dsConnecting) {
        try {
            // When this throws, the state stays dsConnecting, and that alone brings the retry in
            // the next pass.
            DoConnect();
            SetState(dsConnected);
            NotifyObservers(kConnectedMessage);
            Log(lcInfo, _("Connected to %1").arg(GetCaption()));
        } catch (const std::exception& e) {
            Log(lcError,
                _("Error connecting to %1: %2").arg(GetCaption(), QString::fromUtf8(e.what())));
        }
    } else if (GetState() == dsConnected) {
        // A database connected in this pass gets its first DoIdle in the next one. An error here
        // is logged and leaves the state connected.
        try {
            DoIdle();
        } catch (const std::exception& e) {
            Log(lcError,
                _("Error in database %1: %2").arg(GetCaption(), QString::fromUtf8(e.what())));
        }
    }
    try {
        update.End();
    } catch (const std::exception&) {
    }
}

void TBaseDatabase::SetActiveSync()
{
    TUpdateScope update(this);
    if (fActive)
        return;
    if (!fEnabled)
        throw Exception(_("Cannot connect to database because connection is disabled."));
    try {
        DoConnect();
    } catch (const std::exception& e) {
        // The message is kept for GetErrorMessage while the exception goes on to the caller;
        // fActive stays false, so the call can be repeated.
        fErrorMessage = QString::fromUtf8(e.what());
        SetState(dsDisconnected);
        throw;
    }
    SetState(dsConnected);
    NotifyObservers(kConnectedMessage);
    // Already connected, so the activation starts no second connect.
    fActive = true;
    update.End();
}
