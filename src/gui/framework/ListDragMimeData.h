#pragma once

// The drag data of a list tree view: the dragged items as the list's XML text under the
// list's clipboard format ("Quorvane " and the list's element name) and as plain text,
// plus the view the drag started in, through which a view in this process takes the items
// themselves (ISerializableListDragSource). Main thread only.

#include "core/Interface.h"

#include <QMimeData>
#include <QPointer>

class IInstanceData;
class IPlaylist;
class QWidget;

class TListDragMimeData : public QMimeData {
    Q_OBJECT
public:
    explicit TListDragMimeData(QWidget* iSource);
    QWidget* Source() const;

private:
    QPointer<QWidget> fSource;
};

// The playlist a drag of this process carries: that of its source view (a list view, a
// browser, a cart, a player) when the source offers one; none for a drag from elsewhere,
// from iExcept, or without a playlist.
Ref<IPlaylist> DraggedListPlaylist(const QMimeData* iData, const QWidget* iExcept = nullptr);
// The drag data of the playlist that iSource (an ISerializableListDragSource) hands out:
// the source for views of this process, the clipboard formats for other programs; null
// when it has none.
QMimeData* CreatePlaylistDragMimeData(QWidget* iSource, const Ref<IInstanceData>& iInstance);
// Drags the playlist that iSource (an ISerializableListDragSource) hands out, as a copy,
// with the program's clipboard formats beside it for other programs; returns when the drag
// is over.
void ExecPlaylistDrag(QWidget* iOwner, QWidget* iSource, const Ref<IInstanceData>& iInstance);
