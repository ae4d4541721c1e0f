#include "audio/BassStreamAudioSource.h"

#include "audio/BassEchoFX.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassPlaybackDeviceIntf.h"
#include "audio/BassStreamDataIntf.h"
#include "audio/BassSyncRoutines.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/BaseMessage.h"
#include "core/LoggerIntf.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/MixerLib.h"
#include "core/InstanceDataIntf.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The mix ended the channel where its end was armed.
void MixEndSyncProc(audiolib::THandle, audiolib::THandle, std::uint32_t, void* iUser) noexcept
{
    PostCallbackMessage(static_cast<TBassCallbackInfo*>(iUser), "BASS_MIXEND");
}

} // namespace

const TClassInfo& TBassStreamAudioSource::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassStreamAudioSource, TBaseBassAudioSource>(
        "TBassStreamAudioSource", Attributes());
    return sInfo;
}

TBassStreamAudioSource::TBassStreamAudioSource(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const QString& iPlaybackDeviceID,
    const Ref<IBassMixer>& iMixer, const Ref<IBassStreamData>& iStreamData, std::int32_t iTimeout,
    double iDelay, double iFadeIn)
    : TBaseBassAudioSource(iInstance, iItem, iPlaybackDeviceID, iMixer)
    , fStreamData(iStreamData)
    , fTimeout(iTimeout)
    , fDelay(iDelay)
    , fFadeIn(iFadeIn)
{
    fChannel = fStreamData->CreateClientStream();
    try {
        SetupChannel();
        JoinMixer(false);
    } catch (...) {
        if (fObserverHandle != 0)
            fStreamData->RemoveObserver(fObserverHandle);
        fObserverHandle = 0;
        fLevelInfo = nullptr;
        if (fChannel != 0)
            fStreamData->FreeClientStream(fChannel);
        fChannel = 0;
        throw;
    }
}

TBassStreamAudioSource::~TBassStreamAudioSource()
{
    try {
        if (fIsActive)
            Stop();
    } catch (...) {
    }
    if (fObserverHandle != 0)
        fStreamData->RemoveObserver(fObserverHandle);
    fObserverHandle = 0;
    // The markers' syncs and the meter go while the channel exists; the stream data
    // frees the channel itself.
    const audiolib::THandle channel = fChannel;
    fLevelInfo = nullptr;
    if (fCueData) {
        try {
            fCueData->Clear();
        } catch (...) {
        }
    }
    fChannel = 0;
    if (channel != 0)
        fStreamData->FreeClientStream(channel);
    fStreamData = nullptr;
}

void TBassStreamAudioSource::SetupChannel()
{
    TBaseBassAudioSource::SetupChannel();
    fObserverHandle = GetMessageHandle();
    fStreamData->AddObserver(fObserverHandle);
    if (fDelay > 0) {
        RegisterEchoFX();
        fDelayFX = audiolib::AddFX(fChannel, kEchoFX, 0);
        BassCheck(QStringLiteral("BASS_ChannelSetFX"), fDelayFX != 0);
        TEchoFXParams params;
        params.DryMix = 0;
        params.WetMix = 1.0f;
        params.Feedback = 0;
        params.Delay = static_cast<float>(fDelay);
        params.Stereo = false;
        params.Channel = -1;
        BassCheck(
            QStringLiteral("BASS_FXSetParameters"), audiolib::SetFXParameters(fDelayFX, &params));
    }
}

void TBassStreamAudioSource::JoinMixer(bool iActive)
{
    TMixerMatrix matrix;
    std::uint32_t flags = 0;
    GetRegionMixMatrix(*fMixer, fChannel, 0, matrix, flags);
    const audiolib::THandle mixer = fMixer->GetChannel();
    if (flags == audiolib::mixer::ChanMatrix) {
        audiolib::MixerAddChannel(
            mixer, fChannel, audiolib::mixer::ChanMatrix | audiolib::mixer::ChanPause);
        audiolib::MixerChannelSetMatrix(fChannel, matrix.data());
    } else {
        audiolib::MixerAddChannel(mixer, fChannel, flags | audiolib::mixer::ChanPause);
    }
    if (!iActive)
        MuteInMix(true);
    audiolib::MixerChannelFlags(fChannel, 0, audiolib::mixer::ChanPause);
}

