/*
 * Shows one row per cue marker, reading the time, description and parameters from the marker
 * whenever a cell's text is asked for. NodeText maps a tree node to its list item and leaves the
 * rest to the static CellText, which needs no view.
 */
#include "gui/editors/CueDataTreeView.h"

#include "playlist/intf/CueDataIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/Translate.h"

#include <QHeaderView>

TCueDataTreeView::TCueDataTreeView(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TSerializableListTreeView(iOwner, iInstance)
{
    // The order here fixes the column numbers that CellText switches on; column 0 is also the
    // initial sort column.
    Model()->SetColumns({ _("Time"), _("Type"), _("Parameter") });
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSortingEnabled(true);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(0, Qt::AscendingOrder);
    header()->setStretchLastSection(true);
    header()->resizeSection(0, 100);
    header()->resizeSection(1, 110);
    SetAutoSort(true);
}

QString TCueDataTreeView::CellText(const Ref<IInterface>& iMarker, int iColumn)
{
    const Ref<ICueDataItem> marker = Supports<ICueDataItem>(iMarker);
    if (!marker)
        return {};
    switch (iColumn) {
    case 0:
        return FormatTimeValue(QStringLiteral("hh:nn:ss.zzz"), false, marker->GetPosition());
    case 1:
        return marker->GetDescription();
    case 2:
        return marker->GetParameters();
    default:
        return {};
    }
}

QString TCueDataTreeView::NodeText(TListTreeNode* iNode, int iColumn)
{
    return CellText(GetListItemOfNode(iNode), iColumn);
}
