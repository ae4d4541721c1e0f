/*
 * Implements the handle API as a thin layer over channel objects kept in a registry. A typical
 * call turns the handle into a shared pointer with Find, converts bytes to frames, lets the
 * channel do the work and ends in Succeed or Fail, which also carry the thread's last error. When
 * Find yields nothing, the caller returns its failure value without a Fail of its own. Creation
 * calls meet in Register, while FreeChannel and CreateTempoStream take handles out again. The
 * in-pull calls at the end bypass the registry and use the channel whose pull is running.
 */
#include "platform/audiolib/AudioLib.h"

#include "platform/audiolib/internal/CallResult.h"
#include "platform/audiolib/internal/Channel.h"
#include "platform/audiolib/internal/ChannelUsers.h"
#include "platform/audiolib/internal/DecodeStream.h"
#include "platform/audiolib/FXUnit.h"
#include "platform/audiolib/internal/ProcStream.h"
#include "platform/audiolib/internal/PushStream.h"
#include "platform/audiolib/internal/Registry.h"
#include "platform/audiolib/internal/TempoStream.h"

#include <cmath>

namespace audiolib {

namespace {

    TRegistry& Reg()
    {
        return TRegistry::Instance();
    }

    using calls::Fail;
    using calls::Find;
    using calls::Succeed;

    // Last step of the creation calls. The channel has no handle until AddChannel returns one, and
    // a 0 from there is reported as Memory.
    THandle Register(std::shared_ptr<TChannel> iChannel)
    {
        const THandle h = Reg().AddChannel(std::move(iChannel));
        return h ? Succeed(h) : Fail(TErrorCode::Memory, THandle(0));
    }