void TBassStreamAudioSource::MuteInMix(bool iMuted)
{
    const audiolib::TMixerNode silent { 0, 0.0f };
    audiolib::MixerChannelSetEnvelope(
        fChannel, audiolib::mixer::EnvVolume, iMuted ? &silent : nullptr, iMuted ? 1 : 0);
}

void TBassStreamAudioSource::FadeInInMix(double iSeconds)
{
    audiolib::TChannelInfo info;
    const audiolib::THandle mixer = fMixer->GetChannel();
    const std::int64_t frames = audiolib::GetChannelInfo(mixer, info)
        ? std::llround(std::max(0.0, iSeconds) * info.Rate)
        : 0;
    if (frames <= 0) {
        MuteInMix(false);
        return;
    }
    const std::int64_t frameBytes = std::int64_t(info.Channels) * std::int64_t(sizeof(float));
    const audiolib::TMixerNode fade[] = { { 0, 0.0f }, { frames * frameBytes, 1.0f } };
    audiolib::MixerChannelSetEnvelope(fChannel, audiolib::mixer::EnvVolume, fade, 2);
}

HRESULT TBassStreamAudioSource::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassScheduledStart>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseBassAudioSource::QueryInterface(iIID, oObject);
}

TAudioSourceCapabilities TBassStreamAudioSource::GetCapabilities()
{
    return fStreamData->HasDynamicTitle() ? TAudioSourceCapabilities { ascDynamicTitle }
                                          : TAudioSourceCapabilities {};
}

QString TBassStreamAudioSource::DoGetDynamicTitle()
{
    return fStreamData->GetDynamicTitle();
}

bool TBassStreamAudioSource::IsActive()
{
    return ReadField(fIsActive);
}

void TBassStreamAudioSource::DoStart()
{
    if (fIsActive)
        return;
    fTimeoutSent = false;
    fFirstFramePending = false;
    ReleaseEnd();
    // A fade-out may have left the volume at 0; the fade-in is the mix's, from the next
    // frame it delivers.
    audiolib::SetAttribute(fChannel, audiolib::TAttribute::Volume, 1.0f);
    FadeInInMix(fFadeIn);
    fMixer->SourceAdded(fChannel);
    fIsActive = true;
    // The live signal runs in the mix all along: it is heard from the next frame the mix
    // delivers, about the mixer's clock now, and the channel's byte the mix delivers then
    // (a pull in progress, or one before the clock is read, may have let it through
    // earlier: the mix tells where once it has delivered it, UnmutedInMix). Its log entry
    // waits until the mix has delivered it, so that it is placed on the timeline of the
    // pulls as they came, as a file's first frame is (at the call it would lie up to a
    // pull late).
    const audiolib::THandle mixer = fMixer->GetChannel();
    fStartByte = -1;
    for (int attempt = 0; attempt < 3 && fStartByte < 0; ++attempt) {
        // A pass of the mix between the two reads moves the clock on: read again.
        fStartClock = audiolib::MixerGetTime(mixer);
        fStartByte = audiolib::MixerChannelGetPositionAt(fChannel, fStartClock);
    }
    fStartTime = MixerClockTime(fStartClock);
    fFirstFramePending = fStartTime && ReportNextFrame();
}

void TBassStreamAudioSource::DoPause()
{
    if (!fIsActive)
        return;
    // The live signal keeps running underneath, unheard: the mix silences it with the next
    // frame it delivers. The channel's volume acts where the channel is read, and a stream
    // resampled to the mixer's rate has been read ahead by the filter's reach (about 2 ms),
    // so the volume stays at full (a running fade ends): what was read ahead sounds at
    // once when the mix lets the stream through again.
    MuteInMix(true);
    audiolib::SetAttribute(fChannel, audiolib::TAttribute::Volume, 1.0f);
    ReleaseEnd();
    fMixer->SourceRemoved(fChannel);
    fIsActive = false;
    fStartByte = -1;
}

