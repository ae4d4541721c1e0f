#pragma once

// TCartPlayerDragSource: what a cart panel hands out when the cart is dragged into a
// playlist: a new playlist holding a copy of the cart's playlist item. A hidden child of
// the panel, it serves only as the source object of the drag. Main thread only.

#include "gui/framework/ListTreeViewIntf.h"

#include "core/Interface.h"

#include <QWidget>

class IInstanceData;

class IPlaylistItem;

class TCartPlayerDragSource : public QWidget, public ISerializableListDragSource {
    Q_OBJECT
public:
    TCartPlayerDragSource(
        QWidget* iOwner, const Ref<IPlaylistItem>& iItem, const Ref<IInstanceData>& iInstance);
    ~TCartPlayerDragSource() override;

    // Only playlists.
    bool HasDragData(const TGUID& iGUID) override;
    // "Invalid data type" for anything but a playlist.
    Ref<ISerializableList> GetDragData(const TGUID& iGUID) override;
    int GetDragDataLevel(const Ref<IInterface>&) override { return -1; }

private:
    Ref<IPlaylistItem> fItem;
    Ref<IInstanceData> fInstance;
};
