/*
 * Reads the enabled endpoints and their stored settings into two lists when constructed, and
 * writes both lists back in Save. In between, the page edits the entries in place, so the lists
 * are the only copy of unsaved changes. Each entry carries the name of its configuration section,
 * which keeps reading and writing on the same keys. LevelInfo stands apart from this and asks the
 * running engine.
 */
#include "gui/config/audio/BassWASAPIConfigPresenter.h"

#include "audio/intf/AudioSourceIntf.h"
#include "audio/BassAudioModuleIntf.h"
#include "audio/BassWASAPIManagerIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"

#include "platform/audiolib/EndpointLib.h"

namespace {

// This one table drives the page's option list as well as the reading and writing of the options,
// so the three agree on the entries.
const TAudioDeviceOption kWASAPIOptions[] = {
    { "EventDrivenBuffering", "Use event-driven buffering", false },
    { "RawMode", "Raw mode (disable enhancements)", false },
};

} // namespace

TAudioDeviceOptions TBassWASAPIConfigPresenter::Options()
{
    return kWASAPIOptions;
}

TBassWASAPIConfigPresenter::TBassWASAPIConfigPresenter(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    audiolib::TEndpointInfo info;
    // Counts up until the library has no endpoint at the index. Skipped endpoints still use up an
    // index, so DeviceIndex is the library's number and not the position in the list: with
    // endpoint 0 disabled, endpoint 1 becomes the first entry but keeps DeviceIndex 1.
    for (int i = 0; audiolib::EndpointGetDeviceInfo(i, info); ++i) {
        if (!(info.Flags & audiolib::devflag::Enabled))
            continue;
        const bool input = (info.Flags & audiolib::devflag::Input) != 0;
        TWASAPIDeviceSettings device;
        device.DeviceIndex = i;
        device.DeviceID = info.Id;
        device.DeviceName = (info.Flags & audiolib::devflag::Loopback)
            ? QStringLiteral("Loopback: ") + info.Name
            : info.Name;
        device.SharedSampleRate = static_cast<std::int32_t>(info.MixRate);
        device.SharedChannels = static_cast<std::int32_t>(info.MixChannels);
        // The section is named after the endpoint's id rather than its index, so settings do not
        // move to another device when the enumeration order changes.
        device.SectionName = (input ? QStringLiteral("WASAPI Record Device %1")
                                    : QStringLiteral("WASAPI Playback Device %1"))
                                 .arg(info.Id);
        const QString& section = device.SectionName;
        // Any text other than "Exclusive", compared without regard to case, is read as shared
        // mode.
        device.Mode = config->ReadString(kBassCategory, section, QStringLiteral("Mode"), {})
                          .compare(QLatin1String("Exclusive"), Qt::CaseInsensitive)
                == 0
            ? wmExclusive
            : wmShared;
        // The mix format is the default for the exclusive format, so SharedSampleRate and
        // SharedChannels must be set before these reads.
        device.SampleRate = config->ReadInteger(
            kBassCategory, section, QStringLiteral("SampleRate"), device.SharedSampleRate);
        device.Channels = config->ReadInteger(
            kBassCategory, section, QStringLiteral("Channels"), device.SharedChannels);
        device.BufferSize
            = config->ReadInteger(kBassCategory, section, QStringLiteral("BufferSize"), 50);
        device.UpdatePeriod
            = config->ReadInteger(kBassCategory, section, QStringLiteral("UpdatePeriod"), 0);
        device.Options = ReadAudioDeviceOptions(config, section, kWASAPIOptions);
        fDevices[input ? kRecord : kPlayback].push_back(device);
    }
}

TBassWASAPIConfigPresenter::~TBassWASAPIConfigPresenter() = default;

// Null when there is no audio module or it has no WASAPI manager. The module is looked up on each
// call, so an engine that appears later is found the next time the page asks.
Ref<ILevelInfo> TBassWASAPIConfigPresenter::LevelInfo(const TWASAPIDeviceSettings& iDevice)
{
    const Ref<IBassAudioModule> module = FindAudioModule(fInstance);
    IBassWASAPIManager* manager = module ? module->GetWASAPIManager() : nullptr;
    return manager ? manager->GetLevelInfo(iDevice.DeviceIndex) : nullptr;
}

void TBassWASAPIConfigPresenter::Save()
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    // Every listed endpoint is written, edited or not, so defaults become stored values: an
    // endpoint with a mix rate of 48000 and no "SampleRate" gets 48000. Sections of endpoints that
    // were not listed are left alone.
    for (const std::vector<TWASAPIDeviceSettings>& list : fDevices)
        for (const TWASAPIDeviceSettings& device : list) {
            const QString& section = device.SectionName;
            config->WriteString(kBassCategory, section, QStringLiteral("Mode"),
                device.Mode == wmExclusive ? QStringLiteral("Exclusive")
                                           : QStringLiteral("Shared"));
            config->WriteInteger(
                kBassCategory, section, QStringLiteral("SampleRate"), device.SampleRate);
            config->WriteInteger(
                kBassCategory, section, QStringLiteral("Channels"), device.Channels);
            config->WriteInteger(
                kBassCategory, section, QStringLiteral("BufferSize"), device.BufferSize);
            config->WriteInteger(
                kBassCategory, section, QStringLiteral("UpdatePeriod"), device.UpdatePeriod);
            WriteAudioDeviceOptions(config, section, kWASAPIOptions, device.Options);
        }
}
