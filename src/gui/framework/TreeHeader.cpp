/*
 * Stores a header's layout as comma-separated lists and single values in the configuration and
 * puts it back, and lets the user choose the visible columns. Two numberings are in play: widths
 * and the chooser go by logical column, the order list by visual position. Loading applies widths
 * and hidden state first, then the order, then the sort. A separate walker visits the items of a
 * tree widget.
 */
#include "gui/framework/TreeHeader.h"

#include "gui/framework/SelectItemsForm.h"

#include "core/ConfigurationIntf.h"
#include "core/Translate.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStringList>
#include <QTreeWidget>

namespace {

QString Key(const QString& iPrefix, const char* iName)
{
    return iPrefix + QLatin1String(iName);
}

QString Caption(QHeaderView* iHeader, int iColumn)
{
    // Falls back to an empty caption for a header that has no model yet.
    return iHeader->model()
        ? iHeader->model()->headerData(iColumn, iHeader->orientation()).toString()
        : QString();
}

void VisitItem(QTreeWidgetItem* iItem, const std::function<void(QTreeWidgetItem*)>& iVisit)
{
    // The item is used again after the visit, so iVisit must not delete it; children it adds are
    // visited too.
    iVisit(iItem);
    for (int i = 0; i < iItem->childCount(); ++i)
        VisitItem(iItem->child(i), iVisit);
}

} // namespace

void SaveTreeHeader(const Ref<IConfiguration>& iConfig, const QString& iCategory,
    const QString& iSection, QHeaderView* iHeader, const QString& iPrefix)
{
    QStringList widths;
    QStringList order;
    // Three columns of 120, hidden and 80 give "120,0,80". The width a hidden column had is not
    // kept.
    for (int column = 0; column < iHeader->count(); ++column)
        widths.append(
            QString::number(iHeader->isSectionHidden(column) ? 0 : iHeader->sectionSize(column)));
    // With column 2 moved to the front of three, this gives "2,0,1".
    for (int position = 0; position < iHeader->count(); ++position)
        order.append(QString::number(iHeader->logicalIndex(position)));
    iConfig->WriteString(iCategory, iSection, Key(iPrefix, "ColumnWidths"), widths.join(u','));
    iConfig->WriteString(iCategory, iSection, Key(iPrefix, "ColumnOrder"), order.join(u','));
    if (iHeader->isSortIndicatorShown()) {
        iConfig->WriteInteger(
            iCategory, iSection, Key(iPrefix, "SortColumn"), iHeader->sortIndicatorSection());
        iConfig->WriteString(iCategory, iSection, Key(iPrefix, "SortDirection"),
            iHeader->sortIndicatorOrder() == Qt::AscendingOrder ? QStringLiteral("Ascending")
                                                                : QStringLiteral("Descending"));
    }
}

bool LoadTreeHeader(const Ref<IConfiguration>& iConfig, const QString& iCategory,
    const QString& iSection, QHeaderView* iHeader, const QString& iPrefix)
{
    const QString widthText
        = iConfig->ReadString(iCategory, iSection, Key(iPrefix, "ColumnWidths"), {});
    // Saving writes widths for any header with columns, so an empty text means that no layout is
    // stored.
    if (widthText.isEmpty())
        return false;
    const QStringList widths = widthText.split(u',');
    // The stored list may be shorter or longer than the header; columns beyond it stay as they
    // are.
    for (int column = 0; column < iHeader->count() && column < widths.size(); ++column) {
        bool ok = false;
        const int width = widths[column].trimmed().toInt(&ok);
        if (ok && width == 0) {
            iHeader->setSectionHidden(column, true);
            continue;
        }
        iHeader->setSectionHidden(column, false);
        // Text that is no number still shows the column but leaves its width alone.
        if (ok)
            iHeader->resizeSection(column, width);
    }
    const QStringList order
        = iConfig->ReadString(iCategory, iSection, Key(iPrefix, "ColumnOrder"), {}).split(u',');
    // Positions are filled from the left, so with distinct columns each move takes one from the
    // right and leaves those already placed alone. For "2,0,1" on an unmoved header, column 2 goes
    // from position 2 to 0, which pushes 0 and 1 into place. A missing key splits into one empty
    // entry, which fails toInt and moves nothing.
    for (int position = 0; position < iHeader->count() && position < order.size(); ++position) {
        bool ok = false;
        const int column = order[position].trimmed().toInt(&ok);
        // moveSection takes visual positions, and the earlier moves have shifted them, so the
        // column's present one is asked for each time.
        if (ok && column >= 0 && column < iHeader->count())
            iHeader->moveSection(iHeader->visualIndex(column), position);
    }
    // The caller must have the sort indicator shown before loading, or the stored sort is not
    // applied.
    if (iHeader->isSortIndicatorShown()) {
        const int column = iConfig->ReadInteger(
            iCategory, iSection, Key(iPrefix, "SortColumn"), iHeader->sortIndicatorSection());
        Qt::SortOrder direction = iHeader->sortIndicatorOrder();
        const QString text = iConfig->ReadString(
            iCategory, iSection, Key(iPrefix, "SortDirection"), QStringLiteral("Descending"));
        // A missing direction reads as "Descending"; any other unknown text keeps the header's
        // present direction.
        if (text == QLatin1String("Ascending"))
            direction = Qt::AscendingOrder;
        else if (text == QLatin1String("Descending"))
            direction = Qt::DescendingOrder;
        iHeader->setSortIndicator(column, direction);
    }
    return true;
}

bool SelectColumnsDialog(QHeaderView* iHeader, QWidget* iOwner)
{
    TSelectItemsForm form(iOwner);
    form.setWindowTitle(_("Select Columns"));
    QStringList captions;
    for (int column = 0; column < iHeader->count(); ++column)
        captions.append(Caption(iHeader, column));
    // Captions are added in logical order, so an item's index in the form is its column number,
    // also when columns have been moved.
    form.SetItems(captions);
    for (int column = 0; column < iHeader->count(); ++column)
        form.SetSelected(column, !iHeader->isSectionHidden(column));
    if (form.exec() != QDialog::Accepted)
        return false;
    // The header is changed only here, after OK, so Cancel leaves it as it was.
    for (int column = 0; column < iHeader->count(); ++column)
        iHeader->setSectionHidden(column, !form.GetSelected(column));
    return true;
}

void ForEachTreeNode(QTreeWidget* iTree, const std::function<void(QTreeWidgetItem*)>& iVisit)
{
    for (int i = 0; i < iTree->topLevelItemCount(); ++i)
        VisitItem(iTree->topLevelItem(i), iVisit);
}
