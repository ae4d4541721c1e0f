/*
 * Builds and runs the mixing graph behind the encoder. Four mixer stages are chained from
 * smPlayerLine through smPlayerLineMic and smMasterPreDSP to smMaster, each read through a split
 * stream by the next, and a muted link into the no-audio device's mixer keeps the chain moving.
 * Inputs join at the stage that GetInputTargetMixer names, the connections read the master, and
 * the local output taps one of three stages. Setters change fields inside an update scope and
 * collect flags in fChanged, from which IncUpdateState refreshes the local output and the record
 * inputs. Messages and text commands end up in the same public setters.
 */
#include "core/InstanceDataIntf.h"
#include "encoder/BassStreamingEncoder.h"

#include "encoder/EncoderConnectionList.h"
#include "encoder/EncoderMixerProvider.h"
#include "encoder/EncoderRecordDeviceAccess.h"
#include "encoder/SilentLevelInfo.h"

#include "app/InstanceService.h"
#include "app/RemoteControllerIntf.h"
#include "audio/AudioLibRoutines.h"
#include "audio/BassAudioModuleIntf.h"
#include "audio/BassAudioSourceIntf.h"
#include "audio/BassDSPPluginIntf.h"
#include "audio/BassLevelInfo.h"
#include "audio/BassMixer.h"
#include "audio/BassPlaybackDeviceIntf.h"
#include "audio/BassRecordDeviceIntf.h"
#include "audio/BassRecordStreamData.h"
#include "audio/BassStreamAudioSource.h"
#include "audio/BassStreamDSPPluginList.h"

#include "audio/AudioLibTypes.h"
#include "audio/intf/AudioRoutingIntf.h"
#include "audio/intf/AudioSourceIntf.h"
#include "core/BaseMessage.h"
#include "core/EnumRoutines.h"
#include "core/FactoryIntf.h"
#include "core/LoggerIntf.h"
#include "core/MessageQueue.h"
#include "core/SystemLogIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "platform/audiolib/MixerLib.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

const QString kCategory = QStringLiteral("encoder");
const QString kGeneral = QStringLiteral("General");
// NonStop keeps a mixer delivering data, silence if need be, when it has no active source.
// StreamDecode means that its data is fetched by a reader instead of being played by BASS itself.
constexpr std::uint32_t kMixerFlags
    = audiolib::mixer::NonStop | audiolib::flags::StreamDecode | audiolib::flags::SampleFloat;
// These are the inputs that ducking turns down together, see SetPlayerVolumes.
constexpr TEncoderInput kPlayerInputs[] = { eiPlayer, eiSecondary, eiPlayer3, eiPlayer4 };
constexpr TEncoderInput kRecordInputs[] = { eiMic, eiLine, eiAux };
constexpr TBassStreamingMixer kStages[]
    = { smPlayerLine, smPlayerLineMic, smMasterPreDSP, smMaster };

} // namespace

const TClassInfo& TBassStreamingEncoder::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassStreamingEncoder, TUpdateObject>(
        "TBassStreamingEncoder", Attributes(MessageQueueTypeAttribute(mqtDefault)));
    return sInfo;
}

TBassStreamingEncoder::TBassStreamingEncoder(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
    fChangeMessage = QStringLiteral("ENCODER_CHANGE");
    fBassModule = GetBassAudioModule(iInstance);
    fConnections = Ref<IEncoderConnectionList>(NewObject<TEncoderConnectionList>(iInstance, true));
    // The list is handed this object's mutex, as are the plugin lists in CreateDSPPlugins.
    fConnections->SetSharedLock(fMutex);
    // The system rate has to be set before ReadConfiguration, which uses the current value as the
    // default for a missing "SampleRate".
    fSamplerate = iInstance->GetSystemSampleRate();
    ReadConfiguration();

    // The plugin lists must exist before the graph is built, because CreateInputMixers attaches
    // them to the new channels.
    fDSPPlugins[dspMaster] = CreateDSPPlugins(TEnum<TEncoderDSPHook>::ToKey(dspMaster));
    for (int i = 0; i < kEncoderInputCount; ++i)
        fInputInfo[i].DSPPlugins = CreateDSPPlugins(
            EncoderInputKey(static_cast<TEncoderInput>(i)) + QStringLiteral("Input"));

    // This mixer is needed twice: CreateStages hangs the master on it, and UpdatePlaybackOutput
    // falls back to it when no usable device is assigned. Without it construction is given up.
    if (Ref<IBassPlaybackDevice> device = fBassModule->GetNoPlaybackDevice())
        fNoAudioMixer = device->GetMixer();
    if (!fNoAudioMixer)
        throw EBassAudio(QStringLiteral("The no-audio playback device has no mixer"));

    try {
        // The stages come first, since the input mixers are added to them.
        CreateStages();
        CreateInputMixers();

        LoadConfiguredList(iInstance, fConnections, kCategory, QStringLiteral("Connection"));
        fConnections->SetEncoderStream(fMixers[smMaster].MixerInterface);
        fDSPPlugins[dspMaster]->Attach(fMixers[smMaster].Channel);

        // The level is kept in dB for the settings but converted once here, so that the meter can
        // compare it directly with sample values.
        fSilenceInfo.Threshold.store(DBToFactor(static_cast<float>(fSilenceLevel)));
        // This is the width of one interleaved frame over all regions: with a RegionCount of 1 and
        // stereo it is (1 + 1) * 2 = 4.
        fSilenceInfo.Channels = static_cast<std::uint32_t>(fEffectiveRegionCount * fChannelCount);
        // The lower bound of 1 keeps the division in GetSilenceDuration valid.
        fSilenceInfo.Rate = static_cast<std::uint32_t>(std::max(fSamplerate, 1));
        // BASS calls DSPs of higher priority first, so -999 places the meter behind those on the
        // master that have a higher one. The meter keeps the address of fSilenceInfo, which must
        // therefore stay valid until RemoveDSP.
        fSilenceDSP = audiolib::AddDSP(
            fMixers[smMaster].Channel, &EncoderSilenceDSPProc, &fSilenceInfo, -999);

        // Forcing is needed because there is no earlier device or option set to compare with;
        // otherwise a missing device would look unchanged and no playback channel would be made.
        UpdatePlaybackOutput(true);
        UpdateRecordInputs();
    } catch (...) {
        // The destructor does not run for a failed construction: nothing made stays behind.
        ReleaseGraph();
        throw;
    }
    // Observation starts last, so that a message cannot meet a half-built graph and a failed
    // construction has nothing to unregister.
    Observe(true);
}

