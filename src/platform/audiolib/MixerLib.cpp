/*
 * Turns handle-based calls on mixers, their sources and split streams into calls on the objects
 * behind them. Most functions look the handle up, check the arguments, convert bytes to frames,
 * act, and return through Succeed or Fail. Two byte units are in use: times on the mixer's clock
 * and envelope positions count in the mixer's frame size, positions within a source in that
 * source's own. Much of the timing state is exchanged with the mix through atomics in
 * TMixerSource. The two InPull functions skip the mixer lookup and act on the source being pulled.
 */
#include "platform/audiolib/MixerLib.h"

#include "platform/audiolib/internal/CallResult.h"
#include "platform/audiolib/internal/ChannelUsers.h"
#include "platform/audiolib/internal/Mixer.h"
#include "platform/audiolib/internal/Registry.h"
#include "platform/audiolib/internal/SplitStream.h"

#include <atomic>

namespace audiolib {

namespace {

    // Stays at 1 or above, as SetSplitBufferMs raises 0 to 1.
    std::atomic<std::uint32_t> gSplitBufferMs { 2000 };

    using calls::Fail;
    using calls::Find;
    using calls::Succeed;

    std::shared_ptr<TMixer> FindMixer(THandle iMixer)
    {
        return Find<TMixer>(iMixer);
    }

    // A source channel in its mixer.
    struct TMember {
        // Both references keep their objects alive for the length of a call, even if the source is
        // removed from the mixer meanwhile.
        std::shared_ptr<TMixer> Mixer;
        std::shared_ptr<TMixerSource> Source;
        // Source is only looked up in a mixer that was found, so true means that both pointers are
        // set.
        explicit operator bool() const { return Source != nullptr; }
    };

    TMember FindMember(THandle iChannel)
    {
        TMember m;
        // A channel that is in no mixer and one that left between the two lookups end alike: no
        // Source, and Handle as the error.
        m.Mixer = TMixer::MixerOf(iChannel);
        if (m.Mixer)
            m.Source = m.Mixer->FindSource(iChannel);
        if (!m.Source)
            TRegistry::SetError(TErrorCode::Handle);
        return m;
    }

