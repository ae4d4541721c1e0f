/*
 * Runs one background script as a configuration object that is driven by messages. Activation
 * loads, compiles and executes the script and subscribes its message types; HandleMessage then
 * passes incoming messages to it, and deactivation unloads it. Other threads reach the script by
 * posting a call object and waiting for its result. A delayed message that renews itself watches
 * the file and triggers a reload. Script code run through Watched has a time limit, and a failing
 * event procedure is logged without unloading the script.
 */
#include "scripting/NotificationScript.h"

#include "scripting/QuorvaneNotificationScript.h"
#include "scripting/ScriptWatchdog.h"

#include "app/SystemLogIntf.h"
#include "core/BaseMessage.h"
#include "core/ClassAttributes.h"
#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/PersistentAttributes.h"
#include "core/SerializableList.h"
#include "core/StringsIntf.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "core/InterfacedObject.h"
#include "core/UpdateScope.h"

#include "platform/pascalscript/CompiledScript.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <condition_variable>
#include <exception>

namespace {

const QString kCheckFileAge = QStringLiteral("CHECK_FILEAGE");
const QString kScriptCall = QStringLiteral("SCRIPT_CALL");
constexpr std::int32_t kFileAgeCheckMs = 1000;

// One call another thread hands to the script's thread, shared by both until the later
// of them lets go.
class TScriptCall : public TInterfacedObject {
public:
    explicit TScriptCall(std::function<void(TQuorvaneNotificationScript&)> iCall)
        : fCall(std::move(iCall))
    {
    }
    // On the script's thread: false when the caller gave up before the call's turn.
    bool Start()
    {
        // Decides the race with a caller that is giving up. If the caller timed out first, the
        // call is skipped; if this comes first, the call runs to its end even when the caller
        // leaves meanwhile.
        std::lock_guard lock(fLock);
        return !fAbandoned;
    }
    void Finish(TNotificationScript::TCallResult iResult, std::exception_ptr iError)
    {
        {
            // Result, error and flag change together under the lock, so the waiting thread cannot
            // see fDone without the matching outcome. The notification follows after the release,
            // so the woken thread need not wait for the lock.
            std::lock_guard lock(fLock);
            fResult = iResult;
            fError = std::move(iError);
            fDone = true;
        }
        fFinished.notify_all();
    }
    // On the caller's thread: the outcome, TimedOut when none came in time.
    TNotificationScript::TCallResult Wait(
        std::chrono::milliseconds iTimeout, std::exception_ptr& oError)
    {
        std::unique_lock lock(fLock);
        // The predicate covers both a spurious wakeup and a Finish that came before the wait
        // began. On a timeout the lock is held again, so fAbandoned is set before Start can read
        // it.
        if (!fFinished.wait_for(lock, iTimeout, [this] { return fDone; })) {
            fAbandoned = true;
            return TNotificationScript::TCallResult::TimedOut;
        }
        oError = fError;
        return fResult;
    }

    // Used without the lock: it is set in the constructor, before the object is shared, and then
    // called on the script's thread.
    std::function<void(TQuorvaneNotificationScript&)> fCall;

private:
    std::mutex fLock;
    std::condition_variable fFinished;
    bool fAbandoned = false;
    bool fDone = false;
    TNotificationScript::TCallResult fResult = TNotificationScript::TCallResult::NotLoaded;
    std::exception_ptr fError;
};

// The modification time, links followed; invalid when the file cannot be read.
QDateTime FileAge(const QString& iFilename)
{
    const QFileInfo info(iFilename);
    return info.exists() ? info.lastModified() : QDateTime();
}

} // namespace

const TClassInfo& TNotificationScript::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TNotificationScript, TConfigObject>(
        "TNotificationScript",
        Attributes(ClassIDAttribute("NotificationScript"),
            ClassDescriptionAttribute("Background Script"),
            PersistentXMLNodeNameAttribute("NotificationScript"),
            MessageQueueTypeAttribute(mqtThread),
            PersistentFields(
                Field(&TNotificationScript::fFilename, PersistentStringAttribute("Filename", "")),
                Field(&TNotificationScript::fOptions,
                    PersistentEnumSetListAttribute("Options", "AutoReload")))));
    return sInfo;
}

