#include "app/RemoteController.h"

#include "app/CommandText.h"
#include "core/BaseMessage.h"
#include "core/BugReport.h"
#include "core/DefaultMessageQueue.h"
#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/MessageDispatcherIntf.h"
#include "core/PersistentAttributes.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "core/SystemLogIntf.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>
#include <thread>

namespace {

const QString kRemoteCommand = QStringLiteral("REMOTE_COMMAND");
const QString kExecute = QStringLiteral("EXECUTE");
// The rest of a command text after a pause, posted to the controller itself.
const QString kContinueCommand = QStringLiteral("REMOTECONTROLLER_CONTINUE");

// Whether the calling thread serves other objects too, so that it must never wait.
bool IsSharedThread()
{
    if (TDefaultMessageQueue::IsWorkerThread())
        return true;
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

const TClassInfo& TRemoteList::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TRemoteList, TConfigObjectList>("TRemoteList",
        Attributes(PersistentXMLNodeNameAttribute("Remotes"),
            SerializableListGUIDsAttribute(IRemoteList::IID, IRemote::IID),
            MessageQueueTypeAttribute(mqtDefault)));
    return sInfo;
}

TRemoteList::TRemoteList(const Ref<IInstanceData>& iInstance)
    : TConfigObjectList(iInstance)
{
}

TRemoteList::TRemoteList(const Ref<IInstanceData>& iInstance, bool iOwnsObjects)
    : TConfigObjectList(iInstance, iOwnsObjects)
{
}

HRESULT TRemoteList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRemoteList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObjectList::QueryInterface(iIID, oObject);
}

Ref<IRemote> TRemoteList::GetItem(std::int32_t iIndex)
{
    TReadScope read(this);
    CheckIndex(iIndex, DoGetCount());
    return Supports<IRemote>(DoGetListItem(iIndex));
}

const TClassInfo& TRemoteController::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TRemoteController, TRemoteList>("TRemoteController");
    return sInfo;
}

TRemoteController::TRemoteController(const Ref<IInstanceData>& iInstance)
    : TRemoteList(iInstance)
{
}

TRemoteController::TRemoteController(const Ref<IInstanceData>& iInstance, bool iOwnsObjects)
    : TRemoteList(iInstance, iOwnsObjects)
{
}

HRESULT TRemoteController::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRemoteController>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TRemoteList::QueryInterface(iIID, oObject);
}

Ref<IBaseList> TRemoteController::CreateEmpty()
{
    return Ref<IBaseList>(TConfigObjectList::NewPassive<TRemoteList>(fInstance));
}