void TBassStreamAudioSource::DoStop()
{
    DoPause();
}

bool TBassStreamAudioSource::CanChangeDevices(const TPlaybackDeviceSet& iDevices)
{
    return Supports<IBassPlaybackDevice>(iDevices.Device) != nullptr;
}

void TBassStreamAudioSource::ChangeDevices(const TPlaybackDeviceSet& iDevices)
{
    Ref<IBassPlaybackDevice> device = Supports<IBassPlaybackDevice>(iDevices.Device);
    if (!device)
        throw EBassAudio(
            QStringLiteral("ChangeDevices: the device is no output of the audio library"));
    TUpdateScope update(this);
    Ref<IBassMixer> mixer = device->GetMixer();
    if (!mixer)
        throw EBassAudio(QStringLiteral("ChangeDevices: the device has no mixer"));
    // Its syncs, an armed end and the timeline of the start go with the old mixer.
    audiolib::MixerChannelRemove(fChannel);
    fEndSync = 0;
    fEndArmed = false;
    fStartByte = -1;
    if (fIsActive)
        fMixer->SourceRemoved(fChannel);
    fMixer = mixer;
    fPlaybackDeviceID = device->GetID();
    JoinMixer(fIsActive);
    if (fIsActive)
        fMixer->SourceAdded(fChannel);
    update.End();
}

void TBassStreamAudioSource::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseBassAudioSource::HandleMessage(iMessage);
    if (IsDeleting())
        return;
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("BASS_FIRSTFRAME")) {
        TUpdateScope update(this);
        if (fFirstFramePending && fIsActive && !UnmutedInMix() && !AwaitData()) {
            fFirstFramePending = false;
            if (const std::optional<TDateTime> at = MixerClockTime(fStartClock))
                fStartTime = at;
            StartHeard();
        }
        update.End();
    } else if (type == QLatin1String("BASS_MIXEND")) {
        // One of an end withdrawn since comes too late to count.
        TUpdateScope update(this);
        if (fIsActive && fEndArmed && EndedInMix())
            DoEOF();
        update.End();
    } else if (type == QLatin1String("STREAMDATA_CONNECTIONLOST")) {
        if (fTimeoutSent)
            return;
        const qint64 withoutConnection = iMessage->GetData(0).toLongLong();
        if (fTimeout == -1
            || (fTimeout > 0 && withoutConnection >= static_cast<qint64>(fTimeout) * 1000)) {
            fTimeoutSent = true;
            DoEOF();
        }
    } else if (type == QLatin1String("STREAMDATA_SONGTITLE")) {
        if (!fIsPlaying || !LogsItem())
            return;
        if (Ref<ILogger> logger = fInstance->GetLogger())
            logger->CurrentTitleLog(
                fItem, fPlaybackDeviceID, fRegion, iMessage->GetData(0).toString());
    }
}

std::int64_t TBassStreamAudioSource::BytesAfterStart(double iSeconds) const
{
    const std::int64_t frameBytes
        = std::int64_t(fChannelInfo.Channels) * std::int64_t(sizeof(float));
    return fStartByte + std::llround(std::max(0.0, iSeconds) * fChannelInfo.Rate) * frameBytes;
}

bool TBassStreamAudioSource::AskAgain()
{
    // At the next frame, for at most kDataWait of the mixer's clock.
    const audiolib::THandle mixer = fMixer->GetChannel();
    audiolib::TChannelInfo info;
    const bool waiting = audiolib::GetChannelInfo(mixer, info)
        && audiolib::MixerGetTime(mixer) - fStartClock
            < std::llround(kDataWait * info.Rate) * info.Channels * std::int64_t(sizeof(float));
    return waiting && ReportNextFrame();
}

