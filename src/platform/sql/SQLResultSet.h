#pragma once

// TSQLResultSet: every row of one result, in memory, with a cursor. Independent of the
// server, its statement and its connection once built. One thread at a time.

#include "platform/sql/SQLCellRows.h"
#include "platform/sql/SQLIntf.h"

#include <vector>

struct TSQLColumn {
    QString Name;
    TFieldType Type = ftUnknown;
};

class TSQLResultSet : public ISQLResultSet {
public:
    TSQLResultSet(std::vector<TSQLColumn> iColumns, TSQLCellRows iCells);
    TSQLResultSet(std::vector<TSQLColumn> iColumns, std::vector<QVariant> iCells);

    bool First() override;
    bool Next() override;
    void Reset() override;
    bool Seek(int iIndex) override;
    int GetCurrentRow() override { return fRow; }
    int GetCount() override { return fCount; }

    bool IsNull(int iColumn) override;
    QVariant GetValue(int iColumn) override;
    QString GetString(int iColumn) override;
    QString GetMemo(int iColumn) override { return GetString(iColumn); }
    int GetInt(int iColumn) override;
    double GetFloat(int iColumn) override;
    TSQLDateTime GetDate(int iColumn) override;
    TSQLDateTime GetTime(int iColumn) override;
    TSQLDateTime GetTimestamp(int iColumn) override;
    bool GetBoolean(int iColumn) override;
    QByteArray GetBinaryStream(int iColumn) override;
    int GetColumnCount() override { return static_cast<int>(fColumns.size()); }
    QString GetColumnName(int iColumn) override;
    TFieldType GetColumnFieldType(int iColumn) override;

private:
    // The cell of the current row; raises when the column or the row is not there.
    const TSQLCell& Cell(int iColumn) const;
    void CheckColumn(int iColumn) const;
    // A date-time column: its cells hold the date-time number (TSQLDateTime), which
    // GetValue answers as a Qt date-time.
    bool IsDateTime(int iColumn) const;

    std::vector<TSQLColumn> fColumns;
    // Row after row, fColumns.size() cells each.
    TSQLCellRows fCells;
    int fCount = 0;
    int fRow = -1;
    // The cells of row fCellsRow, the current one as the last cell asked for found it:
    // the cells of a row are read one after the other.
    mutable const TSQLCell* fRowCells = nullptr;
    mutable int fCellsRow = -1;
};
