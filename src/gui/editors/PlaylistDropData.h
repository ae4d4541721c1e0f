#pragma once

// The playlist a drop onto an item box carries: from a playlist view inside the program,
// its selection; from outside, the playlist in the program's clipboard format. None when
// the data carries neither. Main thread only.

#include "core/Interface.h"

class IInstanceData;
class IPlaylist;
class QMimeData;
class QObject;

// iTarget: the receiving control; a drag it started itself carries nothing.
Ref<IPlaylist> DroppedPlaylist(
    const Ref<IInstanceData>& iInstance, const QMimeData* iData, const QObject* iTarget);
// Whether the drop comes from a view inside the program (not from outside).
bool IsInternalPlaylistDrop(const QMimeData* iData);
