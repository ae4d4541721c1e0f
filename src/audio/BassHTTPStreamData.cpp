/*
 * Keeps one decoding download per address alive, feeds it to client mixers through splits, and
 * reopens it after a loss. Get finds or lists the object under the registry lock; the user that
 * listed it opens it while others wait. After that the object runs on messages: the download's
 * sync procedures post them, and HandleMessage routes them to handlers for titles, stalls, losses
 * and reconnection. Handles, splits and texts change under the update lock, and the stall fields
 * stay with the message thread. A lost download leaves the client mixers in place, and Connect
 * gives each a new split on success.
 */
#include "audio/BassHTTPStreamData.h"

#include "audio/AudioLibRoutines.h"
#include "audio/AudioSystemLog.h"
#include "audio/BassAudioModuleIntf.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassPlaybackDeviceIntf.h"
#include "audio/BassSyncRoutines.h"

#include "core/BaseMessage.h"
#include "core/MessageDispatcherIntf.h"
#include "core/TextEncoding.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/Clock.h"
#include "platform/audiolib/MixerLib.h"
#include "platform/net/NetRoutines.h"
#include "core/InstanceDataIntf.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <exception>
#include <mutex>

namespace {

// The living stream data, without references of their own (see the header).
// Recursive: a lookup under the lock lets go of the extra reference it took.
struct THTTPStreamDataRegistry {
    std::recursive_mutex Lock;
    std::vector<TBassHTTPStreamData*> Items;
};

THTTPStreamDataRegistry& Registry()
{
    static THTTPStreamDataRegistry sRegistry;
    return sRegistry;
}

// The user pointer is the address of the object's fCallbackInfo, given to AddSync in Connect. It
// must therefore stay valid until the download with its syncs is freed.
void MetaSyncProc(audiolib::THandle, audiolib::THandle, std::uint32_t, void* iUser) noexcept
{
    PostCallbackMessage(static_cast<TBassCallbackInfo*>(iUser), "META_SYNC");
}

void EndSyncProc(audiolib::THandle, audiolib::THandle, std::uint32_t, void* iUser) noexcept
{
    PostCallbackMessage(static_cast<TBassCallbackInfo*>(iUser), "END_SYNC");
}

// 0: the download has no data (the server stopped sending); 1: it has again.
void StallSyncProc(audiolib::THandle, audiolib::THandle, std::uint32_t iData, void* iUser) noexcept
{
    PostCallbackMessage(
        static_cast<TBassCallbackInfo*>(iUser), iData == 0 ? "STALL_SYNC" : "RESUME_SYNC");
}

// A stall shorter than this is a hiccup, not worth a line in the log.
constexpr std::int32_t kStallLogDelayMs = 1000;

// The caller gets a handle other than 0 or an exception, never a 0 to test for. OpenAndConnect
// calls it before taking the update lock.
audiolib::THandle OpenDownload(const QString& iURL)
{
    const audiolib::THandle handle = audiolib::CreateURLStream(iURL, audiolib::flags::StreamDecode);
    BassCheck(QStringLiteral("BASS_StreamCreateURL"), handle != 0);
    return handle;
}

bool IsControl(QChar iChar)
{
    // Besides the ASCII controls this covers DEL, the C1 range up to 0x9F, and the Unicode line
    // and paragraph separators, which would otherwise break a title over several lines.
    const ushort code = iChar.unicode();
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

} // namespace

QString CleanStreamTitle(const QString& iTitle)
{
    QString result;
    result.reserve(std::min(iTitle.size(), kMaxStreamTitleLength));
    for (const QChar c : iTitle) {
        // The cap counts characters kept, not read: 600 characters of which 100 are controls give
        // 500 and no cut. With 511 plain characters before an emoji, its first half fills place
        // 512, the loop stops, and the chop below leaves 511.
        if (result.size() >= kMaxStreamTitleLength)
            break;
        if (!IsControl(c))
            result += c;
    }
    // A cut that split a surrogate pair leaves no half character behind.
    if (!result.isEmpty() && result.back().isHighSurrogate())
        result.chop(1);
    // Trimming comes last, so blanks at the cut go too, and a title of blanks alone ends up empty.
    return result.trimmed();
}

bool ParseStreamTitle(const QByteArray& iMeta, QString& oTitle)
{
    QString text;
    bool nonAscii = std::any_of(
        iMeta.begin(), iMeta.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // Pure ASCII reads the same in each of these encodings, so the trial decoding is needed only
    // with bytes from 0x80 up. The stateless decoder reports a sequence broken off at the end as
    // an error instead of waiting for more bytes, and the text then falls back to the legacy code
    // page.
    if (nonAscii) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(iMeta);
        if (utf8.hasError())
            text = AnsiToString(iMeta);
    } else {
        text = QString::fromLatin1(iMeta);
    }
    // The lazy group ends at the first quote followed by a semicolon, so "StreamTitle='Don't
    // Stop';" gives "Don't Stop". The dot matches line breaks too, so one inside a title does not
    // prevent the match.
    static const QRegularExpression sPattern(
        QStringLiteral("StreamTitle='(.*?)';"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = sPattern.match(text);
    if (!match.hasMatch())
        return false;
    // An empty title is still a match: "StreamTitle='';" returns true with an empty oTitle, which
    // lets a station clear its title.
    oTitle = CleanStreamTitle(match.captured(1));
    return true;
}

const TClassInfo& TBassHTTPStreamData::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassHTTPStreamData, TUpdateObject>(
        "TBassHTTPStreamData", Attributes(MessageQueueTypeAttribute(mqtThread)));
    return sInfo;
}

TBassHTTPStreamData::TBassHTTPStreamData(const Ref<IInstanceData>& iInstance, const QString& iURL)
    : TUpdateObject(iInstance)
    , fURL(iURL)
    , fSafeURL(StripURLSecrets(iURL))
{
    fNoAudioMixer = FindNoAudioMixer(iInstance);
    // Filled in before Connect can hand its address to the sync procedures.
    fCallbackInfo.Instance = fInstance;
    fCallbackInfo.MessageHandle = GetMessageHandle();
    fCallbackInfo.Ready = true;
}

void TBassHTTPStreamData::OpenAndConnect()
{
    // The network open holds no lock: a server that stalls keeps only this thread.
    const audiolib::THandle download = OpenDownload(fURL);
    // From here the handle belongs to the object. When Connect raises, FreeDownload sets it back
    // to 0, which is what TryReconnect takes as "not connected".
    TUpdateScope update(this);
    fDownloadChannel = download;
    try {
        Connect();
    } catch (...) {
        FreeDownload();
        throw;
    }
    // Cleared only after Connect succeeded, so the dynamic title shows the last problem until the
    // stream is really back.
    fErrorMessage.clear();
    update.End();
}

// Run once, by the user that listed the object. Both ways out clear fOpening and notify; otherwise
// users in WaitUntilOpened would wait forever.
void TBassHTTPStreamData::Open()
{
    try {
        OpenAndConnect();
    } catch (...) {
        {
            // The object leaves the registry before the waiters wake, so a later Get for this
            // address starts a new attempt instead of finding the failed object.
            THTTPStreamDataRegistry& registry = Registry();
            std::lock_guard guard(registry.Lock);
            if (fListed)
                std::erase(registry.Items, this);
            fListed = false;
        }
        std::lock_guard guard(fOpenLock);
        // Kept for the waiters, who rethrow it; the opener gets the same exception from the throw
        // below.
        fOpenFailure = std::current_exception();
        fOpening = false;
        fOpened.notify_all();
        throw;
    }
    std::lock_guard guard(fOpenLock);
    fOpening = false;
    fOpened.notify_all();
}

void TBassHTTPStreamData::WaitUntilOpened()
{
    std::unique_lock guard(fOpenLock);
    // The predicate covers spurious wake-ups and an open that finished before the wait began; a
    // user of a long-opened object passes straight through.
    fOpened.wait(guard, [this] { return !fOpening; });
    if (fOpenFailure)
        std::rethrow_exception(fOpenFailure);
}

TBassHTTPStreamData::~TBassHTTPStreamData()
{
    // Marked first, so that message handlers and PostToSelf do nothing from here on.
    MarkDeleting();
    // Normally the last release took the object out already.
    if (fListed) {
        THTTPStreamDataRegistry& registry = Registry();
        std::lock_guard guard(registry.Lock);
        std::erase(registry.Items, this);
    }
    // The download goes before fCallbackInfo is emptied, because its sync procedures post through
    // that structure until the channel is freed.
    FreeDownload();
    for (const audiolib::THandle client : fClientStreams)
        audiolib::FreeChannel(client);
    fClientStreams.clear();
    fNoAudioMixer = nullptr;
    fCallbackInfo.MessageHandle = 0;
    fCallbackInfo.Instance = nullptr;
}

// The search and the listing happen under one hold of the registry lock, so two users cannot both
// miss and list the same address. When the open fails, the exception leaves through here for the
// opener and the waiters alike.
Ref<TBassHTTPStreamData> TBassHTTPStreamData::Get(
    const Ref<IInstanceData>& iInstance, const QString& iURL)
{
    Ref<TBassHTTPStreamData> result;
    bool opener = false;
    {
        THTTPStreamDataRegistry& registry = Registry();
        std::lock_guard guard(registry.Lock);
        for (TBassHTTPStreamData* data : registry.Items) {
            if (data->fURL != iURL)
                continue;
            // A strong reference only while the count is above 0: an object at 0 is on
            // its way out and waits for this lock to leave the registry.
            std::int32_t count = data->fRefCount.load();
            // A failed exchange reloads count, so the loop ends either with a reference taken or
            // at 0. At 0 the search goes on and a new object may be listed beside the dying one.
            while (count > 0 && !data->fRefCount.compare_exchange_weak(count, count + 1)) { }
            if (count > 0) {
                result = Ref<TBassHTTPStreamData>(data);
                // The Ref holds a reference of its own, so the one from the exchange goes back: a
                // count of 1 rises to 2, then 3, and returns to 2.
                data->_Release();
                break;
            }
        }
        if (!result) {
            // Listed before it opens, so that two users of a new address share one
            // download; the open itself runs outside the registry's lock.
            result = Ref<TBassHTTPStreamData>(NewObject<TBassHTTPStreamData>(iInstance, iURL));
            // Set before the lock is let go. A lookup that found the object with fOpening still
            // false would return a stream that is not open yet.
            result->fOpening = true;
            registry.Items.push_back(result.get());
            result->fListed = true;
            opener = true;
        }
    }
    if (opener)
        result->Open();
    else
        result->WaitUntilOpened();
    return result;
}

std::int32_t TBassHTTPStreamData::RegistryCount()
{
    // Objects still being opened count too, as they are listed before the open.
    THTTPStreamDataRegistry& registry = Registry();
    std::lock_guard guard(registry.Lock);
    return static_cast<std::int32_t>(registry.Items.size());
}

// Without the lock the count may fall to 1 but not to 0: 3 becomes 2 by a plain exchange, while 1
// goes on to the locked part. There the decision and the removal from the registry are one step
// for a lookup.
std::int32_t TBassHTTPStreamData::_Release()
{
    std::int32_t count = fRefCount.load();
    // Above 1 the count only drops; a lookup cannot revive what another release ends.
    while (count > 1) {
        if (fRefCount.compare_exchange_weak(count, count - 1))
            return count - 1;
    }
    {
        // Possibly the last reference: decide under the registry's lock, where lookups
        // take theirs.
        THTTPStreamDataRegistry& registry = Registry();
        std::lock_guard guard(registry.Lock);
        // A lookup may have raised the count between the loop and this lock. From 2 it then falls
        // to 1, and the object lives on.
        if (fRefCount.fetch_sub(1) - 1 > 0)
            return fRefCount.load();
        if (fListed) {
            std::erase(registry.Items, this);
            fListed = false;
        }
    }
    // Nobody can reach the object any more: the base destroys it from a count of 1.
    fRefCount.store(1);
    return TUpdateObject::_Release();
}

HRESULT TBassHTTPStreamData::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassHTTPStreamData, IBassStreamData>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

QString TBassHTTPStreamData::GetDescription()
{
    return fSafeURL;
}

QString TBassHTTPStreamData::GetDynamicTitle()
{
    TReadScope read(this);
    // fSongTitle outlives a lost connection, so the last known title shows again once the error
    // text is cleared.
    return fErrorMessage.isEmpty() ? fSongTitle : fErrorMessage;
}

bool TBassHTTPStreamData::IsConnected()
{
    TReadScope read(this);
    return fDownloadChannel != 0;
}

std::int32_t TBassHTTPStreamData::GetClientStreamCount()
{
    TReadScope read(this);
    return static_cast<std::int32_t>(fClientStreams.size());
}

std::int64_t TBassHTTPStreamData::NowMs()
{
    // The clock counts nanoseconds: 1500000000 becomes 1500.
    return audiolib::GetClock()->Now() / 1000000;
}

// Works while disconnected too: the mixer then has no split and plays silence until Connect adds
// one. The format comes from fChannelInfo, which the first Connect fills, so the object must have
// been opened before.
std::uint32_t TBassHTTPStreamData::CreateClientStream()
{
    TUpdateScope update(this);
    const audiolib::THandle client = audiolib::CreateMixerStream(fChannelInfo.Rate,
        fChannelInfo.Channels,
        audiolib::mixer::NonStop | audiolib::flags::StreamDecode | audiolib::flags::SampleFloat);
    BassCheck(QStringLiteral("BASS_StreamCreate"), client != 0);
    try {
        if (fDownloadChannel != 0) {
            const audiolib::THandle split = audiolib::SplitStreamCreate(
                fDownloadChannel, audiolib::flags::StreamDecode, nullptr);
            BassCheck(QStringLiteral("BASS_Split_StreamCreate"), split != 0);
            // A split the mixer did not take has no owner yet and must be freed here; the handler
            // below frees only the mixer.
            if (!audiolib::MixerAddChannel(client, split, audiolib::mixer::ChanAutoFree)) {
                audiolib::FreeChannel(split);
                RaiseBassError(QStringLiteral("BASS_Mixer_StreamAddChannel"));
            }
            fClientSplits[client] = split;
        }
    } catch (...) {
        audiolib::FreeChannel(client);
        throw;
    }
    // Listed only once complete, so Connect never adds splits to a mixer that was freed after a
    // failure.
    fClientStreams.push_back(client);
    update.End();
    return client;
}

void TBassHTTPStreamData::FreeClientStream(std::uint32_t iHandle)
{
    TUpdateScope update(this);
    const auto found = std::find(fClientStreams.begin(), fClientStreams.end(), iHandle);
    // An unknown handle, or one given back twice, changes nothing.
    if (found == fClientStreams.end())
        return;
    fClientStreams.erase(found);
    fClientSplits.erase(iHandle);
    // The mixer takes its split with it.
    audiolib::FreeChannel(iHandle);
    update.End();
}

// Serves the first open and each reconnection. Existing client mixers keep the format they were
// made with, while fChannelInfo takes that of the new download. An exception may leave some splits
// made; OpenAndConnect then cleans up through FreeDownload.
void TBassHTTPStreamData::Connect()
{
    BassCheck(QStringLiteral("BASS_ChannelGetInfo"),
        audiolib::GetChannelInfo(fDownloadChannel, fChannelInfo));
    audiolib::AddSync(fDownloadChannel, audiolib::sync::Meta, 0, &MetaSyncProc, &fCallbackInfo);
    audiolib::AddSync(fDownloadChannel, audiolib::sync::End, 0, &EndSyncProc, &fCallbackInfo);
    audiolib::AddSync(fDownloadChannel, audiolib::sync::Stall, 0, &StallSyncProc, &fCallbackInfo);
    // A title may have come in before the sync was set, so it is read once directly. This opens an
    // update scope inside the one OpenAndConnect holds on the same thread.
    UpdateMetaData();
    // Client splits get the auto-free flag and vanish by themselves when they end. The no-audio
    // split is added without it, so its handle stays in fNoAudioSplit for FreeDownload to free.
    auto addSplit = [this](audiolib::THandle iMixer, std::uint32_t iFlags) {
        const audiolib::THandle split
            = audiolib::SplitStreamCreate(fDownloadChannel, audiolib::flags::StreamDecode, nullptr);
        BassCheck(QStringLiteral("BASS_Split_StreamCreate"), split != 0);
        if (!audiolib::MixerAddChannel(iMixer, split, iFlags)) {
            audiolib::FreeChannel(split);
            RaiseBassError(QStringLiteral("BASS_Mixer_StreamAddChannel"));
        }
        return split;
    };
    for (const audiolib::THandle client : fClientStreams)
        fClientSplits[client] = addSplit(client, audiolib::mixer::ChanAutoFree);
    if (fNoAudioMixer)
        fNoAudioSplit = addSplit(fNoAudioMixer->GetChannel(), 0);
}

// Can be called again at no cost, as the destructor does after a lost connection: freed handles
// are set to 0 and skipped.
void TBassHTTPStreamData::FreeDownload()
{
    // The no-audio mixer's split would stay there, ended, after every reconnection.
    if (fNoAudioSplit != 0)
        audiolib::FreeChannel(fNoAudioSplit);
    fNoAudioSplit = 0;
    if (fDownloadChannel != 0)
        audiolib::FreeChannel(fDownloadChannel);
    fDownloadChannel = 0;
    // The clients' splits end with the download and free themselves.
    for (auto& [client, split] : fClientSplits)
        split = 0;
}

// Gives -1 for a client without an entry, such as one made while disconnected, and for one whose
// split ended with the download.
std::int64_t TBassHTTPStreamData::GetFirstDataByte(std::uint32_t iClientStream)
{
    TReadScope read(this);
    const auto found = fClientSplits.find(iClientStream);
    // The client mixer's clock counts the client stream's frames.
    return found == fClientSplits.end() || found->second == 0
        ? -1
        : audiolib::MixerChannelGetHeardTime(found->second);
}

void TBassHTTPStreamData::UpdateMetaData()
{
    if (IsDeleting() || fDownloadChannel == 0)
        return;
    QString title;
    // A block without a title leaves the old one standing. The comparison below keeps a repeated
    // block from notifying observers twice.
    if (!ParseStreamTitle(audiolib::GetTags(fDownloadChannel, audiolib::TTagType::Meta), title))
        return;
    TUpdateScope update(this);
    if (title != fSongTitle) {
        fSongTitle = title;
        NotifyObserversWithData(QStringLiteral("STREAMDATA_SONGTITLE"), { title });
    }
    update.End();
}

// Posts nothing without a dispatcher or once deletion has begun, which also ends the chain of
// reconnection attempts.
void TBassHTTPStreamData::PostToSelf(const QString& iType, std::int32_t iDelay)
{
    Ref<IMessageDispatcher> dispatcher = fInstance->GetMessageDispatcher();
    if (dispatcher && !IsDeleting())
        dispatcher->PostMessageDelayed(
            GetMessageHandle(), iDelay, NewMessage(GetObjectID(), iType));
}

void TBassHTTPStreamData::ConnectionEnded()
{
    TUpdateScope update(this);
    // A further end message with no download open is ignored, so it starts no second chain of
    // attempts.
    if (fDownloadChannel == 0)
        return;
    FreeDownload();
    // Set once per loss and left alone by failed attempts, so the reported time grows from the
    // moment of the loss.
    fDisconnectTime = NowMs();
    fErrorMessage = _("Connection lost");
    // The loss is logged below; a stall before it is part of it.
    fStallSince = -1;
    fStallLogged = false;
    update.End();
    NotifyObserversWithData(
        QStringLiteral("STREAMDATA_CONNECTIONLOST"), { QVariant::fromValue(qint64(0)) });
    PostToSelf(QStringLiteral("TRY_RECONNECT"), fReconnectInterval);
    LogAudioMessage(fInstance.get(), lcWarning, _("Stream connection to %1 lost").arg(fSafeURL));
}

// Each failed attempt posts the next one, and a success posts none. A message that finds a
// download open ends the chain.
void TBassHTTPStreamData::TryReconnect()
{
    // Only this thread connects: what it reads here stays so until it changes it.
    if (ReadField(fDownloadChannel) != 0)
        return;
    try {
        OpenAndConnect();
        NotifyObservers(QStringLiteral("CONNECTION_ESTABLISHED"));
        LogAudioMessage(fInstance.get(), lcWarning,
            _("Reconnected to %1 after %2 milliseconds")
                .arg(fSafeURL)
                .arg(NowMs() - fDisconnectTime));
    } catch (const std::exception& e) {
        const QString message = AudioExceptionText(e);
        TUpdateScope update(this);
        // Replaces "Connection lost" in the dynamic title with the reason of the latest failure.
        fErrorMessage = message;
        update.End();
        // Lost at 5000 and failed at 7200 reports 2200; a negative difference is reported as 0.
        const std::int64_t elapsed = std::max<std::int64_t>(0, NowMs() - fDisconnectTime);
        NotifyObserversWithData(
            QStringLiteral("STREAMDATA_CONNECTIONLOST"), { QVariant::fromValue(qint64(elapsed)) });
        PostToSelf(QStringLiteral("TRY_RECONNECT"), fReconnectInterval);
        LogAudioMessage(fInstance.get(), lcWarning,
            _("Unable to reconnect to %1 after %2 milliseconds: %3")
                .arg(fSafeURL)
                .arg(elapsed)
                .arg(message));
    }
}

void TBassHTTPStreamData::Stalled()
{
    // A repeated stall message keeps the first start time and number.
    if (fStallSince >= 0)
        return;
    fStallSince = NowMs();
    // The number travels with the delayed message, so that CheckStall can tell this stall from a
    // later one.
    ++fStallCount;
    Ref<IMessageDispatcher> dispatcher = fInstance->GetMessageDispatcher();
    if (dispatcher && !IsDeleting())
        dispatcher->PostMessageDelayed(GetMessageHandle(), kStallLogDelayMs,
            NewMessage(GetObjectID(), QStringLiteral("CHECK_STALL"),
                { QVariant::fromValue<qulonglong>(fStallCount) }));
}

void TBassHTTPStreamData::CheckStall(std::uint64_t iStall)
{
    // Say stall 1 starts at 0 ms and ends at 400, and stall 2 starts at 700. The check for stall 1
    // arrives at 1000, finds number 2 and logs nothing; the check for stall 2 follows at 1700.
    if (fStallSince < 0 || iStall != fStallCount || fStallLogged)
        return;
    fStallLogged = true;
    LogAudioMessage(fInstance.get(), lcWarning,
        _("Stream %1 stalled: no data from the server; it plays silence until data come")
            .arg(fSafeURL));
}

void TBassHTTPStreamData::Resumed()
{
    if (fStallSince < 0)
        return;
    // Only a stall that was logged gets a closing line: one from 3000 to 5500 reports 2500
    // milliseconds.
    if (fStallLogged)
        LogAudioMessage(fInstance.get(), lcWarning,
            _("Stream %1 plays again after %2 milliseconds without data")
                .arg(fSafeURL)
                .arg(NowMs() - fStallSince));
    fStallSince = -1;
    fStallLogged = false;
}

// The strings must match those the sync procedures, PostToSelf and Stalled post; other types get
// only the base class's handling.
void TBassHTTPStreamData::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TUpdateObject::HandleMessage(iMessage);
    if (IsDeleting())
        return;
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("END_SYNC"))
        ConnectionEnded();
    else if (type == QLatin1String("TRY_RECONNECT"))
        TryReconnect();
    else if (type == QLatin1String("META_SYNC"))
        UpdateMetaData();
    else if (type == QLatin1String("STALL_SYNC"))
        Stalled();
    else if (type == QLatin1String("RESUME_SYNC"))
        Resumed();
    else if (type == QLatin1String("CHECK_STALL") && iMessage->GetDataCount() > 0)
        CheckStall(iMessage->GetData(0).toULongLong());
}
