/*
 * Drives a positionable channel: cue positions become position syncs, the fade-in and the volume
 * curve become envelope effects, and seeks, loops and cue mode move the channel while the
 * envelopes are kept in step. ItemChanged compares the item's positions with those last applied
 * and re-places only what differs. The methods write the shared state in fCallbackInfo and
 * fSeekInfo; the free sync procedures read it when the channel reaches their bytes. Methods move
 * the channel through SeekChannel and mix-time procedures through JumpInPull, and both end in
 * SeekEnvelopes when an envelope is installed, because an effect has to be told of a jump.
 */
#include "audio/BaseBassCueableSource.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassCueData.h"
#include "audio/BassSyncRoutines.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "audio/AudioLibTypes.h"
#include "core/BaseMessage.h"
#include "core/FileRoutines.h"
#include "core/InstanceAccess.h"
#include "core/MessageDispatcherIntf.h"
#include "core/TextRoutines.h"
#include "core/UpdateScope.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kFileSizeCheckMs = 1000;

using TMarkerSyncInfo = TBaseBassCueableSource::TMarkerSyncInfo;
using TSeekInfo = TBaseBassCueableSource::TSeekInfo;

// Tells both envelopes on iChannel that its next frame is the one at iBytes. // a
// mix-time procedure of iChannel: the in-pull calls neither lock nor allocate
void SeekEnvelopes(const TSeekInfo& iSeek, audiolib::THandle iChannel, std::int64_t iBytes) noexcept
{
    // Only whole frames count: with two channels FrameBytes is 8, so byte 352800 becomes frame
    // 44100. The lower bounds turn a negative position into frame 0 and rule out a division by
    // zero.
    TVolumeEnvelopeFXParams params;
    params.SeekFrame
        = std::max<std::int64_t>(0, iBytes) / std::max<std::int64_t>(1, iSeek.FrameBytes);
    for (const audiolib::THandle fx :
        { iSeek.FadeInEnvelopeFX.load(), iSeek.VolumeEnvelopeFX.load() })
        if (fx != 0)
            audiolib::SetFXParametersInPull(iChannel, fx, &params);
}

// Moves the channel from inside its pull and tells the envelopes.
void JumpInPull(const TSeekInfo& iSeek, audiolib::THandle iChannel, std::int64_t iBytes) noexcept
{
    // The envelopes are told only after a successful move; otherwise they would follow a position
    // the channel never took.
    if (audiolib::SetPositionInPull(iChannel, iBytes))
        SeekEnvelopes(iSeek, iChannel, iBytes);
}

// Mix-time, one-time, placed at a seek's target: the pull has arrived there.
void EnvelopeSeekProc(
    audiolib::THandle, audiolib::THandle iChannel, std::uint32_t, void* iUser) noexcept
{
    // Reads the position the pull has really reached instead of the target that was asked for, so
    // the envelopes match the channel even if the two differ.
    SeekEnvelopes(*static_cast<TSeekInfo*>(iUser), iChannel, audiolib::GetPositionInPull(iChannel));
}

// The sync thread.
void MarkerSyncProc(audiolib::THandle, audiolib::THandle, std::uint32_t, void* iUser) noexcept
{
    auto* marker = static_cast<TMarkerSyncInfo*>(iUser);
    if (!marker || !marker->CallbackInfo)
        return;
    const TBassCallbackInfo& info = *marker->CallbackInfo;
    // In a loop without a loop-out the cue-out marker is the turning point and not an end, so
    // passing it must not be reported.
    if (info.AutoLoop.load() && !info.HasLoopOut.load() && marker->Kind == ptCueOut)
        return;
    PostCallbackMessage(marker->CallbackInfo, "BASS_MARKERSYNC", true, marker->Kind);
}

