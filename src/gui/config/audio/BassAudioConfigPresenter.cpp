/*
 * Moves settings between the audio module, the page's Values and the configuration. The
 * constructor reads the module and converts to the page's units, Apply converts back and hands the
 * values over, and Save reads the module again and stores what it finds there. The clock source is
 * the exception: it is read from the configuration and written there from Values, without passing
 * through the module. The default encoder settings are cloned at the start and go back to the
 * module's own object in Apply.
 */
#include "gui/config/audio/BassAudioConfigPresenter.h"

#include "gui/config/audio/AudioDeviceOptions.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassFileEncoderSettingsIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/ChannelDriverLib.h"
#include "platform/audiolib/DeviceLib.h"

#include <algorithm>
#include <limits>

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kNoAudio = QStringLiteral("NoAudio");
const QString kClockSource = QStringLiteral("ClockSource");

// Key is the text stored in the configuration, Caption the text shown.
struct TClockSource {
    const char* Key;
    const char* Caption;
};
// The position in this table is the ClockSource index that the page's combo box uses, so the
// captions and the stored keys have to keep the same order.
const TClockSource kClockSources[] = {
    { "GetTickCount64", "GetTickCount64" },
    { "BassDevice0", "BASS" },
};

QString VersionText(std::uint32_t iVersion)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(iVersion >> 24)
        .arg((iVersion >> 16) & 0xFF)
        .arg((iVersion >> 8) & 0xFF)
        .arg(iVersion & 0xFF);
}

// Caps the value instead of letting it wrap: 0xFFFFFFFF becomes 2147483647, where a plain cast
// would give -1.
std::int32_t ToInt(std::uint32_t iValue)
{
    return static_cast<std::int32_t>(
        std::min<std::uint32_t>(iValue, std::numeric_limits<std::int32_t>::max()));
}

} // namespace

QStringList TBassAudioConfigPresenter::ClockSourceCaptions()
{
    QStringList captions;
    for (const TClockSource& source : kClockSources)
        captions.append(_(source.Caption));
    return captions;
}

QStringList TBassAudioConfigPresenter::OptionCaptions()
{
    QStringList captions;
    // Goes through the enum in ordinal order, because the page turns a row number straight back
    // into a TBassOption.
    for (int i = 0; i < EnumTypeInfo<TBassOption>().Count(); ++i)
        captions.append(_(EnumValueToCaption(&EnumTypeInfo<TBassOption>(), i)));
    return captions;
}

