/*
 * Keeps a source session to a streaming server standing and supplies it with audio and stream
 * titles, while a second thread polls the listener count. DoConnect only starts or wakes the
 * threads; the connect thread makes the session in ConnectAttempt, and a DSP on the downmix then
 * pushes samples into it. Titles pass from SetStreamTitle through QueueTitle to SendPendingTitles
 * on the connect thread. State, session and title queue are shared under the connection's lock,
 * which is given up before a login, a title request or a listener poll. StopThreads must run while
 * the subclass is whole, since both threads call its virtual methods.
 */
#include "encoder/BaseShoutcastEncoderConnection.h"

#include "encoder/StreamingSourceSession.h"

#include "app/IdHTTPEx.h"

#include "core/BaseMessage.h"
#include "core/ClassAttributes.h"
#include "core/ConfigIntf.h"
#include "core/EnumRoutines.h"
#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/MessageDispatcherIntf.h"
#include "core/PersistentAttributes.h"
#include "core/SimpleThread.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include "playout/PlayoutRoutines.h"

#include "playlist/intf/ItemTextTemplate.h"
#include "playlist/intf/PlaylistListIntf.h"

#include <QRegularExpression>

#include <algorithm>

template <> const TEnumTypeInfo& EnumTypeInfo<TEncoderConnectionCharset>()
{
    // Both name lists follow the order of the enum's values; "Auto" from the second one is the
    // default text of the "Charset" setting.
    static const TEnumTypeInfo kInfo {
        "TEncoderConnectionCharset",
        "eccs",
        { "eccsAuto", "eccsUTF8", "eccsLatin1" },
        { "Auto", "UTF8", "Latin1" },
        {},
    };
    return kInfo;
}

namespace {

// Consecutive failures double the reconnect delay up to this factor.
constexpr std::int32_t kMaxBackOffFactor = 8;
// Below every DSP of the connection's chain: the server gets what the chain made.
constexpr std::int32_t kSourceDSPPriority = -1000000;
const QString kTitleUpdateMessage = QStringLiteral("TITLEUPDATE");
// Bounds each wait for the lock, so a waiting thread looks at fDeleting about ten times a second.
constexpr std::uint32_t kThreadLockStepMs = 100;

} // namespace

// The connection's lock as its own two threads take it: in steps, and given up once the
// connection is being freed, since whoever frees it may hold the lock (a list clearing
// itself shares it) while waiting for these threads to end.
class TBaseShoutcastEncoderConnection::TThreadLock {
public:
    // May return without the lock, so whoever creates one must test it before touching the
    // connection's fields.
    explicit TThreadLock(TBaseShoutcastEncoderConnection* iConnection)
        : fConnection(iConnection)
    {
        while (!fConnection->fDeleting.load())
            if (fConnection->BeginUpdateWithTimeout(kThreadLockStepMs)) {
                fHeld = true;
                return;
            }
    }
    ~TThreadLock()
    {
        if (!fHeld)
            return;
        // Reached with the lock held when a scope is left early or by an exception. An exception
        // out of a destructor would end the program, so it stops here.
        try {
            fConnection->EndUpdate();
        } catch (...) {
        }
    }
    TThreadLock(const TThreadLock&) = delete;
    TThreadLock& operator=(const TThreadLock&) = delete;

    explicit operator bool() const { return fHeld; }
    void End()
    {
        // fHeld is cleared first, so the destructor does not release a second time if EndUpdate
        // raises. Without the lock the call does nothing, which ConnectAttempt relies on.
        if (fHeld) {
            fHeld = false;
            fConnection->EndUpdate();
        }
    }

private:
    TBaseShoutcastEncoderConnection* fConnection;
    bool fHeld = false;
};