// Mix-time, at the loop-out and cue-out markers.
void LoopSyncProc(
    audiolib::THandle, audiolib::THandle iChannel, std::uint32_t, void* iUser) noexcept
{
    auto* marker = static_cast<TMarkerSyncInfo*>(iUser);
    if (!marker || !marker->CallbackInfo || !marker->Seek)
        return;
    const TBassCallbackInfo& info = *marker->CallbackInfo;
    // The flag is read when the marker is passed, so turning asoLoop on or off takes effect
    // without placing the syncs again.
    if (!info.AutoLoop.load())
        return;
    // The loop-out wins over the cue-out: with a loop-out at 40 s and a cue-out at 60 s the jump
    // comes at 40 s; without the loop-out it comes at 60 s.
    if (marker->Kind == ptLoopOut || (marker->Kind == ptCueOut && !info.HasLoopOut.load()))
        JumpInPull(*marker->Seek, iChannel, info.LoopStart.load());
}

// Mix-time, at the end of the channel.
void EOFLoopSyncProc(
    audiolib::THandle, audiolib::THandle iChannel, std::uint32_t, void* iUser) noexcept
{
    auto* seek = static_cast<TSeekInfo*>(iUser);
    if (!seek || !seek->CallbackInfo)
        return;
    const TBassCallbackInfo& info = *seek->CallbackInfo;
    // With a loop-out set, reaching the end does not jump, for instance after a seek to a place
    // behind the loop-out.
    if (info.AutoLoop.load() && !info.HasLoopOut.load())
        JumpInPull(*seek, iChannel, info.LoopStart.load());
}

// Mix-time, a tenth of a second after the cue-mode position.
void CueModeSyncProc(
    audiolib::THandle, audiolib::THandle iChannel, std::uint32_t, void* iUser) noexcept
{
    auto* seek = static_cast<TSeekInfo*>(iUser);
    // This sync is not one-time, so it fires again on each pass and the short stretch repeats
    // until CueModeOff removes it.
    if (seek)
        JumpInPull(*seek, iChannel, seek->CueModePosition.load());
}

} // namespace

void TBaseBassCueableSource::MixEndSyncProc(
    audiolib::THandle iSync, audiolib::THandle iChannel, std::uint32_t iData, void* iUser) noexcept
{
    // Forwarding keeps one rule for both paths: a cue-out that serves as the loop's turning point
    // stays unreported here too.
    MarkerSyncProc(iSync, iChannel, iData, iUser);
}

const TClassInfo& TBaseBassCueableSource::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseBassCueableSource, TBaseBassAudioSource>(
        "TBaseBassCueableSource", Attributes());
    return sInfo;
}

TBaseBassCueableSource::TBaseBassCueableSource(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const QString& iPlaybackDeviceID,
    const Ref<IBassMixer>& iMixer)
    : TBaseBassAudioSource(iInstance, iItem, iPlaybackDeviceID, iMixer)
{
    // Comes before the AddFX calls that use kVolumeEnvelopeFX.
    RegisterVolumeEnvelopeFX();
    // The source's markers place their own syncs.
    fCueData->RemoveObserver(GetMessageHandle());
    fCueData = Ref<ICueData>(static_cast<ICueData*>(NewObject<TBassCueData>(iInstance)));
    // The new cue data takes the source's own mutex, so both are guarded by one lock.
    fCueData->SetSharedLock(fMutex);
    fCueData->AddObserver(GetMessageHandle());
    fSeekInfo.CallbackInfo = &fCallbackInfo;
    for (int t = 0; t < kCuePositionTypeCount; ++t) {
        // The syncs receive the address of these records, and the records point at members of this
        // source; they must therefore stay in place while a sync can still fire.
        TMarkerSyncInfo& marker = fMarkerSyncInfo[static_cast<std::size_t>(t)];
        marker.Kind = static_cast<TCuePositionType>(t);
        marker.CallbackInfo = &fCallbackInfo;
        marker.Seek = &fSeekInfo;
    }
}

TBaseBassCueableSource::~TBaseBassCueableSource() = default;

HRESULT TBaseBassCueableSource::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassScheduledFade>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseBassAudioSource::QueryInterface(iIID, oObject);
}

