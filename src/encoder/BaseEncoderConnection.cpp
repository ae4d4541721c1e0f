/*
 * Gives each connection its own mix of the encoder's output and keeps its connection state. Audio
 * runs from the encoder mixer through a splitter into the downmix, where a matrix picks the
 * regions and the DSP plugins work, and on into the mixer of the no-audio device. A new stream or
 * sample rate rebuilds this chain, while new regions change only the matrix. DoActivate and
 * DoDeactivate move the state and call the DoConnect and DoDisconnect hooks of the subclasses. A
 * zero downmix handle means that there is no chain, and then the connection cannot become
 * connected.
 */
#include "encoder/BaseEncoderConnection.h"

#include "encoder/OutputRegions.h"
#include "audio/AudioLibRoutines.h"
#include "audio/BassAudioModuleIntf.h"
#include "audio/BassDSPPluginIntf.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassPlaybackDeviceIntf.h"
#include "audio/BassStreamDSPPluginList.h"

#include "audio/AudioLibTypes.h"
#include "core/PersistentAttributes.h"
#include "core/SystemLogIntf.h"
#include "core/TickClock.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/MixerLib.h"
#include "core/InstanceDataIntf.h"

#include <QVariant>

#include <vector>

namespace {

// Both DoGetConfig and DoSetConfig use this key, so plugin settings saved under another name would
// not be found again.
const QString kDSPPluginKey = QStringLiteral("DSPPlugin");

} // namespace

const TClassInfo& TBaseEncoderConnection::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseEncoderConnection, TConfigObject>("TBaseEncoderConnection",
            Attributes(ClassTypeDescriptionAttribute("Encoder connection"),
                PersistentXMLNodeNameAttribute("EncoderConnection"),
                PersistentFields(Field(&TBaseEncoderConnection::fSampleRate,
                                     PersistentIntegerAttribute("Samplerate", 0)),
                    Field(&TBaseEncoderConnection::fCustomCaption,
                        PersistentStringAttribute("CustomCaption", "", 0, cdECGeneral)))));
    return sInfo;
}

TBaseEncoderConnection::TBaseEncoderConnection(const Ref<IInstanceData>& iInstance)
    : TConfigObject(iInstance)
    , fRegions(DefaultOutputRegions())
{
    fDSPPlugins = Ref<IBassDSPPluginList>(NewObject<TBassStreamDSPPluginList>(iInstance, true));
    // The plugins are active only in a playout run; without an instance they stay inactive.
    fDSPPlugins->SetActive(iInstance && iInstance->GetRunMode() == rmPlayout);
    try {
        if (Ref<IBassPlaybackDevice> device = GetBassAudioModule(iInstance)->GetNoPlaybackDevice())
            fPlaybackMixer = device->GetMixer();
    } catch (const Exception&) {
        // Without the audio engine (a configuration run) there is nothing to play into; a
        // connection that is given a stream then reports the error.
    }
}

TBaseEncoderConnection::~TBaseEncoderConnection()
{
    // The subclass part is already destroyed here, so virtual calls reach only this class's
    // versions, such as the empty DoDisconnect. A subclass that has something to stop must do it
    // in its own destructor. Exceptions are swallowed because one leaving a destructor ends the
    // program.
    try {
        SetActive(false);
    } catch (...) {
    }
    FreeDownmix();
}

HRESULT TBaseEncoderConnection::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IEncoderConnection>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObject::QueryInterface(iIID, oObject);
}

QString TBaseEncoderConnection::GetCaption()
{
    TReadScope read(this);
    return fCustomCaption.isEmpty() ? GetDescription() : fCustomCaption;
}

Ref<IBassMixer> TBaseEncoderConnection::GetEncoderStream()
{
    return ReadField(fEncoderStream);
}

void TBaseEncoderConnection::SetEncoderStream(const Ref<IBassMixer>& iValue)
{
    TUpdateScope update(this);
    // Setting the same stream again keeps the running chain. A null stream takes the rebuild path
    // too, which then only frees the old chain.
    if (fEncoderStream != iValue) {
        fEncoderStream = iValue;
        RebuildDownmix();
    }
    update.End();
}

