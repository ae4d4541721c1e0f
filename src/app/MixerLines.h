#pragma once

// The mute switches of the sound cards' mixer lines, through the ALSA simple mixer: the
// device is the card's place among the system's cards, the destination the place of a
// simple control on that card; source -1 is that control's playback switch, any other
// source the capture switch of the control at that place (the capture source). Tests
// install a handler of their own.
//
// Threads: any; the handler is installed once, before the instances start.

#include <cstdint>
#include <functional>

using TMixerMuteHandler = std::function<bool(
    std::int32_t iDevice, std::int32_t iDestination, std::int32_t iSource, bool iMute)>;

// Replaces the handler (an empty one goes back to ALSA); returns the one it replaced.
TMixerMuteHandler SetMixerMuteHandler(TMixerMuteHandler iHandler);

// Whether the switch was set; a line without that switch changes nothing.
bool SetMixerLineMute(
    std::int32_t iDevice, std::int32_t iDestination, std::int32_t iSource, bool iMute);
