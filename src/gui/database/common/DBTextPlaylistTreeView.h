#pragma once

// TDBTextPlaylistTreeView: the text playlist view of playlists whose items come from a
// database (the scheduler preview, the batch import, the main window's playlist). Beside
// the plain view's columns it shows where each item comes from (this database's item as
// stored, customized, or an item of elsewhere), its timing or padding, its play state or
// type, and the underrun rows; played and skipped entries are grey, fixed times bold. A
// database item changed in its properties dialog, or a container into which items were
// pasted or dropped, becomes customized. Main thread only.

#include "gui/framework/TextPlaylistTreeView.h"

#include "gui/framework/DatabaseIcons.h"

#include <functional>

class IDBAccess;

class TDBTextPlaylistTreeView : public TTextPlaylistTreeView {
    Q_OBJECT
public:
    using TNodeDoubleClick = std::function<void(TListTreeNode* iNode)>;

    TDBTextPlaylistTreeView(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const QString& iColumnConfigSection, const Ref<IDBAccess>& iDatabase);
    ~TDBTextPlaylistTreeView() override;

    const Ref<IDBAccess>& Database() const { return fDatabase; }
    // When set, a double click on a row runs only the handler.
    void SetOnNodeDoubleClick(TNodeDoubleClick iHandler)
    {
        fOnNodeDoubleClick = std::move(iHandler);
    }
    // The database icon a cell shows; -1 for none (the item-type and timing icons are not
    // database icons: see CellIcon).
    int CellDatabaseIcon(TListTreeNode* iNode, int iColumn);
    QIcon CellIcon(TListTreeNode* iNode, int iColumn);
    // Whether the item comes from this database (its reference is the database's).
    bool IsOwnItem(const Ref<IPlaylistItem>& iItem) const;

protected:
    QVariant NodeRoleData(TListTreeNode* iNode, int iColumn, int iRole) override;
    void AfterEditItem(const Ref<IPlaylistItem>& iItem, bool iOk, bool iHashChanged) override;
    void ItemsInserted(const Ref<IBaseList>& iList, std::int32_t iPosition) override;

private:
    // Played or skipped.
    bool HistoryState(TListTreeNode* iNode) const;

    Ref<IDBAccess> fDatabase;
    QString fDatabaseUniqueID;
    TNodeDoubleClick fOnNodeDoubleClick;
};
