#pragma once

// TTextPlaylistTreeView: the plain column view of one playlist that every window without
// the skinned playout look uses (container pages, mass editing, the database program's
// grids, import previews, browsers). One row per item with up to eight text columns
// (TTextPlaylistTreeViewColumn); with poUnderruns an extra row in front of every item
// with an underrun; with poExpandContainers the content of containers (and of every
// region of region containers) below their rows. Items are edited in the item properties
// dialog (poEditItem; double click with poEditItemOnDblClick), copied, cut and pasted in
// the program's playlist clipboard format (files from the clipboard are imported when no
// playlist is on it), dragged inside the view, dropped from other playlist views (with
// Shift as one new container) and dropped as files from outside. GetVTItems names the
// two items a new voice track goes between. The column layout is kept in the
// "preferences" category under the view's column section. Main thread only; the
// playlist is read under its read lock.

#include "gui/framework/TextPlaylistTypes.h"

#include "gui/framework/SerializableListTreeView.h"

#include "gui/framework/CoreGUIModuleIntf.h"

#include <QHash>

#include <cstdint>
#include <functional>

class IPlaylist;
class IPlaylistItem;
class IPlaylistItemMetadata;
class IStrings;

class TTextPlaylistTreeView : public TSerializableListTreeView {
    Q_OBJECT
public:
    // Replaces the start-time rule for top-level items; the value comes preset to -1.
    using TGetTimeValueEvent = std::function<void(
        TTextPlaylistTreeView* iSender, const Ref<IPlaylistItem>& iItem, double& ioValue)>;

    TTextPlaylistTreeView(
        QWidget* iOwner, const QString& iColumnConfigSection, const Ref<IInstanceData>& iInstance);
    TTextPlaylistTreeView(QWidget* iOwner, const Ref<IPlaylist>& iPlaylist,
        const QString& iColumnConfigSection, const Ref<IInstanceData>& iInstance);
    // Keeps the column layout when the view has a column section.
    ~TTextPlaylistTreeView() override;

    const Ref<IPlaylist>& Playlist() const { return fPlaylist; }
    TTextPlaylistTreeViewOptions PlaylistOptions() const { return fPlaylistOptions; }
    virtual void SetPlaylistOptions(TTextPlaylistTreeViewOptions iValue);
    void SetOnGetTimeValue(TGetTimeValueEvent iHandler) { fOnGetTimeValue = std::move(iHandler); }
    const QString& ClockFormat() const { return fClockFormat; }

    // Exactly the columns of the set are visible.
    void UseColumns(TTextPlaylistTreeViewColumns iColumns);
    bool IsColumnVisible(TTextPlaylistTreeViewColumn iColumn) const;
    // The title; with the Artist column hidden, "title - artist".
    QString TitleOf(const Ref<IPlaylistItem>& iItem) const;
    Ref<IPlaylistItem> PlaylistItemOfNode(TListTreeNode* iNode) const;
    // The playlist index of the focused row's item (-1 when it is not a top-level item);
    // the count when nothing is focused.
    std::int32_t GetInsertIndex();
    // New playlists with the focused item and its item neighbour before or after it;
    // empty when the focused row is no item row or has no such neighbour.
    Ref<IPlaylist> GetFocusedAndPrevious();
    Ref<IPlaylist> GetFocusedAndNext();
    // The top-level item of the focused row and the item after it (none at the end).
    void GetVTItems(Ref<IPlaylistItem>& oItemA, Ref<IPlaylistItem>& oItemB);
    bool GetInsertionPoint(TListTreeNode* iNode, TDropMode iMode, Ref<IBaseList>& oList,
        std::int32_t& oIndex, TListTreeNode*& oNodeOfList) override;
    // The properties dialog for the focused item row.
    void PopupPropertiesClick();
    // A row's time value: a date-time, or one of the markers.
    virtual double GetTimeValue(TListTreeNode* iNode);

    void BeginSync() override;
    void EndSync() override;
    // Widens the number column to the digits of the row count.
    void FitNumberColumn();

protected:
    virtual void CreateColumns();
    virtual TTextPlaylistTreeViewColumns GetDefaultVisibleColumns();
    virtual void BeforeEditItem(const Ref<IPlaylistItem>& iItem) { }
    virtual void AfterEditItem(const Ref<IPlaylistItem>& iItem, bool iOk, bool iHashChanged) { }
    // The modal item properties dialog; true on OK.
    virtual bool RunPropertiesDialog(
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata);

    void AssignList(const Ref<IBaseList>& iList) override;
    void SyncWithList() override;
    Ref<IBaseList> GetListOfNode(TListTreeNode* iNode) override;
    void HandleListMessage(const Ref<IBaseMessage>& iMessage) override;
    void ItemChanged(const Ref<IInterface>& iItem, TListTreeNode* iNode) override;
    void PopupMenuPopup() override;
    void WriteListToClipboard(const Ref<ISerializableList>& iList) override;
    Ref<ISerializableList> ReadListFromClipboard() override;
    void InsertForeignItems(const Ref<IBaseList>& iTarget, std::int32_t iIndex,
        Qt::KeyboardModifiers iShift, const Ref<ISerializableList>& iItems) override;

    QString NodeText(TListTreeNode* iNode, int iColumn) override;
    int CompareNodes(TListTreeNode* iA, TListTreeNode* iB, int iColumn) override;
    QVariant NodeRoleData(TListTreeNode* iNode, int iColumn, int iRole) override;

    void keyboardSearch(const QString& iSearch) override;
    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;

    QString fColumnConfigSection;
    Ref<IPlaylist> fPlaylist;
    TTextPlaylistTreeViewOptions fPlaylistOptions;
    TGetTimeValueEvent fOnGetTimeValue;
    QAction* fMIErrorCheck = nullptr;
    QAction* fMIProperties = nullptr;
    Ref<IStrings> fRegions;
    QString fClockFormat;
    Ref<ICoreGUIModule> fCoreGUIModule;
    TPlaylistItemTypeColorArray fItemTypeColors;

private:
    void Init();
    // The time value of a top-level item (the handler's when one is set).
    double ItemTimeValue(const Ref<IPlaylistItem>& iItem, const Ref<IInterface>& iMetadata);
    // Check playlist for errors and Properties below the base's entries.
    void AddMenuEntries();
    void UpdateUnderrunRows();
    void ExpandContainerNodes(TListTreeNode* iParent);
    void DeleteChildRows();
    void InsertFiles(const Ref<IPlaylist>& iFiles, TListTreeNode* iTarget, TDropMode iMode);
    bool IsForeignFileDrop(const QMimeData* iData) const;
    // The place of an item in the list, through an index of the whole list made again
    // when it no longer matches the list.
    std::int32_t ListIndexOf(const Ref<IInterface>& iItem);

    int fOwnSyncDepth = 0;
    QHash<const IInterface*, std::int32_t> fListIndex;
    std::int32_t fListIndexCount = -1;
};