TBassAudioConfigPresenter::TBassAudioConfigPresenter(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
    , fModule(GetBassAudioModule(iInstance))
{
    Values.UpdatePeriod = ToInt(fModule->GetLibraryConfig(bcoUpdatePeriod));
    Values.NetworkBuffer = ToInt(fModule->GetLibraryConfig(bcoNetBuffer));
    Values.PrebufferAmount = ToInt(fModule->GetLibraryConfig(bcoNetPreBuffer));
    // The library counts in milliseconds and the page in whole seconds: 5500 is shown as 5, and
    // applying the page then sets 5000.
    Values.NetworkConnectionTimeout = ToInt(fModule->GetLibraryConfig(bcoNetTimeout) / 1000);
    Values.NetworkReadTimeout = ToInt(fModule->GetLibraryConfig(bcoNetReadTimeout) / 1000);
    // Shifting by 10 divides by 1024, so 65536 bytes show as 64 kB; Apply multiplies by 1024
    // again.
    Values.AsyncFileBuffer = ToInt(fModule->GetLibraryConfig(bcoAsyncFileBuffer) >> 10);
    Values.DefaultRecordingPrebufferLength = fModule->GetDefaultRecordingPrebufferLength();
    const QString clock
        = fInstance->GetConfig()->ReadString(kBassCategory, kNoAudio, kClockSource, {});
    // The first entry stands when the key is missing or matches no entry of the table.
    Values.ClockSource = 0;
    for (int i = 0; i < static_cast<int>(std::size(kClockSources)); ++i)
        if (clock.compare(QLatin1String(kClockSources[i].Key), Qt::CaseInsensitive) == 0)
            Values.ClockSource = i;
    Values.Options = fModule->GetOptions();
    // The clone keeps edits in the dialog away from the engine until Apply. Without default
    // settings in the module, fEncoderSettings stays null, which EncoderSummary and Apply both
    // check.
    if (const Ref<IBassFileEncoderSettings> settings = fModule->GetDefaultFileEncoderSettings())
        fEncoderSettings = Supports<IBassFileEncoderSettings>(settings->Clone());
}

TBassAudioConfigPresenter::~TBassAudioConfigPresenter() = default;

QString TBassAudioConfigPresenter::EncoderSummary() const
{
    return fEncoderSettings ? fEncoderSettings->GetSummary() : QString();
}

QStringList TBassAudioConfigPresenter::InfoLines() const
{
    QStringList lines { QStringLiteral("%1 Version %2")
                            .arg(QStringLiteral("audiolib"), VersionText(audiolib::GetVersion())),
        QString() };
    const Ref<IStrings> plugins = fModule->GetPlugins();
    if (plugins && plugins->GetCount() > 0) {
        lines << _("Plugins:") << QString();
        for (std::int32_t i = 0; i < plugins->GetCount(); ++i)
            lines << QStringLiteral("* %1").arg(plugins->GetItem(i)) << QString();
    }
    return lines;
}

// A negative load means there is nothing to report and becomes "n/a"; 1.254 becomes "1.25". The
// JACK entry is added unconditionally after the others, so the result has at least one element.
std::vector<std::pair<QString, QString>> TBassAudioConfigPresenter::CPULoads()
{
    std::vector<std::pair<QString, QString>> loads;
    auto text = [](double iLoad) {
        return iLoad < 0 ? QStringLiteral("n/a") : QString::number(iLoad, 'f', 2);
    };
    for (const auto& [backend, load] : audiolib::GetOutputCPULoads())
        loads.emplace_back(backend, text(load));
    // The channel-level outputs: the load their server reports.
    loads.emplace_back(QStringLiteral("JACK"), text(audiolib::DriverGetCPULoad()));
    return loads;
}

void TBassAudioConfigPresenter::Apply()
{
    // Takes 64 bits so that converting units cannot overflow before the clamp. A time-out of
    // 2147483647 seconds gives 2147483647000 and is limited to 4294967295, and a negative value
    // becomes 0.
    const auto set = [&](TBassConfigOption iOption, std::int64_t iValue) {
        fModule->SetLibraryConfig(iOption,
            static_cast<std::uint32_t>(
                std::clamp<std::int64_t>(iValue, 0, std::numeric_limits<std::uint32_t>::max())));
    };
    set(bcoUpdatePeriod, Values.UpdatePeriod);
    set(bcoNetBuffer, Values.NetworkBuffer);
    set(bcoNetPreBuffer, Values.PrebufferAmount);
    set(bcoNetTimeout, std::int64_t(Values.NetworkConnectionTimeout) * 1000);
    set(bcoNetReadTimeout, std::int64_t(Values.NetworkReadTimeout) * 1000);
    set(bcoAsyncFileBuffer, std::int64_t(Values.AsyncFileBuffer) * 1024);
    fModule->SetDefaultRecordingPrebufferLength(Values.DefaultRecordingPrebufferLength);
    fModule->SetOptions(Values.Options);
    if (fEncoderSettings)
        if (const Ref<IBassFileEncoderSettings> settings = fModule->GetDefaultFileEncoderSettings())
            settings->Assign(fEncoderSettings);
}

// Stores the library's own units and not the page's: a time-out held as 5000 ms is written as
// 5000, though the page shows 5. Values that were not applied before are not written, apart from
// the clock source.
void TBassAudioConfigPresenter::Save()
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    const auto write = [&](const char* iKey, std::uint32_t iValue) {
        config->WriteInteger(kBassCategory, kGeneral, QLatin1String(iKey), ToInt(iValue));
    };
    write("UpdatePeriod", fModule->GetLibraryConfig(bcoUpdatePeriod));
    write("NetworkBuffer", fModule->GetLibraryConfig(bcoNetBuffer));
    write("NetworkPreBuffer", fModule->GetLibraryConfig(bcoNetPreBuffer));
    write("NetworkConnectionTimeout", fModule->GetLibraryConfig(bcoNetTimeout));
    write("NetworkReadTimeout", fModule->GetLibraryConfig(bcoNetReadTimeout));
    write("AsyncFileBuffer", fModule->GetLibraryConfig(bcoAsyncFileBuffer));
    config->WriteInteger(kBassCategory, kGeneral, QStringLiteral("DefaultRecordingPrebufferLength"),
        fModule->GetDefaultRecordingPrebufferLength());
    // The clamp keeps the index inside the table, for instance when a combo box without a
    // selection gave -1. Its upper bound of 1 belongs to the two entries of kClockSources and has
    // to grow with them.
    config->WriteString(kBassCategory, kNoAudio, kClockSource,
        QLatin1String(kClockSources[std::clamp(Values.ClockSource, 0, 1)].Key));
    TEnumSet<TBassOption>::ToConfig(
        config, kBassCategory, QStringLiteral("Options"), fModule->GetOptions());
    // Taken from the module's object and not from the private copy, so a format edited but not yet
    // applied is not stored.
    if (const Ref<IBassFileEncoderSettings> settings = fModule->GetDefaultFileEncoderSettings())
        config->WriteSectionValues(
            kBassCategory, QStringLiteral("DefaultFileFormat"), settings->GetEmbeddedConfig());
}