bool TBassStreamAudioSource::UnmutedInMix()
{
    if (fStartByte < 0)
        return false;
    std::int64_t clock = -1;
    std::int64_t bytes = -1;
    if (!audiolib::MixerChannelGetEnvelopeStart(fChannel, clock, bytes))
        return AskAgain();
    if (clock != fStartClock) {
        fStartClock = clock;
        fStartByte = bytes;
        if (fEndArmed)
            audiolib::MixerChannelSetEnd(fChannel, BytesAfterStart(fEndPosition));
    }
    return false;
}

bool TBassStreamAudioSource::AwaitData()
{
    Ref<IBassHTTPStreamData> download = Supports<IBassHTTPStreamData>(fStreamData);
    if (!download || fStartByte < 0)
        return false;
    const std::int64_t data = download->GetFirstDataByte(fChannel);
    const audiolib::THandle mixer = fMixer->GetChannel();
    audiolib::TChannelInfo info;
    if (data < 0)
        return AskAgain();
    if (data <= fStartByte || !audiolib::GetChannelInfo(mixer, info) || fChannelInfo.Rate == 0)
        return false;
    // The start moves to the frame of the mix that delivers the first data, and an armed
    // end with it.
    const std::int64_t frames
        = (data - fStartByte) / (std::int64_t(fChannelInfo.Channels) * std::int64_t(sizeof(float)));
    fStartClock += std::llround(double(frames) * info.Rate / fChannelInfo.Rate) * info.Channels
        * std::int64_t(sizeof(float));
    fStartByte = data;
    if (fEndArmed)
        audiolib::MixerChannelSetEnd(fChannel, BytesAfterStart(fEndPosition));
    return false;
}

bool TBassStreamAudioSource::GetAnchor(
    double iPosition, std::uint32_t& oMixer, std::uint32_t& oChannel, std::int64_t& oBytes)
{
    TReadScope read(this);
    const bool ok = fIsActive && fStartByte >= 0 && fMixer;
    if (ok) {
        oMixer = fMixer->GetChannel();
        oChannel = fChannel;
        oBytes = BytesAfterStart(iPosition);
    }
    return ok;
}

bool TBassStreamAudioSource::ArmEnd(double iPosition)
{
    TUpdateScope update(this);
    const bool ok = fIsActive && fStartByte >= 0
        && audiolib::MixerChannelSetEnd(fChannel, BytesAfterStart(iPosition));
    if (ok) {
        fEndArmed = true;
        fEndPosition = iPosition;
        if (fEndSync == 0)
            fEndSync = audiolib::MixerChannelSetSync(
                fChannel, audiolib::sync::End, 0, &MixEndSyncProc, &fCallbackInfo);
    }
    update.End();
    return ok;
}

void TBassStreamAudioSource::DisarmEnd()
{
    TUpdateScope update(this);
    ReleaseEnd();
    update.End();
}

void TBassStreamAudioSource::ReleaseEnd()
{
    if (!fEndArmed)
        return;
    fEndArmed = false;
    audiolib::MixerChannelSetEnd(fChannel, -1);
    if (EndedInMix()) {
        // The channel joins the mix anew, silent, as it first did.
        audiolib::MixerChannelRemove(fChannel);
        fEndSync = 0;
        JoinMixer(false);
    }
}

bool TBassStreamAudioSource::EndedInMix()
{
    // The mix answers for a clock byte to come only while it pulls the channel.
    const audiolib::THandle mixer = fMixer->GetChannel();
    audiolib::TChannelInfo info;
    const std::int64_t ahead = audiolib::GetChannelInfo(mixer, info)
        ? std::int64_t(info.Rate) * info.Channels * std::int64_t(sizeof(float))
        : 0;
    return audiolib::MixerChannelGetPositionAt(fChannel, audiolib::MixerGetTime(mixer) + ahead) < 0;
}

Ref<IBassStreamData> TBassStreamAudioSource::GetStreamData() const
{
    return fStreamData;
}
