#include "gui/cartwall/CartwallDrops.h"

#include "gui/framework/ListDragMimeData.h"

#include "playlist/intf/PlaylistListIntf.h"

Ref<IPlaylist> DraggedPlaylist(const QMimeData* iData, const QWidget* iExcept)
{
    return DraggedListPlaylist(iData, iExcept);
}
