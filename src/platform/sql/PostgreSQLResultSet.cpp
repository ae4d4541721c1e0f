/*
 * Holds the rows of a PostgreSQL query as the server's texts and converts them when a cell is
 * asked for. Add either keeps libpq's result or copies its bytes, and the getters reach a cell of
 * the current row through Raw. Where the constructor has marked a column as directly readable, a
 * getter can convert the text on the spot; otherwise, or when the text does not parse, it turns to
 * Cells, which converts the whole row once and holds it until another row is asked for. Columns
 * has to be filled before results are copied, as its size gives the cells in a row.
 */
#include "platform/sql/PostgreSQLResultSet.h"

#include "platform/sql/SQLCellRows.h"
#include "platform/sql/SQLPreparedStatement.h"
#include "platform/sql/SQLValues.h"

#include <QLocale>

#include <libpq-fe.h>

#include <charconv>
#include <cmath>
#include <utility>

// Takes over iResult, which the caller must not clear: it is freed by the last owner of fKept or,
// once copied, at the end of this method.
void TPostgreSQLResults::Add(pg_result* iResult)
{
    // A result of many rows and nothing before it is read where it lies; a streamed
    // query's single rows, and what comes beside others, are copied.
    if (!fKept && fCells.empty() && PQntuples(iResult) > 1) {
        fKeptRows = std::size_t(PQntuples(iResult));
        fKept.reset(iResult, PQclear);
        return;
    }
    // A further result ends the keeping: the kept rows are copied first, so that they stay ahead
    // of the new ones. The local pointer holds them until the copy is done and then lets them go.
    if (fKept) {
        const std::shared_ptr<pg_result> kept = std::move(fKept);
        fKept.reset();
        fKeptRows = 0;
        Copy(kept.get());
    }
    Copy(iResult);
    PQclear(iResult);
}

void TPostgreSQLResults::Copy(pg_result* iResult)
{
    const int rows = PQntuples(iResult);
    const int columns = static_cast<int>(Columns.size());
    // A whole result's cells at once; a streamed query's single rows as the cells grow.
    if (fCells.empty())
        fCells.reserve(std::size_t(rows) * std::size_t(columns));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            if (PQgetisnull(iResult, row, column)) {
                // Length -1 marks NULL; an empty text has length 0, so the two stay distinct.
                fCells.push_back({ 0, -1 });
                continue;
            }
            const char* value = PQgetvalue(iResult, row, column);
            const int length = PQgetlength(iResult, row, column);
            // The cell notes an offset, not a pointer, because fBytes may move as it grows. After
            // "ab" and an empty text, the cells are { 0, 2 } and { 3, 0 } if fBytes began empty:
            // each text is followed by a zero byte, which PostgreSQLAppendCell expects.
            fCells.push_back({ fBytes.size(), length });
            fBytes.insert(fBytes.end(), value, value + length);
            fBytes.push_back('\0');
        }
}

const char* TPostgreSQLResults::KeptValue(std::size_t iRow, std::size_t iColumn, int& oLength) const
{
    const int row = static_cast<int>(iRow);
    const int column = static_cast<int>(iColumn);
    // Asked first because PQgetvalue answers an empty string for NULL, not a null pointer. Any
    // other pointer returned here lies inside the kept result and is good only as long as that is.
    if (PQgetisnull(fKept.get(), row, column)) {
        oLength = -1;
        return nullptr;
    }
    oLength = PQgetlength(fKept.get(), row, column);
    return PQgetvalue(fKept.get(), row, column);
}

namespace {

// The server's digits of an integer, read as the cells of the driver's answer read them.
long long PGWhole(const char* iValue, int iLength)
{
    long long number = 0;
    // Stops at the first character that is no digit of the number. If nothing can be read, or the
    // number does not fit, it stays 0.
    std::from_chars(iValue, iValue + iLength, number);
    return number;
}

bool IsPGDateTimeColumnType(TFieldType iType)
{
    return iType == ftDateTime || iType == ftTimeStamp;
}

} // namespace

