/*
 * Shows transition rules as rows with four text columns. The constructor fetches the folders and
 * turns them into "ID=Name" lines, which NodeText later passes to TDBTransitionRuleCells with the
 * node's rule. Folders changed in the library afterwards are not seen by an existing view.
 */
#include "gui/database/dialogs/DBTransitionRuleListTreeView.h"

#include "gui/database/dialogs/DBTransitionRuleCells.h"

#include "gui/database/common/DBRequestWait.h"

#include "scheduler/model/DBMusicTemplateIntf.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/FolderTreeNode.h"

#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QHeaderView>

TDBTransitionRuleListTreeView::TDBTransitionRuleListTreeView(
    QWidget* iOwner, const Ref<IDBAccess>& iDatabase, const Ref<IInstanceData>& iInstance)
    : TSerializableListTreeView(iOwner, iInstance)
    , fDBAccess(iDatabase)
    , fFolders(CreateStrings())
{
    setObjectName(QStringLiteral("vstTransitionRules"));
    if (fDBAccess) {
        Ref<IPersistentArray> folders;
        // The lambda fills the local folders by reference, so the next line depends on the request
        // having ended when this call returns.
        RunRequestOffGuiThread(QStringLiteral("TransitionFolders"),
            [&, access = fDBAccess] { folders = access->GetFolders(QString()); });
        fFolders = FolderTreeToStrings(folders, true);
    }
    // The titles must stay in the order of TDBTransitionRuleCells::TColumn, because the column
    // number is passed on to Text unchanged.
    Model()->SetColumns({ _("#"), _("Item 1"), _("Item 2"), _("Folder") });
    header()->setVisible(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(true);
    // The folder column gets no width of its own, as the last section stretches over the rest.
    header()->resizeSection(TDBTransitionRuleCells::colCount, 30);
    header()->resizeSection(TDBTransitionRuleCells::colItem1, 150);
    header()->resizeSection(TDBTransitionRuleCells::colItem2, 150);
}

TDBTransitionRuleListTreeView::~TDBTransitionRuleListTreeView() = default;

QString TDBTransitionRuleListTreeView::NodeText(TListTreeNode* iNode, int iColumn)
{
    if (!IsItemNode(iNode))
        return {};
    // An item that is not a transition rule gives a null reference here, for which Text returns an
    // empty string.
    return TDBTransitionRuleCells::Text(
        Supports<IDBTransitionRule>(iNode->Item), iColumn, fFolders);
}

QVariant TDBTransitionRuleListTreeView::NodeRoleData(TListTreeNode*, int iColumn, int iRole)
{
    // Right-aligns the count so that 5 and 12 line up by their last digit; other columns and roles
    // get an invalid value, which means no special setting.
    if (iRole == Qt::TextAlignmentRole && iColumn == TDBTransitionRuleCells::colCount)
        return QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}
