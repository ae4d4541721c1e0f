#include "gui/cartwall/CartwallDrops.h"

#include "gui/framework/ListDragMimeData.h"
#include "gui/framework/ListTreeViewIntf.h"

#include "playlist/PlaylistIntf.h"

Ref<IPlaylist> DraggedPlaylist(const QMimeData* iData, const QWidget* iExcept)
{
    const auto* mime = qobject_cast<const TListDragMimeData*>(iData);
    QWidget* source = mime ? mime->Source() : nullptr;
    if (!source || source == iExcept)
        return nullptr;
    auto* list = dynamic_cast<ISerializableListDragSource*>(source);
    if (!list || !list->HasDragData(IPlaylist::IID))
        return nullptr;
    return Supports<IPlaylist>(list->GetDragData(IPlaylist::IID));
}
