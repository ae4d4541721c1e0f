#pragma once

// TDBTemplateTreeView: the grid of an hour template's positions: a row per position ("#",
// its start from the top of the hour with its timing's icon, its length, its kind, where it
// takes its item from, its filter), painted in its kind's colour and as high as its length
// (one pixel per ten seconds, at least 24); a red "Underrun" row before every position that
// leaves a gap before it, following the gaps as the positions change. The station's
// folders, sub-playlists and advertising blocks are read once when the grid is made. Below
// the manager's level the rows show disabled and take no drops. A kind dragged from the
// template page's palette (PaletteMimeType, the kind's index as text) is handed to
// OnPaletteDrop with the index it is inserted at. For a manager, the source cell of a
// random position (its folder, "..." choosing another) and of a sub-playlist position (a
// list of the station's sub-playlists) is edited in place, opened by a click. Main thread
// only.

#include "gui/database/dialogs/DBTemplateGridCells.h"

#include "gui/framework/SerializableListTreeView.h"

#include <functional>
#include <memory>

class IDBAccess;
class TDBTemplateSourceDelegate;
class IDBTemplate;
class TDBAdvertisingConfig;
class TDBFolderTreeNode;

class TDBTemplateTreeView : public TSerializableListTreeView {
    Q_OBJECT
public:
    static constexpr int kUnderrunNode = 2;
    static inline const QString PaletteMimeType
        = QStringLiteral("application/x-quorvane-template-item-kind");

    using TPaletteDropEvent = std::function<void(int iKind, std::int32_t iIndex)>;

    TDBTemplateTreeView(QWidget* iOwner, const QString& iStation, const Ref<IDBAccess>& iDatabase,
        const Ref<IInstanceData>& iInstance);
    ~TDBTemplateTreeView() override;

    const Ref<IDBTemplate>& Template() const { return fTemplate; }
    const TDBFolderTreeNode* Folders() const { return fFolders.get(); }
    const TDBSubPlaylistInfoArray& SubPlaylists() const { return fCells.SubPlaylists; }
    bool CanEdit() const { return fCanEdit; }
    Ref<IDBTemplateItem> GetItemOfNode(TListTreeNode* iNode);
    TDBTemplateGridCells& Cells() { return fCells; }
    void SetOnPaletteDrop(TPaletteDropEvent iHandler) { fOnPaletteDrop = std::move(iHandler); }

    void EndSync() override;

protected:
    void AssignList(const Ref<IBaseList>& iList) override;
    QString NodeText(TListTreeNode* iNode, int iColumn) override;
    QVariant NodeRoleData(TListTreeNode* iNode, int iColumn, int iRole) override;
    int CompareNodes(TListTreeNode* iA, TListTreeNode* iB, int iColumn) override;
    bool NodeEditable(TListTreeNode* iNode, int iColumn) override;

    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;

private:
    void UpdateUnderrunRows();
    // The row's fill: red for an underrun, its kind's colour, or none (invalid).
    QColor RowColor(TListTreeNode* iNode);
    std::int32_t PaletteInsertIndex(const QPoint& iPosition);

    Ref<IDBAccess> fDBAccess;
    QString fStation;
    Ref<IDBTemplate> fTemplate;
    std::unique_ptr<TDBFolderTreeNode> fFolders;
    std::unique_ptr<TDBAdvertisingConfig> fAdConfig;
    TDBTemplateGridCells fCells;
    QList<QIcon> fTimingImages;
    bool fCanEdit = false;
    TPaletteDropEvent fOnPaletteDrop;

    friend class TDBTemplateSourceDelegate;
};
