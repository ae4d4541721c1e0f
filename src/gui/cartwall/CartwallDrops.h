#pragma once

// What a drag over the cartwall carries: the playlist of a source in this program (a
// playlist view, a browser, another cart) that offers one. Main thread only.

#include "core/Interface.h"

class IPlaylist;
class QMimeData;
class QWidget;

// None when the drag comes from elsewhere, from iExcept, or offers no playlist.
Ref<IPlaylist> DraggedPlaylist(const QMimeData* iData, const QWidget* iExcept = nullptr);
