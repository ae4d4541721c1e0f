#include "gui/cartwall/CartwallDrops.h"

#include "gui/framework/ListDragMimeData.h"

#include "playlist/PlaylistListIntf.h"

Ref<IPlaylist> DraggedPlaylist(const QMimeData* iData, const QWidget* iExcept)
{
    return DraggedListPlaylist(iData, iExcept);
}
