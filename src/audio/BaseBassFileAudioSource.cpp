#include "audio/BaseBassFileAudioSource.h"

#include "audio/BassPlaybackDeviceIntf.h"
#include "audio/intf/PlaybackDeviceSet.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassAudioModuleIntf.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassSyncRoutines.h"

#include "core/EngineClock.h"
#include "core/InstanceAccess.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/MixerLib.h"

#include <algorithm>
#include <cmath>

void IBassScheduledStart::WithdrawPending(std::uint32_t iChannel) noexcept
{
    audiolib::MixerChannelScheduleStart(iChannel, -1);
}

const TClassInfo& TBaseBassFileAudioSource::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseBassFileAudioSource, TBaseBassCueableSource>(
            "TBaseBassFileAudioSource", Attributes());
    return sInfo;
}

TBaseBassFileAudioSource::TBaseBassFileAudioSource(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const QString& iPlaybackDeviceID,
    const Ref<IBassMixer>& iMixer)
    : TBaseBassCueableSource(iInstance, iItem, iPlaybackDeviceID, iMixer)
    , fChannelCreateFlags(fModule ? fModule->GetCreateFlags(iItem) : 0)
{
}

TBaseBassFileAudioSource::~TBaseBassFileAudioSource()
{
    LeaveMixer();
    fPluggedIn = false;
}

void TBaseBassFileAudioSource::SetupChannel()
{
    // With boPitching, a channel of one or two channels plays through a tempo stream,
    // which takes it over; a surround channel stays as it is and refuses tempo and pitch.
    if (fModule && fModule->GetOptions().Contains(boPitching)) {
        if (fChannel == 0)
            throw EBassAudio(BassErrorToString(static_cast<std::int32_t>(audiolib::LastError())));
        audiolib::TChannelInfo info;
        audiolib::GetChannelInfo(fChannel, info);
        if (info.Channels <= 2) {
            const audiolib::THandle tempo = audiolib::CreateTempoStream(
                fChannel, fChannelCreateFlags | audiolib::flags::StreamDecode);
            if (tempo == 0) {
                const auto error = static_cast<std::int32_t>(audiolib::LastError());
                audiolib::FreeChannel(fChannel);
                fChannel = 0;
                throw EBassAudio(BassErrorToString(error));
            }
            fChannel = tempo;
        }
    }
    TBaseBassCueableSource::SetupChannel();
    fMatrixFlags = 0;
    GetRegionMixMatrix(*fMixer, fChannel, 0, fMatrix, fMatrixFlags);
}

HRESULT TBaseBassFileAudioSource::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassScheduledStart, IBassReleasableSource>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseBassCueableSource::QueryInterface(iIID, oObject);
}

void TBaseBassFileAudioSource::AddToMixer(bool iPaused)
{
    const audiolib::THandle mixer = fMixer->GetChannel();
    if (fMatrixFlags == audiolib::mixer::ChanMatrix) {
        // Joins paused, so it stays silent until its matrix is in place.
        audiolib::MixerAddChannel(
            mixer, fChannel, audiolib::mixer::ChanMatrix | audiolib::mixer::ChanPause);
        audiolib::MixerChannelSetMatrix(fChannel, fMatrix.data());
        if (!iPaused)
            audiolib::MixerChannelFlags(fChannel, 0, audiolib::mixer::ChanPause);
    } else {
        audiolib::MixerAddChannel(
            mixer, fChannel, fMatrixFlags | (iPaused ? audiolib::mixer::ChanPause : 0));
    }
}

void TBaseBassFileAudioSource::JoinMixer()
{
    AddToMixer(false);
    fMixer->SourceAdded(fChannel);
}

void TBaseBassFileAudioSource::LeaveMixer()
{
    if (fScheduledStart >= 0) {
        // Armed, never reported to the mixer.
        audiolib::MixerChannelRemove(fChannel);
        ForgetSchedule();
        return;
    }
    if (!fPluggedIn || fChannel == 0)
        return;
    audiolib::MixerChannelRemove(fChannel);
    if (fMixer)
        fMixer->SourceRemoved(fChannel);
}