TNotificationScript::TNotificationScript(const Ref<IInstanceData>& iInstance)
    : TConfigObject(iInstance)
{
    // Without an instance or a configuration the limit keeps the value it was declared with. The
    // setting is read here once, in milliseconds.
    if (iInstance)
        if (Ref<IConfiguration> config = iInstance->GetConfig())
            fEventTimeLimit = std::chrono::milliseconds(
                config->ReadInteger(QStringLiteral("scripting"), QStringLiteral("Options"),
                    QStringLiteral("EventTimeLimit"), kDefaultEventTimeLimitMs));
}

TNotificationScript::~TNotificationScript()
{
    // Done here and not left to the base destructor, where virtual calls would no longer reach
    // this class's DoDeactivate and the script would miss its OnUnload.
    SetActive(false);
}

void TNotificationScript::AfterConstruction()
{
    // Starts the chain of file checks; each check then posts the next one.
    PostFileAgeCheck();
    TConfigObject::AfterConstruction();
}

HRESULT TNotificationScript::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<INotificationScript>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObject::QueryInterface(iIID, oObject);
}

QString TNotificationScript::GetFilename()
{
    return ReadField(fFilename);
}

void TNotificationScript::SetFilename(const QString& iValue)
{
    UpdateFieldDefault(fFilename, iValue);
}

TNotificationScriptOptions TNotificationScript::GetOptions()
{
    return ReadField(fOptions);
}

void TNotificationScript::SetOptions(TNotificationScriptOptions iValue)
{
    UpdateFieldDefault(fOptions, iValue);
}

bool TNotificationScript::IsLoaded()
{
    return ReadField(fIsLoaded);
}

bool TNotificationScript::HasMethod(const QString& iMethod)
{
    // Not under the object's lock, which an event procedure holds while it runs.
    std::lock_guard lock(fCompiledLock);
    // Answers false while nothing is loaded, because fCompiled is then null.
    return fCompiled && fCompiled->FindRoutine(iMethod.toStdString());
}

void TNotificationScript::SetCompiled(
    std::shared_ptr<const pascalscript::TCompiledScript> iCompiled)
{
    std::lock_guard lock(fCompiledLock);
    fCompiled = std::move(iCompiled);
}

// Posts the call to this object's own message handle and blocks until it is finished or the time
// is up. It must not be used on the script's thread, which could not take up the message while it
// waits. After TimedOut a call that had already started goes on running, so whatever iCall refers
// to has to outlive this function.
TNotificationScript::TCallResult TNotificationScript::CallOnScriptThread(
    std::function<void(TQuorvaneNotificationScript&)> iCall, std::chrono::milliseconds iTimeout)
{
    const Ref<IMessageDispatcher> dispatcher
        = fInstance ? fInstance->GetMessageDispatcher() : Ref<IMessageDispatcher>();
    if (!dispatcher)
        return TCallResult::NotLoaded;
    Ref<TScriptCall> call(new TScriptCall(std::move(iCall)));
    // The message holds its own reference to the call object, which therefore survives when the
    // caller times out and drops its reference. The object ID as sender is what HandleMessage
    // checks before running the call.
    if (!dispatcher->PostMessage(GetMessageHandle(),
            TBaseMessage::New(GetObjectID(), kScriptCall, Ref<IInterface>(call.get()))))
        return TCallResult::NotLoaded;
    std::exception_ptr error;
    const TCallResult result = call->Wait(iTimeout, error);
    // An exception thrown by the call on the script's thread is raised again here, on the caller's
    // thread. After a timeout error is still null.
    if (error)
        std::rethrow_exception(error);
    return result;
}

void TNotificationScript::RunScriptCall(const Ref<IBaseMessage>& iMessage)
{
    auto* call = dynamic_cast<TScriptCall*>(iMessage->GetExtData().get());
    if (!call || !call->Start())
        return;
    // The call still has to be finished when no script is loaded; otherwise the caller would wait
    // out its whole timeout.
    if (!fScript) {
        call->Finish(TCallResult::NotLoaded, {});
        return;
    }
    std::exception_ptr error;
    // Catches everything, not just Exception, so that Finish is reached and the error travels to
    // the waiting caller.
    try {
        Watched([&] { call->fCall(*fScript); });
    } catch (...) {
        error = std::current_exception();
    }
    call->Finish(TCallResult::Done, error);
}

QString TNotificationScript::GetDescription()
{
    return ReadField(fFilename);
}

void TNotificationScript::LogEntry(TLogCategory iCategory, const QString& iMessage)
{
    if (Ref<ISystemLog> log = fInstance ? fInstance->GetSystemLog() : Ref<ISystemLog>())
        log->Log(iCategory, iMessage, {}, false);
}

