/*
 * Fills the two columns of the attribute list view, asking the list item behind each node for its
 * text.
 */
#include "gui/framework/StandardAttributesTreeView.h"

#include "core/EnumRoutines.h"
#include "core/StandardAttributeIntf.h"
#include "core/Translate.h"

#include <QHeaderView>

TStandardAttributesTreeView::TStandardAttributesTreeView(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TSerializableListTreeView(iOwner, iInstance)
{
    Model()->SetColumns({ _("Name"), _("Kind") });
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    header()->setStretchLastSection(true);
    // Section 0 exists only once SetColumns has run, so the columns are set first; Kind then
    // stretches over the remaining width.
    header()->resizeSection(0, 200);
}

QString TStandardAttributesTreeView::NodeText(TListTreeNode* iNode, int iColumn)
{
    const Ref<IStandardAttribute> attribute
        = Supports<IStandardAttribute>(GetListItemOfNode(iNode));
    // An item that is no standard attribute shows as blank cells.
    if (!attribute)
        return {};
    return iColumn == 0 ? attribute->GetName()
                        : TEnum<TAttributeKind>::ToCaption(attribute->GetKind());
}