TPostgreSQLResultSet::TPostgreSQLResultSet(
    std::vector<TSQLColumn> iColumns, TPostgreSQLResults iResults)
    : TSQLResultCursor(std::move(iColumns))
    , fResults(std::move(iResults))
{
    // The columns whose cells the column's type leaves as they are read: read directly.
    fDirect.resize(fColumns.size(), TDirect::None);
    // A column is read directly only if its kind and its declared type agree; an Int column
    // declared as ftFloat, for instance, stays None and goes through Cells. So does a column for
    // which the results hold no description.
    for (std::size_t i = 0; i < fColumns.size() && i < fResults.Columns.size(); ++i) {
        const TPostgreSQLColumn& c = fResults.Columns[i];
        const TFieldType type = fColumns[i].Type;
        switch (c.Kind) {
        case TPGColumnKind::Int:
        case TPGColumnKind::Int8:
            if (type == ftInteger || type == ftLargeint)
                fDirect[i] = TDirect::Whole;
            break;
        case TPGColumnKind::Float:
            if (type == ftFloat)
                fDirect[i] = TDirect::Number;
            break;
        case TPGColumnKind::Text:
        case TPGColumnKind::Timestamp:
            if (c.DateTime && IsPGDateTimeColumnType(type))
                fDirect[i] = TDirect::DateTime;
            else if (!c.DateTime && c.Kind == TPGColumnKind::Text
                && (type == ftWideString || type == ftWideMemo))
                fDirect[i] = TDirect::Text;
            break;
        default:
            break;
        }
    }
    // Size is divided by the cells in a row: 12 cells in 4 columns make 3 rows. The check for no
    // columns keeps the division from being by zero.
    fCount = fColumns.empty() ? 0 : static_cast<int>(fResults.Size() / fColumns.size());
}

TPostgreSQLResultSet::TRaw TPostgreSQLResultSet::Raw(int iColumn) const
{
    // Columns count from 1 here and from 0 in the results. The getters call this first, so a wrong
    // column or a missing current row is reported before anything is indexed by it.
    CheckColumn(iColumn, fColumns.size());
    if (fRow < 0 || fRow >= fCount)
        throw ESQLError(QStringLiteral("No current row"));
    int length = 0;
    const char* value = fResults.Value(std::size_t(fRow), std::size_t(iColumn - 1), length);
    return { value, length, value == nullptr };
}

ISQLResultSet& TPostgreSQLResultSet::Cells()
{
    // One conversion serves all the calls on the same row. Moving to another row replaces the
    // object, so the returned reference must not be held beyond that. The row itself is not
    // checked here; the callers have done so through Raw.
    if (fCellsRow != fRow) {
        TSQLCellRows cells(fColumns.size());
        for (std::size_t i = 0; i < fColumns.size(); ++i) {
            int length = 0;
            const char* value = fResults.Value(std::size_t(fRow), i, length);
            PostgreSQLAppendCell(value, length, fResults.Columns[i], cells);
        }
        TSQLPreparedStatement::CellsToColumnTypes(cells, fColumns);
        fCells = std::make_shared<TSQLResultSet>(fColumns, std::move(cells));
        // The set has a single row, and it must stand on it before its getters can be used.
        fCells->First();
        fCellsRow = fRow;
    }
    return *fCells;
}

bool TPostgreSQLResultSet::IsNull(int iColumn)
{
    const TRaw raw = Raw(iColumn);
    if (raw.Null)
        return true;
    double number = 0;
    switch (fDirect[std::size_t(iColumn - 1)]) {
    case TDirect::Whole:
    case TDirect::Text:
    case TDirect::DateTime:
        return false;
    // A text that is no plain number, such as "NaN", may end up as something else in its cell, so
    // Cells decides whether it counts as null.
    case TDirect::Number:
        if (PostgreSQLPlainNumber(raw.Value, raw.Length, number))
            return false;
        break;
    case TDirect::None:
        break;
    }
    return Cells().IsNull(iColumn);
}

QVariant TPostgreSQLResultSet::GetValue(int iColumn)
{
    // A null of the type the driver gives the column, or the value as its cell holds it.
    const TRaw raw = Raw(iColumn);
    const TPGColumnKind kind = fResults.Columns[std::size_t(iColumn - 1)].Kind;
    double number = 0;
    switch (fDirect[std::size_t(iColumn - 1)]) {
    case TDirect::Whole:
        // The null carries the driver's type, int or 64-bit by the column's kind, while a value is
        // 64-bit for both.
        if (raw.Null)
            return QVariant(kind == TPGColumnKind::Int8 ? QMetaType::fromType<qlonglong>()
                                                        : QMetaType::fromType<int>());
        return QVariant(static_cast<qlonglong>(PGWhole(raw.Value, raw.Length)));
    case TDirect::Text:
        return raw.Null ? QVariant(QMetaType::fromType<QString>()) : QVariant(GetString(iColumn));
    case TDirect::Number:
        if (raw.Null)
            return QVariant(QMetaType::fromType<double>());
        if (PostgreSQLPlainNumber(raw.Value, raw.Length, number))
            return QVariant(number);
        break;
    // Date-times are not made here even when marked direct: the variant comes from the converted
    // cell.
    case TDirect::DateTime:
    case TDirect::None:
        break;
    }
    return Cells().GetValue(iColumn);
}

