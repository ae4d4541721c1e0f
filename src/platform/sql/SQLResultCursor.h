#pragma once

// TSQLResultCursor: what the result sets that hold their rows in memory share: the columns'
// names and types, the cursor over the count of rows, and the getters made of others.

#include "platform/sql/SQLIntf.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

struct TSQLColumn {
    QString Name;
    TFieldType Type = ftUnknown;
};

class TSQLResultCursor : public ISQLResultSet {
public:
    explicit TSQLResultCursor(std::vector<TSQLColumn> iColumns)
        : fColumns(std::move(iColumns))
    {
    }

    bool First() override
    {
        fRow = 0;
        return fCount > 0;
    }
    bool Next() override
    {
        if (fRow < fCount)
            ++fRow;
        return fRow < fCount;
    }
    void Reset() override { fRow = -1; }
    bool Seek(int iIndex) override
    {
        fRow = iIndex;
        return iIndex >= 0 && iIndex < fCount;
    }
    int GetCurrentRow() override { return fRow; }
    int GetCount() override { return fCount; }

    QString GetMemo(int iColumn) override { return GetString(iColumn); }
    TSQLDateTime GetDate(int iColumn) override { return std::trunc(GetTimestamp(iColumn)); }
    TSQLDateTime GetTime(int iColumn) override
    {
        const TSQLDateTime t = GetTimestamp(iColumn);
        return std::fabs(t - std::trunc(t));
    }
    int GetColumnCount() override { return static_cast<int>(fColumns.size()); }
    QString GetColumnName(int iColumn) override
    {
        CheckColumn(iColumn, fColumns.size());
        return fColumns[std::size_t(iColumn - 1)].Name;
    }
    TFieldType GetColumnFieldType(int iColumn) override
    {
        CheckColumn(iColumn, fColumns.size());
        return fColumns[std::size_t(iColumn - 1)].Type;
    }

protected:
    // Raises for a column (counted from 1) not among the result's iColumns.
    static void CheckColumn(int iColumn, std::size_t iColumns)
    {
        if (iColumn < 1 || static_cast<std::size_t>(iColumn) > iColumns)
            throw ESQLError(QStringLiteral("Column index %1 out of range").arg(iColumn));
    }

    std::vector<TSQLColumn> fColumns;
    int fCount = 0;
    int fRow = -1;
};