void TBaseBassFileAudioSource::DoStart()
{
    fStartTime.reset();
    fFirstFramePending = false;
    if (fPluggedIn || fChannel == 0)
        return;
    if (fScheduledStart >= 0) {
        // The mixer has started it at its time, or it starts now: unpausing by hand
        // takes the place of a start still pending.
        ForgetSchedule();
        std::int64_t started = audiolib::MixerChannelGetStartedTime(fChannel);
        if (started < 0)
            started = audiolib::MixerGetTime(fMixer->GetChannel());
        audiolib::MixerChannelFlags(fChannel, 0, audiolib::mixer::ChanPause);
        fMixer->SourceAdded(fChannel);
        fPluggedIn = true;
        fStartTime = MixerClockTime(started);
        // A short item may have played to its end before its start was taken over: its
        // end went by while the source was not playing, and would never come again.
        if (audiolib::GetActivity(fChannel) == audiolib::TActivity::Stopped)
            PostCallbackMessage(&fCallbackInfo, "BASS_EOF");
        return;
    }
    // A fade-out left the volume at 0.
    audiolib::SetAttribute(fChannel, audiolib::TAttribute::Volume, 1.0f);
    JoinMixer();
    fPluggedIn = true;
    // It enters with the next frame the mixer delivers, unless its data comes late: the
    // mix reports when it has delivered the first frame, and where. A mixer that nobody
    // pulls (none within the last second) would never report it: the start counts now.
    fStartTime = MixerClockTime(audiolib::MixerGetTime(fMixer->GetChannel()));
    fFirstFramePending = fStartTime && ReportNextFrame();
}

void TBaseBassFileAudioSource::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseBassCueableSource::HandleMessage(iMessage);
    if (IsDeleting() || !fFirstFramePending
        || iMessage->GetMessageType() != QLatin1String("BASS_FIRSTFRAME"))
        return;
    const std::int64_t heard = audiolib::MixerChannelGetHeardTime(fChannel);
    if (heard < 0)
        return; // from a start before this one: the one of this start is still to come
    TUpdateScope update(this);
    fFirstFramePending = false;
    if (const std::optional<TDateTime> at = MixerClockTime(heard))
        fStartTime = at;
    StartHeard();
    update.End();
}

bool TBaseBassFileAudioSource::OnMixTimeline(double iPosition)
{
    return HasClockTimeline() && fChannel != 0 && fMixer && !fCueMode
        && !fCallbackInfo.AutoLoop.load() && fTempo == 0 && fPitch == 0
        && iPosition - fCueOffset >= 0;
}

bool TBaseBassFileAudioSource::ArmEnd(double iPosition)
{
    TUpdateScope update(this);
    const bool ok = OnMixTimeline(iPosition) && (fPluggedIn || fScheduledStart >= 0)
        && audiolib::MixerChannelSetEnd(fChannel, SecondsToBytes(iPosition - fCueOffset));
    if (ok) {
        // One placed before may have left the mixer with the source (a pause).
        if (fEndSync != 0)
            audiolib::MixerChannelRemoveSync(fChannel, fEndSync);
        fEndSync = audiolib::MixerChannelSetSync(fChannel, audiolib::sync::End, 0, &MixEndSyncProc,
            &fMarkerSyncInfo[static_cast<std::size_t>(ptCueOut)]);
    }
    update.End();
    return ok;
}

void TBaseBassFileAudioSource::DisarmEnd()
{
    TUpdateScope update(this);
    if (fChannel != 0) {
        audiolib::MixerChannelSetEnd(fChannel, -1);
        audiolib::MixerChannelRemoveSync(fChannel, fEndSync);
    }
    fEndSync = 0;
    update.End();
}

double TBaseBassFileAudioSource::GetPositionAtClock(std::int64_t iClockBytes)
{
    TReadScope read(this);
    if (!fPluggedIn || !fIsPlaying || !OnMixTimeline(fCueOffset))
        return -1;
    // The frame the mix reaches then, counted from where the source entered the mixer: the
    // same position whenever it is asked.
    const std::int64_t bytes = audiolib::MixerChannelGetPositionAt(fChannel, iClockBytes);
    return bytes < 0 ? -1.0 : fCueOffset + BytesToSeconds(bytes);
}

bool TBaseBassFileAudioSource::GetAnchor(
    double iPosition, std::uint32_t& oMixer, std::uint32_t& oChannel, std::int64_t& oBytes)
{
    TReadScope read(this);
    const bool ok = fPluggedIn && fIsPlaying && OnMixTimeline(iPosition);
    if (ok) {
        oMixer = fMixer->GetChannel();
        oChannel = fChannel;
        oBytes = SecondsToBytes(iPosition - fCueOffset);
    }
    return ok;
}

