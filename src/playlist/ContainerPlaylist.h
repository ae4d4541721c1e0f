#pragma once

// TContainerPlaylist: the content list of a container. It takes only cueable items and
// error items, stores no per-place metadata, and its time calculation starts at 0, so the
// start times it gives its places are offsets from the container's start.
//
// Threads: any thread, under the lock it shares with its container.

#include "playlist/OnlyCueablePlaylist.h"

class TContainerPlaylist : public TOnlyCueablePlaylist {
public:
    static const TClassInfo& ClassInfo();

    TContainerPlaylist(const Ref<IInstanceData>& iInstance, bool iOwnsObjects);

protected:
    ~TContainerPlaylist() override = default;

    TDateTime GetCalculationBaseTime() override { return 0; }
};
