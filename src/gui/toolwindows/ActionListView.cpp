/*
 * Shows the captions of an action list as rows of a list widget, in list order. The view holds a
 * reference to the list but copies the captions into its rows.
 */
#include "gui/toolwindows/ActionListView.h"

#include "gui/toolwindows/ActionListText.h"

#include "app/actions/ActionClasses.h"
#include "app/actions/ActionsIntf.h"

TActionListView::TActionListView(QWidget* iParent)
    : QListWidget(iParent)
{
    setObjectName(QStringLiteral("vstActions"));
}

TActionListView::~TActionListView() = default;

// The list is shared, not copied; the rows are rebuilt at once.
void TActionListView::SetActionList(const Ref<IActionList>& iList)
{
    fList = iList;
    UpdateActions();
}

// Rebuilds all rows, which also drops the selection. The view does not watch the list, so call
// this after changing its actions.
void TActionListView::UpdateActions()
{
    clear();
    if (!fList)
        return;
    for (std::int32_t i = 0; i < fList->GetCount(); ++i)
        addItem(fList->GetItem(i)->GetCaption());
}

Ref<IActionList> CopyActionList(
    const Ref<IInstanceData>& iInstance, const Ref<IActionList>& iSource)
{
    Ref<IActionList> copy = NewActionList(iInstance);
    AssignActionList(copy, iSource);
    return copy;
}

void AssignActionList(const Ref<IActionList>& ioTarget, const Ref<IActionList>& iSource)
{
    ActionListFromText(ioTarget, iSource ? ActionListToText(iSource) : QString());
}