bool TBaseBassFileAudioSource::ScheduleStart(
    std::uint32_t iMixer, std::uint32_t iLeader, std::int64_t iBytes, double iNotBefore)
{
    TUpdateScope update(this);
    const bool onClock = iLeader == 0;
    if (iNotBefore < 0)
        iNotBefore = -1;
    if (onClock)
        iBytes = -1;
    // The channel's first frame is where the item starts, whatever its timeline holds.
    bool ok = !fPluggedIn && !fIsPlaying && !fCueMode && fChannel != 0 && fMixer
        && (onClock || fMixer->GetChannel() == iMixer) && iLeader != fChannel
        && (onClock ? iNotBefore >= 0
                    : audiolib::MixerChannelGetMixer(iLeader) == iMixer
                    && audiolib::MixerChannelGetPosition(iLeader) < iBytes);
    const bool same = fScheduledStart >= 0 && fScheduledLeader == iLeader
        && fScheduledNotBefore == iNotBefore && (onClock || fScheduledStart == iBytes);
    if (ok && !same) {
        // The time is placed on the clock once: the same time asked for again keeps it.
        std::int64_t notBefore = -1;
        if (iNotBefore >= 0)
            notBefore = fScheduledStart >= 0 && iNotBefore == fScheduledNotBefore
                ? fScheduledNotBeforeByte
                : MixerClockByte(iNotBefore);
        const bool fresh = fScheduledStart < 0;
        ok = iNotBefore < 0 || notBefore >= 0;
        if (ok && fresh) {
            // A fade-out left the volume at 0.
            audiolib::SetAttribute(fChannel, audiolib::TAttribute::Volume, 1.0f);
            fArmedPosition = std::max<std::int64_t>(0, audiolib::GetPosition(fChannel));
            AddToMixer(true);
        }
        // One taken up already plays, and cannot be tied elsewhere.
        ok = ok && (fresh || audiolib::MixerChannelGetScheduledStart(fChannel) >= 0)
            && (onClock ? audiolib::MixerChannelScheduleStart(fChannel, notBefore)
                        : audiolib::MixerChannelScheduleStartWith(
                            fChannel, iLeader, iBytes, notBefore));
        // The mix reports the frame where it takes the start up (its first frame heard), so
        // that the start is taken over then, whatever the item before reported earlier.
        if (ok && fresh)
            audiolib::MixerChannelSetSync(fChannel, audiolib::sync::Pos | audiolib::sync::OneTime,
                fArmedPosition, &MixStartSyncProc, &fCallbackInfo);
        if (ok) {
            fScheduledLeader = iLeader;
            // A start on the clock alone counts as scheduled at its clock byte.
            fScheduledStart = onClock ? notBefore : iBytes;
            fScheduledNotBefore = iNotBefore;
            fScheduledNotBeforeByte = notBefore;
        } else if (fresh) {
            audiolib::MixerChannelRemove(fChannel);
        }
    }
    update.End();
    return ok;
}

void TBaseBassFileAudioSource::ForgetSchedule()
{
    fScheduledStart = -1;
    fScheduledLeader = 0;
    fScheduledNotBefore = -1;
    fScheduledNotBeforeByte = -1;
}

void TBaseBassFileAudioSource::MixStartSyncProc(
    audiolib::THandle, audiolib::THandle, std::uint32_t, void* iUser) noexcept
{
    PostCallbackMessage(static_cast<TBassCallbackInfo*>(iUser), "BASS_MIXSTART");
}

std::int64_t TBaseBassFileAudioSource::MixerClockByte(TDateTime iTime)
{
    if (!fMixer)
        return -1;
    const audiolib::THandle mixer = fMixer->GetChannel();
    const std::int64_t clock = audiolib::MixerGetTime(mixer);
    std::int64_t age = 0;
    if (clock < 0 || !audiolib::MixerGetTimeAge(mixer, clock, age))
        return -1;
    audiolib::TChannelInfo info;
    if (!audiolib::GetChannelInfo(mixer, info) || info.Rate == 0)
        return -1;
    // The clock byte delivered now, and from there on to the time asked for, reckoned on
    // the engine's clock (the instance's correction aside).
    const TDateTime correction = InstanceNow(fInstance) - TEngineClock::Current();
    const double seconds
        = double(age) / 1e9 + TEngineClock::CurrentSecondsUntil(iTime - correction);
    const std::int64_t frames = std::llround(seconds * info.Rate);
    const std::int64_t frameBytes = std::int64_t(info.Channels) * std::int64_t(sizeof(float));
    return std::max<std::int64_t>(0, clock + frames * frameBytes);
}

void TBaseBassFileAudioSource::ReleasePlayback()
{
    TUpdateScope update(this);
    if (fIsPlaying)
        Stop();
    LeaveMixer();
    fPluggedIn = false;
    ReleaseChannel();
    update.End();
}