// Also clears up a half-built chain, as each handle is tested by itself, and does nothing on a
// second call.
void TBaseEncoderConnection::FreeDownmix()
{
    if (fSplitter == 0 && fDownmix == 0)
        return;
    // Goes from the consumer back to the source: the plugins leave the downmix, the downmix leaves
    // the playback mixer and is freed, and the splitter that feeds it goes last.
    fDSPPlugins->Detach();
    if (fDownmix != 0) {
        audiolib::MixerChannelRemove(fDownmix);
        audiolib::FreeChannel(fDownmix);
    }
    if (fSplitter != 0)
        audiolib::FreeChannel(fSplitter);
    fSplitter = 0;
    fDownmix = 0;
}

// Needs a stream that is set. It raises at the first step that fails and leaves the handles made
// so far to the caller, so it must be called through RebuildDownmix, which frees them.
void TBaseEncoderConnection::BuildDownmix()
{
    const audiolib::THandle stream = fEncoderStream->GetChannel();
    // A slave splitter gets only data that another reader has already drawn from the encoder
    // mixer, so this connection never drives the mixer itself.
    fSplitter = audiolib::SplitStreamCreate(
        stream, audiolib::flags::StreamDecode | audiolib::split::Slave, nullptr);
    BassCheck(QStringLiteral("BASS_Split_StreamCreate"), fSplitter != 0);
    audiolib::GetChannelInfo(fSplitter, fChannelInfo);
    const std::int32_t regions = std::max(1, fEncoderStream->GetRegionCount());
    // Unless a subclass forces a count, the downmix is as wide as one region: 8 stream channels in
    // 4 regions give 2. The lower limit of 1 on the regions prevents a division by zero.
    fEffectiveChannelCount = fForcedChannelCount >= 1
        ? fForcedChannelCount
        : static_cast<std::int32_t>(fChannelInfo.Channels) / regions;
    // A sample rate setting of 0 means the encoder stream's own rate.
    const std::int32_t rate = fSampleRate != 0 ? fSampleRate : fEncoderStream->GetSamplerate();
    fDownmix = audiolib::CreateMixerStream(static_cast<std::uint32_t>(std::max(rate, 0)),
        static_cast<std::uint32_t>(std::max(fEffectiveChannelCount, 0)),
        audiolib::flags::StreamDecode | audiolib::flags::SampleFloat);
    BassCheck(QStringLiteral("BASS_Mixer_StreamCreate"), fDownmix != 0);
    // The matrix flag must be given here, since UpdateMatrix sets a matrix on the splitter right
    // afterwards.
    BassCheck(QStringLiteral("BASS_Mixer_StreamAddChannel"),
        audiolib::MixerAddChannel(fDownmix, fSplitter, audiolib::mixer::ChanMatrix));
    UpdateMatrix();
    fDSPPlugins->Attach(fDownmix);
    if (!fPlaybackMixer)
        throw EBassAudio(QStringLiteral("No mixer to play the encoder stream into"));
    std::uint32_t flags = 0;
    std::vector<float> silent;
    if (fMuteChannel) {
        // Silent only where the playback mixer takes it: the downmix itself keeps its level
        // for the encoders that read it.
        flags = audiolib::mixer::ChanMatrix;
        // One factor for each pair of playback and downmix channel, so stereo into stereo takes
        // four zeros.
        silent.assign(static_cast<std::size_t>(fPlaybackMixer->GetChannelCount())
                * static_cast<std::size_t>(fEffectiveChannelCount),
            0.0f);
    }
    // The downmix is a decoding stream and does not run by itself; the playback mixer draws the
    // data through it.
    BassCheck(QStringLiteral("BASS_Mixer_StreamAddChannel"),
        audiolib::MixerAddChannel(fPlaybackMixer->GetChannel(), fDownmix, flags));
    // The matrix belongs to the downmix's place in the playback mixer, so it can be set only after
    // the downmix has been added.
    if (fMuteChannel)
        BassCheck(QStringLiteral("BASS_Mixer_ChannelSetMatrix"),
            audiolib::MixerChannelSetMatrix(fDownmix, silent.data()));
    fDownmixStartTime = TickCount64();
}

// Does not pass on a build error: the text is kept in fBuildError, where DoActivate finds it when
// the connection is started later.
void TBaseEncoderConnection::RebuildDownmix()
{
    TUpdateScope update(this);
    FreeDownmix();
    fBuildError.clear();
    if (fEncoderStream) {
        try {
            BuildDownmix();
        } catch (const Exception& e) {
            FreeDownmix();
            fBuildError = e.Message();
            if (Ref<ISystemLog> log = fInstance ? fInstance->GetSystemLog() : Ref<ISystemLog>())
                log->Log(lcError,
                    QStringLiteral("Error building the encoder stream of %1: %2")
                        .arg(GetCaption(), fBuildError),
                    {}, false);
            // Only a connection in use goes to the error state. A disconnected one stays so and
            // fails when it is activated.
            if (fState == ecsConnecting || fState == ecsConnected) {
                DoDisconnect();
                SetState(ecsError);
            }
        }
    }
    update.End();
}

