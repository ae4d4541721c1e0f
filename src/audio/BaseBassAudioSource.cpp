/*
 * Connects a source to a channel of the audio library. The sync callbacks do no work of their own:
 * they post a message through fCallbackInfo, and HandleMessage turns it into the end of playing, a
 * passed marker or a message to the observers. A subclass creates fChannel and then calls
 * SetupChannel, which prepares the callbacks, the volume effect and the level info; ReleaseChannel
 * takes these down again. Volume and amplification share one effect, whereas a fade-out slides the
 * channel's own volume attribute.
 */
#include "audio/BaseBassAudioSource.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassAudioModuleIntf.h"
#include "audio/BassCueDataIntf.h"
#include "audio/BassLevelInfo.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassSyncRoutines.h"

#include "core/BaseMessage.h"
#include "core/EngineClock.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/TextRoutines.h"

#include "platform/audiolib/MixerLib.h"

#include <algorithm>
#include <cmath>

namespace {

void EOFSyncProc(audiolib::THandle, audiolib::THandle, std::uint32_t, void* iUser) noexcept
{
    auto* info = static_cast<TBassCallbackInfo*>(iUser);
    // With looping on and no loop-out marker the looping end-of-file sync handles the end.
    if (info && info->AutoLoop.load() && !info->HasLoopOut.load())
        return;
    PostCallbackMessage(info, "BASS_EOF");
}

// The mix delivered the frame a source asked about (ReportNextFrame).
void FirstFrameSyncProc(audiolib::THandle, audiolib::THandle, std::uint32_t, void* iUser) noexcept
{
    PostCallbackMessage(static_cast<TBassCallbackInfo*>(iUser), "BASS_FIRSTFRAME");
}

void FadeOutSyncProc(audiolib::THandle, audiolib::THandle, std::uint32_t, void* iUser) noexcept
{
    PostCallbackMessage(static_cast<TBassCallbackInfo*>(iUser), "BASS_ENDOFFADE");
}

} // namespace

TBassCallbackInfo::TBassCallbackInfo() = default;

TBassCallbackInfo::~TBassCallbackInfo() = default;

const TClassInfo& TBaseBassAudioSource::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseBassAudioSource, TBaseAudioSource>(
        "TBaseBassAudioSource", Attributes());
    return sInfo;
}

TBaseBassAudioSource::TBaseBassAudioSource(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const QString& iPlaybackDeviceID,
    const Ref<IBassMixer>& iMixer)
    : TBaseAudioSource(iInstance, iItem, iPlaybackDeviceID)
    , fMixer(iMixer)
    , fModule(GetBassAudioModule(iInstance))
{
}

TBaseBassAudioSource::~TBaseBassAudioSource()
{
    // The channel goes first, because its syncs hold a pointer to fCallbackInfo.
    ReleaseChannel();
    fCallbackInfo.Instance = nullptr;
    fCallbackInfo.MessageHandle = 0;
}

void TBaseBassAudioSource::ReleaseChannel() noexcept
{
    // Marked even when there is no channel, so that HandleMessage ignores messages that still
    // arrive. Calling this method again is harmless, as fChannel is 0 after the first time.
    MarkDeleting();
    if (fChannel == 0)
        return;
    try {
        // The markers' syncs go while the channel still exists.
        if (fCueData)
            fCueData->Clear();
    } catch (...) {
    }
    // The level info was built on the channel's handle, so it is let go before the channel is
    // freed.
    fLevelInfo = nullptr;
    audiolib::FreeChannel(fChannel);
    fChannel = 0;
}

HRESULT TBaseBassAudioSource::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassAudioSource, ILevelInfo>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseAudioSource::QueryInterface(iIID, oObject);
}

std::vector<float> TBaseBassAudioSource::GetLevels()
{
    // Empty before SetupChannel and after ReleaseChannel.
    Ref<ILevelInfo> levels = fLevelInfo;
    return levels ? levels->GetLevels() : std::vector<float>();
}

// Meant to wrap the call that adds the sync, so that LastError still belongs to that call.
audiolib::THandle TBaseBassAudioSource::CheckSync(audiolib::THandle iSync)
{
    if (iSync == 0)
        throw EBassAudio(
            QStringLiteral("BASS_ChannelSetSync: error %1")
                .arg(BassErrorToString(static_cast<std::int32_t>(audiolib::LastError()))));
    return iSync;
}

void TBaseBassAudioSource::SetupChannel()
{
    // Call this directly after creating the channel: a handle of 0 is reported with the library's
    // last error, which another library call could replace.
    if (fChannel == 0)
        throw EBassAudio(BassErrorToString(static_cast<std::int32_t>(audiolib::LastError())));
    audiolib::GetChannelInfo(fChannel, fChannelInfo);
    // Filled in before the first sync is added, because a callback may use it from then on.
    fCallbackInfo.Instance = fInstance;
    fCallbackInfo.MessageHandle = GetMessageHandle();
    fCallbackInfo.Ready = true;
    fEOFSync = CheckSync(
        audiolib::AddSync(fChannel, audiolib::sync::End, 0, &EOFSyncProc, &fCallbackInfo));
    fAmplificationFX = audiolib::AddFX(fChannel, audiolib::fx::Volume, 0);
    UpdateAmplification();
    fLevelInfo = Ref<ILevelInfo>(NewObject<TBassLevelInfo>(fInstance, fChannel, -999));
    // Called once without a change, so that what a subclass does for a changed item also reaches
    // the new channel.
    ItemChanged();
}

