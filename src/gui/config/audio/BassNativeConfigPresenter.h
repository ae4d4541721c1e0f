#pragma once

// TBassNativeConfigPresenter: what the native audio device page shows and edits: the
// playback devices (numbered from 1) and record devices (from 0) of the audio layer's own
// device list, each with the settings the engine opens it with (sample rate, the mixer
// buffer of a playback device, driver options), read from category "bass" sections
// "Device %d" and "Record Device %d" when the presenter is made. Every listed device is
// written back, also those never selected. Main thread only.

#include "gui/config/audio/AudioDeviceOptions.h"

#include <vector>

class IBassNativeAudioManager;
class IInstanceData;
class ILevelInfo;

struct TBaseDeviceSettings {
    std::int32_t DeviceIndex = 0;
    QString DeviceName;
    QString SectionName;
    std::int32_t Samplerate = 0;
    std::uint32_t Options = 0;
};

struct TPlaybackDeviceSettings : TBaseDeviceSettings {
    std::int32_t MixerBufferSize = 100;
};

using TRecordDeviceSettings = TBaseDeviceSettings;

class TBassNativeConfigPresenter {
public:
    static TAudioDeviceOptions PlaybackOptions();
    static TAudioDeviceOptions RecordOptions();
    static constexpr std::int32_t kMaxMixerBufferSize = 32767;

    explicit TBassNativeConfigPresenter(const Ref<IInstanceData>& iInstance);
    ~TBassNativeConfigPresenter();

    std::vector<TPlaybackDeviceSettings>& Playback() { return fPlayback; }
    std::vector<TRecordDeviceSettings>& Record() { return fRecord; }

    // The meter of the device while the engine has it open, else null.
    Ref<ILevelInfo> PlaybackLevelInfo(int iEntry);
    Ref<ILevelInfo> RecordLevelInfo(int iEntry);
    // The lines of the information box of a playback device: the device is opened through
    // the engine's manager for the moment it is read. Raises when the manager does not
    // manage the device.
    QStringList PlaybackDeviceInfo(int iEntry);

    void Save();

private:
    IBassNativeAudioManager* Manager();

    Ref<IInstanceData> fInstance;
    std::vector<TPlaybackDeviceSettings> fPlayback;
    std::vector<TRecordDeviceSettings> fRecord;
};
