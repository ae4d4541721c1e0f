/*
 * Answers typed reads from a result held wholly in memory. The cells lie row after row in one
 * store, and the cursor of the base class picks the row. The getters reach their value through
 * Cell, which checks the column and the row, and then convert by what the cell holds. Date-time
 * columns are the special case: their cells hold a number, which GetValue turns into a Qt
 * date-time. First, Next or Seek has to reach a row before a read, or Cell raises.
 */
#include "platform/sql/SQLResultSet.h"

#include "platform/sql/SQLValues.h"

#include <QLocale>

#include <cmath>

TSQLResultSet::TSQLResultSet(std::vector<TSQLColumn> iColumns, TSQLCellRows iCells)
    : TSQLResultCursor(std::move(iColumns))
    , fCells(std::move(iCells))
{
    // Only whole rows count: 10 cells under 4 columns make 2 rows, and the last 2 cells are out of
    // reach. No columns means no rows, which also avoids dividing by zero.
    fCount = fColumns.empty() ? 0 : static_cast<int>(fCells.Size() / fColumns.size());
}

// The width of the cell store comes from fColumns, as iColumns has already been moved from by
// then.
TSQLResultSet::TSQLResultSet(std::vector<TSQLColumn> iColumns, std::vector<QVariant> iCells)
    : TSQLResultCursor(std::move(iColumns))
    , fCells(fColumns.size())
{
    for (QVariant& cell : iCells)
        fCells.Add(TSQLCell::FromVariant(std::move(cell)));
    fCount = fColumns.empty() ? 0 : static_cast<int>(fCells.Size() / fColumns.size());
}

void TSQLResultSet::CheckColumn(int iColumn) const
{
    TSQLResultCursor::CheckColumn(iColumn, fColumns.size());
}

const TSQLCell& TSQLResultSet::Cell(int iColumn) const
{
    CheckColumn(iColumn);
    if (fRow < 0 || fRow >= fCount)
        throw ESQLError(QStringLiteral("No current row"));
    // The row's cells are looked up again only when the cursor has moved. The initial -1 in
    // fCellsRow matches no row that passes the check above, so the null pointer is never read.
    if (fCellsRow != fRow) {
        fRowCells = fCells.Row(static_cast<std::size_t>(fRow));
        fCellsRow = fRow;
    }
    return fRowCells[iColumn - 1];
}

bool TSQLResultSet::IsDateTime(int iColumn) const
{
    // Answers false instead of raising, since several getters ask this before Cell, which then
    // raises for the bad column.
    if (iColumn < 1 || iColumn > static_cast<int>(fColumns.size()))
        return false;
    const TFieldType type = fColumns[static_cast<std::size_t>(iColumn - 1)].Type;
    return type == ftDateTime || type == ftTimeStamp;
}

bool TSQLResultSet::IsNull(int iColumn)
{
    return Cell(iColumn).IsNull();
}

QVariant TSQLResultSet::GetValue(int iColumn)
{
    const TSQLCell& c = Cell(iColumn);
    if (IsDateTime(iColumn) && !c.IsNull())
        return SQLDateTimeToQDateTime(c.Float() ? *c.Float() : c.ToVariant().toDouble());
    return c.ToVariant();
}

QString TSQLResultSet::GetString(int iColumn)
{
    const TSQLCell& c = Cell(iColumn);
    if (c.IsNull())
        return QString();
    if (IsDateTime(iColumn))
        return SQLDateTimeText(c.Float() ? *c.Float() : c.ToVariant().toDouble());
    if (const QString* text = c.Text())
        return *text;
    // The texts the variant's conversion gives, without a variant: a long result reads
    // numbers as texts for every row.
    if (const qlonglong* i = c.Integer())
        return QString::number(*i);
    if (const double* d = c.Float())
        return QString::number(*d, 'g', QLocale::FloatingPointShortest);
    return c.ToVariant().toString();
}

int TSQLResultSet::GetInt(int iColumn)
{
    if (IsDateTime(iColumn))
        return GetValue(iColumn).toInt();
    const TSQLCell& c = Cell(iColumn);
    // Integer columns hold 64-bit cells: narrowed as the conversion would, without it.
    if (const qlonglong* i = c.Integer())
        return static_cast<int>(*i);
    if (c.IsNull())
        return 0;
    if (const QString* text = c.Text()) {
        // Texts of whole numbers and of numbers with a fraction (SQLite keeps what it got).
        bool ok = false;
        // "12" is read directly; "12.7" fails as a whole number and is cut to 12, "-3.9" to -3;
        // "abc" gives 0.
        const int i = text->trimmed().toInt(&ok);
        if (ok)
            return i;
        const double d = text->trimmed().toDouble(&ok);
        return ok ? static_cast<int>(std::trunc(d)) : 0;
    }
    return c.ToVariant().toInt();
}

double TSQLResultSet::GetFloat(int iColumn)
{
    if (IsDateTime(iColumn))
        return GetValue(iColumn).toDouble();
    const TSQLCell& c = Cell(iColumn);
    if (const double* d = c.Float())
        return *d;
    if (const qlonglong* i = c.Integer())
        return static_cast<double>(*i);
    return c.IsNull() ? 0.0 : c.ToVariant().toDouble();
}

TSQLDateTime TSQLResultSet::GetTimestamp(int iColumn)
{
    const TSQLCell& c = Cell(iColumn);
    if (IsDateTime(iColumn)) {
        // The stored number goes out unchanged, so GetDate and GetTime can split it: 45000.75
        // gives 45000 and 0.75. Null gives 0.
        if (const double* d = c.Float())
            return *d;
        return c.IsNull() ? 0 : c.ToVariant().toDouble();
    }
    return VariantToSQLDateTime(c.ToVariant());
}

bool TSQLResultSet::GetBoolean(int iColumn)
{
    if (IsDateTime(iColumn))
        return GetValue(iColumn).toBool();
    const TSQLCell& c = Cell(iColumn);
    if (c.IsNull())
        return false;
    if (const QString* text = c.Text()) {
        // Blank text and these four words are false, whatever their case or outer spaces; other
        // text, such as "2", is true.
        const QString t = text->trimmed().toLower();
        return !(t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("false")
            || t == QLatin1String("f") || t == QLatin1String("n"));
    }
    return c.ToVariant().toBool();
}

QByteArray TSQLResultSet::GetBinaryStream(int iColumn)
{
    if (IsDateTime(iColumn))
        return GetValue(iColumn).toByteArray();
    const TSQLCell& c = Cell(iColumn);
    if (c.IsNull())
        return QByteArray();
    if (const QString* text = c.Text())
        return text->toUtf8();
    return c.ToVariant().toByteArray();
}