    std::shared_ptr<TSplitStream> FindSplit(THandle iSplit)
    {
        return Find<TSplitStream>(iSplit);
    }

} // namespace

void ReleaseChannelUsers(THandle iChannel)
{
    // A channel can be a mixer source and feed splits at once, so both are tried. Finding neither
    // is normal and sets no error.
    if (auto mixer = TMixer::MixerOf(iChannel))
        mixer->RemoveSource(iChannel);
    if (auto buffer = TSplitBuffer::Find(iChannel))
        buffer->CloseSource();
}

THandle CreateMixerStream(std::uint32_t iRate, std::uint32_t iChannels, std::uint32_t iFlags)
{
    // Accepts 1 to 64 channels.
    if (iRate == 0 || iChannels == 0 || iChannels > 64)
        return Fail(TErrorCode::IllegalParam, THandle(0));
    const THandle h
        = TRegistry::Instance().AddChannel(std::make_shared<TMixer>(iRate, iChannels, iFlags));
    return h ? Succeed(h) : Fail(TErrorCode::Memory, THandle(0));
}

bool MixerAddChannel(THandle iMixer, THandle iChannel, std::uint32_t iFlags)
{
    return MixerAddChannelEx(iMixer, iChannel, iFlags, 0, 0);
}

bool MixerAddChannelEx(THandle iMixer, THandle iChannel, std::uint32_t iFlags,
    std::int64_t iStartBytes, std::int64_t iLengthBytes)
{
    auto mixer = FindMixer(iMixer);
    if (!mixer)
        return false;
    auto channel = Find(iChannel);
    if (!channel)
        return false;
    if (iStartBytes < 0 || iLengthBytes < 0)
        return Fail(TErrorCode::IllegalParam, false);
    TErrorCode error = TErrorCode::OK;
    // Start and length are both in mixer bytes, not the channel's, and round down to whole frames:
    // at 8 bytes a frame, a start of 20 becomes frame 2.
    const std::int64_t frameBytes = mixer->FrameBytes();
    if (!mixer->AddSource(
            channel, iFlags, iStartBytes / frameBytes, iLengthBytes / frameBytes, error))
        return Fail(error, false);
    return Succeed(true);
}

bool MixerChannelRemove(THandle iChannel)
{
    TMember m = FindMember(iChannel);
    if (!m)
        return false;
    return m.Mixer->RemoveSource(iChannel) ? Succeed(true) : Fail(TErrorCode::Handle, false);
}

THandle MixerChannelGetMixer(THandle iChannel)
{
    TMember m = FindMember(iChannel);
    if (!m)
        return 0;
    return Succeed(m.Mixer->Handle());
}

std::uint32_t MixerChannelFlags(THandle iChannel, std::uint32_t iFlags, std::uint32_t iMask)
{
    TMember m = FindMember(iChannel);
    // All bits set marks failure, because 0 is a possible set of flags.
    if (!m)
        return 0xFFFFFFFFu;
    return Succeed(m.Mixer->SetSourceFlags(*m.Source, iFlags, iMask));
}

std::uint32_t MixerChannelFlagsInPull(THandle iChannel, std::uint32_t iFlags, std::uint32_t iMask)
{
    // Works only for the source whose pull is under way; any other handle is refused, even one
    // that is in the same mixer.
    TMixerSource* source = TMixerSource::InPullSource();
    if (!source || source->Handle() != iChannel)
        return Fail(TErrorCode::Handle, 0xFFFFFFFFu);
    // One bit outside these two refuses the whole call, so nothing is changed in part.
    if (iMask & ~(mixer::ChanPause | mixer::ChanAutoFree))
        return Fail(TErrorCode::IllegalParam, 0xFFFFFFFFu);
    // Filled by ChangeFlags and not used here; the caller gets the return value of ChangeFlags.
    std::uint32_t old = 0;
    return Succeed(source->ChangeFlags(iFlags, iMask, old));
}

bool MixerChannelSetPositionInPull(THandle iChannel, std::int64_t iBytes)
{
    TMixerSource* source = TMixerSource::InPullSource();
    if (!source || source->Handle() != iChannel)
        return Fail(TErrorCode::Handle, false);
    if (iBytes < 0)
        return Fail(TErrorCode::Position, false);
    const std::int64_t frame = iBytes / source->Channel()->FrameBytes();
    TErrorCode error = TErrorCode::OK;
    // Asked first, so a refused seek leaves PendingPosition as it was.
    if (!source->Channel()->RequestSeek(frame, error))
        return Fail(error, false);
    // The round that fired the procedure takes it up before it stages the source.
    source->PendingPosition.store(frame, std::memory_order_release);
    return Succeed(true);
}

bool MixerChannelSetMatrix(THandle iChannel, const float* iMatrix)
{
    TMember m = FindMember(iChannel);
    if (!m)
        return false;
    // No size comes with the matrix, so null is all that can be refused; the caller has to supply
    // a full one.
    if (!iMatrix)
        return Fail(TErrorCode::IllegalParam, false);
    m.Mixer->SetMatrix(*m.Source, iMatrix);
    return Succeed(true);
}

bool MixerChannelGetMatrix(THandle iChannel, float* oMatrix)
{
    TMember m = FindMember(iChannel);
    if (!m)
        return false;
    if (!oMatrix)
        return Fail(TErrorCode::IllegalParam, false);
    m.Mixer->GetMatrix(*m.Source, oMatrix);
    return Succeed(true);
}

bool MixerChannelSetEnvelope(
    THandle iChannel, std::uint32_t iType, const TMixerNode* iNodes, std::uint32_t iCount)
{
    TMember m = FindMember(iChannel);
    if (!m)
        return false;
    if (iType != mixer::EnvVolume)
        return Fail(TErrorCode::IllegalType, false);
    if (iCount > 0 && !iNodes)
        return Fail(TErrorCode::IllegalParam, false);
    // The new list is built and checked in full before SetEnvelope, so a bad node leaves the
    // present envelope in place. A count of 0 is accepted, also with null nodes, and passes an
    // empty list.
    std::vector<TEnvelope::TNode> nodes;
    nodes.reserve(iCount);
    const std::int64_t frameBytes = m.Mixer->FrameBytes();
    for (std::uint32_t i = 0; i < iCount; ++i) {
        // Positions may repeat but not fall: 0, 800, 800 passes, 0, 800, 400 fails at the third
        // node. The check is on bytes, so at 8 bytes a frame nodes at 800 and 804 pass and both
        // land on frame 100.
        if (iNodes[i].Position < 0 || (i > 0 && iNodes[i].Position < iNodes[i - 1].Position))
            return Fail(TErrorCode::IllegalParam, false);
        nodes.push_back(TEnvelope::TNode { iNodes[i].Position / frameBytes, iNodes[i].Value });
    }
    m.Mixer->SetEnvelope(*m.Source, std::move(nodes));
    return Succeed(true);
}

bool MixerChannelSetEnvelopePos(THandle iChannel, std::uint32_t iType, std::int64_t iBytes)
{
    TMember m = FindMember(iChannel);
    if (!m)
        return false;
    if (iType != mixer::EnvVolume)
        return Fail(TErrorCode::IllegalType, false);
    if (iBytes < 0)
        return Fail(TErrorCode::Position, false);
    const TEnvelope* env = m.Source->Envelope.load();
    if (!env || env->Empty())
        return Fail(TErrorCode::NotAvailable, false);
    // Only leaves a request in the source; the position is in mixer bytes.
    m.Source->PendingEnvelopePos.store(iBytes / m.Mixer->FrameBytes());
    return Succeed(true);
}

std::int64_t MixerChannelGetEnvelopePos(THandle iChannel, std::uint32_t iType, float* oValue)
{
    TMember m = FindMember(iChannel);
    if (!m)
        return -1;
    if (iType != mixer::EnvVolume)
        return Fail(TErrorCode::IllegalType, std::int64_t(-1));
    // Holding the reference keeps this envelope alive for ValueAt, even if another one is set
    // meanwhile.
    const std::shared_ptr<const TEnvelope> env = m.Mixer->GetEnvelope(*m.Source);
    if (!env || env->Empty())
        return Fail(TErrorCode::NotAvailable, std::int64_t(-1));
    // Read once, so the value and the returned position belong to the same frame.
    const std::int64_t frame = m.Source->EnvelopePosition();
    if (oValue)
        *oValue = static_cast<float>(env->ValueAt(frame));
    return Succeed(frame * m.Mixer->FrameBytes());
}

bool MixerChannelGetEnvelopeStart(THandle iChannel, std::int64_t& oTime, std::int64_t& oBytes)
{
    TMember m = FindMember(iChannel);
    if (!m)
        return false;
    const std::shared_ptr<const TEnvelope> env = m.Mixer->GetEnvelope(*m.Source);
    const TMixerSource& s = *m.Source;
    // Clock and frame are two separate cells, so the serial is read before and after them. If it
    // changed in between, or belongs to another envelope than the present one, the pair may not
    // match and the call gives NotAvailable without touching the outputs.
    const std::uint64_t serial = s.EnvelopeFromSerial.load(std::memory_order_seq_cst);
    const std::int64_t clock = s.EnvelopeFromClock.load(std::memory_order_seq_cst);
    const std::int64_t frame = s.EnvelopeFromFrame.load(std::memory_order_seq_cst);
    if (!env || serial != env->Serial()
        || s.EnvelopeFromSerial.load(std::memory_order_seq_cst) != serial)
        return Fail(TErrorCode::NotAvailable, false);
    // Two units: the time in mixer bytes, the position in the source's bytes.
    oTime = clock * m.Mixer->FrameBytes();
    oBytes = frame * s.Channel()->FrameBytes();
    return Succeed(true);
}

std::int64_t MixerChannelGetPosition(THandle iChannel)
{
    TMember m = FindMember(iChannel);
    if (!m)
        return -1;
    return Succeed(m.Source->HeardPosition() * m.Source->Channel()->FrameBytes());
}

std::int64_t MixerChannelGetPositionAt(THandle iChannel, std::int64_t iTime)
{
    TMember m = FindMember(iChannel);
    if (!m)
        return -1;
    std::int64_t frame = 0;
    // Takes a mixer time and gives a source position, hence the two frame sizes. A negative time
    // is refused before HeardAtClock is asked.
    if (iTime < 0 || !m.Mixer->HeardAtClock(*m.Source, iTime / m.Mixer->FrameBytes(), frame)) {
        TRegistry::SetError(TErrorCode::NotAvailable);
        return -1;
    }
    return Succeed(frame * m.Source->Channel()->FrameBytes());
}

std::int64_t MixerGetTime(THandle iMixer)
{
    auto mixer = FindMixer(iMixer);
    if (!mixer)
        return -1;
    return Succeed(mixer->ClockFrames() * mixer->FrameBytes());
}

bool MixerChannelScheduleStart(THandle iChannel, std::int64_t iTime)
{
    TMember m = FindMember(iChannel);
    if (!m)
        return false;
    if (iTime < -1)
        return Fail(TErrorCode::IllegalParam, false);
    // -1 is passed on by hand, since integer division would make it 0 (-1 / 8 is 0), which is a
    // real clock frame.
    m.Mixer->ScheduleStart(*m.Source, iTime < 0 ? -1 : iTime / m.Mixer->FrameBytes());
    return Succeed(true);
}

bool MixerChannelScheduleStartWith(
    THandle iChannel, THandle iLeader, std::int64_t iLeaderBytes, std::int64_t iNotBeforeTime)
{
    TMember m = FindMember(iChannel);
    if (!m)
        return false;
    // The leader must be another source of the same mixer; a leader in no mixer fails the
    // comparison as well.
    if (iLeader == iChannel || iLeaderBytes < 0 || iNotBeforeTime < -1
        || TMixer::MixerOf(iLeader) != m.Mixer)
        return Fail(TErrorCode::IllegalParam, false);
    // Looked up again because the leader may have left the mixer since the check above.
    auto leader = m.Mixer->FindSource(iLeader);
    if (!leader)
        return Fail(TErrorCode::IllegalParam, false);
    // Each value is divided by its own frame size. With a leader at 4 bytes a frame and a mixer at
    // 8, leader position 4000 and time 8000 both become frame 1000.
    m.Mixer->ScheduleStartWith(*m.Source, iLeader, iLeaderBytes / leader->Channel()->FrameBytes(),
        iNotBeforeTime < 0 ? -1 : iNotBeforeTime / m.Mixer->FrameBytes());
    return Succeed(true);
}

std::int64_t MixerChannelGetScheduledStart(THandle iChannel, THandle* oLeader)
{
    // Cleared first, so it is nonzero on return only if the start waits on a leader. It also tells
    // the unit of the result: leader bytes when set, mixer bytes when 0.
    if (oLeader)
        *oLeader = 0;
    TMember m = FindMember(iChannel);
    if (!m)
        return -1;
    const std::int64_t frame = m.Source->StartAt.load(std::memory_order_seq_cst);
    if (frame >= 0)
        return Succeed(frame * m.Mixer->FrameBytes());
    // This cell holds three cases: 0 and above is a frame of the leader, -1 means no start is
    // pending, and anything lower is a clock frame in coded form, which ClockFrameOf turns back.
    const std::int64_t leaderFrame = m.Source->StartLeaderFrame.load(std::memory_order_seq_cst);
    const THandle leader = m.Source->StartLeader.load(std::memory_order_seq_cst);
    if (leaderFrame < -1) // waits on the clock
        return Succeed(TMixerSource::ClockFrameOf(leaderFrame) * m.Mixer->FrameBytes());
    if (leaderFrame < 0)
        return Succeed(std::int64_t(-1));
    if (oLeader)
        *oLeader = leader;
    auto source = m.Mixer->FindSource(leader);
    return Succeed(leaderFrame * (source ? source->Channel()->FrameBytes() : 4));
}

namespace {

