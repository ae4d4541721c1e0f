#pragma once

// The remote controller (see app/RemoteControllerIntf.h).
//
// Command texts are split at semicolons and run part by part. A "SLEEP" never holds up a
// thread that other objects share: on the shared worker or the main thread the parts after
// it are handed to the controller's own queue after the pause (the dispatcher's delay
// timer), so a remote's "A;SLEEP 500;B" posts A, lets every other object's messages through
// for half a second, then posts B. On any other thread (a script's, an action list's) the
// caller waits the pause out, so its later commands keep their place after B. Within one
// text the order of the parts is always kept, and so is the order of the texts of one
// sender (a remote, or the direct callers of ExecuteCommand): while a text of a sender
// waits out a pause, the sender's later texts wait behind it.
//
// Threads: any thread may call; "REMOTE_COMMAND" and the continuations run on the
// controller's queue on the shared worker. The PFL count changes inside the controller's
// update, so 0 -> 1 and 1 -> 0 are seen exactly once.

#include "app/ConfigObjectList.h"
#include "app/RemoteControllerIntf.h"

#include "core/SystemLogEntry.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>
#include <mutex>

// The configured remotes: sections "Remote0", "Remote1" ... of category "remote".
class TRemoteList : public TConfigObjectList, public virtual IRemoteList {
public:
    static const TClassInfo& ClassInfo();

    explicit TRemoteList(const Ref<IInstanceData>& iInstance);
    TRemoteList(const Ref<IInstanceData>& iInstance, bool iOwnsObjects);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IRemoteList
    Ref<IRemote> GetItem(std::int32_t iIndex) override;

protected:
    ~TRemoteList() override = default;
};

class TRemoteController : public TRemoteList, public virtual IRemoteController {
public:
    // Saves a bug report of the process now and returns the file it went to.
    using TBugReportProc = std::function<QString()>;

    static const TClassInfo& ClassInfo();

    explicit TRemoteController(const Ref<IInstanceData>& iInstance);
    // The instance makes its controller with iOwnsObjects false.
    TRemoteController(const Ref<IInstanceData>& iInstance, bool iOwnsObjects);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IBaseList: a new empty passive remote list of the same instance.
    Ref<IBaseList> CreateEmpty() override;

    // IRemoteController
    void BeginPFL() override;
    void EndPFL() override;
    std::int32_t GetPFLCount() override;
    void ExecuteCommand(const QString& iCommand) override;

    // What "BUGREPORT" does instead of the bug report of core/BugReport.h (which logs
    // that no report was made when no crash reporter is connected).
    void SetBugReportProc(TBugReportProc iValue);

protected:
    ~TRemoteController() override = default;

    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    // Whether a "REMOTE_COMMAND" from this sender is to be run: only from a remote in
    // the list.
    virtual bool AcceptsCommandFrom(TObjectID iSender);

private:
    // The sender of texts given to ExecuteCommand.
    static constexpr TObjectID kDirectCaller = 0;

    // Runs a text of iSender now, or behind the sender's text that waits out a pause.
    void ExecuteFrom(TObjectID iSender, const QStringList& iParts);
    // The rest of a paused text of iSender after its pause, then the texts behind it.
    void ContinueFrom(TObjectID iSender, const QStringList& iParts);
    void RunWaitingTexts(TObjectID iSender);
    // Runs iParts from iStart on; a pause hands the rest to the timer (true) or waits here.
    bool RunParts(const QStringList& iParts, qsizetype iStart, TObjectID iSender);
    void SaveBugReport();
    void Log(TLogCategory iCategory, const QString& iMessage);

    std::int32_t fPFLCount = 0;
    // The senders with a text that waits out a pause, each with the texts given after it.
    std::mutex fDeferredLock;
    QHash<TObjectID, QList<QStringList>> fDeferred;
    std::mutex fBugReportLock;
    TBugReportProc fBugReportProc;
};
