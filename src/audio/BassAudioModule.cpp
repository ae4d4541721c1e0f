/*
 * Brings up the audio library, publishes the devices that play to or record from nothing, starts
 * the managers of the real devices and keeps the engine's settings. Initialize does this in
 * dependency order and Finalize takes it down again, so the device and manager getters return null
 * outside that span. Settings are gathered in local variables and stored under the object's lock,
 * from which the getters read them. For playback, GetCreateFlags turns options into library flags
 * and CreateStreamData chooses a stream class from the start of the address.
 */
#include "audio/BassAudioModule.h"

#include "audio/AdvancedCompressorDSPPlugin.h"
#include "audio/AmplificationDSPPlugin.h"
#include "audio/BassAutoCueEngine.h"
#include "audio/BassFileEncoder.h"
#include "audio/BassFileEncoderSettings.h"
#include "audio/BassFileEncoderSettingsIntf.h"
#include "audio/BassLoudnessAnalyzer.h"
#include "audio/CompressorDSPPlugin.h"
#include "audio/CustomDownmixDSPPlugin.h"
#include "audio/DynamicAmplificationDSPPlugin.h"
#include "audio/EchoDelayDSPPlugin.h"
#include "audio/LeftChannelOnlyDSPPlugin.h"
#include "audio/NormalizeLoudnessDSPPlugin.h"
#include "audio/NormalizePeakDSPPlugin.h"
#include "audio/NormalizeTruePeakDSPPlugin.h"
#include "audio/RightChannelOnlyDSPPlugin.h"
#include "audio/StereoToMonoDSPPlugin.h"
#include "audio/StereoToolDSPPlugin.h"
#include "audio/BassVSTPlugin.h"
#include "audio/BassWADSPPlugin.h"
#include "audio/BassMetadataHandler.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassASIOManager.h"
#include "audio/BassNativeAudioManager.h"
#include "audio/BassNoAudioMixerProvider.h"
#include "audio/BassWASAPIManager.h"
#include "audio/BassNoRecordDeviceAccess.h"
#include "audio/BassPeakAnalyzer.h"
#include "audio/PeakAnalysisPool.h"
#include "audio/BassPlaybackDevice.h"
#include "audio/BassRecordDevice.h"
#include "audio/BassHTTPStreamData.h"
#include "audio/BassPinkNoiseStreamData.h"
#include "audio/BassSineStreamData.h"
#include "core/InstanceDataIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "app/ModuleAttributes.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/FactoryIntf.h"
#include "audio/intf/MetadataHandlerIntf.h"
#include "core/StringsIntf.h"
#include "core/SystemRoutines.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/DeviceLib.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <limits>

// The names and the descriptions are parallel lists: entry n of one belongs to entry n of the
// other, so an option has to be added to both at the same place.
template <> const TEnumTypeInfo& EnumTypeInfo<TBassOption>()
{
    static const TEnumTypeInfo kInfo {
        "TBassOption",
        "bo",
        { "boPitching", "boStreamPrescan", "boCacheRemoteFiles", "boAsyncFileReading" },
        { "Pitch and tempo adjustment using BASS_FX.DLL",
            "Force high precision cueing for VBR files (BASS_STREAM_PRESCAN)",
            "Cache remote files (faster opening, needs RAM)", "Use asynchronous file reading" },
        {},
    };
    return kInfo;
}

