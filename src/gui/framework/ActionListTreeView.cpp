/*
 * Shows a list of actions as a flat, one-column tree whose rows can be renamed in place. The base
 * class handles the list and its nodes; the overrides here supply a row's text and write an edited
 * one back to the action.
 */
#include "gui/framework/ActionListTreeView.h"

#include "app/actions/ActionsIntf.h"

#include "core/Translate.h"

#include <QHeaderView>

TActionListTreeView::TActionListTreeView(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TSerializableListTreeView(iOwner, iInstance)
{
    Model()->SetColumns({ _("Action") });
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    header()->hide();
    header()->setStretchLastSection(true);
    header()->resizeSection(0, 120);
}

TActionListTreeView::~TActionListTreeView() = default;

QString TActionListTreeView::ActionText(const Ref<IInterface>& iAction)
{
    const Ref<IAction> action = Supports<IAction>(iAction);
    // An item that is no action, or a null one, gives an empty text.
    if (!action)
        return {};
    const QString title = action->GetTitle();
    return title.isEmpty() ? action->GetCaption() : title;
}

void TActionListTreeView::AssignList(const Ref<IBaseList>& iList)
{
    TSerializableListTreeView::AssignList(iList);
    // Null when the list is not an action list, though the base class has been given it all the
    // same.
    fActionList = Supports<IActionList>(iList);
}

QString TActionListTreeView::NodeText(TListTreeNode* iNode, int iColumn)
{
    return iColumn == 0 ? ActionText(GetListItemOfNode(iNode)) : QString();
}

bool TActionListTreeView::SetNodeText(TListTreeNode* iNode, int iColumn, const QString& iText)
{
    const Ref<IAction> action = Supports<IAction>(GetListItemOfNode(iNode));
    // False tells the caller that nothing was changed.
    if (!action || iColumn != 0)
        return false;
    action->SetTitle(iText);
    return true;
}