void TRemoteController::BeginPFL()
{
    BeginUpdate();
    try {
        if (fPFLCount++ == 0)
            NotifyObservers(QStringLiteral("PFL_ON"));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TRemoteController::EndPFL()
{
    bool unbalanced = false;
    BeginUpdate();
    try {
        if (fPFLCount <= 0) {
            fPFLCount = 0;
            unbalanced = true;
        } else if (--fPFLCount == 0)
            NotifyObservers(QStringLiteral("PFL_OFF"));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    if (unbalanced)
        Log(lcWarning, QStringLiteral("PFL off without PFL on; the PFL count stays at 0"));
}

std::int32_t TRemoteController::GetPFLCount()
{
    return ReadField(fPFLCount);
}

void TRemoteController::ExecuteCommand(const QString& iCommand)
{
    ExecuteFrom(kDirectCaller, SplitCommandText(iCommand));
}

void TRemoteController::ExecuteFrom(TObjectID iSender, const QStringList& iParts)
{
    if (IsSharedThread()) {
        std::lock_guard guard(fDeferredLock);
        if (auto it = fDeferred.find(iSender); it != fDeferred.end()) {
            it->append(iParts); // behind the sender's text that waits out a pause
            return;
        }
    }
    RunParts(iParts, 0, iSender);
}

void TRemoteController::ContinueFrom(TObjectID iSender, const QStringList& iParts)
{
    bool paused = false;
    try {
        paused = RunParts(iParts, 0, iSender);
    } catch (...) {
        RunWaitingTexts(iSender);
        throw;
    }
    if (!paused)
        RunWaitingTexts(iSender);
}

void TRemoteController::RunWaitingTexts(TObjectID iSender)
{
    for (;;) {
        QStringList next;
        {
            std::lock_guard guard(fDeferredLock);
            auto it = fDeferred.find(iSender);
            if (it == fDeferred.end())
                return;
            if (it->isEmpty()) {
                fDeferred.erase(it);
                return;
            }
            next = it->takeFirst();
        }
        try {
            if (RunParts(next, 0, iSender))
                return; // paused again: the continuation goes on from there
        } catch (const Exception& e) {
            Log(lcError, e.Message());
        } catch (const std::exception& e) {
            Log(lcError, QString::fromLocal8Bit(e.what()));
        }
    }
}

void TRemoteController::SetBugReportProc(TBugReportProc iValue)
{
    std::lock_guard guard(fBugReportLock);
    fBugReportProc = std::move(iValue);
}

bool TRemoteController::RunParts(const QStringList& iParts, qsizetype iStart, TObjectID iSender)
{
    for (qsizetype i = iStart; i < iParts.size(); ++i) {
        const QString& part = iParts[i];
        if (const std::optional<std::int32_t> pause = ParseSleepCommand(part)) {
            if (i + 1 >= iParts.size() && IsSharedThread())
                return false; // nothing follows that the pause could delay
            if (IsSharedThread()) {
                Ref<IMessageDispatcher> dispatcher = InstanceMessageDispatcher(fInstance);
                if (!dispatcher)
                    return false;
                {
                    // From now on the sender's later texts wait behind this one.
                    std::lock_guard guard(fDeferredLock);
                    if (!fDeferred.contains(iSender))
                        fDeferred.insert(iSender, {});
                }
                dispatcher->PostMessageDelayed(GetMessageHandle(), *pause,
                    NewMessage(fObjectID, kContinueCommand,
                        { QVariant(iParts.mid(i + 1)), QVariant(qint64(iSender)) }));
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(*pause));
            continue;
        }
        if (part == QLatin1String("BUGREPORT")) {
            SaveBugReport();
            continue;
        }
        NotifyObserversWithData(kExecute, { QVariant(part) });
    }
    return false;
}

void TRemoteController::SaveBugReport()
{
    TBugReportProc proc;
    {
        std::lock_guard guard(fBugReportLock);
        proc = fBugReportProc;
    }
    if (!proc) {
        // The crash reporter start-up connected, whatever the instance's options say.
        if (HasBugReportHook())
            ::SaveBugReport(fInstance, true, QStringLiteral("BUGREPORT command"));
        else
            Log(lcError, QStringLiteral("Bug report not saved: no crash reporter is set up"));
        return;
    }
    const QString file = proc();
    Log(lcError, QStringLiteral("Bug report saved as %1").arg(file));
}

void TRemoteController::Log(TLogCategory iCategory, const QString& iMessage)
{
    if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
        log->Log(iCategory, iMessage, {}, false);
}

bool TRemoteController::AcceptsCommandFrom(TObjectID iSender)
{
    return IndexOfID(iSender) >= 0;
}

void TRemoteController::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    const QString type = iMessage->GetMessageType();
    if (type == kRemoteCommand) {
        if (iMessage->GetDataCount() > 0 && AcceptsCommandFrom(iMessage->GetSender()))
            ExecuteFrom(iMessage->GetSender(), SplitCommandText(iMessage->GetData(0).toString()));
        return;
    }
    if (type == kContinueCommand) {
        if (iMessage->GetSender() == fObjectID && iMessage->GetDataCount() > 1)
            ContinueFrom(iMessage->GetData(1).toLongLong(), iMessage->GetData(0).toStringList());
        return;
    }
    TRemoteList::HandleMessage(iMessage);
}
