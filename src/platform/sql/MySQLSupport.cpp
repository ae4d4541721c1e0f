#include "platform/sql/MySQLSupport.h"

#include "platform/sql/SQLCellRows.h"
#include "platform/sql/SQLConnection.h"
#include "platform/sql/SQLRecentTexts.h"
#include "platform/sql/SQLValues.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <mysql.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// The driver's handle, whose type is named by the typedef or by the structure it stands for.
template <class T>
T* MySQLHandleOf(const QVariant& iHandle, const char* iTypeName, const char* iStructName)
{
    if (!iHandle.isValid()
        || (qstrcmp(iHandle.typeName(), iTypeName) != 0
            && qstrcmp(iHandle.typeName(), iStructName) != 0))
        return nullptr;
    return *static_cast<T* const*>(iHandle.constData());
}

// The driver answers a prepared query's result by the description of its columns; the
// statement is the one of the connection that describes its columns with the same fields.
MYSQL_STMT* MySQLStatementOf(QSqlQuery& iQuery)
{
    if (iQuery.driver() == nullptr || iQuery.result() == nullptr)
        return nullptr;
    MYSQL* connection = MySQLHandleOf<MYSQL>(iQuery.driver()->handle(), "MYSQL*", "st_mysql*");
    const MYSQL_RES* description
        = MySQLHandleOf<MYSQL_RES>(iQuery.result()->handle(), "MYSQL_RES*", "st_mysql_res*");
    if (connection == nullptr || description == nullptr || description->fields == nullptr)
        return nullptr;
    for (const LIST* l = connection->stmts; l != nullptr; l = l->next) {
        auto* stmt = static_cast<MYSQL_STMT*>(l->data);
        if (stmt != nullptr && stmt->fields == description->fields
            && stmt->field_count == description->field_count)
            return stmt;
    }
    return nullptr;
}

// How a column's cells are read.
enum class TMySQLKind {
    // A whole number of any width, read as a 64-bit one of its signedness.
    Integer,
    // A DOUBLE, read in its binary form.
    Double,
    // A FLOAT or a decimal: its text as the driver reads it, then the number of it.
    TextDouble,
    Text,
    Bytes,
    Date,
    DateTime,
};

struct TMySQLColumn {
    TMySQLKind Kind = TMySQLKind::Text;
    // The type the driver gives the column's values (its nulls are of it).
    QMetaType Type;
    TFieldType FieldType = ftUnknown;
    bool Unsigned = false;
    // The cell's bytes as fetched: a number, a date's parts, a text's bytes.
    QByteArray Buffer;
    unsigned long Length = 0;
    my_bool IsNull = 0;
    my_bool Error = 0;
    TSQLRecentTexts Recent;
};

