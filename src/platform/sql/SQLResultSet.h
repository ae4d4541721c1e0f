#pragma once

// TSQLResultSet: every row of one result, in memory, with a cursor. Independent of the
// server, its statement and its connection once built. One thread at a time.

#include "platform/sql/SQLCellRows.h"
#include "platform/sql/SQLIntf.h"
#include "platform/sql/SQLResultCursor.h"

#include <vector>

class TSQLResultSet : public TSQLResultCursor {
public:
    TSQLResultSet(std::vector<TSQLColumn> iColumns, TSQLCellRows iCells);
    TSQLResultSet(std::vector<TSQLColumn> iColumns, std::vector<QVariant> iCells);

    bool IsNull(int iColumn) override;
    QVariant GetValue(int iColumn) override;
    QString GetString(int iColumn) override;
    int GetInt(int iColumn) override;
    double GetFloat(int iColumn) override;
    TSQLDateTime GetTimestamp(int iColumn) override;
    bool GetBoolean(int iColumn) override;
    QByteArray GetBinaryStream(int iColumn) override;

private:
    // The cell of the current row; raises when the column or the row is not there.
    const TSQLCell& Cell(int iColumn) const;
    void CheckColumn(int iColumn) const;
    // A date-time column: its cells hold the date-time number (TSQLDateTime), which
    // GetValue answers as a Qt date-time.
    bool IsDateTime(int iColumn) const;

    // Row after row, fColumns.size() cells each.
    TSQLCellRows fCells;
    // The cells of row fCellsRow, the current one as the last cell asked for found it:
    // the cells of a row are read one after the other.
    mutable const TSQLCell* fRowCells = nullptr;
    mutable int fCellsRow = -1;
};
