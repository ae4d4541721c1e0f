#pragma once

// Playlists collected per station and hour slot before they are stored, as the batch
// import of playlists gathers them.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

#include <vector>

class IPlaylist;

struct TDBSlotPlaylistsEntry {
    QString Station;
    TDateTime Slot = 0;
    Ref<IPlaylist> Playlist;
};
using TDBSlotPlaylists = std::vector<TDBSlotPlaylistsEntry>;