bool IsIntegerType(int iType)
{
    switch (iType) {
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// The kind a column is read as; none for a column only the driver reads.
std::optional<TMySQLKind> KindOf(const MYSQL_FIELD& iField, QMetaType iType)
{
    switch (iField.type) {
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_GEOMETRY:
        return std::nullopt;
    case MYSQL_TYPE_DOUBLE:
        return TMySQLKind::Double;
    case MYSQL_TYPE_DATE:
        return TMySQLKind::Date;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return TMySQLKind::DateTime;
    default:
        break;
    }
    if (IsIntegerType(iType.id()))
        return TMySQLKind::Integer;
    switch (iType.id()) {
    case QMetaType::Double:
        return TMySQLKind::TextDouble;
    case QMetaType::QByteArray:
        return TMySQLKind::Bytes;
    case QMetaType::QString:
        return TMySQLKind::Text;
    default:
        return std::nullopt;
    }
}

// The room a text's bytes get at first: the longest of the result where the client library
// measured it, else the column's declared length, up to a few kilobytes (a longer one is
// fetched on its own).
unsigned long TextRoom(const MYSQL_FIELD& iField)
{
    constexpr unsigned long kMost = 4096;
    const unsigned long room = iField.max_length > 0 ? iField.max_length : iField.length;
    return std::clamp(room, 1UL, kMost);
}

void BindColumn(const MYSQL_FIELD& iField, TMySQLColumn& ioColumn, MYSQL_BIND& oBind)
{
    std::memset(&oBind, 0, sizeof(oBind));
    switch (ioColumn.Kind) {
    case TMySQLKind::Integer:
        oBind.buffer_type = MYSQL_TYPE_LONGLONG;
        ioColumn.Buffer.resize(sizeof(long long));
        break;
    case TMySQLKind::Double:
        oBind.buffer_type = MYSQL_TYPE_DOUBLE;
        ioColumn.Buffer.resize(sizeof(double));
        break;
    case TMySQLKind::Date:
    case TMySQLKind::DateTime:
        oBind.buffer_type = iField.type;
        ioColumn.Buffer.resize(sizeof(MYSQL_TIME));
        break;
    case TMySQLKind::TextDouble:
    case TMySQLKind::Text:
    case TMySQLKind::Bytes:
        oBind.buffer_type = MYSQL_TYPE_STRING;
        ioColumn.Buffer.resize(qsizetype(TextRoom(iField)));
        break;
    }
    oBind.buffer = ioColumn.Buffer.data();
    oBind.buffer_length = static_cast<unsigned long>(ioColumn.Buffer.size());
    oBind.is_unsigned = ioColumn.Unsigned;
    oBind.is_null = &ioColumn.IsNull;
    oBind.length = &ioColumn.Length;
    oBind.error = &ioColumn.Error;
}

// A whole number as the driver answers it for the column's type.
QVariant IntegerVariant(QMetaType iType, long long iValue)
{
    switch (iType.id()) {
    case QMetaType::Char:
    case QMetaType::Int:
        return QVariant(static_cast<int>(iValue));
    case QMetaType::UChar:
    case QMetaType::UInt:
        return QVariant(static_cast<uint>(iValue));
    case QMetaType::Short:
        return QVariant::fromValue(static_cast<short>(iValue));
    case QMetaType::UShort:
        return QVariant::fromValue(static_cast<ushort>(iValue));
    case QMetaType::ULongLong:
        return QVariant(static_cast<qulonglong>(iValue));
    default:
        return QVariant(static_cast<qlonglong>(iValue));
    }
}

QSqlError MySQLFetchError(MYSQL_STMT* iStatement)
{
    return QSqlError(QStringLiteral("QMYSQL: ")
            + QCoreApplication::translate("QMYSQLResult", "Unable to fetch data"),
        QString::fromLatin1(mysql_stmt_error(iStatement)), QSqlError::StatementError,
        QString::number(mysql_stmt_errno(iStatement)));
}

// The bytes of a text or binary cell: in its column's buffer, or, longer, fetched on their
// own into ioLong.
const char* CellBytes(
    MYSQL_STMT* iStatement, unsigned iColumn, TMySQLColumn& ioColumn, QByteArray& ioLong)
{
    if (ioColumn.Length <= static_cast<unsigned long>(ioColumn.Buffer.size()))
        return ioColumn.Buffer.constData();
    ioLong.resize(qsizetype(ioColumn.Length));
    MYSQL_BIND bind;
    std::memset(&bind, 0, sizeof(bind));
    unsigned long length = 0;
    bind.buffer_type = MYSQL_TYPE_STRING;
    bind.buffer = ioLong.data();
    bind.buffer_length = ioColumn.Length;
    bind.length = &length;
    if (mysql_stmt_fetch_column(iStatement, &bind, iColumn, 0) != 0)
        throw DriverError(MySQLFetchError(iStatement));
    return ioLong.constData();
}

void AppendMySQLCell(
    MYSQL_STMT* iStatement, unsigned iColumn, TMySQLColumn& ioColumn, TSQLCellRows& ioCells)
{
    if (ioColumn.IsNull) {
        ioCells.Add(TSQLCell::Null(ioColumn.Type));
        return;
    }
    switch (ioColumn.Kind) {
    case TMySQLKind::Integer: {
        long long value = 0;
        std::memcpy(&value, ioColumn.Buffer.constData(), sizeof(value));
        // The column's own type takes it as it is; any other goes as the driver's value.
        const bool whole = ioColumn.FieldType == ftInteger || ioColumn.FieldType == ftLargeint;
        if (whole && ioColumn.Type.id() != QMetaType::ULongLong)
            ioCells.Add(static_cast<qlonglong>(value));
        else
            ioCells.Add(TSQLCell::FromVariant(IntegerVariant(ioColumn.Type, value)));
        return;
    }
    case TMySQLKind::Double: {
        double value = 0;
        std::memcpy(&value, ioColumn.Buffer.constData(), sizeof(value));
        ioCells.Add(value);
        return;
    }
    case TMySQLKind::TextDouble: {
        QByteArray longText;
        const char* bytes = CellBytes(iStatement, iColumn, ioColumn, longText);
        bool ok = false;
        const double value = QLatin1StringView(bytes, qsizetype(ioColumn.Length)).toDouble(&ok);
        ioCells.Add(ok ? TSQLCell(value) : TSQLCell::FromVariant(QVariant()));
        return;
    }
    case TMySQLKind::Text: {
        QByteArray longText;
        const char* bytes = CellBytes(iStatement, iColumn, ioColumn, longText);
        const int n = static_cast<int>(ioColumn.Length);
        if (TSQLRecentTexts::IsASCII(reinterpret_cast<const unsigned char*>(bytes), n))
            ioCells.Add(ioColumn.Recent.Of(bytes, n));
        else
            ioCells.Add(QString::fromUtf8(bytes, n));
        return;
    }
    case TMySQLKind::Bytes: {
        QByteArray longBytes;
        const char* bytes = CellBytes(iStatement, iColumn, ioColumn, longBytes);
        ioCells.Add(TSQLCell::FromVariant(QByteArray(bytes, qsizetype(ioColumn.Length))));
        return;
    }
    case TMySQLKind::Date:
    case TMySQLKind::DateTime: {
        MYSQL_TIME t;
        std::memcpy(&t, ioColumn.Buffer.constData(), sizeof(t));
        const QDate date(int(t.year), int(t.month), int(t.day));
        if (ioColumn.Kind == TMySQLKind::Date) {
            ioCells.Add(TSQLCell::FromVariant(date));
            return;
        }
        const QTime time(int(t.hour), int(t.minute), int(t.second), int(t.second_part / 1000));
        // The driver's local date-time; a date-time column keeps it as its number at once.
        const QDateTime dateTime(date, time);
        if (ioColumn.FieldType == ftDateTime || ioColumn.FieldType == ftTimeStamp)
            ioCells.Add(QDateTimeToSQLDateTime(dateTime));
        else
            ioCells.Add(TSQLCell::FromVariant(dateTime));
        return;
    }
    }
}

// Gives the statement the driver's buffers back at the end of the reading, should the driver
// fetch on it again.
struct TMySQLDriverBinds {
    MYSQL_STMT* Statement;
    std::vector<MYSQL_BIND> Binds;
    ~TMySQLDriverBinds()
    {
        if (!Binds.empty())
            mysql_stmt_bind_result(Statement, Binds.data());
    }
};

} // namespace

bool MySQLFetchRows(QSqlQuery& iQuery, const std::vector<TFieldType>& iTypes, TSQLCellRows& ioCells)
{
    if (iQuery.numericalPrecisionPolicy() != QSql::LowPrecisionDouble)
        return false;
    MYSQL_STMT* stmt = MySQLStatementOf(iQuery);
    const unsigned n = static_cast<unsigned>(iTypes.size());
    if (stmt == nullptr || n == 0 || mysql_stmt_field_count(stmt) != n || stmt->bind == nullptr)
        return false;
    const QSqlRecord record = iQuery.record();
    if (record.count() != int(n))
        return false;
    std::vector<TMySQLColumn> columns(n);
    std::vector<MYSQL_BIND> binds(n);
    for (unsigned i = 0; i < n; ++i) {
        const MYSQL_FIELD& field = stmt->fields[i];
        TMySQLColumn& c = columns[i];
        c.Type = record.field(int(i)).metaType();
        const std::optional<TMySQLKind> kind = KindOf(field, c.Type);
        if (!kind)
            return false;
        c.Kind = *kind;
        c.FieldType = iTypes[i];
        c.Unsigned = (field.flags & UNSIGNED_FLAG) != 0;
        BindColumn(field, c, binds[i]);
    }
    TMySQLDriverBinds driverBinds { stmt, std::vector<MYSQL_BIND>(stmt->bind, stmt->bind + n) };
    if (mysql_stmt_bind_result(stmt, binds.data()) != 0)
        throw DriverError(MySQLFetchError(stmt));
    for (;;) {
        const int rc = mysql_stmt_fetch(stmt);
        if (rc == MYSQL_NO_DATA)
            return true;
        if (rc != 0 && rc != MYSQL_DATA_TRUNCATED)
            throw DriverError(MySQLFetchError(stmt));
        for (unsigned i = 0; i < n; ++i)
            AppendMySQLCell(stmt, i, columns[i], ioCells);
    }
}
