#pragma once

// TBassWASAPIConfigPresenter: what the endpoint device page shows and edits: the enabled
// endpoints of the sound server (the audio layer's endpoint list), playback and record
// apart, each with how the engine opens it: shared (in the endpoint's own mix format) or
// exclusive (in the sample rate and channel count given here), the buffer length, the
// update period and two driver options, from category "bass" section
// "WASAPI Playback Device <id>" or "WASAPI Record Device <id>".
//
// The exclusive format is kept while shared mode is shown: the page then shows the
// endpoint's mix format, and what it writes for "SampleRate" and "Channels" stays the
// exclusive one. Main thread only.

#include "gui/config/audio/AudioDeviceOptions.h"

#include <array>
#include <vector>

class IInstanceData;
class ILevelInfo;

enum TWASAPIMode { wmShared, wmExclusive };

struct TWASAPIDeviceSettings {
    std::int32_t DeviceIndex = 0;
    QString DeviceID;
    QString DeviceName;
    std::int32_t SharedSampleRate = 0;
    std::int32_t SharedChannels = 0;
    QString SectionName;
    TWASAPIMode Mode = wmShared;
    std::int32_t SampleRate = 0;
    std::int32_t Channels = 0;
    std::int32_t BufferSize = 50;
    std::int32_t UpdatePeriod = 0;
    std::uint32_t Options = 0;

    // What the sample rate and channel boxes show in the current mode.
    std::int32_t ShownSampleRate() const
    {
        return Mode == wmExclusive ? SampleRate : SharedSampleRate;
    }
    std::int32_t ShownChannels() const { return Mode == wmExclusive ? Channels : SharedChannels; }
};

class TBassWASAPIConfigPresenter {
public:
    enum TTab : int { kPlayback = 0, kRecord = 1 };
    static TAudioDeviceOptions Options();

    explicit TBassWASAPIConfigPresenter(const Ref<IInstanceData>& iInstance);
    ~TBassWASAPIConfigPresenter();

    std::vector<TWASAPIDeviceSettings>& Devices(int iTab) { return fDevices.at(iTab); }
    // The meter of the endpoint while the engine has it open, else null.
    Ref<ILevelInfo> LevelInfo(const TWASAPIDeviceSettings& iDevice);

    // Both lists, playback first.
    void Save();

private:
    Ref<IInstanceData> fInstance;
    std::array<std::vector<TWASAPIDeviceSettings>, 2> fDevices;
};