void TBaseBassAudioSource::UpdateAmplification()
{
    if (fAmplificationFX == 0)
        return;
    // Both values are in decibels and add up: an amplification of 2 and a volume of -6 give -4,
    // converted once into a factor.
    const audiolib::TVolumeFXParams params { 0, DBToFactor(fAmplification + fVolume) };
    audiolib::SetFXParameters(fAmplificationFX, &params);
}

void TBaseBassAudioSource::DoSetVolume(float)
{
    // The argument is not needed, since SetAndNotify has already stored it in fVolume.
    UpdateAmplification();
}

void TBaseBassAudioSource::DoSetAmplification(float)
{
    UpdateAmplification();
}

void TBaseBassAudioSource::PlaceEndOfFadeSync()
{
    // Only the last fade reports its end: a fade that replaces a running one would
    // otherwise end twice.
    if (fEndOfFadeOutSync != 0)
        audiolib::RemoveSync(fChannel, fEndOfFadeOutSync);
    fEndOfFadeOutSync = CheckSync(audiolib::AddSync(fChannel,
        audiolib::sync::Slide | audiolib::sync::OneTime, 0, &FadeOutSyncProc, &fCallbackInfo));
}

void TBaseBassAudioSource::DoFadeOut(double iDuration)
{
    // Placed before the slide starts, so that even a very short fade finds its sync in place.
    PlaceEndOfFadeSync();
    // 2.5 seconds become 2500 ms. Negative and NaN durations become 0, and the cap below is the
    // largest 32-bit value, since converting a larger double would be undefined.
    const double milliseconds = std::trunc(std::max(0.0, iDuration) * 1000.0);
    audiolib::SlideAttribute(fChannel, audiolib::TAttribute::Volume, 0.0f,
        static_cast<std::uint32_t>(std::min(milliseconds, 4294967295.0)));
}

void TBaseBassAudioSource::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseAudioSource::HandleMessage(iMessage);
    if (IsDeleting())
        return;
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("BASS_MARKERSYNC")) {
        AddPendingMessage(QStringLiteral("AUDIOSOURCE_MARKER"), { iMessage->GetData(0) });
    } else if (type == QLatin1String("BASS_EOF")) {
        DoEOF();
    } else if (type == QLatin1String("BASS_ENDOFFADE")) {
        // A one-time sync is gone once it has fired, so its handle is forgotten and the next fade
        // does not try to remove it.
        fEndOfFadeOutSync = 0;
        DoEndOfFade();
    } else if (type == QLatin1String("BASS_MIXSTART")) {
        AddPendingMessage(QStringLiteral("AUDIOSOURCE_MIXSTART"));
    } else if (type == QLatin1String("BASS_CUESYNC")) {
        // The message carries only a number, which is looked up among the current markers;
        // HandleCueDataItem ignores a null result.
        if (Ref<IBassCueData> cueData = Supports<IBassCueData>(fCueData))
            HandleCueDataItem(cueData->FindItem(iMessage->GetData(0).toUInt()));
    }
}

// Turns a time on the mixer's clock into the instance's time by subtracting its age: 1,500,000,000
// ns gives 1.5 seconds before now, divided by the seconds of a day because TDateTime counts days.
// A negative age counts as 0, so the result is not later than now.
std::optional<TDateTime> TBaseBassAudioSource::MixerClockTime(std::int64_t iTime)
{
    std::int64_t age = 0;
    if (!fMixer || iTime < 0 || !audiolib::MixerGetTimeAge(fMixer->GetChannel(), iTime, age))
        return std::nullopt;
    const TDateTime now = InstanceNow(fInstance);
    return now - double(std::max<std::int64_t>(age, 0)) / 1e9 / kSecondsPerDay;
}

// Sets a one-time sync one frame past the current position, counted in bytes of float samples: in
// stereo 2 * 4 = 8 bytes further on. False means that no report will come, because the position,
// the channel info or the sync could not be had.
bool TBaseBassAudioSource::ReportNextFrame()
{
    audiolib::TChannelInfo info;
    const std::int64_t position = audiolib::GetPosition(fChannel);
    return position >= 0 && audiolib::GetChannelInfo(fChannel, info)
        && audiolib::MixerChannelSetSync(fChannel, audiolib::sync::Pos | audiolib::sync::OneTime,
               position + std::int64_t(info.Channels) * std::int64_t(sizeof(float)),
               &FirstFrameSyncProc, &fCallbackInfo)
        != 0;
}
