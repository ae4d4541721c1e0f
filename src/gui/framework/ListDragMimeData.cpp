/*
 * Carries a playlist from a drag source to a drop target. Inside the process the target ignores
 * the serialised formats and asks the source widget for its playlist again, at the moment of the
 * call; the formats copied into the mime data serve other programs.
 */
#include "gui/framework/ListDragMimeData.h"

#include "gui/framework/Clipboard.h"
#include "gui/framework/ListTreeViewIntf.h"

#include "playlist/intf/PlaylistListIntf.h"

#include <QDrag>
#include <QWidget>

#include <memory>

TListDragMimeData::TListDragMimeData(QWidget* iSource)
    : fSource(iSource)
{
}

QWidget* TListDragMimeData::Source() const
{
    return fSource;
}

Ref<IPlaylist> DraggedListPlaylist(const QMimeData* iData, const QWidget* iExcept)
{
    // The cast gives null for null data and for drags of another kind. Source is also null once
    // the source widget has been destroyed, since it is held by a QPointer.
    const auto* mime = qobject_cast<const TListDragMimeData*>(iData);
    QWidget* source = mime ? mime->Source() : nullptr;
    if (!source || source == iExcept)
        return nullptr;
    auto* list = dynamic_cast<ISerializableListDragSource*>(source);
    if (!list || !list->HasDragData(IPlaylist::IID))
        return nullptr;
    return Supports<IPlaylist>(list->GetDragData(IPlaylist::IID));
}

QMimeData* CreatePlaylistDragMimeData(QWidget* iSource, const Ref<IInstanceData>& iInstance)
{
    auto* list = dynamic_cast<ISerializableListDragSource*>(iSource);
    if (!list || !list->HasDragData(IPlaylist::IID))
        return nullptr;
    auto* mime = new TListDragMimeData(iSource);
    const Ref<IPlaylist> playlist = Supports<IPlaylist>(list->GetDragData(IPlaylist::IID));
    // The formats are copied one by one because the drag needs a TListDragMimeData, which alone
    // carries the source.
    const std::unique_ptr<QMimeData> content(CreatePlaylistMimeData(iInstance, playlist));
    for (const QString& format : content->formats())
        mime->setData(format, content->data(format));
    return mime;
}

void ExecPlaylistDrag(QWidget* iOwner, QWidget* iSource, const Ref<IInstanceData>& iInstance)
{
    QMimeData* mime = CreatePlaylistDragMimeData(iSource, iInstance);
    if (!mime)
        return;
    auto* drag = new QDrag(iOwner);
    // The drag owns the mime data from here on.
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
}