TBassStreamingEncoder::~TBassStreamingEncoder()
{
    // No exception may leave a destructor, so a failure to disconnect is dropped and the release
    // still goes on.
    try {
        Disconnect();
    } catch (...) {
    }
    // This has to come before ReleaseGraph, which clears fConnections and the high priority mixer,
    // both of which are needed to end their observation.
    Observe(false);
    MarkDeleting();
    ReleaseGraph();
}

// Takes the graph apart from its users towards its core: connections, inputs, local output, meter,
// then stages. It also serves a constructor that failed halfway, so handles are tested for 0
// before they are freed. It is meant to run once per object, because fConnections is used without
// a test and is null afterwards.
void TBassStreamingEncoder::ReleaseGraph()
{
    // The connections let go of the master first, also those that someone still holds.
    fConnections->SetEncoderStream(nullptr);
    fConnections->Clear();
    fConnections = nullptr;
    for (TInputInfo& input : fInputInfo) {
        input.Source = nullptr;
        // The plugins are detached while the channel they sit on still exists; the channel itself
        // is freed a few steps further down.
        if (input.DSPPlugins)
            input.DSPPlugins->Detach();
        input.DSPPlugins = nullptr;
        input.MixerProvider.reset();
        input.MixerInterface = nullptr;
        if (input.Channel != 0)
            audiolib::FreeChannel(input.Channel);
        input.Channel = 0;
    }
    if (fDSPPlugins[dspMaster])
        fDSPPlugins[dspMaster]->Detach();
    fDSPPlugins[dspMaster] = nullptr;
    if (fPlaybackChannel != 0)
        audiolib::FreeChannel(fPlaybackChannel);
    fPlaybackChannel = 0;
    fPlaybackMixer = nullptr;
    fLastPlaybackDevice = nullptr;
    // The meter is removed before its channel is freed in the loop below, which needs the handle
    // in fMixers[smMaster].
    if (fSilenceDSP != 0)
        audiolib::RemoveDSP(fMixers[smMaster].Channel, fSilenceDSP);
    fSilenceDSP = 0;
    for (TMixerInfo& stage : fMixers) {
        stage.MixerInterface = nullptr;
        stage.RecordDeviceAccess.reset();
        // The pull channel is a split of the mixer channel, so it goes before its source.
        if (stage.PullChannel != 0)
            audiolib::FreeChannel(stage.PullChannel);
        if (stage.Channel != 0)
            audiolib::FreeChannel(stage.Channel);
        stage.PullChannel = 0;
        stage.Channel = 0;
    }
    fNoAudioMixer = nullptr;
}

HRESULT TBassStreamingEncoder::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassStreamingEncoder, IStreamingEncoder>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

// --- construction --------------------------------------------------------------------

void TBassStreamingEncoder::ReadConfiguration()
{
    // Without a configuration the fields keep the values they already have.
    Ref<IConfiguration> config = fInstance->GetConfig();
    if (!config)
        return;
    // Most calls pass the field's present value as the default, so a missing key leaves it alone;
    // "ChannelCount" falls back to 2 and "RegionCount" to 0.
    auto read = [&](const char* iKey, std::int32_t iDefault) {
        return config->ReadInteger(kCategory, kGeneral, QString::fromLatin1(iKey), iDefault);
    };
    fSamplerate = read("SampleRate", fSamplerate);
    fChannelCount = read("ChannelCount", 2);
    fDuckLevel = read("DuckLevel", fDuckLevel);
    fDuckSpeed = read("DuckSpeed", fDuckSpeed);
    fHighPriorityFadeDuration = read("HighPriorityFadeDuration", fHighPriorityFadeDuration);
    fSilenceLevel = read("SilenceLevel", fSilenceLevel);
    fOptions
        = TEnumSet<TEncoderOption>::FromConfig(config, kCategory, QStringLiteral("Options"), {});
    // The choice is copied here and SetOptions does not touch the copy. The routing of eiLine thus
    // stays as it was when the graph was built, even if the option changes later.
    fLineIsHighPriority = fOptions.Contains(eoLineHighPriority);
    // Connections address regions 0 to 255.
    fRegionCount = std::clamp(read("RegionCount", 0), 0, 255);
    // One region exists even when none is configured: a RegionCount of 0 gives 1 effective region,
    // and 255 gives 256.
    fEffectiveRegionCount = fRegionCount + 1;
}

// The name only selects the configuration entries: for the master it is the hook's key followed by
// "DSPPlugin", for an input its key followed by "InputDSPPlugin". The caller attaches the list to
// a channel later.
Ref<IBassDSPPluginList> TBassStreamingEncoder::CreateDSPPlugins(const QString& iName)
{
    Ref<IBassDSPPluginList> list(NewObject<TBassStreamDSPPluginList>(fInstance, true));
    list->SetSharedLock(fMutex);
    LoadConfiguredList(fInstance, list, kCategory, iName + QStringLiteral("DSPPlugin"));
    // The plugins are switched on in playout mode only; in other run modes the list is loaded but
    // inactive.
    list->SetActive(fInstance->GetRunMode() == rmPlayout);
    return list;
}

