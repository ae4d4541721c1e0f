#pragma once

// TDBReportTreeView: the list of a generated report: the rows the play-log route answers,
// in the thirteen columns of the reports (db/reports/ReportCells.h), of which a report type
// shows its own and sorts by its own column. Times and figures sort by value. The "%"
// column shares the reporting period's time out (Period, in days; 0 for an open period
// leaves it empty). Main thread only.

#include "gui/database/common/DBQueryTreeView.h"

#include "db/reports/ReportCells.h"

#include <vector>

class TDBReportTreeView : public TDBQueryTreeView {
    Q_OBJECT
public:
    TDBReportTreeView(QWidget* iOwner, const QString& iStation, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance);
    ~TDBReportTreeView() override;

    double Period() const { return fCells.Period(); }
    void SetPeriod(double iDays) { fCells.SetPeriod(iDays); }
    const TReportCells& Cells() const { return fCells; }

    // Shows the columns of iType and sorts as that type does.
    void UpdateHeader(TReportType iType);
    // The columns shown, in the order they stand.
    std::vector<int> VisibleColumns() const;

protected:
    QString CellText(const Ref<IPersistentObject>& iRow, int iColumn) const override;
    TDBQueryRows::TSortKey SortKey(const Ref<IPersistentObject>& iRow, int iColumn) const override;

private:
    TReportCells fCells;
};
