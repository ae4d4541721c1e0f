/*
 * Supplies the column, the header and the cell texts of the folder list, reading each path from
 * the node's folder object when the view asks for it.
 */
#include "gui/config/dbimporter/DBImporterFolderListTreeView.h"

#include "gui/framework/ListTreeModel.h"

#include "db/intf/DBImporterFolderIntf.h"

#include "core/Translate.h"

#include <QHeaderView>

TDBImporterFolderListTreeView::TDBImporterFolderListTreeView(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, bool iRuntime)
    : TConfigObjectListTreeView(iOwner, iInstance, iRuntime)
{
    Model()->SetColumns({ _("Folder") });
    header()->setVisible(true);
    header()->setSortIndicatorShown(false);
    header()->resizeSection(0, 150);
    header()->setStretchLastSection(true);
}

QString TDBImporterFolderListTreeView::NodeText(TListTreeNode* iNode, int iColumn)
{
    // A node that is no item, or whose item lacks IDBImporterFolder, leaves the reference null and
    // gets an empty text.
    const Ref<IDBImporterFolder> folder
        = IsItemNode(iNode) ? Supports<IDBImporterFolder>(iNode->Item) : Ref<IDBImporterFolder>();
    return folder && iColumn == 0 ? folder->GetFolder() : QString();
}
