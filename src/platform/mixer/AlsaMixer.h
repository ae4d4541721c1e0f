#pragma once

// Mute switches of sound-card mixer lines through the ALSA simple mixer. iDevice is the
// card's place among the system's cards (counted from 0, in ALSA's order), iDestination
// the place of a simple control on that card; iSource -1 is the control's playback switch,
// any other value the capture switch of the control at place iSource.

#include <cstdint>
#include <string>
#include <vector>

namespace alsamixer {

// Whether a switch was set; false for a card, control or switch that does not exist.
bool SetMute(std::int32_t iDevice, std::int32_t iDestination, std::int32_t iSource, bool iMute);
// The names of the system's cards in device order; none without cards.
std::vector<std::string> DeviceNames();
// The names of the simple controls of the card at place iDevice in control order; none
// for a card that does not exist or cannot be opened.
std::vector<std::string> ControlNames(std::int32_t iDevice);

} // namespace alsamixer
