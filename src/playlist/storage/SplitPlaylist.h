#pragma once

// Cutting a playlist into numbered parts (hours or blocks) by a split mode.

#include "playlist/intf/PlaylistListIntf.h"

#include <map>

class IInstanceData;

// The numbered parts of a split playlist.
using TPlaylistParts = std::map<std::int32_t, Ref<IPlaylist>>;

// Clears iParts and fills it from iPlaylist: smNone gives part iFirstPart as a clone of
// the whole list; the other modes walk the items and start a new part (never at the first
// item) on a hard or soft fixed time, a title match or a long enough part. The parts hold
// the same item objects as iPlaylist; numbers that get no item have no entry. smAutomatic
// is the caller's business and raises here.
void SplitPlaylist(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist,
    TPlaylistSplitMode iMode, std::int32_t iFirstPart, TPlaylistParts& iParts,
    const QString& iParameter);