// Stage mixers and input mixers are made here alike, so they share rate, width and sample format.
// The width covers all regions: 3 effective regions in stereo give one mixer of 6 channels.
audiolib::THandle TBassStreamingEncoder::CreateMixer()
{
    // A rate or channel count of 0 or below is refused by the layer.
    const audiolib::THandle channel
        = audiolib::CreateMixerStream(static_cast<std::uint32_t>(std::max(fSamplerate, 0)),
            static_cast<std::uint32_t>(std::max(fEffectiveRegionCount * fChannelCount, 0)),
            kMixerFlags);
    BassCheck(QStringLiteral("BASS_MixerStreamCreate"), channel != 0);
    return channel;
}

// Works in two passes: first every stage gets its mixer and split, then the stages are linked,
// because a link needs both ends to exist.
void TBassStreamingEncoder::CreateStages()
{
    for (TBassStreamingMixer stage : kStages) {
        TMixerInfo& info = fMixers[stage];
        info.Channel = CreateMixer();
        // Later readers use splits because data fetched from a decoding channel is gone for the
        // next reader. Each split sees the whole signal, which lets the next stage and the local
        // output read the same mixer.
        info.PullChannel
            = audiolib::SplitStreamCreate(info.Channel, audiolib::flags::StreamDecode, nullptr);
        BassCheck(QStringLiteral("BASS_Split_StreamCreate"), info.PullChannel != 0);
        info.RecordDeviceAccess = std::make_unique<TEncoderRecordDeviceAccess>(stage, info.Channel);
        info.MixerInterface = Ref<IBassMixer>(
            NewObject<TBassMixer>(fInstance, info.Channel, fEffectiveRegionCount));
    }
    // The no-audio clock drives the whole graph without being heard.
    const audiolib::THandle master = fMixers[smMaster].PullChannel;
    BassCheck(QStringLiteral("BASS_Mixer_StreamAddChannel"),
        audiolib::MixerAddChannel(fNoAudioMixer->GetChannel(), master, 0));
    // Only the link into the no-audio mixer is muted; the data that the connections take from the
    // master channel keeps its level.
    audiolib::SetAttribute(master, audiolib::TAttribute::Volume, 0.0f);
    // Each stage takes in the stage whose enum value is one lower, from smMaster down to the one
    // fed by smPlayerLine. The values must therefore stay consecutive and in signal order.
    for (int s = smMaster; s > smPlayerLine; --s)
        BassCheck(QStringLiteral("BASS_Mixer_StreamAddChannel"),
            audiolib::MixerAddChannel(fMixers[s].Channel, fMixers[s - 1].PullChannel, 0));
}

// Inputs from eiPlayer to eiHighPriority get a mixer of their own. An input outside that range
// keeps Channel 0, and its source plays straight into the target mixer, which is why other methods
// test Channel before using it.
void TBassStreamingEncoder::CreateInputMixers()
{
    for (int i = eiPlayer; i <= eiHighPriority; ++i) {
        const auto input = static_cast<TEncoderInput>(i);
        TInputInfo& info = fInputInfo[i];
        info.Channel = CreateMixer();
        BassCheck(QStringLiteral("BASS_Mixer_StreamAddChannel"),
            audiolib::MixerAddChannel(GetInputTargetMixer(input)->GetChannel(), info.Channel, 0));
        info.MixerInterface = Ref<IBassMixer>(
            NewObject<TBassMixer>(fInstance, info.Channel, fEffectiveRegionCount));
        info.DSPPlugins->Attach(info.Channel);
    }
    // Providers are made for every input, also for those without a mixer, and only after the loop
    // above has finished.
    for (int i = 0; i < kEncoderInputCount; ++i)
        fInputInfo[i].MixerProvider
            = std::make_unique<TEncoderMixerProvider>(this, static_cast<TEncoderInput>(i));
}

// Decides where an input enters the chain, and with that what affects it. The microphone joins one
// stage after the players, so a tap at smPlayerLine does not contain it; the high priority input
// joins behind the link that HighPriorityActive fades.
Ref<IBassMixer> TBassStreamingEncoder::GetInputTargetMixer(TEncoderInput iInput)
{
    switch (iInput) {
    case eiHighPriority:
        return fMixers[smMasterPreDSP].MixerInterface;
    case eiMic:
        return fMixers[smPlayerLineMic].MixerInterface;
    // As a high priority input, the line runs through the eiHighPriority mixer into smMasterPreDSP
    // and so escapes the fade of the normal programme. That mixer must exist before this case is
    // used.
    case eiLine:
        return fLineIsHighPriority ? fInputInfo[eiHighPriority].MixerInterface
                                   : fMixers[smPlayerLine].MixerInterface;
    default:
        return fMixers[smPlayerLine].MixerInterface;
    }
}

// Turns the observation of all message sources on or off as one unit. fObserving makes repeated
// calls harmless, and it stays unchanged when there is no queue, so a later call can still do the
// work.
void TBassStreamingEncoder::Observe(bool iOn)
{
    if (iOn == fObserving)
        return;
    TMessageQueue* queue = MessageQueue();
    if (!queue)
        return;
    // Entries that are null here, such as an object that does not offer IObservable, are skipped
    // in the loop.
    const QList<Ref<IObservable>> objects = {
        Supports<IObservable>(fInstance),
        Supports<IObservable>(fInstance->GetRemoteController()),
        Supports<IObservable>(fInstance->GetLogger()),
        Supports<IObservable>(fInstance->GetPlaybackRouting()),
        Supports<IObservable>(fInstance->GetRecordRouting()),
        Supports<IObservable>(fConnections),
        Supports<IObservable>(fInputInfo[eiHighPriority].MixerInterface),
    };
    for (const Ref<IObservable>& object : objects)
        if (object) {
            if (iOn)
                queue->BeginObserve(object);
            else
                queue->EndObserve(object);
        }
    fObserving = iOn;
}