bool TBaseBassCueableSource::ArmFadeOut(double iPosition, double iDuration)
{
    TUpdateScope update(this);
    // iPosition is item time and fCueOffset is where the channel starts in it: position 30 with
    // offset 10 means 20 s into the channel. A position before the channel's start cannot be
    // armed, and cue mode is excluded because its channel keeps jumping back.
    bool ok = HasClockTimeline() && fChannel != 0 && !fCueMode && iPosition - fCueOffset >= 0;
    std::int64_t bytes = 0;
    if (ok) {
        bytes = SecondsToBytes(iPosition - fCueOffset);
        // The channel's own position is the pull's, ahead of what was heard.
        ok = bytes > audiolib::GetPosition(fChannel);
    }
    if (ok) {
        // Placed ahead of the slide, so that even a slide of length 0 finds the sync that reports
        // its end.
        PlaceEndOfFadeSync();
        // Seconds become whole milliseconds, 2.5 giving 2500. A negative duration counts as 0, and
        // the upper bound is the largest 32-bit value, which keeps the cast defined.
        const double milliseconds = std::trunc(std::max(0.0, iDuration) * 1000.0);
        ok = audiolib::SlideAttributeAt(fChannel, audiolib::TAttribute::Volume, 0.0f,
            static_cast<std::uint32_t>(std::min(milliseconds, 4294967295.0)), bytes);
    }
    update.End();
    return ok;
}

void TBaseBassCueableSource::DisarmFadeOut()
{
    TUpdateScope update(this);
    if (fChannel != 0)
        audiolib::SlideAttributeAt(fChannel, audiolib::TAttribute::Volume, 0.0f, 0, -1);
    update.End();
}

std::int64_t TBaseBassCueableSource::SecondsToBytes(double iSeconds)
{
    // Negative input and a negative result from the layer both become 0, so callers get a byte
    // position they can use without a further check.
    return std::max<std::int64_t>(0, audiolib::Seconds2Bytes(fChannel, std::max(0.0, iSeconds)));
}

double TBaseBassCueableSource::BytesToSeconds(std::int64_t iBytes)
{
    return std::max(0.0, audiolib::Bytes2Seconds(fChannel, std::max<std::int64_t>(0, iBytes)));
}

void TBaseBassCueableSource::SetupChannel()
{
    // Must run first: it raises when there is no channel, so everything below can rely on
    // fChannel.
    TBaseBassAudioSource::SetupChannel();
    fSeekInfo.FrameBytes = std::max<std::int64_t>(4, std::int64_t(fChannelInfo.Channels) * 4);
    fEOFLoopSync = CheckSync(audiolib::AddSync(
        fChannel, audiolib::sync::End | audiolib::sync::MixTime, 0, &EOFLoopSyncProc, &fSeekInfo));
    if (Ref<IBassCueData> cueData = Supports<IBassCueData>(fCueData)) {
        cueData->SetCallbackInfo(&fCallbackInfo);
        cueData->SetChannel(fChannel);
    }
    if (!fFileSizeFilename.isEmpty() && fInstance
        && InstanceOptions(fInstance).Contains(goHandleGrowingFiles)) {
        // This first size is the baseline that CheckFileSize compares with. If it cannot be read,
        // the chain of checks is not started.
        fFileSizeChecked = GetFileSize64(fFileSizeFilename, fFileSize);
        if (fFileSizeChecked)
            PostCheckFileSize();
    }
}

void TBaseBassCueableSource::SetCueOffset(double iValue)
{
    TUpdateScope update(this);
    fCueOffset = iValue;
    // ItemChanged sees that fCueOffset differs from fLastCueOffset and places every marker anew,
    // even those whose item position is unchanged.
    ItemChanged();
    update.End();
}

