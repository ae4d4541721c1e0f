#pragma once

// The devices one item plays on: the main playback device and one device per region
// (1 to MAX_REGION). The record holds references; copying it copies the references.

#include "audio/intf/PlaybackDeviceIntf.h"
#include "core/TextRoutines.h"

#include <array>

struct TPlaybackDeviceSet {
    Ref<IPlaybackDevice> Device;
    // Index 0 is unused; regions are 1 to MAX_REGION.
    std::array<Ref<IPlaybackDevice>, MAX_REGION + 1> RegionDevices;
};

// The same main device and the same device for every region (reference identity).
bool PlaybackDeviceSetEquals(const TPlaybackDeviceSet& a, const TPlaybackDeviceSet& b);
// Drops the main and every region reference.
void PlaybackDeviceSetClear(TPlaybackDeviceSet& ioSet);
// The main device's locker, then those of regions 1 to 255; every device must be
// present ("No playback device for region %d" otherwise).
std::array<Ref<IInterface>, MAX_REGION + 1> PlaybackDeviceSetGetLockers(
    const TPlaybackDeviceSet& iSet);