// The matrix has a row for each output and a column for each stream channel, with the regions side
// by side. With two stereo regions, stereo output and only region 1 chosen, columns is 4, and for
// o = 1, i = 0 the factor base[2] goes to full[1 * 4 + 1 * 2 + 0], which is full[6]. Columns of
// regions not chosen stay 0, so an empty set gives silence.
void TBaseEncoderConnection::UpdateMatrix()
{
    if (!fEncoderStream || fSplitter == 0)
        return;
    const std::int32_t regions = std::max(1, fEncoderStream->GetRegionCount());
    const std::int32_t perRegion = fEncoderStream->GetChannelCount() / regions;
    const std::int32_t outputs = fEffectiveChannelCount;
    const std::int32_t columns = perRegion * regions;
    if (perRegion <= 0 || outputs <= 0)
        return;
    TMixerMatrix base(static_cast<std::size_t>(outputs * perRegion));
    BuildChannelMatrix(perRegion, outputs, 0, base);
    TMixerMatrix full(static_cast<std::size_t>(outputs * columns), 0.0f);
    // Region numbers are bytes, so the set has no entry from 256 on.
    for (std::int32_t r = 0; r < regions && r < 256; ++r) {
        if (!fRegions.test(static_cast<std::size_t>(r)))
            continue;
        for (std::int32_t o = 0; o < outputs; ++o)
            for (std::int32_t i = 0; i < perRegion; ++i)
                full[static_cast<std::size_t>(o * columns + r * perRegion + i)]
                    = base[static_cast<std::size_t>(o * perRegion + i)];
    }
    audiolib::MixerChannelSetMatrix(fSplitter, full.data());
}

QString TBaseEncoderConnection::GetCustomCaption()
{
    return ReadField(fCustomCaption);
}

void TBaseEncoderConnection::SetCustomCaption(const QString& iValue)
{
    UpdateField(fCustomCaption, iValue, cdECGeneral);
}

TSetOfByte TBaseEncoderConnection::GetRegions()
{
    return ReadField(fRegions);
}

void TBaseEncoderConnection::SetRegions(const TSetOfByte& iValue)
{
    TUpdateScope update(this);
    if (fRegions != iValue) {
        fRegions = iValue;
        // The new matrix works on the running chain, so the regions change without a rebuild, and
        // the change is marked as a general one.
        UpdateMatrix();
        fChanged |= cdECGeneral;
    }
    update.End();
}

std::int32_t TBaseEncoderConnection::GetSamplerate()
{
    return ReadField(fSampleRate);
}

void TBaseEncoderConnection::SetSamplerate(std::int32_t iValue)
{
    TUpdateScope update(this);
    if (fSampleRate != iValue) {
        fSampleRate = iValue;
        fChanged |= fDefaultChangedDetails;
        // The restart at the end of the update then runs on the new rate.
        if (fEncoderStream)
            RebuildDownmix();
    }
    update.End();
}

Ref<IBassDSPPluginList> TBaseEncoderConnection::GetDSPPlugins()
{
    return ReadField(fDSPPlugins);
}

TEncoderConnectionState TBaseEncoderConnection::GetState()
{
    return ReadField(fState);
}

std::int32_t TBaseEncoderConnection::GetListeners()
{
    TReadScope read(this);
    // With 5 listeners reported and an offset of 2 this gives 7. Deactivation clears only the
    // reported count, so the offset still shows.
    return fListeners + fListenersOffset;
}

std::int32_t TBaseEncoderConnection::GetListenersOffset()
{
    return ReadField(fListenersOffset);
}

void TBaseEncoderConnection::SetListenersOffset(std::int32_t iValue)
{
    UpdateField(fListenersOffset, iValue, cdECListeners);
}

void TBaseEncoderConnection::SetStreamTitle(const QString&, bool) { }

void TBaseEncoderConnection::ItemStarted(const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion)
{
    TUpdateScope update(this);
    // Items of regions that this connection does not carry never reach the hook.
    if (fRegions.test(iRegion))
        DoItemStarted(iItem, iRegion);
    update.End();
}

