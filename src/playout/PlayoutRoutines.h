#pragma once

// Routines around the playout engine for the units above it: finding the engine, and the
// item list that text placeholders of upcoming items see (the item, then the items that
// follow it in the first playback control's list of next items). Any thread: the engine,
// its control and the lists take their own locks.

#include "core/InstanceTypes.h"
#include "core/Interface.h"

class IInstanceData;
class IPlaylist;
class IPlaylistItem;
class IPlayoutEngine;
class QVariant;

// An item in the data of a message the engine posts.
QVariant ItemVariant(const Ref<IPlaylistItem>& iItem);

// The playout engine while playout runs (the playout module's); none otherwise.
Ref<IPlayoutEngine> TryGetPlayoutEngine(const Ref<IInstanceData>& iInstance);
// The same; "Engine not found" when there is none.
Ref<IPlayoutEngine> GetPlayoutEngine(const Ref<IInstanceData>& iInstance);

// A new playlist: iItem, then every entry after it in the next items of the engine's first
// playback control whose type is in iTypes, each with its expected start time. Without an
// engine or a control, or when iItem is not among the next items, iItem alone.
Ref<IPlaylist> GetUpcomingItems(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, TPlaylistItemTypes iTypes);
