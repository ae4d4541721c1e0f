#pragma once

// TPostgreSQLResultSet: the rows of a PostgreSQL query kept as the server's texts of their
// cells. Nothing is made ahead: a text becomes a QString when it is asked for, a number is
// read from the server's digits, and a cell nobody asks for costs no more than its copy. Every cell
// reads as it would from TSQLResultSet over the cells QtSql's driver answers (the columns' types
// applied); where a getter has no direct way for a column, the current row is made into those cells
// and read from them. One thread at a time; independent of its connection once made.

#include "platform/sql/PostgreSQLColumn.h"
#include "platform/sql/SQLIntf.h"
#include "platform/sql/SQLResultCursor.h"
#include "platform/sql/SQLResultSet.h"

#include <cstddef>
#include <memory>
#include <vector>

struct pg_result;

// The rows of a query as the server sent them: a result of many rows (a whole query's or
// a part's of a cursor) kept as libpq made it, when it is the only one; else each result's
// cells copied as they stand, the server's text of each, one after the other, and the
// result cleared at once (libpq's next result then takes its memory again), with how its
// columns are read.
class TPostgreSQLResults {
public:
    // Takes the rows of the result (of the columns' count), which it clears when done.
    void Add(pg_result* iResult);
    // Every cell of every row, row after row.
    std::size_t Size() const { return fKept ? fKeptRows * Columns.size() : fCells.size(); }
    // The text of the cell (terminated by a zero) and its length; null for NULL.
    const char* Value(std::size_t iRow, std::size_t iColumn, int& oLength) const
    {
        if (fKept)
            return KeptValue(iRow, iColumn, oLength);
        const TCell& cell = fCells[iRow * Columns.size() + iColumn];
        oLength = cell.Length;
        return cell.Length < 0 ? nullptr : fBytes.data() + cell.Offset;
    }

    std::vector<TPostgreSQLColumn> Columns;

private:
    struct TCell {
        std::size_t Offset;
        // -1 for NULL.
        int Length;
    };
    const char* KeptValue(std::size_t iRow, std::size_t iColumn, int& oLength) const;
    // Copies the rows of the result into the cells.
    void Copy(pg_result* iResult);

    std::shared_ptr<pg_result> fKept;
    std::size_t fKeptRows = 0;
    std::vector<char> fBytes;
    std::vector<TCell> fCells;
};

class TPostgreSQLResultSet : public TSQLResultCursor {
public:
    // iColumns as TSQLPreparedStatement::ResultColumnsOf gives them for the results' columns.
    TPostgreSQLResultSet(std::vector<TSQLColumn> iColumns, TPostgreSQLResults iResults);

    bool IsNull(int iColumn) override;
    QVariant GetValue(int iColumn) override;
    QString GetString(int iColumn) override;
    int GetInt(int iColumn) override;
    double GetFloat(int iColumn) override;
    TSQLDateTime GetTimestamp(int iColumn) override;
    bool GetBoolean(int iColumn) override;
    QByteArray GetBinaryStream(int iColumn) override;

private:
    // How a column's cells are read directly: as whole numbers, numbers, texts or stored
    // date-times of a column of that type, or only through the row's cells (Cells).
    enum class TDirect { None, Whole, Number, Text, DateTime };
    struct TRaw {
        const char* Value;
        int Length;
        bool Null;
    };
    // The current row's cell; raises as TSQLResultSet does for a column or a row that is
    // not there.
    TRaw Raw(int iColumn) const;
    // The current row as the cells TSQLResultSet reads, made once a row.
    ISQLResultSet& Cells();

    std::vector<TDirect> fDirect;
    TPostgreSQLResults fResults;
    // The current row's cells, once a getter needed them.
    std::shared_ptr<TSQLResultSet> fCells;
    int fCellsRow = -1;
};
