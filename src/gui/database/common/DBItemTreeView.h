#pragma once

// TDBItemTreeView: the library's item list beside the browser tree: "GET /items" with the
// browser's filter (always with sorted=false), the columns of TDBItemColumns (the cue
// markers and levels hidden; initial sort by title), rows coloured by the item's colour or
// its type's colour (the whole row, the leftmost column or not at all), a text filter over
// the loaded rows (TDBItemTextFilter), single rows refreshed from the server or added from
// an item, and the selection handed out as IDs, row data or a playlist. The rows' texts for
// the text filter are made as they load. A drag from the
// list carries the selected items as a playlist; files dropped from outside the program
// (a URI list) reach OnDropFiles without the ".DBX" and ".QMD" side-cars. The item type
// colours follow the GUI module's change messages. Main thread only.

#include "gui/database/common/DBItemMenuRules.h"
#include "gui/database/common/DBItemTextFilter.h"
#include "gui/database/common/DBQueryTreeView.h"
#include "gui/framework/ListTreeViewIntf.h"

#include "app/DatabaseSearchField.h"

#include "core/TextRoutines.h"

#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class ICoreGUIModule;
class QAction;
class QMenu;
class IPlaylist;
class IPlaylistItem;
class IProgressIndicator;
class TDBItemColumns;

enum TShowItemColors { sicRow, sicFirstColumn, sicOff };

class TDBItemTreeView : public TDBQueryTreeView, public ISerializableListDragSource {
    Q_OBJECT
public:
    TDBItemTreeView(QWidget* iOwner, const QString& iStation, const Ref<IDBAccess>& iAccess,
        const Ref<IInstanceData>& iInstance);
    ~TDBItemTreeView() override;

    const TDBItemColumns& Columns() const { return *fColumns; }

    // "/items" with a copy of iFilter (null: none) and sorted=false.
    void SetItemFilter(const Ref<IStrings>& iFilter);
    void SetTextFilter(const QString& iText, TDatabaseSearchFields iFields);
    const QString& TextFilter() const { return fTextFilter; }
    TShowItemColors ShowItemColors() const { return fShowItemColors; }
    void SetShowItemColors(TShowItemColors iValue);

    // The item's row read again from the server with the list's filter; gone when it no
    // longer matches. Nothing for an item without an ID; only the text filter again for
    // one that is not listed.
    void UpdateItem(const Ref<IPlaylistItem>& iItem);
    // A row made from the item, focused and the only one selected.
    void AddItem(const Ref<IPlaylistItem>& iItem);
    // Reloads; the rows of iIDs found are selected, the first focused.
    void ReloadAndSelect(const QStringList& iIDs);
    // The first row of the ID; -1 for none.
    int NodeOfID(const QString& iID) const { return RowOfID(iID); }
    Ref<IStrings> GetSelectedIDs() const;
    // The selected items, with their icons.
    Ref<IPlaylist> GetSelection(IProgressIndicator* iProgress) const;
    double GetSelectionEffectiveDuration() const;
    Ref<IPersistentArray> GetAllItemData() const;
    Ref<IPersistentArray> GetSelectedItemData() const;
    // Takes the selected rows out of the list, without a request.
    void DeleteSelectedRows();
    // Takes the rows of the item out of the list, without a request.
    void RemoveItemRow(const QString& iID);

    // Files dropped from outside the program; drops are refused while none is set.
    using TDropFiles = std::function<void(const QStringList& iFiles)>;
    void SetOnDropFiles(TDropFiles iHandler) { fOnDropFiles = std::move(iHandler); }

    // The context menu: its entries are made once and shown or hidden by TDBItemMenuRules
    // each time it pops up. An entry runs the handler set for it with the list; an entry
    // without a handler does nothing.
    using TMenuHandler = std::function<void(TDBItemTreeView& iSender)>;
    void SetMenuHandler(TDBItemMenuRules::TEntry iEntry, TMenuHandler iHandler);
    // Whether the instance has the advertising module (set by the window that knows it).
    void SetHasAdvertising(bool iValue) { fHasAdvertising = iValue; }
    // What the rules see now.
    TDBItemMenuRules::TState MenuState() const;
    QMenu* ContextMenu() const { return fMenu; }
    QAction* MenuEntry(TDBItemMenuRules::TEntry iEntry) const { return fMenuEntries[iEntry]; }

    // ISerializableListDragSource: the selection as a playlist.
    bool HasDragData(const TGUID& iGUID) override;
    Ref<ISerializableList> GetDragData(const TGUID& iGUID) override;
    int GetDragDataLevel(const Ref<IInterface>& iParentList) override;

protected:
    QString CellText(const Ref<IPersistentObject>& iRow, int iColumn) const override;
    TDBQueryRows::TSortKey SortKey(const Ref<IPersistentObject>& iRow, int iColumn) const override;
    QVariant CellRole(const Ref<IPersistentObject>& iRow, int iColumn, int iRole) const override;
    void ObjectLoaded(const Ref<IPersistentObject>& iRow) override;
    // The first rows of the list ("limit"), unless one item or a limit within them is
    // asked (a limit of 0 asks for all).
    Ref<IStrings> FirstScreenParameters() const override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

    void contextMenuEvent(QContextMenuEvent* iEvent) override;
    void startDrag(Qt::DropActions iActions) override;
    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;

private:
    // iMayNarrow: the rows that pass may be only those the filter before kept.
    void ApplyTextFilter(bool iMayNarrow);
    // The colour a cell is filled with; clNone for none.
    TColor RowColor(const Ref<IPersistentObject>& iRow, int iColumn) const;
    bool AcceptsFiles(const QDropEvent* iEvent) const;

    std::unique_ptr<TDBItemColumns> fColumns;
    Ref<ICoreGUIModule> fCoreGUIModule;
    std::array<TColor, 32> fItemTypeColors {};
    QString fTextFilter;
    TDatabaseSearchFields fTextFilterFields;
    TShowItemColors fShowItemColors = sicFirstColumn;
    TDropFiles fOnDropFiles;
    // The text filter the rows shown passed; null for none.
    std::shared_ptr<const TDBItemTextFilter> fTextFilterShown;
    QMenu* fMenu = nullptr;
    std::array<QAction*, TDBItemMenuRules::EntryCount> fMenuEntries {};
    std::array<TMenuHandler, TDBItemMenuRules::EntryCount> fMenuHandlers;
    bool fHasAdvertising = false;
};
