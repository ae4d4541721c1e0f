/*
 * Shows report rows by leaving both the text and the sort key of a cell to one TReportCells
 * object, which also holds the period. All report columns are created once; UpdateHeader then
 * hides or shows them for a report type, so column numbers stay the same for every type.
 */
#include "gui/database/dialogs/DBReportTreeView.h"

#include "core/PersistentStorageIntf.h"

#include <QHeaderView>

#include <algorithm>

TDBReportTreeView::TDBReportTreeView(QWidget* iOwner, const QString& iStation,
    const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TDBQueryTreeView(iOwner, iStation, iDBAccess, iInstance)
{
    setObjectName(QStringLiteral("vstReport"));
    SetIDField(QStringLiteral("Item"));
    for (int column = 0; column < kReportColumnCount; ++column)
        AddColumn(TReportCells::Caption(column), QString());
    header()->setStretchLastSection(false);
    for (int column = 0; column < kReportColumnCount; ++column)
        header()->resizeSection(column, TReportCells::Width(column));
    // The title takes what is left.
    header()->setSectionResizeMode(rcTitle, QHeaderView::Stretch);
    SetSort(rcTime, true);
}

TDBReportTreeView::~TDBReportTreeView() = default;

void TDBReportTreeView::UpdateHeader(TReportType iType)
{
    const std::vector<int> visible = TReportCells::VisibleColumns(iType);
    for (int column = 0; column < kReportColumnCount; ++column)
        setColumnHidden(column, std::find(visible.begin(), visible.end(), column) == visible.end());
    // Sorting follows the type as well, replacing any order chosen for the previous report.
    SetSort(TReportCells::SortColumn(iType), TReportCells::SortAscending(iType));
}

std::vector<int> TDBReportTreeView::VisibleColumns() const
{
    std::vector<int> columns;
    // Walks the visual positions, not the column numbers: with columns standing as 2, 0, 1 and
    // column 0 hidden, the result is 2, 1.
    for (int visual = 0; visual < header()->count(); ++visual) {
        const int column = header()->logicalIndex(visual);
        if (!isColumnHidden(column))
            columns.push_back(column);
    }
    return columns;
}

QString TDBReportTreeView::CellText(const Ref<IPersistentObject>& iRow, int iColumn) const
{
    return fCells.Text(iRow, iColumn);
}

TDBQueryRows::TSortKey TDBReportTreeView::SortKey(
    const Ref<IPersistentObject>& iRow, int iColumn) const
{
    TDBQueryRows::TSortKey key;
    key.Text = fCells.SortKey(iRow, iColumn);
    return key;
}
