#include "app/RemoteController.h"

#include "app/CommandText.h"
#include "core/BaseMessage.h"
#include "core/BugReport.h"
#include "core/DefaultMessageQueue.h"
#include "core/PersistentAttributes.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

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
    RunParts(SplitCommandText(iCommand), 0);
}

void TRemoteController::SetBugReportProc(TBugReportProc iValue)
{
    std::lock_guard guard(fBugReportLock);
    fBugReportProc = std::move(iValue);
}

void TRemoteController::RunParts(const QStringList& iParts, qsizetype iStart)
{
    for (qsizetype i = iStart; i < iParts.size(); ++i) {
        const QString& part = iParts[i];
        if (const std::optional<std::int32_t> pause = ParseSleepCommand(part)) {
            if (i + 1 >= iParts.size() && IsSharedThread())
                return; // nothing follows that the pause could delay
            if (IsSharedThread()) {
                Ref<IMessageDispatcher> dispatcher = fInstance->GetMessageDispatcher();
                if (!dispatcher)
                    return;
                dispatcher->PostMessageDelayed(GetMessageHandle(), *pause,
                    NewMessage(fObjectID, kContinueCommand, { QVariant(iParts.mid(i + 1)) }));
                return;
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
    if (Ref<ISystemLog> log = fInstance ? fInstance->GetSystemLog() : nullptr)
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
            ExecuteCommand(iMessage->GetData(0).toString());
        return;
    }
    if (type == kContinueCommand) {
        if (iMessage->GetSender() == fObjectID && iMessage->GetDataCount() > 0)
            RunParts(iMessage->GetData(0).toStringList(), 0);
        return;
    }
    TRemoteList::HandleMessage(iMessage);
}
