#pragma once

// The batch import's split of imported playlists into consecutive hour playlists: by one
// of the rules "Don't split", "Fixed time" (at items fixed on a whole hour), "Duration"
// (when an hour reaches the length) and "Title"/"Exact title" (before matching items).
// The inputs are never changed: the hours hold clones.

#include "playlist/intf/PlaylistTypes.h"

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

#include <cstdint>
#include <vector>

class IPlaylist;

struct TOutputPlaylistInfo {
    TDateTime Slot = 0;
    Ref<IPlaylist> Playlist;
};

class TBatchPlaylistSplitter {
public:
    // The rules offered for a batch import, in order. "Automatic" is not among them: for
    // playlists that are already imported it has nothing to decide.
    static const std::vector<TPlaylistSplitMode>& OfferedModes();
    // The rule's caption ("Don't split", "Fixed time", ...).
    static QString ModeCaption(TPlaylistSplitMode iMode);

    // Raises "No playlists." for an empty list. The hours are playlists of the first
    // input's class.
    explicit TBatchPlaylistSplitter(std::vector<Ref<IPlaylist>> iInputs);

    const std::vector<Ref<IPlaylist>>& Inputs() const { return fInputs; }

    // The hours from iStart (an hour) on, one hour apart. iText is the title rules' text
    // (empty raises "Please enter some text to be used for splitting."), iDuration the
    // length in seconds of the duration rule. A rule that is not offered gives no hours.
    std::vector<TOutputPlaylistInfo> Split(TPlaylistSplitMode iMode, const QString& iText,
        std::int32_t iDuration, TDateTime iStart) const;

private:
    std::vector<Ref<IPlaylist>> fInputs;
};
