/*
 * Fills combo boxes, folder trees and item edits for dialogs and reads the choice back. Folder
 * tree items keep a pointer to their folder node, which FolderOfItem returns, so the folder nodes
 * must outlive the items. The functions that pick or clear an item both end in ShowItemInEdit,
 * which keeps the edit's text and its clear action in step with the item ID.
 */
#include "gui/database/common/DBDialogHelpers.h"

#include "gui/database/common/DBRequestWait.h"
#include "gui/database/common/DBSelectItemForm.h"
#include "gui/database/common/ItemPickEdit.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/FolderTreeNode.h"

#include <QAction>
#include <QComboBox>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Holds the address of the item's TDBFolderTreeNode, in column 0.
constexpr int kFolderRole = Qt::UserRole + 1;

// Adds the folders below iFolder depth first; iFolder itself gets no item. A null iParent puts
// them at the top level. oFound must start as null, since the first match is kept.
void AddFolders(QTreeWidget* ioTree, QTreeWidgetItem* iParent, const TDBFolderTreeNode& iFolder,
    const QString& iSelect, QTreeWidgetItem*& oFound)
{
    for (const std::unique_ptr<TDBFolderTreeNode>& sub : iFolder.Subfolders()) {
        auto* item = iParent ? new QTreeWidgetItem(iParent) : new QTreeWidgetItem(ioTree);
        item->setText(0, sub->Name());
        item->setData(0, kFolderRole, QVariant::fromValue(quintptr(sub.get())));
        // An empty iSelect matches nothing, not even a folder whose ID is empty.
        if (!oFound && !iSelect.isEmpty() && sub->ID() == iSelect)
            oFound = item;
        AddFolders(ioTree, item, *sub, iSelect, oFound);
    }
}

} // namespace

// Entries are appended, and iIndex counts from the first entry in the box, including those already
// there.
void FillSubPlaylistComboBox(
    const TDBSubPlaylistInfoArray& iSubPlaylists, QComboBox* ioComboBox, int iIndex)
{
    for (const TDBSubPlaylistInfo& info : iSubPlaylists)
        ioComboBox->addItem(info.Name);
    // With three entries -1 selects row 0, 2 selects row 2 and 3 selects nothing; an empty box has
    // no selection.
    ioComboBox->setCurrentIndex(iIndex < 0  ? (ioComboBox->count() > 0 ? 0 : -1)
            : iIndex >= ioComboBox->count() ? -1
                                            : iIndex);
}

void FillFolderTree(QTreeWidget* ioTree, const TDBFolderTreeNode& iRoot, const QString& iSelect)
{
    QTreeWidgetItem* found = nullptr;
    AddFolders(ioTree, nullptr, iRoot, iSelect, found);
    if (!found)
        return;
    // Starts at the found folder itself, so its own subfolders are opened along with the path down
    // to it.
    for (QTreeWidgetItem* item = found; item; item = item->parent())
        item->setExpanded(true);
    ioTree->setCurrentItem(found);
    found->setSelected(true);
    ioTree->scrollToItem(found, QAbstractItemView::PositionAtCenter);
}

// Null for a null item, and for one without the role, whose value reads as 0.
const TDBFolderTreeNode* FolderOfItem(const QTreeWidgetItem* iItem)
{
    return iItem
        ? reinterpret_cast<const TDBFolderTreeNode*>(iItem->data(0, kFolderRole).value<quintptr>())
        : nullptr;
}

// An empty ID makes no request: the text is emptied and the clear action hidden. If the request
// throws, the edit keeps what it showed.
void ShowItemInEdit(const Ref<IDBAccess>& iDBAccess, TItemPickEdit* ioEdit, const QString& iItemID)
{
    QString text;
    if (!iItemID.isEmpty())
        RunRequestOffGuiThread(
            QStringLiteral("DBItemTitle"), [&] { text = DescribeItemID(iDBAccess, iItemID); });
    ioEdit->setText(text);
    ioEdit->ClearAction()->setVisible(!iItemID.isEmpty());
}

bool SelectItemForEditEx(const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iDBAccess,
    TItemPickEdit* ioEdit, double& oDuration, QString& ioItemID)
{
    const auto form = std::make_unique<TDBSelectItemForm>(nullptr, iDBAccess, iInstance);
    // On cancel the ID, the duration and the edit all stay as they were.
    if (!form->ShowModal())
        return false;
    ioItemID = form->SelectedItem();
    oDuration = form->SelectedItemDuration();
    ShowItemInEdit(iDBAccess, ioEdit, ioItemID);
    return true;
}

bool SelectItemForEdit(const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iDBAccess,
    TItemPickEdit* ioEdit, QString& ioItemID)
{
    double duration = 0;
    return SelectItemForEditEx(iInstance, iDBAccess, ioEdit, duration, ioItemID);
}

void ClearItemEdit(const Ref<IDBAccess>& iDBAccess, TItemPickEdit* ioEdit, QString& oItemID)
{
    // Emptied first, so ShowItemInEdit takes its path without a request and iDBAccess is not used.
    oItemID.clear();
    ShowItemInEdit(iDBAccess, ioEdit, oItemID);
}