void TBaseBassCueableSource::ItemChanged()
{
    TBaseBassAudioSource::ItemChanged();
    if (!fCallbackInfo.Ready.load() || !fItem || fChannel == 0)
        return;
    TCuePositions positions;
    double tempo = 0;
    double pitch = 0;
    {
        // The values are copied under the item's read lock, which is released before the calls
        // into the audio layer below.
        TReadScope read(fItem.get());
        positions = fItem->GetEffectiveCuePositions();
        tempo = fItem->GetTempo();
        pitch = fItem->GetPitch();
    }
    for (int t = 0; t < kCuePositionTypeCount; ++t) {
        const auto type = static_cast<TCuePositionType>(t);
        TMarkerSyncInfo& marker = fMarkerSyncInfo[static_cast<std::size_t>(t)];
        const double position = positions[type];
        // An unchanged marker keeps its syncs, so an edit of one position leaves the others
        // undisturbed. A changed offset moves all of them in the channel.
        if (position == marker.Position && fCueOffset == fLastCueOffset)
            continue;
        if (marker.Sync != 0)
            audiolib::RemoveSync(fChannel, marker.Sync);
        if (marker.LoopSync != 0)
            audiolib::RemoveSync(fChannel, marker.LoopSync);
        marker.Sync = 0;
        marker.LoopSync = 0;
        marker.Position = position;
        // A position of 0 or less means no marker, and one before the channel's start cannot be
        // reached. With offset 30, a cue-out at 200 s lies at 170 s, while a marker at 20 s gets
        // no sync. The record has already taken the position, so the next call skips it.
        if (position <= 0 || position - fCueOffset < 0)
            continue;
        const std::int64_t bytes = SecondsToBytes(position - fCueOffset);
        marker.Sync
            = audiolib::AddSync(fChannel, audiolib::sync::Pos, bytes, &MarkerSyncProc, &marker);
        // These two kinds get a second sync at the same byte: the first reports the marker on the
        // sync thread, the mix-time one can jump inside the pull.
        if (type == ptLoopOut || type == ptCueOut)
            marker.LoopSync = audiolib::AddSync(fChannel,
                audiolib::sync::Pos | audiolib::sync::MixTime, bytes, &LoopSyncProc, &marker);
    }
    fCallbackInfo.HasLoopOut = positions[ptLoopOut] > 0;
    fCallbackInfo.LoopStart
        = SecondsToBytes(positions[ptLoopIn] > 0 ? positions[ptLoopIn] : positions[ptCueIn]);
    // The hint depends on LoopStart, which may just have moved.
    UpdateSeekHint();

    // The effect is rebuilt only when one of its two inputs moved, since removing and adding it
    // touches the playing sound.
    if (positions[ptCueIn] != fLastCuePositions[ptCueIn]
        || positions[ptFadeIn] != fLastCuePositions[ptFadeIn]) {
        if (fFadeInEnvelopeFX != 0)
            audiolib::RemoveFX(fChannel, fFadeInEnvelopeFX);
        fFadeInEnvelopeFX = 0;
        fSeekInfo.FadeInEnvelopeFX = 0;
        const double fadeIn = positions[ptFadeIn];
        if (fadeIn > 0) {
            const double start = std::max(0.0, positions[ptCueIn]);
            std::vector<TVolumeEnvelopeNode> nodes;
            // With a cue-in at 2 s and a fade-in at 5 s the factor is 0 up to 2 s and rises to 1
            // at 5 s. If the cue-in is not before the fade-in there is no ramp, and the effect
            // gets no nodes.
            if (start < fadeIn)
                nodes = { { 0.0, 0.0f }, { start, 0.0f }, { fadeIn, 1.0f } };
            fFadeInEnvelopeFX = AddEnvelope(nodes);
            fSeekInfo.FadeInEnvelopeFX = fFadeInEnvelopeFX;
        }
    }
    // Stored only after the comparisons above, which need the previous values.
    fLastCuePositions = positions;
    fLastCueOffset = fCueOffset;
    SetTempo(static_cast<float>(tempo));
    SetPitch(static_cast<float>(pitch));
}

audiolib::THandle TBaseBassCueableSource::AddEnvelope(
    const std::vector<TVolumeEnvelopeNode>& iNodes)
{
    const audiolib::THandle fx = audiolib::AddFX(fChannel, kVolumeEnvelopeFX, 0);
    if (fx == 0)
        return 0;
    TVolumeEnvelopeFXParams params;
    params.Nodes = iNodes.empty() ? nullptr : iNodes.data();
    params.Count = static_cast<std::uint32_t>(iNodes.size());
    // The effect may be added in the middle of playback, so it starts at the channel's current
    // frame and not at 0.
    params.SeekFrame
        = std::max<std::int64_t>(0, audiolib::GetPosition(fChannel)) / fSeekInfo.FrameBytes;
    audiolib::SetFXParameters(fx, &params);
    return fx;
}