QString TPostgreSQLResultSet::GetString(int iColumn)
{
    const TRaw raw = Raw(iColumn);
    const TDirect direct = fDirect[std::size_t(iColumn - 1)];
    // Past this point the direct cases can rely on a value being there; a null of a column that is
    // not direct is left to Cells.
    if (raw.Null && direct != TDirect::None)
        return QString();
    switch (direct) {
    case TDirect::Text:
        // Plain ASCII goes through the column's recently made texts; anything else is decoded as
        // UTF-8.
        if (TSQLRecentTexts::IsASCII(reinterpret_cast<const unsigned char*>(raw.Value), raw.Length))
            return fResults.Columns[std::size_t(iColumn - 1)].Recent.Of(raw.Value, raw.Length);
        return QString::fromUtf8(raw.Value, raw.Length);
    case TDirect::Whole:
        return QString::number(PGWhole(raw.Value, raw.Length));
    case TDirect::Number: {
        double number = 0;
        // Written with the fewest digits that read back as the same double, so 0.1 gives "0.1".
        if (PostgreSQLPlainNumber(raw.Value, raw.Length, number))
            return QString::number(number, 'g', QLocale::FloatingPointShortest);
        break;
    }
    case TDirect::DateTime: {
        TSQLDateTime time = 0;
        // A text not in the stored form leaves the switch and gets its string from the converted
        // cell.
        if (StoredDateTimeFromText(raw.Value, raw.Length, time))
            return SQLDateTimeText(time);
        break;
    }
    case TDirect::None:
        break;
    }
    return Cells().GetString(iColumn);
}

int TPostgreSQLResultSet::GetInt(int iColumn)
{
    const TRaw raw = Raw(iColumn);
    // Only whole columns are read directly; turning a fraction or a text into an integer is left
    // to the cell's own rules.
    if (fDirect[std::size_t(iColumn - 1)] == TDirect::Whole)
        return raw.Null ? 0 : static_cast<int>(PGWhole(raw.Value, raw.Length));
    return Cells().GetInt(iColumn);
}

double TPostgreSQLResultSet::GetFloat(int iColumn)
{
    const TRaw raw = Raw(iColumn);
    switch (fDirect[std::size_t(iColumn - 1)]) {
    case TDirect::Whole:
        return raw.Null ? 0.0 : static_cast<double>(PGWhole(raw.Value, raw.Length));
    case TDirect::Number: {
        double number = 0;
        if (raw.Null)
            return 0.0;
        if (PostgreSQLPlainNumber(raw.Value, raw.Length, number))
            return number;
        break;
    }
    default:
        break;
    }
    return Cells().GetFloat(iColumn);
}

TSQLDateTime TPostgreSQLResultSet::GetTimestamp(int iColumn)
{
    const TRaw raw = Raw(iColumn);
    if (fDirect[std::size_t(iColumn - 1)] == TDirect::DateTime) {
        TSQLDateTime time = 0;
        // NULL reads as 0, which IsNull tells apart from a real date-time of that number.
        if (raw.Null)
            return 0;
        if (StoredDateTimeFromText(raw.Value, raw.Length, time))
            return time;
    }
    return Cells().GetTimestamp(iColumn);
}

bool TPostgreSQLResultSet::GetBoolean(int iColumn)
{
    // Called for its checks alone, since Cells would use the row without testing it.
    Raw(iColumn);
    return Cells().GetBoolean(iColumn);
}

QByteArray TPostgreSQLResultSet::GetBinaryStream(int iColumn)
{
    // As in GetBoolean, the result is dropped and only the checks of row and column matter.
    Raw(iColumn);
    return Cells().GetBinaryStream(iColumn);
}
