/*
 * Turns triggers into the text of a three-column list. NodeText receives a node and a column from
 * the view and passes the node's trigger, with the stored config data, to the static TriggerText,
 * which works from its arguments alone.
 */
#include "gui/cartwall/CartwallTriggerListTreeView.h"

#include "gui/cartwall/CartwallConfigData.h"

#include "playout/CartwallIntf.h"

#include "app/actions/ActionsIntf.h"

#include "core/EnumRoutines.h"
#include "core/Translate.h"

#include <QHeaderView>

TCartwallTriggerListTreeView::TCartwallTriggerListTreeView(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TSerializableListTreeView(iOwner, iInstance)
{
    // The order of the columns must match the case numbers in TriggerText.
    Model()->SetColumns({ _("Condition"), _("Action"), _("Other Item") });
    header()->setVisible(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(true);
    header()->resizeSection(0, 150);
    header()->resizeSection(1, 150);
    header()->resizeSection(2, 120);
}

QString TCartwallTriggerListTreeView::TriggerText(
    const Ref<ICartwallTrigger>& iTrigger, int iColumn, const TCartwallConfigData* iData)
{
    // Null also covers a node whose item does not support ICartwallTrigger, since NodeText passes
    // on the result of Supports.
    if (!iTrigger)
        return {};
    const TCartwallTriggerAction action = iTrigger->GetAction();
    switch (iColumn) {
    case 0:
        return _(EnumValueToCaption(&EnumTypeInfo<TCartwallTriggerCondition>(),
            static_cast<int>(iTrigger->GetCondition())));
    case 1: {
        const QString caption = _(
            EnumValueToCaption(&EnumTypeInfo<TCartwallTriggerAction>(), static_cast<int>(action)));
        const Ref<IActionList> extra = iTrigger->GetAdditionalActions();
        return extra && extra->GetCount() > 0 ? QStringLiteral("* ") + caption : caption;
    }
    case 2: {
        // Depends on the enum order: actions from taStopAllOnThisPage on have no other cart.
        if (action >= taStopAllOnThisPage)
            return {};
        if (!iData || !iData->PageControl)
            return QStringLiteral("?");
        // The cart is looked up by ID on each call, so a changed caption appears the next time the
        // text is fetched. An ID not found on the page gives an empty text, unlike the "?" for a
        // missing page.
        const Ref<ICartwallItem> other
            = iData->PageControl->GetItems()->FindByUniqueID(iTrigger->GetOtherItem());
        return other ? other->GetCaption() : QString();
    }
    default:
        return {};
    }
}

QString TCartwallTriggerListTreeView::NodeText(TListTreeNode* iNode, int iColumn)
{
    if (!IsItemNode(iNode))
        return {};
    return TriggerText(Supports<ICartwallTrigger>(iNode->Item), iColumn, fConfigData);
}