void TBaseBassFileAudioSource::CancelScheduledStart()
{
    TUpdateScope update(this);
    if (fScheduledStart >= 0) {
        // Out of the mixer, and back to where it was armed should the mixer have started
        // it already.
        audiolib::MixerChannelRemove(fChannel);
        ForgetSchedule();
        if (audiolib::GetPosition(fChannel) != fArmedPosition)
            ReturnToArmedPosition(fArmedPosition);
    }
    update.End();
}

void TBaseBassFileAudioSource::ReturnToArmedPosition(std::int64_t iBytes)
{
    SeekChannel(iBytes);
}

std::int64_t TBaseBassFileAudioSource::GetScheduledStart()
{
    return ReadField(fScheduledStart);
}

bool TBaseBassFileAudioSource::IsScheduledStartTakenUp()
{
    TReadScope read(this);
    return fScheduledStart >= 0 && fChannel != 0
        && audiolib::MixerChannelGetStartedTime(fChannel) >= 0;
}

void TBaseBassFileAudioSource::DoPause()
{
    LeaveMixer();
    fPluggedIn = false;
}

void TBaseBassFileAudioSource::Pause()
{
    TUpdateScope update(this);
    CancelScheduledStart();
    // Cue mode plugs the channel in without playing.
    if (!fIsPlaying)
        DoPause();
    else
        TBaseBassCueableSource::Pause();
    update.End();
}

void TBaseBassFileAudioSource::Stop()
{
    TUpdateScope update(this);
    CancelScheduledStart();
    if (!fIsPlaying && fPluggedIn)
        DoStop();
    else
        TBaseBassCueableSource::Stop();
    update.End();
}

void TBaseBassFileAudioSource::DoStop()
{
    DoPause();
    SeekChannel(0);
}

void TBaseBassFileAudioSource::DoReset()
{
    // An armed source stays where it was armed (at its start), and may be sounding from
    // there already: a player that inherits it stops and resets its source control.
    if (fScheduledStart < 0)
        TBaseBassCueableSource::DoReset();
}

void TBaseBassFileAudioSource::DoSetTempo(float iValue)
{
    audiolib::SetAttribute(fChannel, audiolib::TAttribute::Tempo, iValue);
}

void TBaseBassFileAudioSource::DoSetPitch(float iValue)
{
    audiolib::SetAttribute(fChannel, audiolib::TAttribute::TempoPitch, iValue);
}

void TBaseBassFileAudioSource::MoveChannel(std::int64_t iBytes)
{
    if (fPluggedIn || fScheduledStart >= 0)
        audiolib::MixerChannelSetPosition(fChannel, iBytes);
    else
        audiolib::SetPosition(fChannel, iBytes);
}

bool TBaseBassFileAudioSource::CanChangeDevices(const TPlaybackDeviceSet& iDevices)
{
    return Supports<IBassPlaybackDevice>(iDevices.Device) != nullptr;
}

void TBaseBassFileAudioSource::ChangeDevices(const TPlaybackDeviceSet& iDevices)
{
    Ref<IBassPlaybackDevice> device = Supports<IBassPlaybackDevice>(iDevices.Device);
    if (!device)
        throw EBassAudio(
            QStringLiteral("ChangeDevices: the device is no output of the audio library"));
    ChangeMixer(device->GetID(), device->GetMixer());
}

void TBaseBassFileAudioSource::ChangeMixer(
    const QString& iPlaybackDeviceID, const Ref<IBassMixer>& iMixer)
{
    TUpdateScope update(this);
    if (!iMixer)
        throw EBassAudio(QStringLiteral("ChangeDevices: the device has no mixer"));
    if (fMixer && iMixer->GetChannel() == fMixer->GetChannel()) {
        // The same mixer stream: the channel stays where it is (an armed start too), and
        // a playing one is reported to the new mixer object before the old forgets it, so
        // the stream's activity never drops in between.
        const bool reported = fPluggedIn && fScheduledStart < 0 && fChannel != 0;
        Ref<IBassMixer> old = fMixer;
        fPlaybackDeviceID = iPlaybackDeviceID;
        fMixer = iMixer;
        if (reported && old.get() != fMixer.get()) {
            fMixer->SourceAdded(fChannel);
            old->SourceRemoved(fChannel);
        }
        update.End();
        return;
    }
    TMixerMatrix matrix;
    std::uint32_t matrixFlags = 0;
    GetRegionMixMatrix(*iMixer, fChannel, 0, matrix, matrixFlags);
    CancelScheduledStart();
    LeaveMixer();
    fPlaybackDeviceID = iPlaybackDeviceID;
    fMixer = iMixer;
    fMatrix = std::move(matrix);
    fMatrixFlags = matrixFlags;
    if (fPluggedIn)
        JoinMixer();
    update.End();
}
