#pragma once

// A playlist whose places keep the start times and calculated durations they carry: it
// never recalculates them.

#include "playlist/Playlist.h"

class TTemporaryPlaylist : public TPlaylist {
public:
    static const TClassInfo& ClassInfo();

    using TPlaylist::TPlaylist;

protected:
    ~TTemporaryPlaylist() override = default;

    void CalculateTimes(TDateTime) override { }
};