template <class F> void TNotificationScript::Watched(F&& iCall)
{
    // fScript must not be null here. The file name and limit are copied beforehand, so the report
    // names the values the call started with. The watch is a local object, so it ends with this
    // scope, also when iCall throws.
    const QString filename = fFilename;
    const std::int64_t limit = fEventTimeLimit.count();
    TScriptWatch watch(*fScript, fEventTimeLimit, [this, filename, limit] {
        LogEntry(lcError,
            _("Background script %1 ran longer than %2 ms and was stopped")
                .arg(filename)
                .arg(limit));
    });
    iCall();
}

void TNotificationScript::DoActivate()
{
    TConfigObject::DoActivate();
    LoadScript();
}

void TNotificationScript::DoDeactivate()
{
    TConfigObject::DoDeactivate();
    UnloadScript();
}

void TNotificationScript::LoadScript()
{
    // Clears what an earlier load left, so a failure below cannot leave old routines visible to
    // HasMethod.
    SetCompiled(nullptr);
    fScript.reset();
    fExistingCachedMethods.clear();
    try {
        if (fFilename.isEmpty())
            throw Exception(_("File name is not specified"));
        fScript = std::make_unique<TQuorvaneNotificationScript>(fInstance, GetMessageHandle());
        fScript->LoadFromFile(fFilename);
        // Taken before compilation, so a script that fails to compile still has a known age and is
        // tried again once its file changes.
        fLastFileAge = FileAge(fFilename);
        fLastFileAgeSuccess = fLastFileAge.isValid();
        // Declarations and event procedures only: an empty main block, which sets up the
        // script's globals and does nothing else.
        fScript->AppendText(QStringLiteral(" begin end."));
        fScript->Compile();
        fScript->Execute();
        // Published after Compile and Execute have succeeded, so HasMethod does not answer for a
        // script whose globals are not set up yet.
        SetCompiled(fScript->Compiled());
        const Ref<IStrings> cached = fScript->CachedMethods();
        // Stored in upper case, like the procedure names used for lookup, since letter case does
        // not count in Pascal.
        for (std::int32_t i = 0; i < cached->GetCount(); ++i)
            fExistingCachedMethods.append(cached->GetItem(i).toUpper());
        const Ref<IMessageDispatcher> dispatcher = fInstance->GetMessageDispatcher();
        const Ref<IStrings> messages = fScript->SubscribedMessages();
        for (std::int32_t i = 0; i < messages->GetCount(); ++i)
            dispatcher->SubscribeToMessage(GetMessageHandle(), messages->GetItem(i));
        LogEntry(lcInfo, _("Loaded background script %1").arg(fFilename));
    } catch (const std::exception& error) {
        // Undoes a partial load. The null fScript then makes HandleMessage skip the script and
        // RunScriptCall report NotLoaded.
        SetCompiled(nullptr);
        fScript.reset();
        fExistingCachedMethods.clear();
        const QString message = dynamic_cast<const Exception*>(&error)
            ? static_cast<const Exception&>(error).Message()
            : QString::fromUtf8(error.what());
        LogEntry(lcError, _("Error loading background script %1: %2").arg(fFilename, message));
        return;
    }
    // OnLoad runs outside the block above, so an error in it is logged but does not discard the
    // script.
    if (TScriptProc onLoad = fScript->GetProcMethod(QStringLiteral("ONLOAD"))) {
        try {
            Watched([&] { onLoad({}); });
        } catch (const Exception& error) {
            LogEntry(lcError, error.Message());
        }
    }
    // Set last, so IsLoaded answers false while OnLoad is still running.
    fIsLoaded = true;
}

void TNotificationScript::UnloadScript()
{
    fIsLoaded = false;
    if (!fScript)
        return;
    // OnUnload runs while the script and its routines still exist. The procedure object is
    // confined to this if statement, so it is gone before fScript is released.
    if (TScriptProc onUnload = fScript->GetProcMethod(QStringLiteral("ONUNLOAD"))) {
        try {
            Watched([&] { onUnload({}); });
        } catch (const Exception& error) {
            LogEntry(lcError, error.Message());
        }
    }
    SetCompiled(nullptr);
    fExistingCachedMethods.clear();
    fScript.reset();
}

void TNotificationScript::PostFileAgeCheck()
{
    // The message is delivered once, so the check has to be posted again after each run.
    if (Ref<IMessageDispatcher> dispatcher
        = fInstance ? fInstance->GetMessageDispatcher() : nullptr)
        dispatcher->PostMessageDelayed(
            GetMessageHandle(), kFileAgeCheckMs, TBaseMessage::New(GetObjectID(), kCheckFileAge));
}