// --- settings ------------------------------------------------------------------------

std::int32_t TBassStreamingEncoder::GetSamplerate()
{
    return ReadField(fSamplerate);
}

// Stores the value and reports the change; the mixers already made keep the rate they were created
// with.
void TBassStreamingEncoder::SetSamplerate(std::int32_t iValue)
{
    UpdateField(fSamplerate, iValue, cdEncoderSettings);
}

std::int32_t TBassStreamingEncoder::GetDuckLevel()
{
    return ReadField(fDuckLevel);
}

void TBassStreamingEncoder::SetDuckLevel(std::int32_t iValue)
{
    TUpdateScope update(this);
    if (fDuckLevel != iValue) {
        fDuckLevel = iValue;
        fChanged |= cdEncoderSettings;
        // If the microphone is ducking the players right now, the new level is applied at once,
        // without a slide. Otherwise it waits until the microphone is next switched on.
        if (fInputInfo[eiMic].Enabled && fOptions.Contains(eoDuckPlayerVolumeMic))
            SetPlayerVolumes(DBToFactor(static_cast<float>(fDuckLevel)), 0, false);
    }
    update.End();
}

std::int32_t TBassStreamingEncoder::GetDuckSpeed()
{
    return ReadField(fDuckSpeed);
}

void TBassStreamingEncoder::SetDuckSpeed(std::int32_t iValue)
{
    UpdateField(fDuckSpeed, iValue, cdEncoderSettings);
}

std::int32_t TBassStreamingEncoder::GetSilenceLevel()
{
    return ReadField(fSilenceLevel);
}

void TBassStreamingEncoder::SetSilenceLevel(std::int32_t iValue)
{
    TUpdateScope update(this);
    if (fSilenceLevel != iValue) {
        fSilenceLevel = iValue;
        fChanged |= cdEncoderSettings;
        // The mixing thread reads the threshold without the mutex, hence the atomic store.
        fSilenceInfo.Threshold.store(DBToFactor(static_cast<float>(iValue)));
    }
    update.End();
}

std::int32_t TBassStreamingEncoder::GetHighPriorityFadeDuration()
{
    return ReadField(fHighPriorityFadeDuration);
}

void TBassStreamingEncoder::SetHighPriorityFadeDuration(std::int32_t iValue)
{
    UpdateField(fHighPriorityFadeDuration, iValue, cdEncoderSettings);
}

bool TBassStreamingEncoder::GetInputEnabled(TEncoderInput iInput)
{
    return ReadField(fInputInfo[iInput].Enabled);
}

// Sets the volume on the channels of the player mixers, so it acts on whatever plays through them.
// iSlideMs counts only when iSlide is true; otherwise the volume jumps.
void TBassStreamingEncoder::SetPlayerVolumes(float iValue, std::uint32_t iSlideMs, bool iSlide)
{
    for (TEncoderInput player : kPlayerInputs) {
        const audiolib::THandle channel = fInputInfo[player].Channel;
        if (iSlide)
            audiolib::SlideAttribute(channel, audiolib::TAttribute::Volume, iValue, iSlideMs);
        else
            audiolib::SetAttribute(channel, audiolib::TAttribute::Volume, iValue);
    }
}

void TBassStreamingEncoder::SetInputEnabled(TEncoderInput iInput, bool iValue)
{
    TUpdateScope update(this);
    TInputInfo& info = fInputInfo[iInput];
    if (info.Enabled != iValue) {
        info.Enabled = iValue;
        // An input without a source changes just its flag. UpdateRecordInputs looks at that flag
        // when it makes a source later, and starts it then.
        if (info.Source) {
            if (iValue)
                info.Source->Start();
            else
                info.Source->Stop();
        }
        // Switching the microphone on slides the players to the duck level, switching it off
        // slides them back to 1.0. A negative DuckSpeed counts as 0.
        if (iInput == eiMic && fOptions.Contains(eoDuckPlayerVolumeMic))
            SetPlayerVolumes(iValue ? DBToFactor(static_cast<float>(fDuckLevel)) : 1.0f,
                static_cast<std::uint32_t>(std::max(fDuckSpeed, 0)), true);
        fChanged |= cdEncoderSettings;
        NotifyObserversWithData(kInputToggleMessage, { static_cast<int>(iInput), iValue });
    }
    update.End();
}

bool TBassStreamingEncoder::GetLocalOutputEnabled()
{
    return ReadField(fLocalOutputEnabled);
}

// Switches the local output by volume and leaves its channel in the mixer, so switching needs no
// rebuild. With no channel yet there is nothing to do, and UpdatePlaybackOutput calls this again
// after adding one.
void TBassStreamingEncoder::ApplyLocalOutputVolume()
{
    if (fPlaybackChannel != 0)
        audiolib::SetAttribute(
            fPlaybackChannel, audiolib::TAttribute::Volume, fLocalOutputEnabled ? 1.0f : 0.0f);
}

void TBassStreamingEncoder::SetLocalOutputEnabled(bool iValue)
{
    TUpdateScope update(this);
    if (fLocalOutputEnabled != iValue) {
        fLocalOutputEnabled = iValue;
        ApplyLocalOutputVolume();
        fChanged |= cdEncoderSettings;
    }
    update.End();
}