const TClassInfo& TBaseShoutcastEncoderConnection::ClassInfo()
{
    using T = TBaseShoutcastEncoderConnection;
    constexpr std::uint32_t kChange = cdECConnectionDetails;
    static const TClassInfo sInfo = TClassInfo::Of<T, TBaseBassEncEncoderConnection>(
        "TBaseShoutcastEncoderConnection",
        Attributes(MessageQueueTypeAttribute(mqtDefault),
            PersistentFields(Field(&T::fUser, PersistentStringAttribute("User", "", 0, kChange)),
                Field(&T::fPassword, PersistentPasswordAttribute("Password", "", 0, kChange)),
                Field(&T::fLogFormat, PersistentStringAttribute("LogFormat", "", 0, 0)),
                Field(&T::fIncludeItemTypes,
                    PersistentEnumSetListAttribute("IncludeItemTypes", "All", 0, 0)),
                Field(
                    &T::fForwardMetadata, PersistentOnOffAttribute("ForwardMetadata", true, 0, 0)),
                Field(
                    &T::fTitleUpdateDelay, PersistentIntegerAttribute("TitleUpdateDelay", 0, 0, 0)),
                Field(&T::fCharset, PersistentEnumAttribute("Charset", "Auto", 0, 0)),
                Field(&T::fPublic, PersistentOnOffAttribute("Public", true, 0, kChange)),
                Field(&T::fConnectDelay, PersistentIntegerAttribute("ConnectDelay", 5, 0, 0)),
                Field(&T::fReconnectDelay, PersistentIntegerAttribute("ReconnectDelay", 10, 0, 0)),
                Field(&T::fNoStreaming, PersistentOnOffAttribute("NoStreaming", false, 0, kChange)),
                Field(&T::fFetchListenersInterval,
                    PersistentIntegerAttribute("FetchListenersInterval", 5, 0, 0)))));
    return sInfo;
}

TBaseShoutcastEncoderConnection::TBaseShoutcastEncoderConnection(
    const Ref<IInstanceData>& iInstance)
    : TBaseBassEncEncoderConnection(iInstance)
    , fIncludeItemTypes(TEnumSet<TPlaylistItemType>::AllValues())
{
    // The threads are only created here. Their functions call virtual methods that the subclass
    // supplies, so they must not run before construction is complete.
    fConnectThread = std::make_unique<TSimpleThread>(
        true, [this] { ConnectThread(); }, QStringLiteral("EncoderConnectThread"));
    fFetchListenersThread = std::make_unique<TSimpleThread>(
        true, [this] { FetchListenersThread(); }, QStringLiteral("EncoderFetchListenersThread"));
}

TBaseShoutcastEncoderConnection::~TBaseShoutcastEncoderConnection()
{
    StopThreads();
}

void TBaseShoutcastEncoderConnection::StopThreads()
{
    // Set before anything waits: it makes TThreadLock give up and cancels a login in progress,
    // either of which could otherwise hold up the end of the connect thread.
    fDeleting.store(true);
    // The connect thread wakes the listener thread, so it ends first.
    if (fConnectThread)
        fConnectThread->Terminate();
    if (fFetchListenersThread)
        fFetchListenersThread->Terminate();
    // Moving the pointer out empties the member before the wait, so the null checks elsewhere take
    // effect and a second call finds nothing to end.
    std::unique_ptr<TSimpleThread> connect = std::move(fConnectThread);
    connect.reset();
    std::unique_ptr<TSimpleThread> listeners = std::move(fFetchListenersThread);
    listeners.reset();
    // Only now can no attempt attach another session.
    DropSession();
}

void TBaseShoutcastEncoderConnection::AfterConstruction()
{
    // The fields took their defaults for a missing key; a new connection polls less often.
    TBaseBassEncEncoderConnection::AfterConstruction();
    fFetchListenersInterval = 30;
    fLogFormat = QStringLiteral("%a - %b");
}

void TBaseShoutcastEncoderConnection::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TBaseBassEncEncoderConnection::DoSetConfig(iConfig);
    // A stored connection without these keys is one from before them: it took no titles
    // from item starts and polled every 5 s.
    const QString missing(QChar(1));
    // The marker comes back only for an absent key, so a stored value, even an empty one, is kept
    // as the base read it.
    if (iConfig->ReadString(QStringLiteral("LogFormat"), missing) == missing)
        fLogFormat.clear();
    if (iConfig->ReadString(QStringLiteral("FetchListenersInterval"), missing) == missing)
        fFetchListenersInterval = 5;
}