    // Shared end of the three decoder-based creators. The decoder is owned by the parameter, so a
    // failed opening destroys it on return and no handle is made.
    THandle OpenDecoder(std::unique_ptr<TDecoder> iDecoder, bool iOk, TErrorCode iError,
        std::uint32_t iFlags, const QString& iName)
    {
        if (!iOk)
            return Fail(iError, THandle(0));
        return Register(std::make_shared<TDecodeStream>(std::move(iDecoder), iFlags, iName));
    }

} // namespace

std::uint32_t GetVersion()
{
    return Succeed(kVersion);
}

TErrorCode LastError()
{
    // Returned without Succeed, which would overwrite the very error being asked for.
    return TRegistry::Error();
}

QString ErrorText(TErrorCode iCode)
{
    // There is no default branch: Unknown and values outside the enumeration both reach the
    // numbered text below, so Unknown reads "unknown error -1".
    switch (iCode) {
    case TErrorCode::OK:
        return QStringLiteral("no error");
    case TErrorCode::Memory:
        return QStringLiteral("memory error");
    case TErrorCode::FileOpen:
        return QStringLiteral("can't open the file");
    case TErrorCode::Handle:
        return QStringLiteral("invalid handle");
    case TErrorCode::Format:
        return QStringLiteral("unsupported sample format");
    case TErrorCode::Position:
        return QStringLiteral("invalid position");
    case TErrorCode::IllegalType:
        return QStringLiteral("an illegal type was specified");
    case TErrorCode::IllegalParam:
        return QStringLiteral("an illegal parameter was specified");
    case TErrorCode::NotAvailable:
        return QStringLiteral("requested data/action is not available");
    case TErrorCode::Decode:
        return QStringLiteral("the channel is not a decoding channel");
    case TErrorCode::Timeout:
        return QStringLiteral("connection timed out");
    case TErrorCode::FileFormat:
        return QStringLiteral("unsupported file format");
    case TErrorCode::Codec:
        return QStringLiteral("codec is not available/supported");
    case TErrorCode::Ended:
        return QStringLiteral("the channel/file has ended");
    case TErrorCode::Unstreamable:
        return QStringLiteral("unstreamable file");
    case TErrorCode::Driver:
        return QStringLiteral("the device driver failed");
    case TErrorCode::Init:
        return QStringLiteral("the device was not initialized");
    case TErrorCode::Start:
        return QStringLiteral("the output is paused");
    case TErrorCode::Already:
        return QStringLiteral("already initialized");
    case TErrorCode::Device:
        return QStringLiteral("illegal device number");
    case TErrorCode::Unknown:
        break;
    }
    return QStringLiteral("unknown error %1").arg(static_cast<int>(iCode));
}

THandle CreateFileStream(const QString& iPath, std::uint32_t iFlags)
{
    auto decoder = std::make_unique<TDecoder>();
    TErrorCode error = TErrorCode::OK;
    // Opening gets just the prescan flag; the full flags go to the stream object afterwards.
    const bool ok = decoder->OpenFile(iPath, iFlags & flags::StreamPrescan, error);
    return OpenDecoder(std::move(decoder), ok, error, iFlags, iPath);
}

THandle CreateUserFileStream(
    TFileSystem iSystem, std::uint32_t iFlags, const TFileProcs& iProcs, void* iUser)
{
    auto decoder = std::make_unique<TDecoder>();
    TErrorCode error = TErrorCode::OK;
    const bool ok = decoder->OpenUser(
        iProcs, iUser, iSystem == TFileSystem::Buffer, iFlags & flags::StreamPrescan, error);
    // User data has no path or address, so the name stays empty, as TChannelInfo::FileName
    // promises.
    return OpenDecoder(std::move(decoder), ok, error, iFlags, QString());
}

THandle CreateURLStream(const QString& iURL, std::uint32_t iFlags)
{
    auto decoder = std::make_unique<TDecoder>();
    TErrorCode error = TErrorCode::OK;
    const bool ok = decoder->OpenURL(iURL, iFlags & flags::StreamPrescan, error);
    return OpenDecoder(std::move(decoder), ok, error, iFlags, iURL);
}

THandle CreateProcStream(std::uint32_t iRate, std::uint32_t iChannels, std::uint32_t iFlags,
    TStreamProc* iProc, void* iUser)
{
    // Parameters are tested before the format, so a rate of 0 without SampleFloat reports
    // IllegalParam, not Format. CreatePushStream keeps the same order.
    if (!iProc || iRate == 0 || iChannels == 0 || iChannels > 64)
        return Fail(TErrorCode::IllegalParam, THandle(0));
    if (!(iFlags & flags::SampleFloat))
        return Fail(TErrorCode::Format, THandle(0));
    return Register(std::make_shared<TProcStream>(iRate, iChannels, iFlags, iProc, iUser));
}

THandle CreatePushStream(
    std::uint32_t iRate, std::uint32_t iChannels, std::uint32_t iFlags, double iQueueSeconds)
{
    if (iRate == 0 || iChannels == 0 || iChannels > 64)
        return Fail(TErrorCode::IllegalParam, THandle(0));
    if (!(iFlags & flags::SampleFloat))
        return Fail(TErrorCode::Format, THandle(0));
    return Register(std::make_shared<TPushStream>(iRate, iChannels, iFlags, iQueueSeconds));
}

std::int64_t PushData(THandle iChannel, const void* iData, std::uint32_t iLength)
{
    auto c = Find(iChannel);
    if (!c)
        return -1;
    // The handle may name another kind of channel, so the cast decides: anything but a push stream
    // gets NotAvailable.
    auto* push = dynamic_cast<TPushStream*>(c.get());
    if (!push)
        return Fail(TErrorCode::NotAvailable, std::int64_t(-1));
    std::int64_t queued = 0;
    TErrorCode error = TErrorCode::OK;
    // The top bit of the length is the end flag and the other 31 bits are the byte count. For
    // example, 0x80000400 queues 1024 bytes and ends the stream, and 0x80000000 queues nothing and
    // ends it.
    if (!push->Push(iData, iLength & ~StreamEnd, (iLength & StreamEnd) != 0, queued, error))
        return Fail(error, std::int64_t(-1));
    return Succeed(queued);
}

THandle CreateTempoStream(THandle iSource, std::uint32_t iFlags)
{
    auto source = Find(iSource);
    if (!source)
        return 0;
    // Tested before the handle is removed, so a refused source stays open under its old handle.
    if (!(source->Flags() & flags::StreamDecode) || source->Channels() == 0)
        return Fail(TErrorCode::Decode, THandle(0));
    // The tempo stream takes the source over: its handle goes, the stream frees it.
    Reg().RemoveChannel(iSource);
    // The local shared pointer keeps the source alive between losing its handle and being moved
    // into the tempo stream.
    ReleaseChannelUsers(iSource);
    return Register(std::make_shared<TTempoStream>(std::move(source), iFlags));
}

bool FreeChannel(THandle iChannel)
{
    // The handle goes first, so later calls can no longer find the channel and a second
    // FreeChannel with it fails with Handle. The returned pointer keeps the object alive for the
    // steps below.
    auto c = Reg().RemoveChannel(iChannel);
    if (!c)
        return Fail(TErrorCode::Handle, false);
    ReleaseChannelUsers(iChannel);
    // Detach comes before CloseSource and hands back the handles of the channel's syncs and
    // effects, which the registry clean-up below needs.
    const TChannel::TDetached detached = c->Detach();
    c->CloseSource();
    Reg().RemoveLiveSyncs(detached.Syncs);
    // The effects' handles go with the channel: a mapping left behind would keep the
    // channel's memory (the block make_shared gave it) for as long as the program runs.
    Reg().UnmapFX(detached.Effects);
    return Succeed(true);
}

bool GetChannelInfo(THandle iChannel, TChannelInfo& oInfo)
{
    auto c = Find(iChannel);
    if (!c)
        return false;
    oInfo.Rate = c->Rate();
    oInfo.Channels = c->Channels();
    oInfo.Flags = c->Flags();
    oInfo.Type = c->Type();
    oInfo.FileName = c->FileName();
    return Succeed(true);
}

std::int64_t GetLength(THandle iChannel)
{
    auto c = Find(iChannel);
    if (!c)
        return -1;
    const std::int64_t frames = c->LengthFrames();
    // Tested before the multiplication, which would turn an unknown length of -1 into another
    // negative number, -8 in stereo.
    if (frames < 0)
        return Fail(TErrorCode::NotAvailable, std::int64_t(-1));
    return Succeed(frames * c->FrameBytes());
}

std::int64_t GetPosition(THandle iChannel)
{
    auto c = Find(iChannel);
    if (!c)
        return -1;
    return Succeed(c->PositionFrames() * c->FrameBytes());
}

namespace {
    // Moves the channel to a byte position by iSeek (a frame and the error to set).
    template <class TSeek> bool MoveTo(TChannel& iChannel, std::int64_t iBytes, TSeek iSeek)
    {
        // Tested before the division, which could otherwise round a small negative count to frame
        // 0 and seek to the start.
        if (iBytes < 0)
            return Fail(TErrorCode::Position, false);
        TErrorCode error = TErrorCode::OK;
        // Division drops a partial frame: in stereo, with 8 bytes a frame, byte 1003 becomes frame
        // 125, which starts at byte 1000.
        if (!iSeek(iBytes / iChannel.FrameBytes(), error))
            return Fail(error, false);
        return Succeed(true);
    }
} // namespace

bool SetPosition(THandle iChannel, std::int64_t iBytes)
{
    auto c = Find(iChannel);
    // A null channel stops at the && and returns false. The lambda may capture the local pointer
    // by reference because MoveTo calls it before returning.
    return c && MoveTo(*c, iBytes, [&](std::int64_t iFrame, TErrorCode& oError) {
        return c->SetPositionFrames(iFrame, oError);
    });
}

double Bytes2Seconds(THandle iChannel, std::int64_t iBytes)
{
    auto c = Find(iChannel);
    if (!c)
        return -1;
    if (iBytes < 0)
        return Fail(TErrorCode::IllegalParam, -1.0);
    // The division to whole frames happens before the conversion to double, so part of a frame
    // adds no time: 352804 bytes of 44.1 kHz stereo are 44100 frames, exactly 1 s.
    return Succeed(static_cast<double>(iBytes / c->FrameBytes()) / c->Rate());
}

std::int64_t Seconds2Bytes(THandle iChannel, double iSeconds)
{
    auto c = Find(iChannel);
    if (!c)
        return -1;
    // Written as a negation so that NaN, which fails every comparison, is refused together with
    // negative times.
    if (!(iSeconds >= 0))
        return Fail(TErrorCode::IllegalParam, std::int64_t(-1));
    // Rounded to the nearest frame, so that 12.5 s is frame 551250 at 44.1 kHz.
    const auto frames = static_cast<std::int64_t>(std::llround(iSeconds * c->Rate()));
    return Succeed(frames * c->FrameBytes());
}

bool SetSeekHint(THandle iChannel, std::int64_t iBytes)
{
    auto c = Find(iChannel);
    if (!c)
        return false;
    auto* stream = dynamic_cast<TDecodeStream*>(c.get());
    // A tempo stream holds no decoded data of its own to keep, so the hint goes to the decoding
    // stream below it. If its source is of another kind, the cast gives null and the call fails
    // with NotAvailable.
    if (auto* tempo = dynamic_cast<TTempoStream*>(c.get()))
        stream = dynamic_cast<TDecodeStream*>(tempo->Source().get());
    if (!stream)
        return Fail(TErrorCode::NotAvailable, false);
    // Any negative count clears the hint. It is mapped to -1 explicitly, because dividing a small
    // negative count could give frame 0, a valid hint.
    stream->SetSeekHint(iBytes < 0 ? -1 : iBytes / c->FrameBytes());
    return Succeed(true);
}

TActivity GetActivity(THandle iChannel)
{
    auto c = Find(iChannel);
    // A bad handle looks like a finished channel here; LastError tells the two apart.
    if (!c)
        return TActivity::Stopped;
    return Succeed(c->Activity());
}

std::int32_t ReadData(THandle iChannel, void* oBuffer, std::uint32_t iLength)
{
    auto c = Find(iChannel);
    if (!c)
        return -1;
    if (!oBuffer)
        return Fail(TErrorCode::IllegalParam, -1);
    // The cap keeps both the frame count and the returned byte count within a signed 32-bit
    // integer. Partial frames are dropped: 1000 bytes of six-channel audio, 24 bytes a frame, ask
    // for 41 frames and return at most 984 bytes.
    const int frames
        = static_cast<int>(std::min<std::uint32_t>(iLength, 0x7FFFFFF0u) / c->FrameBytes());
    const int got = c->Pull(static_cast<float*>(oBuffer), frames, false);
    if (got < 0) {
        // An end without a recorded reason is the normal one and becomes Ended; otherwise the
        // failure that cut the data short is passed on. A result of 0 frames is no error and
        // returns 0.
        const TErrorCode why = c->EndError();
        return Fail(why == TErrorCode::OK ? TErrorCode::Ended : why, -1);
    }
    return Succeed(static_cast<std::int32_t>(got * c->FrameBytes()));
}

QByteArray GetTags(THandle iChannel, TTagType iType)
{
    auto c = Find(iChannel);
    if (!c)
        return {};
    QByteArray tags = c->Tags(iType);
    if (tags.isEmpty())
        return Fail(TErrorCode::NotAvailable, QByteArray());
    return Succeed(tags);
}

QStringList GetTagList(THandle iChannel, TTagType iType)
{
    // The ID3 blocks are raw binary, which splitting at zero bytes would cut up. The type is
    // tested before the handle, so a bad handle with ID3 still reports IllegalType.
    if (iType == TTagType::ID3 || iType == TTagType::ID3v2)
        return Fail(TErrorCode::IllegalType, QStringList());
    // GetTags has already set the last error, so an absent tag gives an empty list with
    // NotAvailable left standing.
    const QByteArray tags = GetTags(iChannel, iType);
    QStringList list;
    // The closing zero bytes produce empty pieces: "a=1", zero, "b=2", zero, zero splits into
    // four, of which two are kept.
    for (const QByteArray& entry : tags.split('\0'))
        if (!entry.isEmpty())
            list << QString::fromUtf8(entry);
    return list;
}

bool SetAttribute(THandle iChannel, TAttribute iAttribute, float iValue)
{
    auto c = Find(iChannel);
    if (!c)
        return false;
    TErrorCode error = TErrorCode::OK;
    // The channel decides whether it has the attribute and whether the value is acceptable; its
    // reason in error becomes the last error. GetAttribute and the slide calls follow the same
    // pattern.
    return c->SetAttribute(iAttribute, iValue, error) ? Succeed(true) : Fail(error, false);
}

bool GetAttribute(THandle iChannel, TAttribute iAttribute, float& oValue)
{
    auto c = Find(iChannel);
    if (!c)
        return false;
    TErrorCode error = TErrorCode::OK;
    return c->GetAttribute(iAttribute, oValue, error) ? Succeed(true) : Fail(error, false);
}

bool SlideAttribute(
    THandle iChannel, TAttribute iAttribute, float iValue, std::uint32_t iMilliseconds)
{
    auto c = Find(iChannel);
    if (!c)
        return false;
    TErrorCode error = TErrorCode::OK;
    return c->SlideAttribute(iAttribute, iValue, iMilliseconds, error) ? Succeed(true)
                                                                       : Fail(error, false);
}

bool SlideAttributeAt(THandle iChannel, TAttribute iAttribute, float iValue,
    std::uint32_t iMilliseconds, std::int64_t iBytes)
{
    auto c = Find(iChannel);
    if (!c)
        return false;
    TErrorCode error = TErrorCode::OK;
    // Negative positions become -1, which withdraws a waiting slide. Others round down to the
    // frame that holds the byte.
    const std::int64_t frame = iBytes < 0 ? -1 : iBytes / c->FrameBytes();
    return c->SlideAttributeAt(iAttribute, iValue, iMilliseconds, frame, error)
        ? Succeed(true)
        : Fail(error, false);
}

bool IsSliding(THandle iChannel, TAttribute iAttribute)
{
    auto c = Find(iChannel);
    if (!c)
        return false;
    // False with OK means that no slide runs, while false from a missing channel comes with an
    // error.
    return Succeed(c->IsSliding(iAttribute));
}

THandle AddSync(
    THandle iChannel, std::uint32_t iType, std::int64_t iParam, TSyncProc* iProc, void* iUser)
{
    auto c = Find(iChannel);
    if (!c)
        return 0;
    TErrorCode error = TErrorCode::OK;
    // iParam goes through as given, so a Pos sync's byte position is not converted to frames here.
    const THandle h = c->AddSync(iType, iParam, iProc, iUser, error);
    return h ? Succeed(h) : Fail(error, THandle(0));
}

bool RemoveSync(THandle iChannel, THandle iSync)
{
    auto c = Find(iChannel);
    if (!c)
        return false;
    // The channel must confirm the sync as its own before the registry forgets it, so a handle
    // paired with the wrong channel leaves the registry untouched.
    if (!c->RemoveSync(iSync))
        return Fail(TErrorCode::Handle, false);
    Reg().RemoveLiveSyncs({ iSync });
    return Succeed(true);
}

THandle AddDSP(THandle iChannel, TDSPProc* iProc, void* iUser, std::int32_t iPriority)
{
    auto c = Find(iChannel);
    if (!c)
        return 0;
    if (!iProc)
        return Fail(TErrorCode::IllegalParam, THandle(0));
    return Succeed(c->AddDSP(iProc, iUser, iPriority));
}

bool RemoveDSP(THandle iChannel, THandle iDSP)
{
    auto c = Find(iChannel);
    if (!c)
        return false;
    if (!c->RemoveDSP(iDSP))
        return Fail(TErrorCode::Handle, false);
    Reg().UnmapFX(iDSP); // an effect removed as a DSP
    return Succeed(true);
}

THandle AddFX(THandle iChannel, std::uint32_t iType, std::int32_t iPriority)
{
    auto c = Find(iChannel);
    if (!c)
        return 0;
    // The unit is built for the channel's rate and channel count before the chain is touched, so
    // an unknown type changes nothing.
    auto unit = CreateFX(iType, c->Rate(), c->Channels());
    if (!unit)
        return Fail(TErrorCode::IllegalType, THandle(0));
    const THandle h = c->AddFX(std::move(unit), iPriority);
    // This mapping lets the parameter calls find the channel from the effect's handle alone. It
    // holds on to the channel, so each way of removing an effect has to unmap it again.
    Reg().MapFX(h, c);
    return Succeed(h);
}

bool RemoveFX(THandle iChannel, THandle iFX)
{
    auto c = Find(iChannel);
    if (!c)
        return false;
    // Effects sit in the same chain as DSP procedures and are removed by the same channel call.
    if (!c->RemoveDSP(iFX))
        return Fail(TErrorCode::Handle, false);
    Reg().UnmapFX(iFX);
    return Succeed(true);
}

namespace {
    // Calls iCall with effect iFX, under its channel's lock unless the effect hands its
    // parameters over itself: Handle where there is no such effect, IllegalParam where
    // iCall refuses.
    template <class TCall> bool WithFX(THandle iFX, TCall iCall)
    {
        auto c = Reg().ChannelOfFX(iFX);
        if (!c)
            return Fail(TErrorCode::Handle, false);
        // An effect that hands its parameters over itself is reached without the
        // channel's lock, so that the pull goes on meanwhile.
        if (std::shared_ptr<TFXUnit> shared = c->SharedFX(iFX);
            shared && shared->HandsOverParameters())
            return iCall(*shared) ? Succeed(true) : Fail(TErrorCode::IllegalParam, false);
        // Another thread may have removed the effect since ChannelOfFX, so it is looked up again
        // under the lock. The raw pointer is used while that lock is held, which lasts until iCall
        // has returned. On the path above, the shared pointer keeps the effect alive instead.
        auto lock = c->LockGuard();
        TFXUnit* unit = c->FindFX(iFX);
        if (!unit)
            return Fail(TErrorCode::Handle, false);
        return iCall(*unit) ? Succeed(true) : Fail(TErrorCode::IllegalParam, false);
    }
} // namespace

bool SetFXParameters(THandle iFX, const void* iParams)
{
    return WithFX(iFX, [iParams](TFXUnit& iUnit) { return iUnit.SetParameters(iParams); });
}

bool GetFXParameters(THandle iFX, void* oParams)
{
    return WithFX(iFX, [oParams](TFXUnit& iUnit) { return iUnit.GetParameters(oParams); });
}

bool SetFXPriority(THandle iFX, std::int32_t iPriority)
{
    auto c = Reg().ChannelOfFX(iFX);
    if (!c)
        return Fail(TErrorCode::Handle, false);
    // The effect can disappear between the lookup and this call, so a refusal here is again an
    // invalid handle.
    return c->SetDSPPriority(iFX, iPriority) ? Succeed(true) : Fail(TErrorCode::Handle, false);
}

namespace {
    // The channel iChannel when a mix-time procedure of it runs on this thread.
    TChannel* InPull(THandle iChannel)
    {
        // Takes the channel from the running pull and compares its handle, so a procedure can
        // reach just the channel it is called for. Outside a pull there is no channel and the
        // result is null.
        TChannel* c = TChannel::InPullChannel();
        return c && c->Handle() == iChannel ? c : nullptr;
    }
} // namespace

bool SetPositionInPull(THandle iChannel, std::int64_t iBytes)
{
    TChannel* c = InPull(iChannel);
    if (!c)
        return Fail(TErrorCode::Handle, false);
    // Shares the range check and rounding of SetPosition but ends in SeekInPull, the variant for
    // code already running inside the pull.
    return MoveTo(*c, iBytes,
        [&](std::int64_t iFrame, TErrorCode& oError) { return c->SeekInPull(iFrame, oError); });
}

std::int64_t GetPositionInPull(THandle iChannel)
{
    TChannel* c = InPull(iChannel);
    if (!c)
        return Fail(TErrorCode::Handle, std::int64_t(-1));
    return Succeed(c->PositionFrames() * c->FrameBytes());
}

bool SetFXParametersInPull(THandle iChannel, THandle iFX, const void* iParams)
{
    TChannel* c = InPull(iChannel);
    // FindFX is called without the LockGuard that WithFX takes, as in-pull calls must not lock. A
    // wrong channel and an effect missing from its chain both end as Handle.
    TFXUnit* unit = c ? c->FindFX(iFX) : nullptr;
    if (!unit)
        return Fail(TErrorCode::Handle, false);
    // SetParameters runs right here on the pulling thread, so any time it takes delays the audio.
    return unit->SetParameters(iParams) ? Succeed(true) : Fail(TErrorCode::IllegalParam, false);
}

} // namespace audiolib
