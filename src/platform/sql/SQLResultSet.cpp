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

bool TSQLResultSet::IsDateTime(int iColumn) const
{
    if (iColumn < 1 || iColumn > static_cast<int>(fColumns.size()))
        return false;
    const TFieldType type = fColumns[static_cast<std::size_t>(iColumn - 1)].Type;
    return type == ftDateTime || type == ftTimeStamp;
}

bool TSQLResultSet::IsNull(int iColumn)
{
    return Cell(iColumn).isNull();
}

QVariant TSQLResultSet::GetValue(int iColumn)
{
    const QVariant& v = Cell(iColumn);
    if (IsDateTime(iColumn) && !v.isNull())
        return SQLDateTimeToQDateTime(v.toDouble());
    return v;
}

QString TSQLResultSet::GetString(int iColumn)
{
    const QVariant& v = Cell(iColumn);
    if (v.isNull())
        return QString();
    if (IsDateTime(iColumn))
        return SQLDateTimeText(v.toDouble());
    return v.toString();
}

int TSQLResultSet::GetInt(int iColumn)
{
    if (IsDateTime(iColumn))
        return GetValue(iColumn).toInt();
    const QVariant& v = Cell(iColumn);
    if (v.isNull())
        return 0;
    // Integer columns hold 64-bit cells: narrowed as the conversion would, without it.
    if (v.typeId() == QMetaType::LongLong)
        return static_cast<int>(v.value<qlonglong>());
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
    if (IsDateTime(iColumn))
        return GetValue(iColumn).toDouble();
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
    const QVariant& v = Cell(iColumn);
    if (IsDateTime(iColumn))
        return v.isNull() ? 0 : v.toDouble();
    return VariantToSQLDateTime(v);
}

bool TSQLResultSet::GetBoolean(int iColumn)
{
    if (IsDateTime(iColumn))
        return GetValue(iColumn).toBool();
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
    if (IsDateTime(iColumn))
        return GetValue(iColumn).toByteArray();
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
