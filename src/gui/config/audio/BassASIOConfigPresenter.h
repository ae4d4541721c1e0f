#pragma once

// TBassASIOConfigPresenter: what the channel-level device page shows and edits: the
// drivers of the audio layer (the JACK servers it lists), each with how the engine uses
// it: sample rate, buffer size, whether the engine ignores it and two further options, and
// the channel groups of its outputs and inputs (which channels form the engine's logical
// devices), from category "bass" section "ASIO Device %d". A driver without a section is
// ignored until the user unticks "Ignore this device".
//
// The driver's capabilities and channel names are read at most once per driver, on first
// need, by opening it briefly. Main thread only.

#include "gui/config/audio/AudioDeviceOptions.h"

#include <vector>

class IBassASIOManager;
class IInstanceData;
class ILevelInfo;

struct TASIODeviceSettings {
    std::int32_t DeviceIndex = 0;
    QString DeviceName;
    QString DeviceDriver;
    QString SectionName;
    bool InfoRetrieved = false;
    std::int32_t BufferDefault = 0;
    std::int32_t Samplerate = 0;
    std::int32_t OutputChannels = 0;
    QStringList OutputChannelNames;
    std::int32_t InputChannels = 0;
    QStringList InputChannelNames;
    std::uint32_t Options = 0;
    std::int32_t BufferSize = 0;
    QString OutputChannelGroups;
    QString InputChannelGroups;
    // The server's own rate, once the capabilities were read.
    std::int32_t DriverRate = 0;
};

class TBassASIOConfigPresenter {
public:
    // Bit 0 of Options.
    static constexpr std::uint32_t kIgnoreDevice = 1;
    static TAudioDeviceOptions Options();

    explicit TBassASIOConfigPresenter(const Ref<IInstanceData>& iInstance);
    ~TBassASIOConfigPresenter();

    std::vector<TASIODeviceSettings>& Devices() { return fDevices; }
    // "<name> (<driver>)".
    QStringList Entries() const;

    // Reads the driver's channels unless done already; a failure leaves it unread.
    void RetrieveDeviceInfo(TASIODeviceSettings& ioDevice);
    // The lines of the information box (reads the capabilities first).
    QStringList DeviceInfo(TASIODeviceSettings& ioDevice);
    // Whether the engine opened the driver at its start; false without the engine.
    bool IsDeviceEnabled(const TASIODeviceSettings& iDevice);
    Ref<ILevelInfo> PlaybackLevelInfo(const TASIODeviceSettings& iDevice);
    Ref<ILevelInfo> RecordLevelInfo(const TASIODeviceSettings& iDevice);

    void Save();

private:
    IBassASIOManager* Manager();

    Ref<IInstanceData> fInstance;
    std::vector<TASIODeviceSettings> fDevices;
};
