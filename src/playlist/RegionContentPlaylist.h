#pragma once

// TRegionContentPlaylist: the content list of one region of a region container (element
// "RegionContent"). It takes only cueable items and error items, keeps the per-place
// metadata in its stored forms, and its time calculation starts at 0, so the start times
// of its places are offsets from the container's start.
//
// Threads: any thread, under the lock it shares with its container.

#include "playlist/OnlyCueablePlaylist.h"

class TRegionContentPlaylist : public TOnlyCueablePlaylist {
public:
    static const TClassInfo& ClassInfo();

    using TOnlyCueablePlaylist::TOnlyCueablePlaylist;

protected:
    ~TRegionContentPlaylist() override = default;

    TDateTime GetCalculationBaseTime() override { return 0; }
};
