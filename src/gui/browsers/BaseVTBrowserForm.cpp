/*
 * Gives a browser form its list view and carries the header's layout between sessions as text
 * attributes. The XML constructor stores the attribute texts unparsed, because no view exists yet;
 * the derived class makes the view with NewListView, gives it a model and then calls
 * RestoreHeaderFromXML. SaveAsXML writes the same attributes back from the live header. Cursor
 * commands become key presses sent to the view, so Qt's own navigation does the moving.
 */
#include "gui/browsers/BaseVTBrowserForm.h"

#include "core/SimpleXMLIntf.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStringList>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Reader and writer share these names; changing one loses that part of the layouts already saved.
const QString kWidths = QStringLiteral("ColumnWidths");
const QString kOrder = QStringLiteral("ColumnOrder");
const QString kSortColumn = QStringLiteral("SortColumn");
const QString kSortDirection = QStringLiteral("SortDirection");

} // namespace

TBaseVTBrowserForm::TBaseVTBrowserForm(QWidget* iOwner, const QString& iCustomCaption,
    const Ref<IInstanceData>& iInstance, const TBrowserFormClass* iClass)
    : TBaseBrowserForm(iOwner, iCustomCaption, iInstance, iClass)
{
}

TBaseVTBrowserForm::TBaseVTBrowserForm(QWidget* iOwner, const Ref<ISXMLNode>& iXML,
    const Ref<IInstanceData>& iInstance, const TBrowserFormClass* iClass)
    : TBaseBrowserForm(iOwner, iXML, iInstance, iClass)
    , fXMLColumnWidths(XMLAttribute(iXML, kWidths))
    , fXMLColumnOrder(XMLAttribute(iXML, kOrder))
    , fXMLSortColumn(XMLAttribute(iXML, kSortColumn))
    , fXMLSortDirection(XMLAttribute(iXML, kSortDirection))
{
}

// Call it once per form, since it installs the form's layout and a Qt widget takes just one.
// Selecting whole rows matters to callers of selectedRows(), which reports a row only when all its
// columns are selected.
QTreeView* TBaseVTBrowserForm::NewListView(const QString& iName)
{
    auto* view = new QTreeView(this);
    view->setObjectName(iName);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAllColumnsShowFocus(true);
    view->header()->setSectionsMovable(true);
    // A double click or Enter on a row hands the selection over.
    connect(view, &QTreeView::activated, this, [this](const QModelIndex& iIndex) {
        if (iIndex.isValid())
            InsertSelection(ipAuto);
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    SetView(view);
    return view;
}

void TBaseVTBrowserForm::ExecuteBrowserCommand(TBrowserCommand iCommand)
{
    TBaseBrowserForm::ExecuteBrowserCommand(iCommand);
    if (!fVirtualTree)
        return;
    int key = 0;
    switch (iCommand) {
    case bcFocus:
        fVirtualTree->setFocus();
        return;
    case bcCursorUp:
        key = Qt::Key_Up;
        break;
    case bcCursorDown:
        key = Qt::Key_Down;
        break;
    case bcCursorLeft:
        key = Qt::Key_Left;
        break;
    case bcCursorRight:
        key = Qt::Key_Right;
        break;
    case bcToggleSelect: {
        // Without a current row there is nothing to toggle. Unlike the cursor commands, this one
        // leaves the focus where it is.
        const QModelIndex current = fVirtualTree->currentIndex();
        if (current.isValid() && fVirtualTree->selectionModel())
            fVirtualTree->selectionModel()->select(
                current, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
        return;
    }
    default:
        return;
    }
    fVirtualTree->setFocus();
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack;
    // a posted event could not.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(fVirtualTree, &press);
}

Ref<ISXMLNode> TBaseVTBrowserForm::SaveAsXML(const Ref<ISXMLDocument>& iDocument)
{
    Ref<ISXMLNode> node = TBaseBrowserForm::SaveAsXML(iDocument);
    if (!fVirtualTree)
        return node;
    const QHeaderView* header = fVirtualTree->header();
    QStringList widths, order;
    // The index means two things here: a logical column for the widths, a visual position for the
    // order. Columns of 100, hidden and 60 pixels with the last one dragged to the front give
    // widths "100,0,60" and order "2,0,1".
    for (int i = 0; i < header->count(); ++i) {
        widths.append(QString::number(header->isSectionHidden(i) ? 0 : header->sectionSize(i)));
        order.append(QString::number(header->logicalIndex(i)));
    }
    node->SetAttribute(kWidths, widths.join(u','));
    node->SetAttribute(kOrder, order.join(u','));
    if (header->isSortIndicatorShown()) {
        node->SetAttribute(kSortColumn, QString::number(header->sortIndicatorSection()));
        node->SetAttribute(kSortDirection,
            header->sortIndicatorOrder() == Qt::AscendingOrder ? QStringLiteral("Ascending")
                                                               : QStringLiteral("Descending"));
    }
    return node;
}

void TBaseVTBrowserForm::RestoreHeaderFromXML()
{
    if (!fVirtualTree || fXMLColumnWidths.isEmpty())
        return;
    QHeaderView* header = fVirtualTree->header();
    const int count = header->count();
    // Empty parts are kept so that later entries stay with their column: "80,,50" leaves column 1
    // as it is and gives 50 to column 2. Missing entries leave their columns alone, surplus ones
    // are ignored.
    const QStringList widths = fXMLColumnWidths.split(u',');
    for (int i = 0; i < count && i < widths.size(); ++i) {
        bool ok = false;
        const int width = widths[i].trimmed().toInt(&ok);
        if (!ok)
            continue;
        // A width of 0 stands for hidden, as SaveAsXML writes it; another number also shows a
        // column that was hidden.
        header->setSectionHidden(i, width == 0);
        if (width != 0)
            header->resizeSection(i, width);
    }
    const QStringList order = fXMLColumnOrder.split(u',', Qt::SkipEmptyParts);
    // Positions are filled from the left, looking up where the column stands now, since earlier
    // moves shift the others. For "2,0,1" the first step moves column 2 from position 2 to 0, and
    // the other two then already stand right.
    for (int position = 0; position < count && position < order.size(); ++position) {
        bool ok = false;
        const int column = order[position].trimmed().toInt(&ok);
        if (ok && column >= 0 && column < count)
            header->moveSection(header->visualIndex(column), position);
    }
    // The indicator has to be switched on before the restore, or the saved sorting is ignored.
    // Without a usable column the present one stays; a direction other than "Ascending", even a
    // missing one, means descending.
    if (header->isSortIndicatorShown()) {
        bool ok = false;
        int column = fXMLSortColumn.toInt(&ok);
        if (!ok)
            column = header->sortIndicatorSection();
        const Qt::SortOrder direction = fXMLSortDirection == QLatin1String("Ascending")
            ? Qt::AscendingOrder
            : Qt::DescendingOrder;
        // sortByColumn sorts the rows as well; the other branch just sets the arrow in the header.
        if (fVirtualTree->isSortingEnabled())
            fVirtualTree->sortByColumn(column, direction);
        else
            header->setSortIndicator(column, direction);
    }
}