TEncoderOptions TBassStreamingEncoder::GetOptions()
{
    return ReadField(fOptions);
}

void TBassStreamingEncoder::SetOptions(TEncoderOptions iValue)
{
    TUpdateScope update(this);
    if (fOptions != iValue) {
        const bool duck = iValue.Contains(eoDuckPlayerVolumeMic);
        // fOptions still holds the old set here, which is why it is assigned only further down.
        // The players change volume only if the duck option itself flips while the microphone is
        // on; changing other options leaves them alone.
        if (fInputInfo[eiMic].Enabled && duck != fOptions.Contains(eoDuckPlayerVolumeMic))
            SetPlayerVolumes(duck ? DBToFactor(static_cast<float>(fDuckLevel)) : 1.0f, 0, false);
        const TEncoderOptions tap { eoNoMicPlayback, eoPreDSPPlayback };
        // Only these two options select the tap point. Comparing just them avoids remaking the
        // local output, with an audible break, for unrelated options.
        if ((fOptions & tap) != (iValue & tap))
            fChanged |= cdEncoderPlaybackOutput;
        fOptions = iValue;
        fChanged |= cdEncoderSettings;
    }
    update.End();
}

// --- state ---------------------------------------------------------------------------

TEncoderState TBassStreamingEncoder::GetState()
{
    return ReadField(fState);
}

void TBassStreamingEncoder::Connect(bool)
{
    TUpdateScope update(this);
    // The state test makes a second call a no-op. It also ends the circle when both on-air links
    // are set: an INSTANCE_ONAIRCHANGE that follows from SetOnAir calls Connect again, which then
    // finds esConnected.
    if (fState == esDisconnected) {
        fConnections->SetActive(true);
        fState = esConnected;
        fChanged |= cdEncoderState;
        if (fOptions.Contains(eoLinkOnAirReverse))
            fInstance->SetOnAir(true);
    }
    update.End();
}

void TBassStreamingEncoder::Disconnect()
{
    TUpdateScope update(this);
    // Mirrors Connect and does nothing unless connected, so shutdown and the destructor can both
    // call it.
    if (fState == esConnected) {
        fConnections->SetActive(false);
        fState = esDisconnected;
        fChanged |= cdEncoderState;
        if (fOptions.Contains(eoLinkOnAirReverse))
            fInstance->SetOnAir(false);
    }
    update.End();
}

Ref<IEncoderConnectionList> TBassStreamingEncoder::GetConnections()
{
    return ReadField(fConnections);
}

std::int32_t TBassStreamingEncoder::GetChannelCount()
{
    return ReadField(fChannelCount);
}

std::int32_t TBassStreamingEncoder::GetEffectiveRegionCount()
{
    return ReadField(fEffectiveRegionCount);
}

std::int32_t TBassStreamingEncoder::GetRegionCount()
{
    return ReadField(fRegionCount);
}

Ref<IBassMixer> TBassStreamingEncoder::GetMixerInterface(TBassStreamingMixer iStage)
{
    return ReadField(fMixers[iStage].MixerInterface);
}

Ref<ILevelInfo> TBassStreamingEncoder::GetMixerLevelInfo(TBassStreamingMixer iStage)
{
    return Ref<ILevelInfo>(NewObject<TBassLevelInfo>(fInstance, fMixers[iStage].Channel, -999));
}

// Picks the best measuring point there is: the input's own mixer, else the channel of its current
// source, else a silent meter of the same width. A caller who got the silent one has to ask again
// once a source exists.
Ref<ILevelInfo> TBassStreamingEncoder::GetInputLevelInfo(TEncoderInput iInput)
{
    TReadScope read(this);
    const TInputInfo& info = fInputInfo[iInput];
    if (info.Channel != 0)
        return Ref<ILevelInfo>(NewObject<TBassLevelInfo>(fInstance, info.Channel, -999));
    if (Ref<IBassAudioSource> source = Supports<IBassAudioSource>(info.Source))
        if (source->GetChannel() != 0)
            return Ref<ILevelInfo>(
                NewObject<TBassLevelInfo>(fInstance, source->GetChannel(), -999));
    return Ref<ILevelInfo>(new TSilentLevelInfo(fEffectiveRegionCount * fChannelCount));
}

Ref<IBassDSPPluginList> TBassStreamingEncoder::GetDSPPlugins(TEncoderDSPHook iHook)
{
    return ReadField(fDSPPlugins[iHook]);
}

Ref<IBassDSPPluginList> TBassStreamingEncoder::GetInputDSPPlugins(TEncoderInput iInput)
{
    return ReadField(fInputInfo[iInput].DSPPlugins);
}

Ref<IBassMixerProvider> TBassStreamingEncoder::GetInputMixerProvider(TEncoderInput iInput)
{
    return Ref<IBassMixerProvider>(fInputInfo[iInput].MixerProvider.get());
}

Ref<IBassMixer> TBassStreamingEncoder::GetInputMixer(TEncoderInput iInput)
{
    return ReadField(fInputInfo[iInput].MixerInterface);
}

bool TBassStreamingEncoder::IsInputMuted(TEncoderInput iInput)
{
    return iInput != eiHighPriority && ReadField(fPlayerLineMicMuted);
}

Ref<IRecordDeviceAccess> TBassStreamingEncoder::GetRecordDeviceAccess(TBassStreamingMixer iStage)
{
    return Ref<IRecordDeviceAccess>(fMixers[iStage].RecordDeviceAccess.get());
}