HRESULT TBaseShoutcastEncoderConnection::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBaseShoutcastEncoderConnection>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseBassEncEncoderConnection::QueryInterface(iIID, oObject);
}

QString TBaseShoutcastEncoderConnection::GetDescription()
{
    return QStringLiteral("%1 - %2").arg(GetObjectClassID(), GetServerAddress());
}

void TBaseShoutcastEncoderConnection::SetUser(const QString& iValue)
{
    UpdateField(fUser, iValue, cdECConnectionDetails);
}

void TBaseShoutcastEncoderConnection::SetPassword(const QString& iValue)
{
    UpdateField(fPassword, iValue, cdECConnectionDetails);
}

// Read when the next failure is handled; a wait already running keeps its length.
void TBaseShoutcastEncoderConnection::SetConnectDelay(std::int32_t iSeconds)
{
    UpdateField(fConnectDelay, iSeconds, 0);
}

void TBaseShoutcastEncoderConnection::SetReconnectDelay(std::int32_t iSeconds)
{
    UpdateField(fReconnectDelay, iSeconds, 0);
}

void TBaseShoutcastEncoderConnection::SetFetchListenersInterval(std::int32_t iSeconds)
{
    UpdateField(fFetchListenersInterval, iSeconds, 0);
    // Ends the current wait, so the new interval counts from now instead of after the old one; the
    // thread also polls once straight away.
    if (fFetchListenersThread)
        fFetchListenersThread->SignalEvent();
}

void TBaseShoutcastEncoderConnection::SetNoStreaming(bool iValue)
{
    UpdateField(fNoStreaming, iValue, cdECConnectionDetails);
}

void TBaseShoutcastEncoderConnection::SetCharset(TEncoderConnectionCharset iValue)
{
    UpdateField(fCharset, iValue, 0);
}

QByteArray TBaseShoutcastEncoderConnection::EncodeText(const QString& iText)
{
    // SendPendingTitles calls this with the update lock held, so the read scope has to nest inside
    // it.
    TReadScope read(this);
    const TEncoderConnectionCharset charset = fCharset == eccsAuto ? GetDefaultCharset() : fCharset;
    // The system's 8-bit code page is ISO 8859-1 here; characters outside it become "?".
    return charset == eccsUTF8 ? iText.toUtf8() : iText.toLatin1();
}

QString TBaseShoutcastEncoderConnection::PasswordText()
{
    TReadScope read(this);
    return fUser.isEmpty() ? fPassword : fUser + u':' + fPassword;
}

QString TBaseShoutcastEncoderConnection::Scheme()
{
    return GetHostname().startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
        ? QStringLiteral("https")
        : QStringLiteral("http");
}

QString TBaseShoutcastEncoderConnection::BareHostname()
{
    static const QRegularExpression kPrefix(
        QStringLiteral("^https?://"), QRegularExpression::CaseInsensitiveOption);
    // Only the prefix goes, in any letter case; a port or path typed after the host stays in the
    // result.
    return GetHostname().remove(kPrefix);
}