// Decides whether an address found in a playlist may be opened in turn. The depth counts from 1 up
// to and including kMaxPlaylistDepth, which ends playlists that point at each other. The address
// must parse strictly, name a host and use http or https, so a local file path or a "file:"
// address is refused.
bool CanFollowPlaylistAddress(const QString& iURL, std::int32_t iDepth)
{
    if (iDepth < 1 || iDepth > kMaxPlaylistDepth)
        return false;
    const QUrl url(iURL, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Tells the module system which class serves which interface. A sound processor is listed once per
// chain that may hold it: the compressor appears for files and for streams, the three normalizers
// only for files, and the dynamic amplification only for streams. The table is built on the first
// call and kept.
const TClassInfo& TBassAudioModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassAudioModule, TModule>("TBassAudioModule",
        Attributes(ClassIDAttribute("BassAudio"), ClassDescriptionAttribute("Audio engine"),
            ProvidesClassAttribute(IMetadataHandler::IID, TBassMetadataHandler::ClassInfo(), 0),
            // Sound-processing plugins, by the chains that may hold them.
            ProvidesClassAttribute(
                IBassFileDSPPlugin::IID, TAmplificationDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(
                IBassStreamDSPPlugin::IID, TAmplificationDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(
                IBassStreamDSPPlugin::IID, TDynamicAmplificationDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(IBassFileDSPPlugin::IID, TCompressorDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(IBassStreamDSPPlugin::IID, TCompressorDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(
                IBassFileDSPPlugin::IID, TAdvancedCompressorDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(
                IBassStreamDSPPlugin::IID, TAdvancedCompressorDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(IBassFileDSPPlugin::IID, TEchoDelayDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(IBassStreamDSPPlugin::IID, TEchoDelayDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(
                IBassFileDSPPlugin::IID, TLeftChannelOnlyDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(
                IBassStreamDSPPlugin::IID, TLeftChannelOnlyDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(
                IBassFileDSPPlugin::IID, TRightChannelOnlyDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(
                IBassStreamDSPPlugin::IID, TRightChannelOnlyDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(IBassFileDSPPlugin::IID, TStereoToMonoDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(
                IBassStreamDSPPlugin::IID, TStereoToMonoDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(
                IBassFileDSPPlugin::IID, TCustomDownmixDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(
                IBassStreamDSPPlugin::IID, TCustomDownmixDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(IBassStreamDSPPlugin::IID, TStereoToolDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(IBassStreamDSPPlugin::IID, TBassVSTPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(IBassFileDSPPlugin::IID, TBassVSTPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(IBassStreamDSPPlugin::IID, TBassWADSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(IFileEncoder::IID, TBassFileEncoder::ClassInfo(), 0),
            ProvidesClassAttribute(
                IFileEncoderSettings::IID, TBassFileEncoderSettings::ClassInfo(), 0),
            ProvidesClassAttribute(
                IBassFileDSPPlugin::IID, TNormalizePeakDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(
                IBassFileDSPPlugin::IID, TNormalizeTruePeakDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(
                IBassFileDSPPlugin::IID, TNormalizeLoudnessDSPPlugin::ClassInfo(), 0),
            ProvidesClassAttribute(IPeakAnalyzer::IID, TBassPeakAnalyzer::ClassInfo(), 0),
            ProvidesClassAttribute(IAutoCueEngine::IID, TBassAutoCueEngine::ClassInfo(), 0),
            ProvidesClassAttribute(ILoudnessAnalyzer::IID, TBassLoudnessAnalyzer::ClassInfo(), 0)));
    return sInfo;
}

TBassAudioModule::TBassAudioModule(const Ref<IInstanceData>& iInstance)
    : TModule(iInstance)
{
}

TBassAudioModule::~TBassAudioModule() = default;

HRESULT TBassAudioModule::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassAudioModule>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TModule::QueryInterface(iIID, oObject);
}

// Written without the dot; Initialize registers each entry with the factory.
QStringList TBassAudioModule::AudioFileExtensions()
{
    return { "mp3", "mp2", "mus", "00", "01", "02", "03", "mpa", "ogg", "wav", "aif", "aiff", "m4a",
        "m4b", "aac", "3gp", "wma", "flac", "opus" };
}

// Collects the settings of the "General" section in a local object and publishes them in one
// assignment at the end. Initialize calls it after the library has been opened.
void TBassAudioModule::ApplyLibrarySettings()
{
    Ref<IConfiguration> config = fInstance->GetConfig();
    const QString category = QStringLiteral("bass");
    const QString general = QStringLiteral("General");
    TBassLibrarySettings settings;
    // Pairs a configuration key with the member it fills, so a further numeric setting needs one
    // more row and no new code.
    struct TRow {
        const char* Key;
        std::optional<std::int32_t> TBassLibrarySettings::*Field;
    };
    const TRow rows[] = {
        { "NetworkBuffer", &TBassLibrarySettings::NetworkBuffer },
        { "NetworkPreBuffer", &TBassLibrarySettings::NetworkPreBuffer },
        { "NetworkConnectionTimeout", &TBassLibrarySettings::NetworkConnectionTimeout },
        { "NetworkReadTimeout", &TBassLibrarySettings::NetworkReadTimeout },
        { "UpdatePeriod", &TBassLibrarySettings::UpdatePeriod },
        { "UpdateThreads", &TBassLibrarySettings::UpdateThreads },
        { "AsyncFileBuffer", &TBassLibrarySettings::AsyncFileBuffer },
        { "DeviceBuffer", &TBassLibrarySettings::DeviceBuffer },
        { "DeviceUpdatePeriod", &TBassLibrarySettings::DeviceUpdatePeriod },
    };
    // Puts the library at 10 first, so a missing key gives the same value KeptLibraryConfig names
    // as the default. A configured period replaces it below only when positive; 0 or less is kept
    // in the settings but not passed to the library.
    audiolib::SetConfig(audiolib::config::UpdatePeriod, 10);
    for (const TRow& row : rows) {
        bool ok = false;
        // Read as text, not as a number, to tell a missing entry from a zero. " 20 " is stored as
        // 20 and "0" as 0, while an empty or non-numeric entry leaves the field without a value,
        // and GetLibraryConfig then answers with the default.
        const std::int32_t value
            = config->ReadString(category, general, QString::fromLatin1(row.Key), {})
                  .trimmed()
                  .toInt(&ok);
        if (ok)
            settings.*row.Field = value;
    }
    // The layer's own counterpart; a value it refuses leaves its setting as it was.
    if (settings.UpdatePeriod && *settings.UpdatePeriod > 0)
        audiolib::SetConfig(
            audiolib::config::UpdatePeriod, static_cast<std::uint32_t>(*settings.UpdatePeriod));
    // These three are fixed by the program and have no configuration key.
    settings.FollowPlaylists = true;
    settings.UserAgent = QStringLiteral("Quorvane/") + GetProgramVersionString(true, false);
    settings.FloatDSP = true;
    // The lock is taken only for the assignment: readers see the old set or the new one complete,
    // and the configuration is not read while it is held.
    TUpdateScope update(this);
    fLibrarySettings = settings;
}

// The order matters: the library version is checked before anything is registered, the library is
// opened and configured next, and the devices follow because they are built on it. The managers of
// real devices come last.
void TBassAudioModule::Initialize()
{
    TModule::Initialize();
    fPlugins.clear();

    // The upper 16 bits hold the main version and must match exactly; the lower 16 are free.
    // 0x02041100 shifts to 0x0204 and passes, 0x02050000 shifts to 0x0205 and raises. The message
    // prints both numbers in hexadecimal.
    const std::uint32_t version = audiolib::GetVersion();
    if ((version >> 16) != 0x0204)
        throw Exception(QStringLiteral("Invalid BASS version: expected %1, got %2")
                            .arg(0x204, 4, 16)
                            .arg(version, 8, 16));

    const std::int32_t systemRate = fInstance->GetSystemSampleRate();
    // The silent output serves decoding, analysis and encoding; it may be open already.
    audiolib::Init(0, static_cast<std::uint32_t>(systemRate), 0);
    ApplyLibrarySettings();

    Ref<IConfiguration> config = fInstance->GetConfig();
    const QString category = QStringLiteral("bass");
    // With nothing configured, all options are off.
    const TBassOptions options
        = TEnumSet<TBassOption>::FromConfig(config, category, QStringLiteral("Options"), {});
    const std::int32_t prebuffer = config->ReadInteger(
        category, QStringLiteral("General"), QStringLiteral("DefaultRecordingPrebufferLength"), 0);
    // The peak workers run at the lowest priority unless told otherwise (0 idle .. 6 time
    // critical).
    const std::int32_t peakPriority = config->ReadInteger(
        category, QStringLiteral("General"), QStringLiteral("PeakAnalyzerPriority"), 1);
    // A number outside the range is dropped and the shared priority stays as it was; the check
    // also keeps the cast below within the enumeration.
    if (peakPriority >= tpIdle && peakPriority <= tpTimeCritical)
        TPeakAnalysisPool::SetSharedPriority(static_cast<TThreadPriority>(peakPriority));
    // MP3 at 128 kbit/s, joint stereo, unless the section says otherwise.
    Ref<IBassFileEncoderSettings> fileFormat(
        static_cast<IBassFileEncoderSettings*>(NewObject<TBassFileEncoderSettings>(fInstance)));
    fileFormat->SetConfig(config->ReadSectionValues(category, QStringLiteral("DefaultFileFormat")));
    {
        // Stored together, so another thread cannot see new options beside an old prebuffer
        // length.
        TUpdateScope update(this);
        fOptions = options;
        fDefaultRecordingPrebufferLength = prebuffer;
        fDefaultFileEncoderSettings = fileFormat;
    }

    if (Ref<IFactory> factory = fInstance->GetFactory())
        for (const QString& extension : AudioFileExtensions())
            factory->RegisterAudioFileExtension(extension);

    // The provider is made first because the silent playback device takes it as its source of
    // mixers.
    fNoAudioMixerProvider
        = Ref<IBassMixerProvider>(NewObject<TBassNoAudioMixerProvider>(fInstance));
    // A stereo device: offset 0, two channels. NOAUDIO_DEVICE_ID is given twice, as device class
    // and as identifier; Finalize removes the device by that class, so the two places must keep
    // the same text.
    fNoPlaybackDevice = Ref<IBassPlaybackDevice>(NewObject<TBassPlaybackDevice>(fInstance,
        fNoAudioMixerProvider, 0, 2, 1, QString::fromLatin1(NOAUDIO_DEVICE_ID),
        QString::fromLatin1(NOAUDIO_DEVICE_ID), _("No audio output"), QString(), 99999));
    if (Ref<IPlaybackDeviceList> list = fInstance->GetPlaybackDevices())
        list->Add(fNoPlaybackDevice);

    Ref<IRecordDeviceAccess> silentInput(
        NewObject<TBassNoRecordDeviceAccess>(fInstance, systemRate));
    fNoRecordPhysicalDevice = silentInput;
    // The silent stream is read by its clients alone: no slave mode.
    if (Ref<IRecordDeviceList> list = fInstance->GetRecordDevices())
        list->Add(Ref<IInterface>(static_cast<IBassRecordDevice*>(NewObject<TBassRecordDevice>(
            fInstance, silentInput, 0, 2, 1, false, QString::fromLatin1(NOAUDIO_DEVICE_ID),
            QString::fromLatin1(NOAUDIO_DEVICE_ID), _("No audio input"), QString(), 99999))));

    // Without the audio part in the configuration the three managers stay null. The silent devices
    // above exist either way, so that playback and recording still have a device to name.
    if (fInstance->GetConfigParts() & icpAudio) {
        fWASAPIManager = Ref<TBassWASAPIManager>(NewObject<TBassWASAPIManager>(fInstance));
        fNativeAudioManager
            = Ref<TBassNativeAudioManager>(NewObject<TBassNativeAudioManager>(fInstance));
        fASIOManager = Ref<TBassASIOManager>(NewObject<TBassASIOManager>(fInstance));
    }
}

// Releases everything Initialize made. The silent devices leave the lists first, then the managers
// go in the reverse of their creation order, and the providers follow. The base class comes last,
// because the ASIO manager's destructor still uses the instance to clear its devices from the
// lists.
void TBassAudioModule::Finalize()
{
    const QString noAudio = QString::fromLatin1(NOAUDIO_DEVICE_ID);
    // Skips the lists when there is no instance; the references below are dropped in any case.
    if (fInstance) {
        if (Ref<IPlaybackDeviceList> list = fInstance->GetPlaybackDevices())
            list->DeleteByDeviceClass(noAudio);
        if (Ref<IRecordDeviceList> list = fInstance->GetRecordDevices())
            list->DeleteByDeviceClass(noAudio);
    }
    fASIOManager = nullptr;
    fNativeAudioManager = nullptr;
    fWASAPIManager = nullptr;
    fNoPlaybackDevice = nullptr;
    fNoAudioMixerProvider = nullptr;
    fNoRecordPhysicalDevice = nullptr;
    fPlugins.clear();
    TModule::Finalize();
}

TBassOptions TBassAudioModule::GetOptions()
{
    TReadScope read(this);
    return fOptions;
}

// Changes the running module only and writes nothing to the configuration. GetCreateFlags uses the
// new set from its next call on.
void TBassAudioModule::SetOptions(TBassOptions iValue)
{
    TUpdateScope update(this);
    fOptions = iValue;
}

std::int32_t TBassAudioModule::GetDefaultRecordingPrebufferLength()
{
    TReadScope read(this);
    return fDefaultRecordingPrebufferLength;
}

void TBassAudioModule::SetDefaultRecordingPrebufferLength(std::int32_t iValue)
{
    UpdateFieldDefault(fDefaultRecordingPrebufferLength, iValue);
}

namespace {

// The kept network and file settings, with what the library holds before any is set.
struct TKeptLibraryConfig {
    // A pointer to a member, so that reading and writing share one table and differ only in what
    // they do with the field.
    std::optional<std::int32_t> TBassLibrarySettings::*Field;
    std::uint32_t Default;
};

// Maps an option to its field and default. The switch has no default label, so a compiler can warn
// about an option added without a case. The update period falls through to the last line, but both
// callers deal with that option before they come here.
TKeptLibraryConfig KeptLibraryConfig(TBassConfigOption iOption)
{
    switch (iOption) {
    case bcoNetBuffer:
        return { &TBassLibrarySettings::NetworkBuffer, 5000 };
    case bcoNetPreBuffer:
        return { &TBassLibrarySettings::NetworkPreBuffer, 75 };
    case bcoNetTimeout:
        return { &TBassLibrarySettings::NetworkConnectionTimeout, 5000 };
    case bcoNetReadTimeout:
        return { &TBassLibrarySettings::NetworkReadTimeout, 0 };
    case bcoAsyncFileBuffer:
        return { &TBassLibrarySettings::AsyncFileBuffer, 65536 };
    case bcoUpdatePeriod:
        break;
    }
    return { &TBassLibrarySettings::UpdatePeriod, 10 };
}

} // namespace

// The update period is asked of the library itself, which holds the value in force. The others
// come from the kept settings: the connection timeout reads 5000 while unset and 8000 once 8000
// has been stored.
std::uint32_t TBassAudioModule::GetLibraryConfig(TBassConfigOption iOption)
{
    if (iOption == bcoUpdatePeriod)
        return audiolib::GetConfig(audiolib::config::UpdatePeriod);
    const TKeptLibraryConfig kept = KeptLibraryConfig(iOption);
    TReadScope read(this);
    const std::optional<std::int32_t>& value = fLibrarySettings.*kept.Field;
    return value ? static_cast<std::uint32_t>(*value) : kept.Default;
}

// Returns whether the value was taken. For the update period the library decides, and the kept
// copy follows only when it agrees, so the two do not drift apart. The other options are just
// stored and report true.
bool TBassAudioModule::SetLibraryConfig(TBassConfigOption iOption, std::uint32_t iValue)
{
    if (iOption == bcoUpdatePeriod) {
        const bool set = audiolib::SetConfig(audiolib::config::UpdatePeriod, iValue);
        if (set) {
            TUpdateScope update(this);
            fLibrarySettings.UpdatePeriod = static_cast<std::int32_t>(iValue);
        }
        return set;
    }
    const TKeptLibraryConfig kept = KeptLibraryConfig(iOption);
    TUpdateScope update(this);
    // Limited before the cast because the field is signed: 3000000000 is stored as 2147483647 and
    // not as a negative number.
    fLibrarySettings.*kept.Field = static_cast<std::int32_t>(
        std::min<std::uint32_t>(iValue, std::numeric_limits<std::int32_t>::max()));
    return true;
}

// Fills a new list on each call, under the read lock, so that callers do not share one list
// object.
Ref<IStrings> TBassAudioModule::GetPlugins()
{
    TReadScope read(this);
    Ref<IStrings> result = CreateStrings();
    result->AddStringArray(fPlugins);
    return result;
}

Ref<IBassMixerProvider> TBassAudioModule::GetNoAudioMixerProvider()
{
    return fNoAudioMixerProvider;
}

Ref<IBassMixer> TBassAudioModule::GetNoAudioMixer()
{
    // Null before Initialize and after Finalize, so callers have to check.
    return fNoAudioMixerProvider ? fNoAudioMixerProvider->GetMixer() : nullptr;
}

Ref<IBassPlaybackDevice> TBassAudioModule::GetNoPlaybackDevice()
{
    return fNoPlaybackDevice;
}

// This and the next two getters return plain pointers and add no reference: the module owns the
// managers. A pointer must not be kept past Finalize, and it is null when the audio part is not
// configured.
IBassASIOManager* TBassAudioModule::GetASIOManager()
{
    return fASIOManager.get();
}

IBassWASAPIManager* TBassAudioModule::GetWASAPIManager()
{
    return fWASAPIManager.get();
}

IBassNativeAudioManager* TBassAudioModule::GetNativeAudioManager()
{
    return fNativeAudioManager.get();
}

// Combines the module's options with what is known about one item. Prescanning is on when either
// asks for it: with all options off, an item marked pioVBR still gets StreamPrescan. A null item
// means that the options alone decide.
std::uint32_t TBassAudioModule::GetCreateFlags(const Ref<IPlaylistItem>& iItem)
{
    std::uint32_t flags = 0;
    {
        // The scope ends before the item is asked, so the module's lock is not held during a call
        // into another object.
        TReadScope read(this);
        if (fOptions.Contains(boStreamPrescan))
            flags |= audiolib::flags::StreamPrescan;
        if (fOptions.Contains(boAsyncFileReading))
            flags |= audiolib::flags::AsyncFile;
    }
    if (iItem && iItem->GetOptions().Contains(pioVBR))
        flags |= audiolib::flags::StreamPrescan;
    return flags;
}

// Returns one shared settings object, created here if Initialize has not stored one yet. An object
// handed out that early is not the one Initialize puts in place later, so callers should ask again
// instead of keeping it.
Ref<IBassFileEncoderSettings> TBassAudioModule::GetDefaultFileEncoderSettings()
{
    {
        TReadScope read(this);
        if (fDefaultFileEncoderSettings)
            return fDefaultFileEncoderSettings;
    }
    // Before Initialize read the configuration: the settings' own defaults.
    Ref<IBassFileEncoderSettings> settings(
        static_cast<IBassFileEncoderSettings*>(NewObject<TBassFileEncoderSettings>(fInstance)));
    // Checked a second time because the read lock was given up while the object was made. If two
    // threads get here together, the first stores its object and the second discards its own, so
    // both return the same one.
    TUpdateScope update(this);
    if (!fDefaultFileEncoderSettings)
        fDefaultFileEncoderSettings = settings;
    return fDefaultFileEncoderSettings;
}

// Returns a copy made under the lock, so later changes do not reach a caller that is still opening
// a stream with it.
TBassLibrarySettings TBassAudioModule::GetLibrarySettings()
{
    TReadScope read(this);
    return fLibrarySettings;
}

// Chooses by prefix, in lower case only: "sine:" and "pink:" make generated signals and raise when
// the rest does not fit the pattern. Anything else is treated as a network address.
Ref<IBassStreamData> TBassAudioModule::CreateStreamData(
    const QString& iURL, std::int32_t iPreferredSamplerate)
{
    // A group counts when it took part in the match.
    auto group = [](const QRegularExpressionMatch& iMatch, int iGroup, std::int32_t iDefault) {
        // The start is -1 for a group that took no part, which is how a missing number gets its
        // default. A number too large for an int does match the pattern, but toInt then yields 0,
        // not the default.
        return iMatch.capturedStart(iGroup) >= 0 ? iMatch.captured(iGroup).toInt() : iDefault;
    };
    if (iURL.startsWith(QLatin1String("sine:"))) {
        // The first number is required. "sine:440" gives 440, 0 and the preferred rate;
        // "sine:440,-6,48000" gives all three. The rate can only follow a second number:
        // "sine:440,48000" takes 48000 as the second value, and "sine:440,,48000" does not match.
        static const QRegularExpression sPattern(
            QStringLiteral("^sine:(\\d+)(,(-?\\d+))?(,(\\d+))?$"));
        const QRegularExpressionMatch match = sPattern.match(iURL);
        if (!match.hasMatch())
            throw Exception(QStringLiteral("Invalid URL format"));
        return Ref<IBassStreamData>(NewObject<TBassSineStreamData>(fInstance, group(match, 1, 0),
            group(match, 3, 0), group(match, 5, iPreferredSamplerate)));
    }
    if (iURL.startsWith(QLatin1String("pink:"))) {
        // Here both numbers may be missing: "pink:" gives 0 and the preferred rate, "pink:-12"
        // gives -12 and the preferred rate, and "pink:,44100" gives 0 and 44100.
        static const QRegularExpression sPattern(QStringLiteral("^pink:(-?\\d+)?(,(-?\\d+))?$"));
        const QRegularExpressionMatch match = sPattern.match(iURL);
        if (!match.hasMatch())
            throw Exception(QStringLiteral("Invalid URL format"));
        return Ref<IBassStreamData>(NewObject<TBassPinkNoiseStreamData>(
            fInstance, group(match, 1, 0), group(match, 3, iPreferredSamplerate)));
    }
    // Obtained through the class's own Get instead of NewObject. The preferred sample rate is not
    // passed on; it matters only for the generated signals.
    return Ref<IBassStreamData>(TBassHTTPStreamData::Get(fInstance, iURL).get());
}