std::int32_t TBassStreamingEncoder::GetListeners()
{
    TReadScope read(this);
    std::int32_t sum = 0;
    for (std::int32_t i = 0; i < fConnections->GetCount(); ++i)
        sum += fConnections->GetItem(i)->GetListeners();
    return sum;
}

// Derives the time from two frame counters of the meter. With 441000 frames mixed, the last loud
// block ending at 220500 and a rate of 44100, the result is 5.0 seconds.
double TBassStreamingEncoder::GetSilenceDuration()
{
    const std::uint64_t mixed = fSilenceInfo.FramesMixed.load(std::memory_order_acquire);
    const std::uint64_t over = fSilenceInfo.LastOverFrame.load(std::memory_order_acquire);
    // The meter stores LastOverFrame before FramesMixed, so a read in between can find the loud
    // position ahead of the total. The comparison turns that into 0.0 instead of letting the
    // unsigned subtraction wrap around.
    return mixed > over ? static_cast<double>(mixed - over) / fSilenceInfo.Rate : 0.0;
}

audiolib::THandle TBassStreamingEncoder::GetMixerChannel(TBassStreamingMixer iStage) const
{
    return fMixers[iStage].Channel;
}

audiolib::THandle TBassStreamingEncoder::GetPullChannel(TBassStreamingMixer iStage) const
{
    return fMixers[iStage].PullChannel;
}

audiolib::THandle TBassStreamingEncoder::GetInputChannel(TEncoderInput iInput) const
{
    return fInputInfo[iInput].Channel;
}

audiolib::THandle TBassStreamingEncoder::GetPlaybackChannel()
{
    return ReadField(fPlaybackChannel);
}

Ref<IBassMixer> TBassStreamingEncoder::GetPlaybackMixer()
{
    return ReadField(fPlaybackMixer);
}

Ref<IAudioSource> TBassStreamingEncoder::GetInputSource(TEncoderInput iInput)
{
    return ReadField(fInputInfo[iInput].Source);
}

// --- the silence meter (mixing thread) -----------------------------------------------

void TBassStreamingEncoder::EncoderSilenceDSPProc(audiolib::THandle, audiolib::THandle,
    float* ioSamples, std::uint32_t iSampleCount, void* iUser) noexcept
{
    // Called on the mixing thread for each block. It takes no lock, leaves the samples unchanged
    // and shares its results through atomics only; Channels was filled in before the callback was
    // added.
    auto* info = static_cast<TSilenceInfo*>(iUser);
    // The count covers all channels: 1920 samples at 4 channels are 480 frames. The lower bound of
    // 1 prevents a division by zero.
    const std::uint32_t frames = iSampleCount / std::max<std::uint32_t>(info->Channels, 1);
    if (frames == 0)
        return;
    float peak = 0.0f;
    for (std::uint32_t i = 0; i < iSampleCount; ++i)
        peak = std::max(peak, std::fabs(ioSamples[i]));
    // A relaxed load is enough, because this callback is the only writer of the counter.
    const std::uint64_t mixed = info->FramesMixed.load(std::memory_order_relaxed) + frames;
    // A block counts as loud when any sample in any region exceeds the threshold; a peak exactly
    // on it is still silence. The position stored is the end of the block, so the silence restarts
    // at zero there.
    if (peak > info->Threshold.load(std::memory_order_relaxed))
        info->LastOverFrame.store(mixed, std::memory_order_release);
    info->FramesMixed.store(mixed, std::memory_order_release);
}

// --- local output and record inputs --------------------------------------------------

void TBassStreamingEncoder::LogError(const QString& iText)
{
    if (Ref<ISystemLog> log = fInstance->GetSystemLog())
        log->Log(lcError, iText, {}, false);
}

// Two things can change independently: the device, which moves the channel to another mixer, and
// the tap options, which require a new split. Either one sets changed, and the channel is then
// added to the current mixer at the end. iForce does both.
void TBassStreamingEncoder::UpdatePlaybackOutput(bool iForce)
{
    Ref<IBassPlaybackDevice> device;
    try {
        if (Ref<IPlaybackAudioRouting> routing = fInstance->GetPlaybackRouting())
            device = Supports<IBassPlaybackDevice>(
                routing->GetPlaybackDevice(QStringLiteral("Encoder")));
    } catch (const Exception&) {
        // The node is not declared (the encoder module declares it): nothing assigned.
    }
    bool changed = false;
    if (iForce || device != fLastPlaybackDevice) {
        // The channel is only taken out of the old mixer; unless the tap changes as well, the same
        // split is added to the new one below.
        if (fPlaybackChannel != 0)
            audiolib::MixerChannelRemove(fPlaybackChannel);
        // The device is remembered even if its mixer then fails to open, so a faulty device is not
        // tried and logged again at every update, only after a new assignment.
        fLastPlaybackDevice = device;
        fPlaybackMixer = nullptr;
        if (device) {
            try {
                fPlaybackMixer = device->GetMixer();
            } catch (const Exception& e) {
                LogError(
                    _("Error starting encoder output on %1: %2").arg(device->GetID(), e.Message()));
            }
        }
        // With no device, or one that failed, the split goes to the no-audio mixer. fPlaybackMixer
        // is thus never null when the channel is added below.
        if (!fPlaybackMixer)
            fPlaybackMixer = fNoAudioMixer;
        changed = true;
    }
    const TEncoderOptions tap { eoNoMicPlayback, eoPreDSPPlayback };
    if (iForce || (fOptions & tap) != (fLastPlaybackOptions & tap)) {
        if (fPlaybackChannel != 0)
            audiolib::FreeChannel(fPlaybackChannel);
        fPlaybackChannel = 0;
        fLastPlaybackOptions = fOptions;
        // eoNoMicPlayback wins if both options are set, giving smPlayerLine, the only one of the
        // three taps ahead of the microphone.
        const TBassStreamingMixer stage = fOptions.Contains(eoNoMicPlayback) ? smPlayerLine
            : fOptions.Contains(eoPreDSPPlayback)                            ? smMasterPreDSP
                                                                             : smMaster;
        // The local output reads the tap stage first; the stage's own link to the next
        // stage follows it, so that a sound card's clock drives the graph when it plays.
        for (TBassStreamingMixer candidate : { smPlayerLine, smMasterPreDSP, smMaster })
            audiolib::SplitStreamSetSlave(fMixers[candidate].PullChannel, candidate == stage);
        fPlaybackChannel = audiolib::SplitStreamCreate(
            fMixers[stage].Channel, audiolib::flags::StreamDecode, nullptr);
        changed = true;
    }
    if (changed && fPlaybackChannel != 0) {
        audiolib::MixerAddChannel(
            fPlaybackMixer->GetChannel(), fPlaybackChannel, audiolib::mixer::ChanDownmix);
        // Empties the split's buffer, so that the output does not begin with data gathered before
        // the move.
        audiolib::SplitStreamReset(fPlaybackChannel);
        // A new split plays at full volume: a local output switched off (by hand or for PFL)
        // stays off.
        ApplyLocalOutputVolume();
    }
}