void TBaseEncoderConnection::ItemCurrentTitle(
    const Ref<IPlaylistItem>& iItem, const QString& iTitle, std::uint8_t iRegion)
{
    TUpdateScope update(this);
    if (fRegions.test(iRegion))
        DoItemCurrentTitle(iItem, iTitle, iRegion);
    update.End();
}

audiolib::THandle TBaseEncoderConnection::GetSplitter()
{
    return ReadField(fSplitter);
}

audiolib::THandle TBaseEncoderConnection::GetDownmix()
{
    return ReadField(fDownmix);
}

std::int32_t TBaseEncoderConnection::GetEffectiveChannelCount()
{
    return ReadField(fEffectiveChannelCount);
}

void TBaseEncoderConnection::DoConnect() { }

void TBaseEncoderConnection::DoDisconnect() { }

void TBaseEncoderConnection::DoItemStarted(const Ref<IPlaylistItem>&, std::uint8_t) { }

void TBaseEncoderConnection::DoItemCurrentTitle(
    const Ref<IPlaylistItem>&, const QString&, std::uint8_t)
{
}

// Starts only from the disconnected state; after an error the connection must pass through
// DoDeactivate first.
void TBaseEncoderConnection::DoActivate()
{
    if (fState != ecsDisconnected)
        return;
    // Set before the downmix is checked, so observers see connecting and then error, and DoConnect
    // already runs in the connecting state. DoConnect has to move the state on from there.
    SetState(ecsConnecting);
    if (fDownmix == 0) {
        if (Ref<ISystemLog> log = fInstance ? fInstance->GetSystemLog() : Ref<ISystemLog>())
            log->Log(lcError,
                QStringLiteral("Encoder connection %1 has no encoder stream: %2")
                    .arg(GetCaption(),
                        fBuildError.isEmpty() ? QStringLiteral("not attached to the encoder")
                                              : fBuildError),
                {}, false);
        SetState(ecsError);
        return;
    }
    DoConnect();
}

void TBaseEncoderConnection::DoDeactivate()
{
    if (fState == ecsDisconnected)
        return;
    // This also runs from the error state, where DoConnect may never have been called or
    // RebuildDownmix has already disconnected. An override of DoDisconnect must therefore cope
    // with having nothing to end.
    DoDisconnect();
    SetState(ecsDisconnected);
    fListeners = 0;
}

void TBaseEncoderConnection::SetState(TEncoderConnectionState iValue)
{
    TUpdateScope update(this);
    // A subclass may report success after the chain has been lost; that report is turned into an
    // error.
    if (iValue == ecsConnected && fDownmix == 0)
        iValue = ecsError;
    if (fState != iValue) {
        const TEncoderConnectionState old = fState;
        fState = iValue;
        fChanged |= cdECState;
        // Observers get the connection, the old state and the new one, and only when the state
        // really changes.
        NotifyObserversWithData(kStateChangeMessage,
            { QVariant::fromValue(Ref<IInterface>(static_cast<IEncoderConnection*>(this))),
                static_cast<int>(old), static_cast<int>(iValue) });
    }
    update.End();
}

void TBaseEncoderConnection::SetListeners(std::int32_t iValue)
{
    UpdateField(fListeners, iValue, cdECListeners);
}

Ref<IConfigValues> TBaseEncoderConnection::DoGetConfig()
{
    Ref<IConfigValues> config = TConfigObject::DoGetConfig();
    // The regions and the plugin settings are not among the persistent fields in ClassInfo, so
    // they are written by hand here and read back in DoSetConfig.
    WriteOutputRegions(config, fRegions);
    config->WriteSubSection(kDSPPluginKey, fDSPPlugins->GetConfig());
    return config;
}

void TBaseEncoderConnection::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    // Taken before the base class loads the fields, which overwrites fSampleRate; otherwise a
    // changed rate could not be noticed.
    const std::int32_t rate = fSampleRate;
    TConfigObject::DoSetConfig(iConfig);
    fRegions = ReadOutputRegions(iConfig);
    // The regions must be read before this point, as both branches build the matrix from them.
    // Only a new rate needs a new mixer stream, and without an encoder stream UpdateMatrix returns
    // at once.
    if (fEncoderStream && fSampleRate != rate)
        RebuildDownmix();
    else
        UpdateMatrix();
    fDSPPlugins->SetConfig(iConfig->ReadSubSection(kDSPPluginKey));
}
