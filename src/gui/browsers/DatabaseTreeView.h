#pragma once

// TDatabaseTreeView: the tree of the configured databases (TDatabaseTreeModel) as a
// widget. A row is filled from its database each time it expands and freed when it
// collapses. Its context menu connects and disconnects the database of the focused row,
// copies the items of the selection to the clipboard and opens the first of them in the
// item properties or the pre-listen window. Its selection, the items of the selected rows
// and of every loaded row below them, is what it hands out and what a drag carries; it
// takes no drops. Main thread only.

#include "gui/framework/ListTreeViewIntf.h"

#include "core/Interface.h"

#include <QTreeView>

#include <functional>

class IInstanceData;
class IPlaylist;
class QAction;
class QMenu;
class TDatabaseTreeModel;

class TDatabaseTreeView : public QTreeView, public ISerializableListDragSource {
    Q_OBJECT
public:
    TDatabaseTreeView(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    ~TDatabaseTreeView() override;

    TDatabaseTreeModel& Model() const { return *fModel; }
    // A new list of copies of the selected items.
    Ref<IPlaylist> GetSelection();
    // The menu as it pops up now (its entries shown and enabled for the focused row and
    // the selection).
    QMenu* ContextMenu();
    void UpdateMenu();

    // ISerializableListDragSource: the selection, as a playlist; "Invalid data type" for
    // any other list.
    bool HasDragData(const TGUID& iGUID) override;
    Ref<ISerializableList> GetDragData(const TGUID& iGUID) override;
    int GetDragDataLevel(const Ref<IInterface>&) override { return -1; }

    // Enter with a selection; true when the owner took the key.
    std::function<bool()> OnKeyAction;
    // A double click on an item row.
    std::function<void()> OnNodeDblClick;

protected:
    void keyPressEvent(QKeyEvent* iEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* iEvent) override;
    void startDrag(Qt::DropActions iActions) override;

private:
    void Copy();
    void ShowItem(bool iPlayback);

    Ref<IInstanceData> fInstance;
    TDatabaseTreeModel* fModel = nullptr;
    QMenu* fMenu = nullptr;
    QAction* fMIConnect = nullptr;
    QAction* fMIDisconnect = nullptr;
    QAction* fMICopy = nullptr;
    QAction* fMIPFL = nullptr;
    QAction* fMIProperties = nullptr;
};