void TBaseBassCueableSource::UpdateSeekHint()
{
    if (fChannel == 0)
        return;
    // Cue mode comes before looping because its jump back is the nearer one. Each method that
    // changes one of these inputs calls this again; -1 stands for no expected jump.
    if (fCueMode)
        audiolib::SetSeekHint(fChannel, fSeekInfo.CueModePosition.load());
    else if (fCallbackInfo.AutoLoop.load())
        audiolib::SetSeekHint(fChannel, fCallbackInfo.LoopStart.load());
    else
        audiolib::SetSeekHint(fChannel, -1);
}

void TBaseBassCueableSource::DoSetOptions(TAudioSourceOptions iValue)
{
    TBaseBassAudioSource::DoSetOptions(iValue);
    // Set before UpdateSeekHint, which reads it.
    fCallbackInfo.AutoLoop = iValue.Contains(asoLoop);
    UpdateSeekHint();
}

double TBaseBassCueableSource::DoGetDuration()
{
    return BytesToSeconds(audiolib::GetLength(fChannel));
}

double TBaseBassCueableSource::DoGetPosition()
{
    // The channel keeps running to and fro within the repeated stretch, so the fixed cue position
    // is reported in place of the moving one.
    if (fCueMode)
        return BytesToSeconds(fSeekInfo.CueModePosition.load());
    return BytesToSeconds(audiolib::GetPosition(fChannel));
}

void TBaseBassCueableSource::DoSetPosition(double iValue)
{
    if (fCueMode)
        return;
    SeekChannel(SecondsToBytes(iValue));
}

void TBaseBassCueableSource::SeekChannel(std::int64_t iBytes)
{
    if (fChannel == 0)
        return;
    // A sync left from an earlier seek would wait at a target that no longer applies.
    if (fEnvelopeSeekSync != 0)
        audiolib::RemoveSync(fChannel, fEnvelopeSeekSync);
    fEnvelopeSeekSync = 0;
    // The envelopes learn the new position from the pull that arrives there, so that a
    // pull between the seek and this call cannot put them out of step.
    if (fSeekInfo.FadeInEnvelopeFX.load() != 0 || fSeekInfo.VolumeEnvelopeFX.load() != 0)
        fEnvelopeSeekSync = audiolib::AddSync(fChannel,
            audiolib::sync::Pos | audiolib::sync::MixTime | audiolib::sync::OneTime, iBytes,
            &EnvelopeSeekProc, &fSeekInfo);
    // Comes after the sync is placed; in the reverse order a pull could pass the target before the
    // sync exists.
    MoveChannel(iBytes);
}

void TBaseBassCueableSource::MoveChannel(std::int64_t iBytes)
{
    audiolib::SetPosition(fChannel, iBytes);
}

void TBaseBassCueableSource::DoSetVolumeEnvelope(const Ref<IEnvelope>& iValue)
{
    TTimeValueArray positions;
    TEnvelopeValueArray values;
    if (iValue)
        iValue->GetSortedPoints(positions, values);
    // Uses only complete pairs, should the two arrays differ in length. No points, or a null
    // envelope, removes the effect.
    const qsizetype count = std::min(positions.size(), values.size());
    if (count == 0) {
        if (fVolumeEnvelopeFX != 0)
            audiolib::RemoveFX(fChannel, fVolumeEnvelopeFX);
        fVolumeEnvelopeFX = 0;
        fSeekInfo.VolumeEnvelopeFX = 0;
        return;
    }
    // An installed effect is kept and just gets new nodes, so changing the curve does not take it
    // out of the chain.
    if (fVolumeEnvelopeFX == 0) {
        fVolumeEnvelopeFX = audiolib::AddFX(fChannel, kVolumeEnvelopeFX, 0);
        fSeekInfo.VolumeEnvelopeFX = fVolumeEnvelopeFX;
    }
    const double length = DoGetDuration();
    std::vector<TVolumeEnvelopeNode> nodes;
    nodes.reserve(static_cast<std::size_t>(count) + 2);
    // The curve is framed by factor 1 at the start and at the end. Points behind the end are
    // pulled back to it: in a channel of 180 s, a point at 200 s lands at 180 s.
    nodes.push_back({ 0.0, 1.0f });
    for (qsizetype i = 0; i < count; ++i)
        nodes.push_back(
            { std::min(positions[i], length), DBToFactor(static_cast<float>(values[i])) });
    nodes.push_back({ length, 1.0f });
    TVolumeEnvelopeFXParams params;
    params.Nodes = nodes.data();
    params.Count = static_cast<std::uint32_t>(nodes.size());
    params.SeekFrame
        = std::max<std::int64_t>(0, audiolib::GetPosition(fChannel)) / fSeekInfo.FrameBytes;
    // A handle of 0 ends the condition early, so a failed AddFX is handled by the same check as
    // failed parameters.
    BassCheck(QStringLiteral("BASS_FX_SetParameters"),
        fVolumeEnvelopeFX != 0 && audiolib::SetFXParameters(fVolumeEnvelopeFX, &params));
}