    // A clock frame the mix noted in the source's cell iFrame, in mixer bytes; -1 for none.
    std::int64_t NotedClockBytes(THandle iChannel, std::atomic<std::int64_t> TMixerSource::*iFrame)
    {
        TMember m = FindMember(iChannel);
        if (!m)
            return -1;
        const std::int64_t frame = ((*m.Source).*iFrame).load(std::memory_order_seq_cst);
        // Negative values are not multiplied, so the caller sees -1 and not, at 8 bytes a frame,
        // -8.
        return Succeed(frame < 0 ? std::int64_t(-1) : frame * m.Mixer->FrameBytes());
    }

} // namespace

std::int64_t MixerChannelGetStartedTime(THandle iChannel)
{
    return NotedClockBytes(iChannel, &TMixerSource::StartedAt);
}

std::int64_t MixerChannelGetHeardTime(THandle iChannel)
{
    return NotedClockBytes(iChannel, &TMixerSource::HeardFrom);
}

bool MixerChannelSetEnd(THandle iChannel, std::int64_t iBytes)
{
    TMember m = FindMember(iChannel);
    if (!m)
        return false;
    if (iBytes < -1)
        return Fail(TErrorCode::IllegalParam, false);
    // In the source's own bytes. -1 is kept as it is, since dividing it would give frame 0.
    m.Source->EndAt.store(
        iBytes < 0 ? -1 : iBytes / m.Source->Channel()->FrameBytes(), std::memory_order_release);
    return Succeed(true);
}

bool MixerGetTimeAge(THandle iMixer, std::int64_t iTime, std::int64_t& oNanoseconds)
{
    auto mixer = FindMixer(iMixer);
    if (!mixer)
        return false;
    // -1 has no special meaning here, unlike in the scheduling calls.
    if (iTime < 0)
        return Fail(TErrorCode::IllegalParam, false);
    if (!mixer->ClockFrameAge(iTime / mixer->FrameBytes(), oNanoseconds))
        return Fail(TErrorCode::NotAvailable, false);
    return Succeed(true);
}

bool MixerChannelSetPosition(THandle iChannel, std::int64_t iBytes)
{
    TMember m = FindMember(iChannel);
    if (!m)
        return false;
    if (iBytes < 0)
        return Fail(TErrorCode::Position, false);
    TErrorCode error = TErrorCode::OK;
    // The mixer does the seek and names the reason if it refuses; the position is in the source's
    // bytes.
    if (!m.Mixer->SetSourcePosition(*m.Source, iBytes / m.Source->Channel()->FrameBytes(), error))
        return Fail(error, false);
    return Succeed(true);
}

THandle MixerChannelSetSync(
    THandle iChannel, std::uint32_t iType, std::int64_t iParam, TSyncProc* iProc, void* iUser)
{
    TMember m = FindMember(iChannel);
    if (!m)
        return 0;
    TErrorCode error = TErrorCode::OK;
    // iParam goes through unconverted, so its unit is up to AddSourceSync.
    const THandle h = m.Mixer->AddSourceSync(*m.Source, iType, iParam, iProc, iUser, error);
    return h ? Succeed(h) : Fail(error, THandle(0));
}

bool MixerChannelRemoveSync(THandle iChannel, THandle iSync)
{
    TMember m = FindMember(iChannel);
    if (!m)
        return false;
    return m.Mixer->RemoveSourceSync(*m.Source, iSync) ? Succeed(true)
                                                       : Fail(TErrorCode::Handle, false);
}

THandle SplitStreamCreate(THandle iSource, std::uint32_t iFlags, const int* iChannelMap)
{
    auto source = Find(iSource);
    if (!source)
        return 0;
    if (std::dynamic_pointer_cast<TSplitStream>(source))
        return Fail(TErrorCode::Handle, THandle(0)); // a split of a split: split the source instead
    std::vector<int> map;
    if (iChannelMap) {
        // The list ends at the first negative entry, which the caller must supply. For a stereo
        // source {1, 0, -1} gives a map of two channels and {0, 0, -1} is allowed too, while {2,
        // -1} is refused, as is a 65th entry.
        for (const int* c = iChannelMap; *c >= 0; ++c) {
            if (*c >= static_cast<int>(source->Channels()) || map.size() >= 64)
                return Fail(TErrorCode::IllegalParam, THandle(0));
            map.push_back(*c);
        }
        // A list with no channel is refused, because an empty map is what a null iChannelMap
        // passes on.
        if (map.empty())
            return Fail(TErrorCode::IllegalParam, THandle(0));
    }
    auto split = std::make_shared<TSplitStream>(TSplitBuffer::Of(source), iFlags, std::move(map));
    const THandle h = TRegistry::Instance().AddChannel(std::move(split));
    return h ? Succeed(h) : Fail(TErrorCode::Memory, THandle(0));
}

THandle SplitStreamGetSource(THandle iSplit)
{
    auto split = FindSplit(iSplit);
    if (!split)
        return 0;
    return Succeed(split->Buffer()->Source()->Handle());
}

std::int64_t SplitStreamGetAvailable(THandle iHandle)
{
    // Takes a split or a source. FindChannel with a cast is used so that a handle of another kind
    // falls through to the source case below.
    if (auto split
        = std::dynamic_pointer_cast<TSplitStream>(TRegistry::Instance().FindChannel(iHandle)))
        return Succeed(split->AvailableBytes());
    auto source = Find(iHandle);
    if (!source)
        return -1;
    auto buffer = TSplitBuffer::Find(iHandle);
    // The buffer is found by handle alone, so its source is compared with the channel the handle
    // stands for now.
    if (!buffer || buffer->Source() != source)
        return Fail(TErrorCode::Handle, std::int64_t(-1));
    // Buffered counts frames; the result is in the source's bytes.
    return Succeed(buffer->Buffered() * source->FrameBytes());
}

bool SplitStreamSetSlave(THandle iSplit, bool iSlave)
{
    auto split = FindSplit(iSplit);
    if (!split)
        return false;
    split->SetSlave(iSlave);
    return Succeed(true);
}

bool SplitStreamReset(THandle iHandle)
{
    if (auto split
        = std::dynamic_pointer_cast<TSplitStream>(TRegistry::Instance().FindChannel(iHandle))) {
        split->ResetBehind(0);
        return Succeed(true);
    }
    // A source: every split of it.
    auto source = Find(iHandle);
    if (!source)
        return false;
    auto buffer = TSplitBuffer::Find(iHandle);
    if (!buffer || buffer->Source() != source)
        return Fail(TErrorCode::Handle, false);
    buffer->ResetAll();
    return Succeed(true);
}

bool SplitStreamResetEx(THandle iSplit, std::int64_t iOffsetBytes)
{
    auto split = FindSplit(iSplit);
    if (!split)
        return false;
    if (iOffsetBytes < 0)
        return Fail(TErrorCode::IllegalParam, false);
    // The offset counts in the source's frame size, not the split's, whose channel map may give it
    // a different number of channels.
    split->ResetBehind(iOffsetBytes / split->Buffer()->Source()->FrameBytes());
    return Succeed(true);
}

std::uint32_t GetSplitBufferMs()
{
    return gSplitBufferMs.load();
}

void SetSplitBufferMs(std::uint32_t iMilliseconds)
{
    // Changes only the stored setting; a value of 0 is kept as 1.
    gSplitBufferMs.store(std::max<std::uint32_t>(1, iMilliseconds));
}

} // namespace audiolib
