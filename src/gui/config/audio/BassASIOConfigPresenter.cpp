/*
 * Holds one settings entry per driver found, filled from the configuration in the constructor and
 * written back by Save. In between, the page changes the entries directly. Capabilities and
 * channel names are read from the driver only on request and then kept in the entry. Level meters
 * and the enabled state come from the engine's manager and are simply absent when there is none.
 */
#include "gui/config/audio/BassASIOConfigPresenter.h"

#include "audio/AudioLibRoutines.h"
#include "audio/intf/AudioSourceIntf.h"
#include "audio/BassASIOManagerIntf.h"
#include "audio/BassAudioModuleIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include "platform/audiolib/ChannelDriverLib.h"

namespace {

// The same table serves the check list, the reading and the writing, so the three agree on the
// keys. Changing a key leaves values stored under the old one unread.
const TAudioDeviceOption kASIOOptions[] = {
    { "IgnoreDevice", "Ignore this device", true },
    { "SampleFloat", "Use floating point data (BASS_SAMPLE_FLOAT)", true },
    { "SeparateThread", "Use a separate thread for processing.", false },
};

} // namespace

TAudioDeviceOptions TBassASIOConfigPresenter::Options()
{
    return kASIOOptions;
}

TBassASIOConfigPresenter::TBassASIOConfigPresenter(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    audiolib::TDriverInfo info;
    // Indexes are tried from 0 until the first one the driver library does not know.
    for (int i = 0; audiolib::DriverGetDeviceInfo(i, info); ++i) {
        TASIODeviceSettings device;
        device.DeviceIndex = i;
        device.DeviceName = info.Name;
        device.DeviceDriver = info.Driver;
        // Settings are stored by index, not by driver name: the first driver uses "ASIO Device 0",
        // the second "ASIO Device 1".
        device.SectionName = QStringLiteral("ASIO Device %1").arg(i);
        const QString& section = device.SectionName;
        // A rate that was never saved falls back to the system's sample rate, while the buffer
        // size falls back to 0, which the page labels as the default.
        device.Samplerate = config->ReadInteger(
            kBassCategory, section, QStringLiteral("Samplerate"), fInstance->GetSystemSampleRate());
        device.BufferSize
            = config->ReadInteger(kBassCategory, section, QStringLiteral("BufferSize"), 0);
        device.Options = ReadAudioDeviceOptions(config, section, kASIOOptions);
        device.OutputChannelGroups
            = config->ReadString(kBassCategory, section, QStringLiteral("OutputChannelGroups"), {});
        device.InputChannelGroups
            = config->ReadString(kBassCategory, section, QStringLiteral("InputChannelGroups"), {});
        fDevices.push_back(device);
    }
}

TBassASIOConfigPresenter::~TBassASIOConfigPresenter() = default;

QStringList TBassASIOConfigPresenter::Entries() const
{
    QStringList entries;
    for (const TASIODeviceSettings& device : fDevices)
        entries.append(QStringLiteral("%1 (%2)").arg(device.DeviceName, device.DeviceDriver));
    return entries;
}

// Looked up on each call rather than stored, so the answer follows the engine's present state.
// Null when there is no audio module, and callers must handle that.
IBassASIOManager* TBassASIOConfigPresenter::Manager()
{
    const Ref<IBassAudioModule> module = FindAudioModule(fInstance);
    return module ? module->GetASIOManager() : nullptr;
}