void TNotificationScript::CheckFileAge()
{
    // The last condition means that the loaded file's time is known; without it there is nothing
    // to compare with.
    if (fOptions.Contains(nsoAutoReload) && fActive && fEnabled && fLastFileAgeSuccess) {
        const QDateTime age = FileAge(fFilename);
        // A different time is enough, it need not be later: replacing a file of 12:05 with a copy
        // of 11:58 also reloads it. A file that cannot be read at the moment is left for the next
        // check.
        if (age.isValid() && age != fLastFileAge) {
            // LoadScript sets this again once it has read the file. If the reading fails, it stays
            // false and the reload is not repeated every second.
            fLastFileAgeSuccess = false;
            SetEnabled(false);
            SetEnabled(true);
        }
    }
    // Posted whether or not a reload took place; otherwise the chain would end, and turning on
    // AutoReload later would have no effect.
    PostFileAgeCheck();
}

// Keeps a script that listens to the system log from receiving this object's own entries. Without
// it, an error raised while handling a log message would be logged, delivered to the script and
// could raise the next error without end.
bool TNotificationScript::IsOwnReport(const Ref<IBaseMessage>& iMessage)
{
    if (iMessage->GetMessageType() != kSystemLogMessage)
        return false;
    // Log messages with other extra data give a null entry and are not treated as own reports.
    // Letter case is ignored because some reports begin with "Background script" and others have
    // the words in mid-sentence.
    const auto entry = Supports<IDataWrapper<TSystemLogEntry>>(iMessage->GetExtData());
    // Every report of this object names its file after these words.
    return entry
        && entry->GetData().LogMessage.contains(
            QStringLiteral("background script ") + fFilename, Qt::CaseInsensitive);
}

void TNotificationScript::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    // The two internal message types are dealt with first and reach neither the base class nor the
    // script. The sender is compared because all objects of this class use the same type names.
    if (iMessage->GetMessageType() == kCheckFileAge) {
        if (iMessage->GetSender() == GetObjectID())
            CheckFileAge();
        return;
    }
    if (iMessage->GetMessageType() == kScriptCall) {
        if (iMessage->GetSender() == GetObjectID())
            RunScriptCall(iMessage);
        return;
    }
    TConfigObject::HandleMessage(iMessage);
    // Tested after the base class has handled the message, so the test sees the script as that
    // handling left it.
    if (!fScript || IsOwnReport(iMessage))
        return;
    try {
        Watched([&] { fScript->ProcessMessage(iMessage); });
    } catch (const Exception& error) {
        // "Runtime error: (row,col) message", the message naming the include it came from.
        static const QRegularExpression runtime(
            QStringLiteral("^Runtime error: \\((\\d+),(\\d+)\\) (.*)$"),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = runtime.match(error.Message());
        if (match.hasMatch())
            LogEntry(lcError,
                _("Runtime error \"%1\" in background script %2 (line %3, column %4) handling "
                  "message: %5")
                    .arg(match.captured(3), fFilename, match.captured(1), match.captured(2),
                        iMessage->GetInfo()));
        else
            LogEntry(lcError,
                _("Runtime error \"%1\" in background script %2, handling message: %3")
                    .arg(error.Message(), fFilename, iMessage->GetInfo()));
    }
}

const TClassInfo& TNotificationScriptList::ClassInfo()
{
    // The attributes give the list its XML node name, the interface IDs of the list and its items,
    // and the prefix of the section names.
    static const TClassInfo sInfo = TClassInfo::Of<TNotificationScriptList, TConfigObjectList>(
        "TNotificationScriptList",
        Attributes(PersistentXMLNodeNameAttribute("NotificationScripts"),
            SerializableListGUIDsAttribute(INotificationScriptList::IID, INotificationScript::IID),
            SectionPrefixAttribute("NotificationScript")));
    return sInfo;
}

TNotificationScriptList::TNotificationScriptList(const Ref<IInstanceData>& iInstance)
    : TConfigObjectList(iInstance, false)
{
}

TNotificationScriptList::~TNotificationScriptList() = default;

HRESULT TNotificationScriptList::QueryInterface(const TGUID& iIID, void** oObject)
{
    // The list's own interface is tried first; other IDs are left to the base class.
    if (QueryInterfaceOf<INotificationScriptList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObjectList::QueryInterface(iIID, oObject);
}