void TBaseBassCueableSource::CueModeOn(double iPosition)
{
    TUpdateScope update(this);
    if (fCueModeSync != 0)
        audiolib::RemoveSync(fChannel, fCueModeSync);
    fCueModeSync = 0;
    SetPosition(iPosition);
    const std::int64_t position = SecondsToBytes(iPosition);
    // Written before the sync is added, since the procedure reads it as its jump target. For 12.0
    // s the sync lies at 12.1 s and jumps back to 12.0 s.
    fSeekInfo.CueModePosition = position;
    fCueModeSync = audiolib::AddSync(fChannel, audiolib::sync::Pos | audiolib::sync::MixTime,
        SecondsToBytes(iPosition + kCueModeLookAhead), &CueModeSyncProc, &fSeekInfo);
    fCueMode = true;
    UpdateSeekHint();
    // DoSetPosition ignores calls while cue mode is on, so when scrubbing from one position to the
    // next only this direct seek moves the channel.
    SeekChannel(position);
    DoStart();
    update.End();
}

void TBaseBassCueableSource::CueModeOff()
{
    TUpdateScope update(this);
    if (fCueModeSync != 0)
        audiolib::RemoveSync(fChannel, fCueModeSync);
    fCueModeSync = 0;
    // Position calls work again from here on. The channel is neither stopped nor moved, so it
    // plays on past the stretch it was repeating.
    fCueMode = false;
    UpdateSeekHint();
    update.End();
}

void TBaseBassCueableSource::PostCheckFileSize()
{
    // Posts a single delayed message; the repetition comes from CheckFileSize calling this again.
    // Without a dispatcher the chain ends.
    if (Ref<IMessageDispatcher> dispatcher = InstanceMessageDispatcher(fInstance))
        dispatcher->PostMessageDelayed(
            GetMessageHandle(), kFileSizeCheckMs, NewMessage(0, QStringLiteral("CHECK_FILESIZE")));
}

void TBaseBassCueableSource::CheckFileSize()
{
    std::int64_t size = 0;
    // The size is compared with the first one read, and one difference is enough: once the source
    // counts as growing, the file is not asked again.
    if (!IsGrowing() && fFileSizeChecked && GetFileSize64(fFileSizeFilename, size)
        && size != fFileSize)
        fIsGrowing = true;
    // Taking the maximum means the duration can only rise: an item of 10 s with a channel of 12 s
    // and a position of 11 s becomes 12 s.
    if (IsGrowing() && fItem)
        fItem->SetDuration(std::max({ fItem->GetDuration(), DoGetDuration(), DoGetPosition() }));
    PostCheckFileSize();
}

void TBaseBassCueableSource::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseBassAudioSource::HandleMessage(iMessage);
    // The base class's reaction may have begun the deletion, after which nothing more may be
    // started.
    if (IsDeleting())
        return;
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("CHECK_FILESIZE")) {
        CheckFileSize();
    } else if (type == QLatin1String("FILEDATA_FILECHANGE")) {
        // Further changes are swallowed after the first, so the source reports changed content
        // once.
        if (!fContentChangeNotified) {
            AddPendingMessage(QStringLiteral("AUDIOSOURCE_CONTENTCHANGE"));
            fContentChangeNotified = true;
        }
    }
}
