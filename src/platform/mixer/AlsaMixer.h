#pragma once

// Sound-card mixer lines through the ALSA simple mixer. A device is a card, by its place
// among the system's cards (counted from 0, in ALSA's order); a destination is the place
// of a simple control on that card; a connection (or source) -1 is that control's playback
// side, any other value the capture side of the control at that place (the capture
// source). Volumes are in the control's own units (its raw range).
//
// Threads: any; each device object serves one thread at a time.

#include <cstdint>
#include <memory>
#include <string>

namespace alsamixer {

class TMixerDevice {
public:
    virtual ~TMixerDevice() = default;

    virtual std::string ProductName() = 0;
    virtual std::int32_t DestinationCount() = 0;
    // The name of the simple control at place iDestination; empty when there is none.
    virtual std::string LineName(std::int32_t /*iDestination*/) { return {}; }
    // Each false when the line or the switch or volume it names does not exist.
    virtual bool SetMute(std::int32_t iDestination, std::int32_t iConnection, bool iMute) = 0;
    virtual bool GetMute(std::int32_t iDestination, std::int32_t iConnection, bool& oMuted) = 0;
    virtual bool GetVolume(std::int32_t iDestination, std::int32_t iConnection, std::int32_t& oLeft,
        std::int32_t& oRight)
        = 0;
    virtual bool SetVolume(std::int32_t iDestination, std::int32_t iConnection, std::int32_t iLeft,
        std::int32_t iRight)
        = 0;
};

// The number of sound cards.
std::int32_t DeviceCount();
// The mixer of the card at place iDevice; null when there is none or it cannot be opened.
std::unique_ptr<TMixerDevice> OpenDevice(std::int32_t iDevice);

// Whether a switch was set; false for a card, control or switch that does not exist.
bool SetMute(std::int32_t iDevice, std::int32_t iDestination, std::int32_t iSource, bool iMute);

} // namespace alsamixer
