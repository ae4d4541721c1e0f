#pragma once

// TPlaylistRows: the presenter of a playlist view: the flat model of nodes (one item row
// per item of the playlist, in order, and an underrun row in front of every item with a
// positive underrun), the row data beside each node, the rows by item object ID, the
// selection, the display state and texts of each row, the synchronisation with the
// playlist and the rows' vertical geometry (each row's top from the measured heights).
// Plain C++ without widgets: what it needs of the view (settings, each row's skin and
// layout, repaints) it asks its host (IPlaylistRowsHost). Main thread only; the playlist
// is read under its read lock.

#include "gui/playout/playlistview/PlaylistNodeData.h"

#include "gui/framework/ListTreeModel.h"
#include "gui/framework/ListTreeViewIntf.h"

#include "core/CoreTypes.h"

#include <unordered_map>
#include <vector>

class IPlaylistRowsHost;
class QItemSelectionModel;

class TPlaylistRows : protected IListTreeModelClient, private IListTreeView {
public:
    explicit TPlaylistRows(IPlaylistRowsHost& iHost);
    ~TPlaylistRows();
    TPlaylistRows(const TPlaylistRows&) = delete;
    TPlaylistRows& operator=(const TPlaylistRows&) = delete;

    TListTreeModel* Model() const { return fModel; }
    QItemSelectionModel* Selection() const { return fSelection; }
    int Count() const;
    TListTreeNode* At(int iRow) const;
    static TPlaylistNodeData* Data(TListTreeNode* iNode);
    TListTreeNode* NodeOfItemID(TObjectID iID) const;

    // Makes the node an item row for the item and its metadata and registers it.
    void InitItemNode(TListTreeNode* iNode, const Ref<IPlaylistItem>& iItem,
        const Ref<IPlaylistItemMetadata>& iMetadata);
    // Discards every cache of the row (the tree's re-initialisation of a node).
    void Reinit(TListTreeNode* iNode);
    // The place's calculated data moved (times, durations, status flags): its display state
    // is worked out again when next asked, and its skin and layout only if that state moved.
    void Restate(TListTreeNode* iNode);
    // The display state (State, InPlayer) while it is out of date; a state that moved
    // discards the skin and the layout.
    void UpdateNodeState(TListTreeNode* iNode);
    // The content and comment texts while they are out of date.
    void UpdateNodeData(TListTreeNode* iNode);
    // Brings the item rows in line with the playlist (selection and focus kept where their
    // items survive); the underrun rows follow at the end.
    void Sync();
    // An underrun row in front of exactly the items with a positive underrun.
    void UpdateUnderrunRows();

    // Geometry: rows whose height is not measured are measured (the view lays them out),
    // then every row gets its row number and top.
    void InvalidateGeometry() { fGeometryValid = false; }
    void UpdateGeometry();
    int TotalHeight() const { return fTotalHeight; }
    // The row whose vertical extent holds iY (content coordinates); -1 past the rows.
    int RowAtY(int iY) const;
    // Whether the node is an item row (not an underrun row).
    static bool IsItemRow(TListTreeNode* iNode);

protected:
    QString NodeText(TListTreeNode*, int) override { return {}; }
    int NodeCheckState(TListTreeNode*) override { return -1; }
    void SetNodeCheckState(TListTreeNode*, bool) override { }

private:
    void Register(TPlaylistNodeData& iData);
    void Forget(TPlaylistNodeData& iData);

    // IListTreeView: the synchronisation with the playlist works on the rows.
    void BeginSync() override;
    void EndSync() override;
    Ref<IInterface> GetListItemOfNode(TListTreeNode* iNode) override;
    void InitNodeWithListItem(TListTreeNode* iNode, const Ref<IInterface>& iItem,
        const Ref<IInterface>& iMetadata) override;
    void SetMetadata(TListTreeNode* iNode, const Ref<IInterface>& iMetadata) override;
    bool IsSorted() override { return false; }
    bool IsItemNode(TListTreeNode* iNode) override { return IsItemRow(iNode); }
    TListTreeModel* TreeModel() override { return fModel; }
    QItemSelectionModel* TreeSelection() override { return fSelection; }

    IPlaylistRowsHost& fHost;
    TListTreeModel* fModel;
    QItemSelectionModel* fSelection;
    std::unordered_map<TObjectID, TListTreeNode*> fItemIDNodeMap;
    bool fGeometryValid = false;
    int fTotalHeight = 0;
    // While false the rows are being freed with the model: no map to update.
    bool fAlive = true;
};
