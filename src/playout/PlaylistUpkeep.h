#pragma once

// TPlaylistUpkeep: the steps of the update cycle that keep a playback control's list tidy:
// unpacking embedded playlists, repeat mode, the history clean-up, which loaded player
// comes next, and the short list of the coming items with their expected start times.
//
// It keeps no state of its own: the flags and lists it works on are the playback
// control's. Every step runs under the control's lock, inside its update (the cycle's).

#include <cstdint>

class TPlaybackControl;

class TPlaylistUpkeep {
public:
    explicit TPlaylistUpkeep(TPlaybackControl& iOwner)
        : fOwner(iOwner)
    {
    }

    // When an embedded playlist item was added or the options were set, and with
    // AutoUnpackEmbeddedPlaylists: every embedded playlist item is unpacked in place.
    bool UnpackEmbeddedPlaylists();
    // RepeatMode: done places at the top become waiting again at the end of the list.
    bool ApplyRepeatMode();
    // Removes done places (from the top, or everywhere without CleanUpHistoryTop) until no
    // more than MaxHistoryCount are left; never in repeat mode.
    bool CleanUpHistory();
    // The loaded player whose item stands highest in the list is marked next.
    void UpdateIsNext();
    // Rebuilds the list of the next items (NextLoggingLimit of them).
    void UpdateNextItems();

private:
    TPlaybackControl& fOwner;
};
