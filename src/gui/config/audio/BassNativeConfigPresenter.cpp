/*
 * Lists the audio devices once, at construction, and joins each with its stored settings; the page
 * edits these entries in place and Save writes them back. Callers name a device by its position in
 * the list, and the methods turn that into the device number before they ask the engine's manager.
 * Sections are named after the device number, so stored settings belong to the number and not to
 * the device name.
 */
#include "gui/config/audio/BassNativeConfigPresenter.h"

#include "audio/BassAudioModuleIntf.h"
#include "audio/intf/AudioSourceIntf.h"
#include "audio/BassNativeAudioManagerIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include "platform/audiolib/DeviceLib.h"

namespace {

// One table serves the check list on the page, the reading and the writing, so an entry added here
// takes part in all three.
const TAudioDeviceOption kPlaybackOptions[] = {
    { "ForceMultichannel", "Force multichannel output", false },
    { "EnableMultichannelDevice", "Enable multichannel device", false },
    { "IgnoreSpeakers", "Ignore speaker assignment", false },
    { "SampleFloat", "Use floating point data (BASS_SAMPLE_FLOAT)", true },
};
const TAudioDeviceOption kRecordOptions[] = {
    { "SampleFloat", "Use floating point data (BASS_SAMPLE_FLOAT)", true },
};

} // namespace

TAudioDeviceOptions TBassNativeConfigPresenter::PlaybackOptions()
{
    return kPlaybackOptions;
}

TAudioDeviceOptions TBassNativeConfigPresenter::RecordOptions()
{
    return kRecordOptions;
}

TBassNativeConfigPresenter::TBassNativeConfigPresenter(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    // The default for devices that have no sample rate stored yet.
    const std::int32_t systemRate = fInstance->GetSystemSampleRate();
    audiolib::TDeviceInfo info;
    // Stops at the first number the library rejects. As numbering starts at 1, list position 0 is
    // device 1 with section "Device 1".
    for (int i = 1; audiolib::GetDeviceInfo(i, info); ++i) {
        TPlaybackDeviceSettings device;
        device.DeviceIndex = i;
        device.DeviceName = info.Name;
        device.SectionName = QStringLiteral("Device %1").arg(i);
        device.Samplerate = config->ReadInteger(
            kBassCategory, device.SectionName, QStringLiteral("Samplerate"), systemRate);
        device.MixerBufferSize = config->ReadInteger(
            kBassCategory, device.SectionName, QStringLiteral("MixerBufferSize"), 100);
        device.Options = ReadAudioDeviceOptions(config, device.SectionName, kPlaybackOptions);
        fPlayback.push_back(device);
    }
    // Record devices start at 0, so here position and device number agree: position 0 is section
    // "Record Device 0".
    for (int i = 0; audiolib::RecordGetDeviceInfo(i, info); ++i) {
        TRecordDeviceSettings device;
        device.DeviceIndex = i;
        device.DeviceName = info.Name;
        device.SectionName = QStringLiteral("Record Device %1").arg(i);
        device.Samplerate = config->ReadInteger(
            kBassCategory, device.SectionName, QStringLiteral("Samplerate"), systemRate);
        device.Options = ReadAudioDeviceOptions(config, device.SectionName, kRecordOptions);
        fRecord.push_back(device);
    }
}

TBassNativeConfigPresenter::~TBassNativeConfigPresenter() = default;

IBassNativeAudioManager* TBassNativeConfigPresenter::Manager()
{
    // Looked up again on each call, so the answer follows whether an audio module is found at that
    // moment; null means there is none.
    const Ref<IBassAudioModule> module = FindAudioModule(fInstance);
    return module ? module->GetNativeAudioManager() : nullptr;
}

Ref<ILevelInfo> TBassNativeConfigPresenter::PlaybackLevelInfo(int iEntry)
{
    IBassNativeAudioManager* manager = Manager();
    // Without a manager the result is null and iEntry is not looked at; otherwise at() throws for
    // a position outside the list.
    return manager ? manager->GetPlaybackLevelInfo(fPlayback.at(iEntry).DeviceIndex) : nullptr;
}

Ref<ILevelInfo> TBassNativeConfigPresenter::RecordLevelInfo(int iEntry)
{
    IBassNativeAudioManager* manager = Manager();
    return manager ? manager->GetRecordLevelInfo(fRecord.at(iEntry).DeviceIndex) : nullptr;
}

QStringList TBassNativeConfigPresenter::PlaybackDeviceInfo(int iEntry)
{
    const std::int32_t device = fPlayback.at(iEntry).DeviceIndex;
    IBassNativeAudioManager* manager = Manager();
    if (!manager)
        throw Exception(QStringLiteral("The audio devices are not loaded"));
    // Stands outside the try block: if opening raises, the matching free is not called.
    manager->InitPlaybackDevice(device);
    audiolib::TOutputInfo info;
    try {
        // GetInfo takes no device number and describes the selected device, so the selection has
        // to come first.
        audiolib::SetDevice(device);
        audiolib::GetInfo(info);
    } catch (...) {
        // Balances InitPlaybackDevice on the failure path as the call below does on the normal
        // one; the error then goes on to the caller.
        manager->FreePlaybackDevice(device);
        throw;
    }
    manager->FreePlaybackDevice(device);
    // The number is put in after translation, so the text looked up is constant. With the value 2,
    // "Speakers: %d" becomes "Speakers: 2" when untranslated.
    const auto line = [](const char* iFormat, std::uint32_t iValue) {
        return _(iFormat).replace(QStringLiteral("%d"), QString::number(iValue));
    };
    return { line("Speakers: %d", info.Speakers), line("Sample rate: %d", info.Rate),
        line("Buffer length: %d ms", info.BufferMs), line("Update period: %d ms", info.PeriodMs) };
}

void TBassNativeConfigPresenter::Save()
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    // Defaults are written too: a device without a stored rate gets the system rate that was read
    // at construction as its own setting.
    for (const TPlaybackDeviceSettings& device : fPlayback) {
        config->WriteInteger(
            kBassCategory, device.SectionName, QStringLiteral("Samplerate"), device.Samplerate);
        config->WriteInteger(kBassCategory, device.SectionName, QStringLiteral("MixerBufferSize"),
            device.MixerBufferSize);
        WriteAudioDeviceOptions(config, device.SectionName, kPlaybackOptions, device.Options);
    }
    for (const TRecordDeviceSettings& device : fRecord) {
        config->WriteInteger(
            kBassCategory, device.SectionName, QStringLiteral("Samplerate"), device.Samplerate);
        WriteAudioDeviceOptions(config, device.SectionName, kRecordOptions, device.Options);
    }
}
