#pragma once

// What the countdowns read of the playout engine: whether there is one, its active
// players (most recently started first), its playback controls as playlists (for their
// next fixed times) and its event list. A window takes the instance's engine; tests and
// the screenshot program hand it real players and playlists of their own. Every read is
// cheap (copies and fields under the objects' own locks), so the windows make them on
// their timer ticks on the main thread.

#include "core/Interface.h"

#include <functional>
#include <vector>

class IEventList;
class IInstanceData;
class IPlayerControl;
class IPlaylist;

struct TEngineView {
    std::function<bool()> Present;
    std::function<std::vector<Ref<IPlayerControl>>()> ActivePlayers;
    std::function<std::vector<Ref<IPlaylist>>()> Playlists;
    std::function<Ref<IEventList>()> EventList;
};

// The instance's playout engine, looked up on every read (none in run modes without one).
TEngineView InstanceEngineView(const Ref<IInstanceData>& iInstance);
