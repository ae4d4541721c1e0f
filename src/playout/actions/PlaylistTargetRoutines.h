#pragma once

// How the actions reach the playlist on air they work on, and the ways they put new
// items into it. Any thread: the engine and the playback control take their own locks.

#include "core/Interface.h"

#include <cstdint>
#include <functional>

class IPlaybackControl;
class IPlaylist;
class IPlaylistItem;
class TBaseAction;

// The playback control of the action's playlist index (iDefaultPlaylist when it is -1):
// "Engine not found" without a playout engine, "Invalid playlist %d" when the index is
// not below the number of playback controls, the engine's range error when it is negative.
Ref<IPlaybackControl> GetActionPlaybackControl(TBaseAction& iAction, std::int32_t iDefaultPlaylist);

// The place where a new item plays next: the control's next index, 0 when it has none.
std::int32_t NextPlace(const Ref<IPlaybackControl>& iControl);

// Inside one update of the control: inserts the item iMakeItem builds at the next place;
// with iPlay fades to it when the control was playing, else starts automation playback.
void InsertItemAsNext(const Ref<IPlaybackControl>& iControl,
    const std::function<Ref<IPlaylistItem>()>& iMakeItem, bool iPlay);

// What a playlist action does with the playlist it loaded or fetched.
enum TPlaylistTarget { ptLoad, ptLoadAndPlay, ptInsert, ptInsertAndPlay, ptAppend };

// Puts the playlist iFetch yields into the control iControl yields. "Load and play" takes
// the control before it fetches (so a missing engine or control fails first), the others
// fetch first; nothing changes on the control when the fetch fails.
void PutPlaylist(TPlaylistTarget iTarget, const std::function<Ref<IPlaybackControl>()>& iControl,
    const std::function<Ref<IPlaylist>()>& iFetch);
