#pragma once

// How the live-feed and stream items build their sources on the main device of a set;
// the finite kinds wrap the result in a slave clock of the item's duration.

#include "core/Interface.h"

#include <QString>

#include <cstdint>

class IAudioSource;
class IInstanceData;
class IPlaybackDevice;
class IPlaylistItem;
struct TPlaybackDeviceSet;

// The highest record input of a live-feed item; inputs are "LiveFeed_Input1" to "..16".
inline constexpr std::int32_t LIVEFEED_MAX_INPUT = 16;
// Seconds after which a record input that delivers nothing gives up.
inline constexpr std::int32_t DEFAULT_RECORD_TIMEOUT = 10;

// The main device of the set; "No playback device" when the set has none.
Ref<IPlaybackDevice> MainPlaybackDevice(const TPlaybackDeviceSet& iDevices);
// The record input of the routing node "LiveFeed_Input<index>"; the routing raises for
// an unknown node, the device for an input it cannot use.
Ref<IAudioSource> BuildRecordInputSource(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices,
    std::int32_t iRecordDeviceIndex, double iDelay, std::int32_t iFadeIn);
// The stream at the address; with pioExpandVariables in the item's options the address
// is first expanded as a text template for the item at the instance's current time.
Ref<IAudioSource> BuildStreamSource(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices, const QString& iURL,
    std::int32_t iFadeIn, std::int32_t iTimeout);
// The source as the one slave of a clock of the item's duration, the slave not logging.
Ref<IAudioSource> WrapInItemClock(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices,
    const Ref<IAudioSource>& iSource);
