#pragma once

// What the database program's dialogs share: the sub-playlist combo box, the folder tree
// with one folder preselected, and the item pick field (gui/database/common/
// ItemPickEdit.h) bound to the caller's item ID: a click opens "Select Item", the clear
// button empties it. The item's title is read off the main thread. Main thread only.

#include "db/intf/DBTypes.h"

#include "core/Interface.h"

#include <QString>

class IDBAccess;
class IInstanceData;
class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
class TDBFolderTreeNode;
class TItemPickEdit;

// Appends the names (the entries already there stay) and selects iIndex: below 0 the
// first entry, at or past the count none.
void FillSubPlaylistComboBox(
    const TDBSubPlaylistInfoArray& iSubPlaylists, QComboBox* ioComboBox, int iIndex);
// The subfolders of iRoot (not the root itself), depth first; the folder of ID iSelect
// (exact, case-sensitive) is shown with every ancestor expanded, scrolled to the centre,
// selected and focused. None matching: nothing selected or expanded. The tree's items refer
// to the nodes of iRoot, which must outlive the tree's items.
void FillFolderTree(QTreeWidget* ioTree, const TDBFolderTreeNode& iRoot, const QString& iSelect);
// The folder node of an item FillFolderTree made; null for none.
const TDBFolderTreeNode* FolderOfItem(const QTreeWidgetItem* iItem);

// "ID: Title" ("ID: ?" when the item cannot be read) with the clear button; nothing for an
// empty ID.
void ShowItemInEdit(const Ref<IDBAccess>& iDBAccess, TItemPickEdit* ioEdit, const QString& iItemID);
// "Select Item"; OK takes its focused row into ioItemID (and its duration in seconds into
// oDuration) and shows it. False when cancelled: nothing changes.
bool SelectItemForEditEx(const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iDBAccess,
    TItemPickEdit* ioEdit, double& oDuration, QString& ioItemID);
bool SelectItemForEdit(const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iDBAccess,
    TItemPickEdit* ioEdit, QString& ioItemID);
void ClearItemEdit(const Ref<IDBAccess>& iDBAccess, TItemPickEdit* ioEdit, QString& oItemID);
