#include "platform/sql/PostgreSQLSupport.h"

#include <QByteArray>
#include <QSqlQuery>
#include <QSqlResult>
#include <QString>

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>

namespace {

// The server's type identifiers of the columns read here (pg_type).
enum : Oid {
    kPGBool = 16,
    kPGChar = 18,
    kPGName = 19,
    kPGInt8 = 20,
    kPGInt2 = 21,
    kPGInt4 = 23,
    kPGText = 25,
    kPGFloat4 = 700,
    kPGFloat8 = 701,
    kPGBPChar = 1042,
    kPGVarChar = 1043
};

PGresult* PGResultOf(const QSqlQuery& iQuery)
{
    if (iQuery.result() == nullptr)
        return nullptr;
    const QVariant handle = iQuery.result()->handle();
    // The driver names the result's type by libpq's structure.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "pg_result*") != 0)
        return nullptr;
    return *static_cast<PGresult* const*>(handle.constData());
}

// How a column is read: from the result, or through the driver.
enum class TPGColumnKind { Text, Int, Int8, Float, Bool, Driver };

TPGColumnKind PGColumnKind(Oid iType)
{
    switch (iType) {
    case kPGChar:
    case kPGName:
    case kPGText:
    case kPGBPChar:
    case kPGVarChar:
        return TPGColumnKind::Text;
    case kPGInt2:
    case kPGInt4:
        return TPGColumnKind::Int;
    case kPGInt8:
        return TPGColumnKind::Int8;
    case kPGFloat4:
    case kPGFloat8:
        return TPGColumnKind::Float;
    case kPGBool:
        return TPGColumnKind::Bool;
    default:
        return TPGColumnKind::Driver;
    }
}

QMetaType PGNullType(TPGColumnKind iKind)
{
    switch (iKind) {
    case TPGColumnKind::Int:
        return QMetaType::fromType<int>();
    case TPGColumnKind::Int8:
        return QMetaType::fromType<qlonglong>();
    case TPGColumnKind::Float:
        return QMetaType::fromType<double>();
    case TPGColumnKind::Bool:
        return QMetaType::fromType<bool>();
    default:
        return QMetaType::fromType<QString>();
    }
}

bool IsPGDigit(char iChar)
{
    return iChar >= '0' && iChar <= '9';
}

} // namespace

bool PostgreSQLFetchRows(QSqlQuery& iQuery, int iColumns, std::vector<QVariant>& ioCells)
{
    if (iQuery.isForwardOnly() || iQuery.numericalPrecisionPolicy() != QSql::LowPrecisionDouble)
        return false;
    PGresult* result = PGResultOf(iQuery);
    if (result == nullptr || PQnfields(result) != iColumns)
        return false;
    std::vector<TPGColumnKind> kinds(static_cast<std::size_t>(iColumns));
    for (int i = 0; i < iColumns; ++i)
        kinds[static_cast<std::size_t>(i)] = PGColumnKind(PQftype(result, i));
    const int rows = PQntuples(result);
    ioCells.reserve(ioCells.size() + static_cast<std::size_t>(rows) * kinds.size());
    for (int row = 0; row < rows; ++row) {
        bool positioned = false;
        for (int i = 0; i < iColumns; ++i) {
            const TPGColumnKind kind = kinds[static_cast<std::size_t>(i)];
            if (kind != TPGColumnKind::Driver && PQgetisnull(result, row, i)) {
                ioCells.emplace_back(PGNullType(kind));
                continue;
            }
            const char* value = PQgetvalue(result, row, i);
            const int length = PQgetlength(result, row, i);
            switch (kind) {
            case TPGColumnKind::Text:
                ioCells.emplace_back(QString::fromUtf8(value, length));
                continue;
            case TPGColumnKind::Int:
                ioCells.emplace_back(std::atoi(value));
                continue;
            case TPGColumnKind::Int8: {
                const QByteArray text = QByteArray::fromRawData(value, length);
                if (value[0] == '-')
                    ioCells.emplace_back(text.toLongLong());
                else
                    ioCells.emplace_back(text.toULongLong());
                continue;
            }
            case TPGColumnKind::Float:
                // Plain numbers only, read whole: "NaN" and the infinities as the driver
                // reads them.
                if (IsPGDigit(value[0]) || (value[0] == '-' && IsPGDigit(value[1]))) {
                    double number = 0;
                    const auto [end, error] = std::from_chars(value, value + length, number);
                    if (error == std::errc() && end == value + length) {
                        ioCells.emplace_back(number);
                        continue;
                    }
                }
                break;
            case TPGColumnKind::Bool:
                ioCells.emplace_back(value[0] == 't');
                continue;
            case TPGColumnKind::Driver:
                break;
            }
            if (!positioned) {
                iQuery.seek(row);
                positioned = true;
            }
            ioCells.push_back(iQuery.value(i));
        }
    }
    return true;
}
