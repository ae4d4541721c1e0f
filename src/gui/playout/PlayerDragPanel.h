#pragma once

// TPlayerDragPanel: what a player panel hands out when its loaded item is dragged: a new
// temporary playlist holding the item, read under the player's read lock. A hidden child
// of the panel, it serves only as the source object of the drag. Main thread only.

#include "gui/framework/ListTreeViewIntf.h"

#include "core/Interface.h"

#include <QWidget>

class IInstanceData;
class IPlayerControl;

class TPlayerDragPanel : public QWidget, public ISerializableListDragSource {
    Q_OBJECT
public:
    TPlayerDragPanel(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IPlayerControl>& iPlayerControl);
    ~TPlayerDragPanel() override;

    // Playlists, while the player holds an item.
    bool HasDragData(const TGUID& iGUID) override;
    // "Invalid data type" for anything but a playlist.
    Ref<ISerializableList> GetDragData(const TGUID& iGUID) override;
    int GetDragDataLevel(const Ref<IInterface>&) override { return -1; }

private:
    Ref<IInstanceData> fInstance;
    Ref<IPlayerControl> fPlayerControl;
};