QString TBaseShoutcastEncoderConnection::MaskCredentials(const QString& iText)
{
    // The first pattern covers what stands between "://" and "@", with or without a colon in it.
    // The second covers query values: "?pass=abc&mode=1" becomes "?pass=***&mode=1". Group 1 puts
    // the text before the secret back.
    static const QRegularExpression kUserInfo(
        QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://)[^/\\s@]*@"));
    static const QRegularExpression kQueryPassword(
        QStringLiteral("([?&](?:pass|password|key)=)[^&\\s]*"),
        QRegularExpression::CaseInsensitiveOption);
    QString text = iText;
    text.replace(kUserInfo, QStringLiteral("\\1***:***@"));
    text.replace(kQueryPassword, QStringLiteral("\\1***"));
    return text;
}

std::int32_t TBaseShoutcastEncoderConnection::ParseTagCount(
    const QString& iResponse, const QString& iTag)
{
    // iTag enters the pattern as it stands, so it must hold no characters special to regular
    // expressions. Only digits may stand between the tags: "<n>12</n>" gives 12 for the tag "n",
    // while a blank beside the number prevents a match.
    const QRegularExpression pattern(
        QStringLiteral("<%1>(\\d+)</%1>").arg(iTag), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(iResponse);
    bool ok = false;
    const std::int32_t count = match.hasMatch() ? match.captured(1).toInt(&ok) : 0;
    // Also raised for a number too large for 32 bits, where toInt clears ok.
    if (!ok)
        throw Exception(_("Cannot find %1 node in XML: %2").arg(iTag, iResponse));
    return count;
}

QByteArray TBaseShoutcastEncoderConnection::HeaderText(QByteArray iValue)
{
    // Each break character becomes one blank, so the length stays the same and "\r\n" leaves two
    // blanks.
    iValue.replace('\r', ' ').replace('\n', ' ');
    return iValue;
}

void TBaseShoutcastEncoderConnection::Log(std::uint8_t iLevel, const QString& iText)
{
    // Masking happens here, so callers can pass server addresses and exception texts as they are.
    // Without a system log the message is dropped.
    if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
        log->Log(static_cast<TLogCategory>(iLevel), MaskCredentials(iText), {}, false);
}

std::int64_t TBaseShoutcastEncoderConnection::GetEncoderProcessId()
{
    TReadScope read(this);
    return fSession ? fSession->ProcessId() : -1;
}

std::size_t TBaseShoutcastEncoderConnection::GetQueuedSamples()
{
    TReadScope read(this);
    return fSession ? fSession->QueuedSamples() : 0;
}

void TBaseShoutcastEncoderConnection::DoConnect()
{
    // A new connect starts again with the undoubled delay, whatever failed before.
    fFailures = 0;
    if (!fConnectThread || fDeleting.load())
        return;
    // The threads start with the first connect (by then the object is whole) and begin
    // with an attempt; a signal then would cut the wait after a failed first attempt.
    if (!fThreadsStarted.exchange(true)) {
        fConnectThread->Start();
        fFetchListenersThread->Start();
        return;
    }
    // Cuts the connect thread's wait short, so the attempt need not wait for a delay left from
    // earlier failures.
    fConnectThread->SignalEvent();
}

void TBaseShoutcastEncoderConnection::DoDisconnect()
{
    // An attempt running now belongs to the old generation and stops its own encoder.
    ++fGeneration;
    // A connection that never got a session, as with NoStreaming or during an attempt, ends
    // without this log entry.
    if (fSession) {
        DropSession();
        Log(lcInfo, _("Encoder disconnected from %1").arg(GetServerAddress()));
    }
    SetListeners(0);
}

void TBaseShoutcastEncoderConnection::AttachSession(
    const std::shared_ptr<TStreamingSourceSession>& iSession)
{
    // The DSP gets a bare pointer, so fSession must own the session for as long as the DSP is set.
    // The channel is remembered because RemoveDSP needs the one the DSP was added to, even if
    // fDownmix has changed since. Without a downmix no DSP is added.
    fSession = iSession;
    fDSPChannel = fDownmix;
    fDSP = fDownmix ? audiolib::AddDSP(fDownmix, &DSPProc, iSession.get(), kSourceDSPPriority) : 0;
}

void TBaseShoutcastEncoderConnection::DropSession()
{
    // RemoveDSP waits for a running call of the DSP, so the session can go after it.
    if (fDSP)
        audiolib::RemoveDSP(fDSPChannel, fDSP);
    // Cleared handles make a repeated call harmless; StopThreads may run twice.
    fDSP = 0;
    fDSPChannel = 0;
    fSession.reset();
}

void TBaseShoutcastEncoderConnection::DSPProc(
    audiolib::THandle, audiolib::THandle, float* ioSamples, std::uint32_t iSampleCount, void* iUser)
{
    // Called by the mixing thread without the connection's lock. The pointer is valid because
    // DropSession removes the DSP before it lets the session go.
    static_cast<TStreamingSourceSession*>(iUser)->PushSamples(ioSamples, iSampleCount);
}

void TBaseShoutcastEncoderConnection::SetStreamTitle(const QString& iTitle, bool iImmediately)
{
    TUpdateScope update(this);
    // Kept at once, also for a delayed title, so a connect made during the delay already sends the
    // new text.
    fMetadata = iTitle;
    if (!iImmediately && fTitleUpdateDelay > 0) {
        // Computed in 64 bits and then capped: 3000000 s would be 3000000000 ms, more than a
        // 32-bit number holds, and becomes 2147483647 ms, nearly 25 days.
        const std::int64_t delay = std::int64_t(fTitleUpdateDelay) * 1000;
        InstanceMessageDispatcher(fInstance)->PostMessageDelayed(GetMessageHandle(),
            static_cast<std::int32_t>(std::min<std::int64_t>(delay, INT32_MAX)),
            NewMessage(GetObjectID(), kTitleUpdateMessage, { iTitle }));
    } else {
        QueueTitle(iTitle);
    }
    update.End();
}

void TBaseShoutcastEncoderConnection::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseBassEncEncoderConnection::HandleMessage(iMessage);
    if (iMessage->GetMessageType() != kTitleUpdateMessage || iMessage->GetDataCount() < 1)
        return;
    // QueueTitle changes the queue, which needs the update lock. The text comes from the message
    // and not from fMetadata, which may hold a later title by now.
    TUpdateScope update(this);
    QueueTitle(iMessage->GetData(0).toString());
    update.End();
}

void TBaseShoutcastEncoderConnection::QueueTitle(const QString& iTitle)
{
    // Without a source the title waits in fMetadata for the next connect.
    if (fState != ecsConnected || !fSession)
        return;
    // Taken from the front by the connect thread, so titles leave in the order they came. The
    // signal spares them the rest of its one-second wait.
    fTitlesToSend.push_back(iTitle);
    if (fConnectThread)
        fConnectThread->SignalEvent();
}

TPlaylistItemTypes TBaseShoutcastEncoderConnection::GetIncludeItemTypes()
{
    return ReadField(fIncludeItemTypes);
}

void TBaseShoutcastEncoderConnection::SetIncludeItemTypes(TPlaylistItemTypes iValue)
{
    UpdateField(fIncludeItemTypes, iValue, cdECGeneral);
}

void TBaseShoutcastEncoderConnection::SetLogFormat(const QString& iValue)
{
    UpdateField(fLogFormat, iValue, 0);
}

void TBaseShoutcastEncoderConnection::SetTitleUpdateDelay(std::int32_t iSeconds)
{
    UpdateField(fTitleUpdateDelay, iSeconds, 0);
}

QString TBaseShoutcastEncoderConnection::GetMetadata()
{
    return ReadField(fMetadata);
}

// A null item gives false, and an item with pioNoLogging is left out whatever its type. Reads
// fIncludeItemTypes directly, without taking the lock itself.
bool TBaseShoutcastEncoderConnection::TitleFor(const Ref<IPlaylistItem>& iItem)
{
    return iItem && !iItem->GetOptions().Contains(pioNoLogging)
        && fIncludeItemTypes.Contains(iItem->GetItemType());
}

void TBaseShoutcastEncoderConnection::DoItemStarted(const Ref<IPlaylistItem>& iItem, std::uint8_t)
{
    // An empty format stops only the titles made from item starts; titles a stream item reports
    // depend on fForwardMetadata instead.
    if (!TitleFor(iItem) || fLogFormat.isEmpty())
        return;
    const Ref<IPlaylist> upcoming = GetUpcomingItems(fInstance, iItem, fIncludeItemTypes);
    SetStreamTitle(
        ExpandTextTemplateEx(fLogFormat, fInstance, upcoming, 0, {}, InstanceNow(fInstance), 0),
        false);
}

void TBaseShoutcastEncoderConnection::DoItemCurrentTitle(
    const Ref<IPlaylistItem>& iItem, const QString& iTitle, std::uint8_t)
{
    if (fForwardMetadata && TitleFor(iItem))
        SetStreamTitle(iTitle, false);
}

void TBaseShoutcastEncoderConnection::SendPendingTitles()
{
    // Each round takes one title and all it needs under the lock, then sends without it, so new
    // titles can be queued meanwhile and are picked up by a later round.
    for (;;) {
        QString url;
        QString server;
        QByteArray text;
        std::shared_ptr<TStreamingSourceSession> session;
        {
            TThreadLock update(this);
            if (!update)
                return;
            // Titles left from a lost source are dropped; the next connect queues the latest one
            // again from fMetadata.
            if (fTitlesToSend.empty() || fState != ecsConnected || !fSession) {
                fTitlesToSend.clear();
                return;
            }
            text = EncodeText(fTitlesToSend.front());
            fTitlesToSend.pop_front();
            url = GetTitleUpdateURL(text);
            server = GetServerAddress();
            // This shared copy keeps the session alive for SendTitle even if a disconnect drops it
            // after the lock is released.
            session = fSession;
            update.End();
        }
        if (url.isEmpty()) {
            // The title travels inside the stream.
            session->SendTitle(text);
            continue;
        }
        try {
            // A failed request costs only its own title: it is logged, not repeated, and the loop
            // goes on with the next.
            TIdHTTPEx::GetSync(fInstance, url);
        } catch (const Exception& e) {
            Log(lcWarning, _("Error sending the stream title to %1: %2").arg(server, e.Message()));
        }
    }
}

// Works in three steps: collect the request under the lock, log in without it, then lock again and
// check that the result is still wanted. The caller must not hold the lock, or the login would
// block everyone else who needs it.
bool TBaseShoutcastEncoderConnection::ConnectAttempt()
{
    TStreamingSourceSession::TRequest request;
    std::uint64_t generation = 0;
    {
        TThreadLock update(this);
        // Also false when already connected or switched off; ConnectThread tells these from a
        // failed attempt by the state.
        if (!update || fState != ecsConnecting)
            return false;
        // Connected without a session; ConnectThread leaves this case out when it looks for lost
        // sources.
        if (fNoStreaming) {
            SetState(ecsConnected);
            update.End();
            return true;
        }
        // Read in the same locked stretch as the settings, so it marks exactly the activation this
        // request belongs to.
        generation = fGeneration;
        try {
            // Settings that give no usable request count as a failed attempt: the state stays
            // ecsConnecting and ConnectThread tries again after its delay.
            request.Encoder = GetEncoderArguments();
            FillLogin(request);
        } catch (const Exception& e) {
            update.End();
            Log(lcError, e.Message());
            return false;
        }
        request.ServerText = GetServerAddress();
        // Freeing the connection ends a login the server holds up.
        request.Cancel = &fDeleting;
        update.End();
    }
    Log(lcInfo, _("Encoder connecting to %1").arg(request.ServerText));
    std::shared_ptr<TStreamingSourceSession> session;
    try {
        // The constructor does the whole login and raises when it fails, so a session that exists
        // has been accepted.
        session = std::make_shared<TStreamingSourceSession>(request);
    } catch (const Exception& e) {
        Log(lcError,
            _("Error connecting to streaming server %1: %2").arg(request.ServerText, e.Message()));
        return false;
    }
    TThreadLock update(this);
    // The state alone is not enough. If the attempt began under generation 4 and the connection
    // was switched off and on meanwhile, the state is ecsConnecting again, but the generation is 5
    // and this session is stale.
    if (!update || generation != fGeneration || fState != ecsConnecting || fDeleting.load()) {
        // Deactivated meanwhile: the session ends here, with its encoder.
        update.End();
        // Ended after the lock is released, so stopping the encoder holds up nobody.
        session.reset();
        return false;
    }
    // Session, state and title follow in this order because QueueTitle ignores a title unless the
    // state is ecsConnected and a session is attached.
    AttachSession(session);
    SetState(ecsConnected);
    fTitlesToSend.clear();
    if (!fMetadata.isEmpty())
        QueueTitle(fMetadata);
    update.End();
    // Fetches the first listener count right after the connect instead of at the end of the
    // running interval.
    if (fFetchListenersThread)
        fFetchListenersThread->SignalEvent();
    Log(lcInfo, _("Encoder established connection to %1").arg(request.ServerText));
    return true;
}

std::int32_t TBaseShoutcastEncoderConnection::BackOff(std::int32_t iDelay)
{
    // The factor is 1, 2, 4 and then 8 for 0, 1, 2 and 3 or more earlier failures. Callers ask
    // before they count the new failure, so a delay of 5 gives waits of 5, 10, 20, 40 and 40
    // seconds. A delay of 0 or less counts as 1.
    const std::int32_t factor
        = std::min<std::int32_t>(1 << std::min(fFailures, 3), kMaxBackOffFactor);
    return std::max(iDelay, 1) * factor;
}

void TBaseShoutcastEncoderConnection::ConnectThread()
{
    TSimpleThread& self = *TSimpleThread::Current();
    while (!fDeleting.load() && !self.Terminated()) {
        std::int32_t wait = 1;
        bool lost = false;
        QString reason;
        {
            TThreadLock update(this);
            if (!update)
                break;
            // Connected without any session counts as lost too, unless NoStreaming is on.
            if (fState == ecsConnected && !fNoStreaming && (!fSession || !fSession->IsActive())) {
                // Must be read before DropSession, which lets the session go.
                reason = fSession ? fSession->FailureText() : QString();
                DropSession();
                SetListeners(0);
                SetState(ecsConnecting);
                // Losses and refused attempts share one failure count. With delays of 10 and 5, a
                // loss waits 10 s, and refusals after it wait 10, 20 and 40 s.
                wait = BackOff(fReconnectDelay);
                ++fFailures;
                lost = true;
            }
            update.End();
        }
        if (lost) {
            Log(lcError,
                _("Lost encoder connection: %1. Reconnect in %2 seconds.").arg(reason).arg(wait));
            self.WaitForEvent(static_cast<std::uint32_t>(wait) * 1000);
            continue;
        }
        // Called in every round, also while connected, where it returns at once. The wait then
        // stays at 1 second, which sets the pace for checking the source.
        const bool connected = ConnectAttempt();
        TThreadLock update(this);
        if (!update)
            break;
        if (connected) {
            fFailures = 0;
        } else if (fState == ecsConnecting) {
            // A server that keeps refusing is asked less and less often.
            wait = BackOff(fConnectDelay);
            ++fFailures;
        }
        update.End();
        // Runs after the lock is released, since it takes the lock itself for each title and sends
        // without it.
        SendPendingTitles();
        self.WaitForEvent(static_cast<std::uint32_t>(wait) * 1000);
    }
}

void TBaseShoutcastEncoderConnection::FetchListenersThread()
{
    TSimpleThread& self = *TSimpleThread::Current();
    while (!self.Terminated()) {
        // Stays 0 when not connected, when counting is off and when the poll fails, so an old
        // count does not remain on show.
        std::int32_t count = 0;
        std::int32_t interval = 30;
        QString url;
        QString server;
        try {
            {
                TThreadLock read(this);
                if (!read)
                    break;
                // Read anew in each round; a setting of 0 or less polls every second instead of
                // without pause.
                interval = std::max(fFetchListenersInterval, 1);
                if (fState == ecsConnected && fCountListeners) {
                    url = GetListenersURL();
                    server = GetServerAddress();
                }
            }
            // The address was built under the lock, but the request runs without it, so a slow
            // server delays only this thread. An answer without a count raises and is logged like
            // a failed request.
            if (!url.isEmpty())
                count = ParseListeners(TIdHTTPEx::GetSync(fInstance, url));
        } catch (const Exception& e) {
            Log(lcWarning, _("Error fetching listener data for %1: %2").arg(server, e.Message()));
            count = 0;
        }
        {
            TThreadLock update(this);
            if (!update)
                break;
            SetListeners(count);
            update.End();
        }
        // Ends early when the interval is changed or a connect succeeds.
        self.WaitForEvent(static_cast<std::uint32_t>(interval) * 1000);
    }
}