void TBassASIOConfigPresenter::RetrieveDeviceInfo(TASIODeviceSettings& ioDevice)
{
    // The driver is asked once per entry; later calls use the kept values.
    if (ioDevice.InfoRetrieved)
        return;
    const int index = ioDevice.DeviceIndex;
    // Through the engine's device where there is one, so that a driver the engine runs is
    // shared rather than opened twice.
    IBassASIOManager* manager = Manager();
    if (manager)
        manager->InitDevice(index);
    else
        BassCheck(QStringLiteral("BASS_ASIO_Init"), audiolib::DriverInit(index));
    // Undoes the opening above by the same route. The manager pointer is captured once, so a
    // driver opened through the engine is also given back through it.
    const auto release = [&] {
        if (manager)
            manager->FreeDevice(index);
        else
            audiolib::DriverFree(index);
    };
    // The driver is open from here on, so every way out has to release it, including an exception
    // from one of the calls below.
    try {
        audiolib::TDriverChannelsInfo info;
        BassCheck(QStringLiteral("BASS_ASIO_GetInfo"), audiolib::DriverGetInfo(index, info));
        ioDevice.OutputChannels = static_cast<std::int32_t>(info.Outputs);
        ioDevice.InputChannels = static_cast<std::int32_t>(info.Inputs);
        ioDevice.BufferDefault = static_cast<std::int32_t>(info.BufferFrames);
        ioDevice.DriverRate = static_cast<std::int32_t>(info.Rate);
        // Yields exactly one name per channel, so that positions in the list match channel
        // numbers. Names are cut to 32 characters, and a channel without a name gets one counted
        // from 1: channel 0 becomes "Channel 1".
        const auto names = [&](bool iInput, std::int32_t iCount) {
            QStringList result;
            for (int c = 0; c < iCount; ++c) {
                QString name;
                if (audiolib::DriverChannelGetName(index, iInput, c, name))
                    result.append(name.left(32));
                else
                    result.append(
                        _("Channel %d").replace(QStringLiteral("%d"), QString::number(c + 1)));
            }
            return result;
        };
        // Relies on the channel counts stored just above.
        ioDevice.OutputChannelNames = names(false, ioDevice.OutputChannels);
        ioDevice.InputChannelNames = names(true, ioDevice.InputChannels);
    } catch (...) {
        release();
        throw;
    }
    release();
    // Set only after everything succeeded, so a failed attempt is repeated at the next request.
    ioDevice.InfoRetrieved = true;
}

// Reports what the driver says, not what the user has set: the rate is DriverRate rather than
// Samplerate, and the buffer length is the driver's own default. Passes on an exception if the
// driver cannot be queried.
QStringList TBassASIOConfigPresenter::DeviceInfo(TASIODeviceSettings& ioDevice)
{
    RetrieveDeviceInfo(ioDevice);
    // The text is translated with its placeholder still in it, and the value is put in afterwards:
    // "Outputs: %d" with 8 gives "Outputs: 8" in English.
    const auto line = [](const char* iFormat, const QString& iValue) {
        return _(iFormat)
            .replace(QStringLiteral("%s"), iValue)
            .replace(QStringLiteral("%d"), iValue);
    };
    return { line("Device name: %s", ioDevice.DeviceName),
        line("Outputs: %d", QString::number(ioDevice.OutputChannels)),
        line("Inputs: %d", QString::number(ioDevice.InputChannels)),
        line("Sample rate: %d", QString::number(ioDevice.DriverRate)),
        line("Buffer length: %d samples", QString::number(ioDevice.BufferDefault)) };
}

bool TBassASIOConfigPresenter::IsDeviceEnabled(const TASIODeviceSettings& iDevice)
{
    IBassASIOManager* manager = Manager();
    // Also false when there is no manager to ask.
    return manager && manager->IsDeviceEnabled(iDevice.DeviceIndex);
}

Ref<ILevelInfo> TBassASIOConfigPresenter::PlaybackLevelInfo(const TASIODeviceSettings& iDevice)
{
    IBassASIOManager* manager = Manager();
    // Null without a manager; the page takes a null result as "no meter for this direction".
    return manager ? manager->GetPlaybackLevelInfo(iDevice.DeviceIndex) : nullptr;
}

Ref<ILevelInfo> TBassASIOConfigPresenter::RecordLevelInfo(const TASIODeviceSettings& iDevice)
{
    IBassASIOManager* manager = Manager();
    return manager ? manager->GetRecordLevelInfo(iDevice.DeviceIndex) : nullptr;
}

void TBassASIOConfigPresenter::Save()
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    // Every entry is written, including values that were only defaults when read. After the first
    // save a driver therefore keeps its stored sample rate even if the system's rate changes.
    for (const TASIODeviceSettings& device : fDevices) {
        const QString& section = device.SectionName;
        config->WriteInteger(
            kBassCategory, section, QStringLiteral("Samplerate"), device.Samplerate);
        config->WriteInteger(
            kBassCategory, section, QStringLiteral("BufferSize"), device.BufferSize);
        WriteAudioDeviceOptions(config, section, kASIOOptions, device.Options);
        config->WriteString(kBassCategory, section, QStringLiteral("OutputChannelGroups"),
            device.OutputChannelGroups);
        config->WriteString(kBassCategory, section, QStringLiteral("InputChannelGroups"),
            device.InputChannelGroups);
    }
}
