#include "platform/sql/SQLResultSet.h"

#include "platform/sql/SQLValues.h"

#include <cmath>

TSQLResultSet::TSQLResultSet(std::vector<TSQLColumn> iColumns, std::vector<QVariant> iCells)
    : fColumns(std::move(iColumns))
    , fCells(std::move(iCells))
{
    fCount = fColumns.empty() ? 0 : static_cast<int>(fCells.size() / fColumns.size());
}

bool TSQLResultSet::First()
{
    fRow = 0;
    return fCount > 0;
}

bool TSQLResultSet::Next()
{
    if (fRow < fCount)
        ++fRow;
    return fRow < fCount;
}

void TSQLResultSet::Reset()
{
    fRow = -1;
}

bool TSQLResultSet::Seek(int iIndex)
{
    fRow = iIndex;
    return iIndex >= 0 && iIndex < fCount;
}

void TSQLResultSet::CheckColumn(int iColumn) const
{
    if (iColumn < 1 || iColumn > static_cast<int>(fColumns.size()))
        throw ESQLError(QStringLiteral("Column index %1 out of range").arg(iColumn));
}

const QVariant& TSQLResultSet::Cell(int iColumn) const
{
    CheckColumn(iColumn);
    if (fRow < 0 || fRow >= fCount)
        throw ESQLError(QStringLiteral("No current row"));
    return fCells[static_cast<std::size_t>(fRow) * fColumns.size() + (iColumn - 1)];
}

bool TSQLResultSet::IsNull(int iColumn)
{
    return Cell(iColumn).isNull();
}

QVariant TSQLResultSet::GetValue(int iColumn)
{
    return Cell(iColumn);
}

QString TSQLResultSet::GetString(int iColumn)
{
    const QVariant& v = Cell(iColumn);
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return v.toString();
}

int TSQLResultSet::GetInt(int iColumn)
{
    const QVariant& v = Cell(iColumn);
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        // Texts of whole numbers and of numbers with a fraction (SQLite keeps what it got).
        bool ok = false;
        const int i = v.toString().trimmed().toInt(&ok);
        if (ok)
            return i;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok ? static_cast<int>(std::trunc(d)) : 0;
    }
    return v.toInt();
}

double TSQLResultSet::GetFloat(int iColumn)
{
    const QVariant& v = Cell(iColumn);
    return v.isNull() ? 0.0 : v.toDouble();
}

TSQLDateTime TSQLResultSet::GetDate(int iColumn)
{
    return std::trunc(GetTimestamp(iColumn));
}

TSQLDateTime TSQLResultSet::GetTime(int iColumn)
{
    const TSQLDateTime t = GetTimestamp(iColumn);
    return std::fabs(t - std::trunc(t));
}

TSQLDateTime TSQLResultSet::GetTimestamp(int iColumn)
{
    return VariantToSQLDateTime(Cell(iColumn));
}

bool TSQLResultSet::GetBoolean(int iColumn)
{
    const QVariant& v = Cell(iColumn);
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed().toLower();
        return !(t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("false")
            || t == QLatin1String("f") || t == QLatin1String("n"));
    }
    return v.toBool();
}

QByteArray TSQLResultSet::GetBinaryStream(int iColumn)
{
    const QVariant& v = Cell(iColumn);
    if (v.isNull())
        return QByteArray();
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}

QString TSQLResultSet::GetColumnName(int iColumn)
{
    CheckColumn(iColumn);
    return fColumns[iColumn - 1].Name;
}

TFieldType TSQLResultSet::GetColumnFieldType(int iColumn)
{
    CheckColumn(iColumn);
    return fColumns[iColumn - 1].Type;
}