Ref<IAudioSource> TBassStreamingEncoder::BuildRecordDeviceSourceEx(const Ref<IPlaylistItem>& iItem,
    const Ref<IBassRecordDevice>& iDevice, const Ref<IBassMixer>& iTargetMixer)
{
    if (!iDevice)
        throw Exception(_("The record device is not compatible with this output device"));
    Ref<IBassStreamData> data(
        static_cast<IBassStreamData*>(NewObject<TBassRecordStreamData>(fInstance, iDevice)));
    return Ref<IAudioSource>(static_cast<IAudioSource*>(NewObject<TBassStreamAudioSource>(
        fInstance, iItem, iDevice->GetID(), iTargetMixer, data, 10, 0.0, 0.0)));
}

// Brings the source of each record input in line with the routing. Inputs whose device is
// unchanged are left running, so a routing change for one does not interrupt the others.
void TBassStreamingEncoder::UpdateRecordInputs()
{
    Ref<IRecordAudioRouting> routing = fInstance->GetRecordRouting();
    for (TEncoderInput input : kRecordInputs) {
        TInputInfo& info = fInputInfo[input];
        Ref<IRecordDevice> assigned;
        try {
            if (routing)
                assigned
                    = routing->GetRecordDevice(QStringLiteral("Encoder_") + EncoderInputKey(input));
        } catch (const Exception&) {
            // An undeclared node has nothing assigned.
        }
        // An assignment that is missing or is not a BASS record device becomes null here, and the
        // input then ends up without a source.
        Ref<IBassRecordDevice> device = Supports<IBassRecordDevice>(assigned);
        // HasLastDevice separates "never looked" from "looked and found none", as LastDevice is
        // null in both cases.
        if (info.HasLastDevice && device == info.LastDevice)
            continue;
        // The old source is let go before the new one is built, and it stays away if the
        // conditions below do not hold.
        info.Source = nullptr;
        if (device && device->GetID() != QLatin1String("NOAUDIO")
            && fInstance->GetRunMode() == rmPlayout) {
            try {
                Ref<IFactory> factory = fInstance->GetFactory();
                if (!factory)
                    throw Exception(QStringLiteral("No factory"));
                info.Source = BuildRecordDeviceSourceEx(
                    factory->CreateDummyPlaylistItem(), device, GetInputTargetMixer(input));
                // The plugins sit on the source's own channel here, so they have to be attached
                // anew for each new source.
                if (Ref<IBassAudioSource> source = Supports<IBassAudioSource>(info.Source))
                    info.DSPPlugins->Attach(source->GetChannel());
                // The input may have been enabled before it had a device; SetInputEnabled could
                // not start anything then.
                if (info.Enabled)
                    info.Source->Start();
            } catch (const Exception& e) {
                LogError(
                    _("Unable to start recording on %1: %2").arg(device->GetID(), e.Message()));
                // A source that was made but could not be started is dropped too. The device is
                // still remembered below, so the next attempt comes only with a different
                // assignment.
                info.Source = nullptr;
            }
        }
        info.LastDevice = device;
        info.HasLastDevice = true;
    }
}

// Does the heavier work that setters and messages merely request through fChanged. The calls are
// not forced, so a flag without a real difference leaves the running audio untouched.
void TBassStreamingEncoder::IncUpdateState()
{
    TUpdateObject::IncUpdateState();
    if ((fChanged & cdEncoderPlaybackOutput) != 0)
        UpdatePlaybackOutput(false);
    if ((fChanged & cdEncoderRecordInputs) != 0)
        UpdateRecordInputs();
}

// --- messages ------------------------------------------------------------------------

void TBassStreamingEncoder::HighPriorityActive(bool iActive)
{
    TUpdateScope update(this);
    // The fade acts on the link from smPlayerLineMic into smMasterPreDSP. It silences everything
    // mixed up to that point, while the high priority input, which joins after it, stays audible.
    audiolib::SlideAttribute(fMixers[smPlayerLineMic].PullChannel, audiolib::TAttribute::Volume,
        iActive ? 0.0f : 1.0f, static_cast<std::uint32_t>(std::max(fHighPriorityFadeDuration, 0)));
    if (fPlayerLineMicMuted != iActive) {
        fPlayerLineMicMuted = iActive;
        fChanged |= cdEncoderSettings;
    }
    update.End();
}

// Matches the text exactly, upper case included, and returns false when it has no known form. The
// toggles read the current state and then call the same setters as the explicit commands.
bool TBassStreamingEncoder::ExecuteCommand(const QString& iCommand)
{
    if (iCommand == QLatin1String("ENCODER CONNECT"))
        Connect(false);
    else if (iCommand == QLatin1String("ENCODER DISCONNECT"))
        Disconnect();
    else if (iCommand == QLatin1String("ENCODER CONNECT/DISCONNECT")) {
        if (GetState() == esDisconnected)
            Connect(false);
        else
            Disconnect();
    } else if (iCommand == QLatin1String("ENCODER LOCALOUTPUT ON"))
        SetLocalOutputEnabled(true);
    else if (iCommand == QLatin1String("ENCODER LOCALOUTPUT OFF"))
        SetLocalOutputEnabled(false);
    else if (iCommand == QLatin1String("ENCODER LOCALOUTPUT ON/OFF"))
        SetLocalOutputEnabled(!GetLocalOutputEnabled());
    else if (iCommand.startsWith(QLatin1String("ENCODER INPUT"))) {
        for (int i = 0; i < kEncoderInputCount; ++i) {
            const auto input = static_cast<TEncoderInput>(i);
            const QString prefix
                = QStringLiteral("ENCODER INPUT %1 ").arg(EncoderInputKey(input).toUpper());
            if (iCommand == prefix + QLatin1String("ON"))
                SetInputEnabled(input, true);
            else if (iCommand == prefix + QLatin1String("OFF"))
                SetInputEnabled(input, false);
            else if (iCommand == prefix + QLatin1String("ON/OFF"))
                SetInputEnabled(input, !GetInputEnabled(input));
            else
                continue;
            // Reached only after a match, because the last branch above continues with the next
            // input.
            break;
        }
    } else {
        static const QRegularExpression kConnection(
            QStringLiteral("^ENCODER CONNECTION (\\d+) (ON|OFF|ON/OFF)$"));
        const QRegularExpressionMatch match = kConnection.match(iCommand);
        if (!match.hasMatch())
            return false;
        // Connections are numbered from 1 in commands and from 0 in the list: "ENCODER CONNECTION
        // 3 OFF" disables item 2.
        Ref<IEncoderConnection> connection = fConnections->GetItem(match.captured(1).toInt() - 1);
        const QString how = match.captured(2);
        connection->SetEnabled(how == QLatin1String("ON/OFF") ? !connection->GetEnabled()
                                                              : how == QLatin1String("ON"));
    }
    return true;
}

void TBassStreamingEncoder::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TUpdateObject::HandleMessage(iMessage);
    // Messages still queued while the object is being destroyed must not touch the graph.
    if (IsDeleting())
        return;
    const QString type = iMessage->GetMessageType();
    auto data = [&](int iIndex) {
        // A missing entry yields an empty QVariant, so a short message reads as false, 0 or empty
        // text instead of going past the end.
        return iIndex < iMessage->GetDataCount() ? iMessage->GetData(iIndex) : QVariant();
    };
    if (type == QLatin1String("INSTANCE_ONAIRCHANGE") && GetOptions().Contains(eoLinkOnAir)) {
        if (data(0).toBool())
            Connect(false);
        else
            Disconnect();
    } else if (type == QLatin1String("INSTANCE_SHUTDOWN")) {
        // A shutdown disconnects whatever the on-air options say.
        Disconnect();
    } else if ((type == QLatin1String("INSTANCE_PFLON") || type == QLatin1String("INSTANCE_PFLOFF"))
        && GetOptions().Contains(eoPFLMute)) {
        SetLocalOutputEnabled(type == QLatin1String("INSTANCE_PFLOFF"));
    } else if (type == QLatin1String("ITEM_START")) {
        // Entry 0 is the item and entry 1 a number narrowed to 8 bits; the title message below
        // carries its text in entry 2.
        fConnections->ItemStarted(Supports<IPlaylistItem>(data(0).value<Ref<IInterface>>()),
            static_cast<std::uint8_t>(data(1).toInt()));
    } else if (type == QLatin1String("ITEM_CURRENTTITLE")) {
        fConnections->ItemCurrentTitle(Supports<IPlaylistItem>(data(0).value<Ref<IInterface>>()),
            data(2).toString(), static_cast<std::uint8_t>(data(1).toInt()));
    } else if (Ref<IObservable> list = Supports<IObservable>(fConnections);
               list && iMessage->GetSender() == list->GetObjectID()) {
        TUpdateScope update(this);
        // A change inside the connection list is passed on as a change of the encoder, so its
        // observers need not watch the list as well.
        fChanged |= cdEncoderConnections;
        update.End();
    } else if (type != QLatin1String("EXECUTE")) {
        if (type == QLatin1String("AUDIOROUTING_CHANGE")) {
            TUpdateScope update(this);
            // Both parts are flagged because the message is not examined for what was rerouted.
            // The comparison with the last devices then limits the work to what really changed.
            fChanged |= cdEncoderPlaybackOutput | cdEncoderRecordInputs;
            update.End();
        } else if ((type == QLatin1String("MIXER_ACTIVE")
                       || type == QLatin1String("MIXER_INACTIVE"))
            && iMessage->GetSender() == fInputInfo[eiHighPriority].MixerInterface->GetObjectID()) {
            // The sender was compared first, as only the high priority mixer may fade the rest of
            // the programme.
            HighPriorityActive(type == QLatin1String("MIXER_ACTIVE"));
        }
    } else if (iMessage->GetDataCount() > 0) {
        // The result is ignored, so a command text that is not meant for the encoder simply has no
        // effect.
        ExecuteCommand(data(0).toString());
    }
}
