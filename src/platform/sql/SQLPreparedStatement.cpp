/*
 * Runs one SQL statement with parameters on the several dialects and turns its rows into typed
 * result sets. The setters store a value and a type per parameter; execution spreads the values
 * over the places of the resolved text. ExecuteQueryPrepared and ExecuteUpdatePrepared may run the
 * statement through libpq (RunThroughLibpq) and otherwise use Execute, which keeps one QSqlQuery
 * in fQuery for the statement's life. FetchAll reads that query to its end, while
 * ExecuteQueryInParts leaves it open between calls and remembers so in fPart.
 */
#include "platform/sql/SQLPreparedStatement.h"

#include "platform/sql/MySQLSupport.h"
#include "platform/sql/PostgreSQLSupport.h"
#include "platform/sql/SQLConnection.h"
#include "platform/sql/SQLResultSet.h"
#include "platform/sql/SQLValues.h"
#include "platform/sql/SQLiteSupport.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The last resort for a column's type, when neither a hint in its name nor a declared type settles
// it. A column left as ftUnknown keeps its cells as they were fetched, since ToColumnType does
// nothing for that type.
TFieldType FieldTypeOf(QMetaType iType)
{
    switch (iType.id()) {
    case QMetaType::Bool:
        return ftBoolean;
    case QMetaType::Char:
    case QMetaType::SChar:
        return ftShortint;
    case QMetaType::UChar:
        return ftByte;
    case QMetaType::Short:
        return ftSmallint;
    case QMetaType::UShort:
        return ftWord;
    case QMetaType::Int:
        return ftInteger;
    case QMetaType::UInt:
        return ftLongWord;
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return ftLargeint;
    case QMetaType::Float:
        return ftSingle;
    case QMetaType::Double:
        return ftFloat;
    case QMetaType::QDateTime:
        return ftDateTime;
    case QMetaType::QDate:
        return ftDate;
    case QMetaType::QTime:
        return ftTime;
    case QMetaType::QString:
        return ftWideString;
    case QMetaType::QByteArray:
        return ftBlob;
    case QMetaType::QUuid:
        return ftGuid;
    default:
        return ftUnknown;
    }
}

// SQLite keeps date-times as text; its declared column type says when one is meant.
TFieldType SQLiteDateType(const QString& iDeclared)
{
    // The order matters: "DATETIME" contains both "DATE" and "TIME", and "TIMESTAMP" contains
    // "TIME", so the longer names are tested first. The match is case-sensitive and expects upper
    // case.
    if (iDeclared.contains(QLatin1String("DATETIME"))
        || iDeclared.contains(QLatin1String("TIMESTAMP")))
        return ftDateTime;
    if (iDeclared.contains(QLatin1String("DATE")))
        return ftDate;
    if (iDeclared.contains(QLatin1String("TIME")))
        return ftTime;
    return ftUnknown;
}

// A fetched value turned into the type its column declares; one already of that type, and a
// null, stay as they are.
void ToColumnType(QVariant& ioValue, TFieldType iType)
{
    const int id = ioValue.typeId();
    switch (iType) {
    case ftDateTime:
    case ftTimeStamp:
        // Kept as the number: a Qt date-time in local time costs a time zone lookup each.
        if (!ioValue.isNull())
            ioValue = VariantToSQLDateTime(ioValue);
        return;
    case ftDate:
        if (id != QMetaType::QDate && !ioValue.isNull())
            ioValue = SQLDateTimeDate(VariantToSQLDateTime(ioValue));
        return;
    case ftTime:
        if (id != QMetaType::QTime && !ioValue.isNull())
            ioValue = SQLDateTimeTime(VariantToSQLDateTime(ioValue));
        return;
    case ftInteger:
    case ftLargeint:
        // Both integer types end as 64-bit values, whatever width the driver delivered, so that a
        // column's cells have one type.
        if (id == QMetaType::LongLong || ioValue.isNull())
            return;
        // PostgreSQL's INT columns come as int: widened directly, not through a conversion.
        if (id == QMetaType::Int)
            ioValue = QVariant(static_cast<qlonglong>(ioValue.value<int>()));
        else
            ioValue = ioValue.toLongLong();
        return;
    case ftFloat:
        if (id != QMetaType::Double && !ioValue.isNull())
            ioValue = ioValue.toDouble();
        return;
    case ftBoolean:
        if (id != QMetaType::Bool && !ioValue.isNull())
            ioValue = ioValue.toBool();
        return;
    case ftWideString:
    case ftWideMemo:
        if (id != QMetaType::QString && !ioValue.isNull())
            ioValue = ioValue.toString();
        return;
    // Other types, such as ftSmallint, ftBlob or ftGuid, keep the value the driver made.
    default:
        return;
    }
}

// Every cell of rows of the columns, in order, turned into its column's type.
void ToColumnTypes(std::vector<QVariant>& ioCells, const std::vector<TSQLColumn>& iColumns)
{
    // Without columns the inner loop would never advance c, and the outer one would not end. The
    // bound is tested once a row only, so the number of cells must be a multiple of the number of
    // columns: 6 cells and 2 columns make three passes.
    if (iColumns.empty())
        return;
    for (std::size_t c = 0; c < ioCells.size();)
        for (const TSQLColumn& column : iColumns)
            ToColumnType(ioCells[c++], column.Type);
}

// Whether a cell of the kind kept in place is already of the column's type, as
// ToColumnType leaves it.
bool IsOfColumnType(const TSQLCell& iCell, TFieldType iType)
{
    // Has to agree with ToColumnType: a true answer skips the conversion. A type that gets a
    // conversion there needs a case here too, or the default would leave its cells unconverted.
    if (iCell.IsNull())
        return true;
    switch (iType) {
    case ftDateTime:
    case ftTimeStamp:
    case ftFloat:
        return iCell.Float() != nullptr;
    // These three answer false for every cell that is not null, so such cells go through a
    // QVariant and ToColumnType.
    case ftDate:
    case ftTime:
    case ftBoolean:
        return false;
    case ftInteger:
    case ftLargeint:
        return iCell.Integer() != nullptr;
    case ftWideString:
    case ftWideMemo:
        return iCell.Text() != nullptr;
    default:
        return true;
    }
}

void ToColumnTypes(TSQLCellRows& ioCells, const std::vector<TSQLColumn>& iColumns)
{
    if (iColumns.empty())
        return;
    // Row by row, the cells of each one after the other in their block.
    for (std::size_t r = 0; r < ioCells.Rows(); ++r) {
        TSQLCell* cell = ioCells.Row(r);
        for (const TSQLColumn& column : iColumns) {
            TSQLCell& c = *cell++;
            if (IsOfColumnType(c, column.Type))
                continue;
            // Only a cell of another type pays for the way through a variant. An integer 3 in an
            // ftFloat column, for instance, becomes 3.0 and is written back in place, since c
            // refers to the cell in its block.
            QVariant value = c.ToVariant();
            ToColumnType(value, column.Type);
            c = TSQLCell::FromVariant(std::move(value));
        }
    }
}

// A null keeps a type of its own, so that binding an ftInteger null passes a null int and not a
// null text. ftLongWord takes the 64-bit type because its upper half does not fit an int.
QVariant NullOf(TFieldType iType)
{
    switch (iType) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftShortint:
    case ftByte:
    case ftAutoInc:
        return QVariant(QMetaType::fromType<int>());
    case ftLargeint:
    case ftLongWord:
        return QVariant(QMetaType::fromType<qlonglong>());
    case ftBoolean:
        return QVariant(QMetaType::fromType<bool>());
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
    case ftExtended:
    case ftSingle:
        return QVariant(QMetaType::fromType<double>());
    case ftBytes:
    case ftVarBytes:
    case ftBlob:
    case ftGraphic:
    case ftTypedBinary:
    case ftOraBlob:
    case ftStream:
        return QVariant(QMetaType::fromType<QByteArray>());
    default:
        // Texts (ftString as a Unicode string, ftMemo as a Unicode memo), date-times
        // (bound as text) and anything else.
        return QVariant(QMetaType::fromType<QString>());
    }
}

} // namespace

TSQLPreparedStatement::TSQLPreparedStatement(
    std::shared_ptr<TSQLConnection> iConnection, const QString& iSQL)
    : fConnection(std::move(iConnection))
    , fSQL(fConnection->Resolve(iSQL))
{
    // One slot for each distinct name, not for each place in the text. A parameter that is never
    // set is bound as a null text.
    const std::size_t n = static_cast<std::size_t>(fSQL.ParamNames.size());
    fValues.assign(n, NullOf(ftWideString));
    fTypes.assign(n, ftUnknown);
    fSizes.assign(n, 0);
    // Decides whether ExecuteQueryPrepared may try libpq. A query that starts otherwise, with WITH
    // for example, gives false and runs through Execute.
    fSelect = fSQL.Text.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
}

TSQLPreparedStatement::~TSQLPreparedStatement() = default;

// Answers the number counted from 1, as the setters take it. Case is ignored and one leading colon
// is dropped, so ":ID" finds "id"; the error quotes the name as it was passed.
int TSQLPreparedStatement::ParamIndex(const QString& iName) const
{
    QString name = iName;
    if (name.startsWith(QLatin1Char(':')))
        name.remove(0, 1);
    for (int i = 0; i < fSQL.ParamNames.size(); ++i)
        if (fSQL.ParamNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i + 1;
    throw ESQLError(QStringLiteral("Invalid param: %1").arg(iName));
}

void TSQLPreparedStatement::Store(int iIndex, const QVariant& iValue, TFieldType iType)
{
    // Tested before anything is written, so a bad index leaves value and type as they were.
    if (iIndex < 1 || iIndex > static_cast<int>(fValues.size()))
        throw ESQLError(QStringLiteral("Parameter index %1 out of range").arg(iIndex));
    fValues[iIndex - 1] = iValue;
    // ftUnknown keeps the type recorded earlier, while the value is replaced all the same.
    if (iType != ftUnknown)
        fTypes[iIndex - 1] = iType;
}

QVariant TSQLPreparedStatement::Text(const QString& iValue) const
{
    // Tested when the value is set, so the error comes from the setter call that brought the text
    // and not from a later execution.
    if (fConnection->Dialect() == TSQLDialect::PG && iValue.contains(QChar(0)))
        throw ESQLError(QStringLiteral(
            "PostgreSQL cannot store the character U+0000 in a text; store such data as binary"));
    return iValue;
}

void TSQLPreparedStatement::SetFieldType(int iIndex, TFieldType iType)
{
    if (iIndex < 1 || iIndex > static_cast<int>(fTypes.size()))
        throw ESQLError(QStringLiteral("Parameter index %1 out of range").arg(iIndex));
    // Only the recorded type changes; a value already stored is not converted.
    fTypes[iIndex - 1] = iType;
}

void TSQLPreparedStatement::SetValue(int iIndex, const QVariant& iValue)
{
    // Texts and date-times are brought into the form the typed setters store, so both ways bind
    // alike. A null of these types leaves the switch and is stored below as it is.
    switch (iValue.typeId()) {
    case QMetaType::QString:
        if (!iValue.isNull()) {
            Store(iIndex, Text(iValue.toString()), ftWideString);
            return;
        }
        break;
    case QMetaType::QDateTime:
        if (!iValue.isNull()) {
            Store(iIndex, SQLDateTimeText(QDateTimeToSQLDateTime(iValue.toDateTime())), ftDateTime);
            return;
        }
        break;
    case QMetaType::QDate:
        if (!iValue.isNull()) {
            Store(iIndex, iValue.toDate().toString(QStringLiteral("yyyy-MM-dd")), ftDate);
            return;
        }
        break;
    case QMetaType::QTime:
        if (!iValue.isNull()) {
            // Hours have two digits and milliseconds three: five past seven is stored as
            // "07:05:00.000".
            Store(iIndex, iValue.toTime().toString(QStringLiteral("HH:mm:ss.zzz")), ftTime);
            return;
        }
        break;
    default:
        break;
    }
    // An invalid variant has no type to bind, so a null text takes its place. Numbers, booleans
    // and byte strings arrive here too and keep their own type, by which Execute later recognises
    // binary data.
    Store(iIndex, iValue.isValid() ? iValue : NullOf(ftWideString), ftVariant);
}

void TSQLPreparedStatement::SetInt(int iIndex, int iValue)
{
    Store(iIndex, iValue, ftInteger);
}

void TSQLPreparedStatement::SetString(int iIndex, const QString& iValue)
{
    Store(iIndex, Text(iValue), ftWideString);
}

void TSQLPreparedStatement::SetMemo(int iIndex, const QString& iValue)
{
    Store(iIndex, Text(iValue), ftWideMemo);
}

void TSQLPreparedStatement::SetDate(int iIndex, TSQLDateTime iValue)
{
    Store(iIndex, SQLDateText(iValue), ftDate);
}

void TSQLPreparedStatement::SetTime(int iIndex, TSQLDateTime iValue)
{
    Store(iIndex, SQLTimeText(iValue), ftTime);
}

void TSQLPreparedStatement::SetTimestamp(int iIndex, TSQLDateTime iValue)
{
    // The day number is bound as text: 2.25 stands for 1900-01-01, 06:00.
    Store(iIndex, SQLDateTimeText(iValue), ftDateTime);
}

void TSQLPreparedStatement::SetFloat(int iIndex, double iValue)
{
    Store(iIndex, iValue, ftFloat);
}

void TSQLPreparedStatement::SetBoolean(int iIndex, bool iValue)
{
    Store(iIndex, iValue, ftBoolean);
}

void TSQLPreparedStatement::SetBinaryStream(int iIndex, const QByteArray& iValue)
{
    // An empty byte string is still a value, not null.
    Store(iIndex, iValue.isNull() ? QByteArray("") : iValue, ftBlob);
}

void TSQLPreparedStatement::SetNull(int iIndex, TFieldType iFieldType)
{
    // Null texts get the same wide types that SetString and SetMemo record, so a parameter's type
    // does not depend on whether its value is null.
    const TFieldType type = iFieldType == ftString ? ftWideString
        : iFieldType == ftMemo                     ? ftWideMemo
                                                   : iFieldType;
    Store(iIndex, NullOf(type), type);
}

void TSQLPreparedStatement::SetParamSize(int iIndex, int iSize)
{
    if (iIndex < 1 || iIndex > static_cast<int>(fSizes.size()))
        throw ESQLError(QStringLiteral("Parameter index %1 out of range").arg(iIndex));
    // The size is kept beside the value; a longer value is not cut here.
    fSizes[iIndex - 1] = iSize;
}

// The ByName forms look the name up and pass on to their numbered twins, which hold the checks and
// conversions. An unknown name raises before anything is stored.
void TSQLPreparedStatement::SetFieldTypeByName(const QString& iName, TFieldType iType)
{
    SetFieldType(ParamIndex(iName), iType);
}
void TSQLPreparedStatement::SetValueByName(const QString& iName, const QVariant& iValue)
{
    SetValue(ParamIndex(iName), iValue);
}
void TSQLPreparedStatement::SetIntByName(const QString& iName, int iValue)
{
    SetInt(ParamIndex(iName), iValue);
}
void TSQLPreparedStatement::SetStringByName(const QString& iName, const QString& iValue)
{
    SetString(ParamIndex(iName), iValue);
}
void TSQLPreparedStatement::SetMemoByName(const QString& iName, const QString& iValue)
{
    SetMemo(ParamIndex(iName), iValue);
}
void TSQLPreparedStatement::SetDateByName(const QString& iName, TSQLDateTime iValue)
{
    SetDate(ParamIndex(iName), iValue);
}
void TSQLPreparedStatement::SetTimeByName(const QString& iName, TSQLDateTime iValue)
{
    SetTime(ParamIndex(iName), iValue);
}
void TSQLPreparedStatement::SetTimestampByName(const QString& iName, TSQLDateTime iValue)
{
    SetTimestamp(ParamIndex(iName), iValue);
}
void TSQLPreparedStatement::SetFloatByName(const QString& iName, double iValue)
{
    SetFloat(ParamIndex(iName), iValue);
}
void TSQLPreparedStatement::SetBooleanByName(const QString& iName, bool iValue)
{
    SetBoolean(ParamIndex(iName), iValue);
}
void TSQLPreparedStatement::SetBinaryStreamByName(const QString& iName, const QByteArray& iValue)
{
    SetBinaryStream(ParamIndex(iName), iValue);
}
void TSQLPreparedStatement::SetNullByName(const QString& iName, TFieldType iFieldType)
{
    SetNull(ParamIndex(iName), iFieldType);
}
void TSQLPreparedStatement::SetParamSizeByName(const QString& iName, int iSize)
{
    SetParamSize(ParamIndex(iName), iSize);
}

// Leaves the query active and answers a reference to fQuery itself: the caller reads what it needs
// and then finishes it. A second call runs the same object again and ends any reading still under
// way.
QSqlQuery& TSQLPreparedStatement::Execute()
{
    // A begin that was held back has to reach the server first, or the statement would run outside
    // its transaction.
    fConnection->SendPendingBegin();
    if (!fQuery) {
        fQuery = std::make_unique<QSqlQuery>(fConnection->Database());
        // Forward only saves the drivers a cache of the rows; PostgreSQL's would fetch
        // every row as a result of its own then, which costs more than the whole result
        // at once.
        fQuery->setForwardOnly(fConnection->Dialect() != TSQLDialect::PG);
    }
    QSqlQuery& q = *fQuery;
    // PostgreSQL prepares only queries and data changes; a statement without parameters
    // (a table definition among them) is sent as it is.
    if (fSQL.Places.empty() && fConnection->Dialect() == TSQLDialect::PG) {
        if (!q.exec(fSQL.Text))
            throw DriverError(q.lastError(), fConnection->Database());
        return q;
    }
    // The flag is set only after prepare has succeeded, so a failed one is tried again at the next
    // execution.
    if (!fPrepared) {
        if (!q.prepare(fSQL.Text))
            throw DriverError(q.lastError(), fConnection->Database());
        fPrepared = true;
    }
    // Places holds, for each place in the text, the index from 0 of its parameter. With Places {0,
    // 1, 0}, three binds are made from two values, and the first value goes out twice.
    for (std::size_t place = 0; place < fSQL.Places.size(); ++place) {
        const QVariant& v = fValues[static_cast<std::size_t>(fSQL.Places[place])];
        // The value's own type decides here, not the one recorded in fTypes; the flag tells the
        // driver to treat the bytes as binary data.
        const bool binary = v.typeId() == QMetaType::QByteArray;
        q.bindValue(static_cast<int>(place), v, binary ? QSql::In | QSql::Binary : QSql::In);
    }
    if (!q.exec())
        throw DriverError(q.lastError(), fConnection->Database());
    return q;
}

namespace {

// The columns of the executed query: their names and types, a type hint in a name taken.
std::vector<TSQLColumn> ColumnsOf(QSqlQuery& iQuery, bool iSQLite)
{
    const QSqlRecord record = iQuery.record();
    std::vector<TSQLColumn> columns(static_cast<std::size_t>(record.count()));
    for (int i = 0; i < record.count(); ++i) {
        TSQLColumn& c = columns[static_cast<std::size_t>(i)];
        // The hint wins over everything else: a column named "due::DATETIME" becomes "due" of type
        // ftDateTime, and neither the declared type nor the driver's is asked.
        const TFieldType hint = SplitColumnTypeHint(record.fieldName(i), c.Name);
        c.Type = hint;
        // SQLite's own value types know no dates, so the declaration is asked before the driver's
        // type; it settles dates and times only.
        if (c.Type == ftUnknown && iSQLite)
            c.Type = SQLiteDateType(SQLiteDeclaredColumnType(iQuery, i));
        if (c.Type == ftUnknown)
            c.Type = FieldTypeOf(record.field(i).metaType());
    }
    return columns;
}

std::vector<TFieldType> TypesOf(const std::vector<TSQLColumn>& iColumns)
{
    std::vector<TFieldType> types;
    types.reserve(iColumns.size());
    for (const TSQLColumn& column : iColumns)
        types.push_back(column.Type);
    return types;
}

} // namespace

// What a query read in parts keeps between calls. While fPart is set, fQuery is open somewhere in
// its rows; resetting it makes the next call execute the query anew.
struct TSQLPreparedStatement::TPart {
    std::vector<TSQLColumn> Columns;
    std::vector<TFieldType> Types;
};

SQLResultSetPtr TSQLPreparedStatement::ExecuteQueryInParts(int iMaxRows, bool& oLast)
{
    // Set first because the ways out that read all rows at once rely on it. A row limit of 0 or
    // less also takes that way and starts the query from the beginning.
    oLast = true;
    if (fConnection->Dialect() != TSQLDialect::SQLite || iMaxRows <= 0)
        return ExecuteQueryPrepared();
    // Only the first call executes. Later ones go on from where the query stands, so parameters
    // set in between take effect only when it is started again.
    if (!fPart) {
        QSqlQuery& q = Execute();
        auto part = std::make_unique<TPart>();
        part->Columns = ColumnsOf(q, true);
        part->Types = TypesOf(part->Columns);
        fPart = std::move(part);
    }
    QSqlQuery& q = *fQuery;
    TSQLCellRows cells(fPart->Columns.size());
    bool more = false;
    bool read = false;
    try {
        read = SQLiteFetchRows(q, fPart->Types, cells, std::size_t(iMaxRows), &more);
    } catch (...) {
        // Dropping fPart keeps the next call from stepping on in a query that has failed.
        fPart.reset();
        q.finish();
        throw;
    }
    if (!read) {
        // No statement of the engine's to step: the driver reads every row.
        fPart.reset();
        return FetchAll();
    }
    // A copy, since the result set takes the columns over while fPart needs its own for the
    // following parts.
    std::vector<TSQLColumn> columns = fPart->Columns;
    if (!more) {
        fPart.reset();
        q.finish();
        if (q.lastError().isValid())
            throw DriverError(q.lastError(), fConnection->Database());
    }
    // Five rows read two at a time come as 2, 2 and 1, and only the third call sets oLast.
    oLast = !more;
    ToColumnTypes(cells, columns);
    return std::make_shared<TSQLResultSet>(std::move(columns), std::move(cells));
}

// Expects Execute to have just run, and reads fQuery from its first row.
SQLResultSetPtr TSQLPreparedStatement::FetchAll()
{
    QSqlQuery& q = *fQuery;
    // Finishes the query on every way out, by return or by exception, so it holds no open result
    // afterwards. As a destructor it runs after the error has been read from the query.
    struct Finish {
        QSqlQuery& Query;
        ~Finish() { Query.finish(); }
    } finish { q };
    const bool sqlite = fConnection->Dialect() == TSQLDialect::SQLite;
    const bool mysql = fConnection->Dialect() == TSQLDialect::MySQL;
    std::vector<TSQLColumn> columns = ColumnsOf(q, sqlite);
    const int n = int(columns.size());
    // The engines' drivers answer a cell as a variant of their own first (MySQL's a number
    // as its text), which costs more than reading it from the engine's result.
    if (sqlite || mysql) {
        const std::vector<TFieldType> types = TypesOf(columns);
        TSQLCellRows direct(columns.size());
        // False means the engine's own result could not be read this way; the rows are then read
        // through the driver below.
        if (sqlite ? SQLiteFetchRows(q, types, direct) : MySQLFetchRows(q, types, direct)) {
            if (q.lastError().isValid())
                throw DriverError(q.lastError(), fConnection->Database());
            ToColumnTypes(direct, columns);
            return std::make_shared<TSQLResultSet>(std::move(columns), std::move(direct));
        }
    }
    std::vector<QVariant> cells;
    // size() is -1 where the driver cannot tell the number of rows, and nothing is reserved then.
    // 100 rows of 4 columns reserve 400 cells.
    if (const int size = q.size(); size > 0)
        cells.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(n));
    const bool pg = fConnection->Dialect() == TSQLDialect::PG;
    if (pg && PostgreSQLFetchRows(q, n, cells)) {
        ToColumnTypes(cells, columns);
    } else {
        while (q.next())
            for (int i = 0; i < n; ++i) {
                // The cells lie row after row in one flat list, so the column count is what
                // separates the rows.
                cells.push_back(q.value(i));
                ToColumnType(cells.back(), columns[static_cast<std::size_t>(i)].Type);
            }
    }
    // next() answers false at the end and on a failure alike; only this test keeps a result cut
    // short from passing as complete.
    if (q.lastError().isValid())
        throw DriverError(q.lastError(), fConnection->Database());
    return std::make_shared<TSQLResultSet>(std::move(columns), std::move(cells));
}

// Does the work of ColumnsOf for results that did not come through a QSqlQuery. iTypes must have
// an entry for each name, though it is read only where the name has no hint.
std::vector<TSQLColumn> TSQLPreparedStatement::ResultColumnsOf(
    const QStringList& iNames, const std::vector<QMetaType>& iTypes)
{
    const std::size_t n = static_cast<std::size_t>(iNames.size());
    std::vector<TSQLColumn> columns(n);
    for (std::size_t i = 0; i < n; ++i) {
        TSQLColumn& c = columns[i];
        c.Type = SplitColumnTypeHint(iNames[static_cast<qsizetype>(i)], c.Name);
        if (c.Type == ftUnknown)
            c.Type = FieldTypeOf(iTypes[i]);
    }
    return columns;
}

// Opens the file's own conversion to code outside it that fetches cells itself.
void TSQLPreparedStatement::CellsToColumnTypes(
    TSQLCellRows& ioCells, const std::vector<TSQLColumn>& iColumns)
{
    ToColumnTypes(ioCells, iColumns);
}

// The cells must have as many columns as there are names, in the same order, as the conversion
// walks both side by side.
SQLResultSetPtr TSQLPreparedStatement::ResultOf(
    const QStringList& iNames, const std::vector<QMetaType>& iTypes, TSQLCellRows iCells)
{
    std::vector<TSQLColumn> columns = ResultColumnsOf(iNames, iTypes);
    ToColumnTypes(iCells, columns);
    return std::make_shared<TSQLResultSet>(std::move(columns), std::move(iCells));
}

// One pointer for each place, so a repeated parameter appears repeatedly. They point into fValues:
// use them before a setter changes a value, and not beyond the statement's life.
std::vector<const QVariant*> TSQLPreparedStatement::PlaceValues() const
{
    std::vector<const QVariant*> values;
    values.reserve(fSQL.Places.size());
    for (const int place : fSQL.Places)
        values.push_back(&fValues[static_cast<std::size_t>(place)]);
    return values;
}

// No value in the answer means that the statement was not run here and the caller has to run it
// through QtSql; a number means it has run. Null oRows marks a data change, otherwise the rows of
// a query go there.
std::optional<int> TSQLPreparedStatement::RunThroughLibpq(TPostgreSQLRows* oRows)
{
    if (fConnection->Dialect() != TSQLDialect::PG)
        return std::nullopt;
    const std::vector<const QVariant*> values = PlaceValues();
    // The first data change of a transaction takes its begin along instead of a round
    // trip of its own.
    if (oRows == nullptr)
        if (const std::optional<int> rows = fConnection->ChangeWithPendingBegin(fSQL.Text, values))
            return rows;
    // Tested after the attempt above, so a change without parameters can still take the begin
    // along. Otherwise such statements are left to Execute, which sends their text as it is.
    if (fSQL.Places.empty())
        return std::nullopt;
    fConnection->SendPendingBegin();
    // QtSql's driver takes three round trips for a statement run once (it prepares it,
    // runs it and lets it go); run once here, it takes one.
    if (++fRuns == 1) {
        if (oRows != nullptr && fConnection->QueryKept(fSQL.Text, values, *oRows))
            return 0;
        return TPostgreSQLStatement::ExecuteOnce(
            fConnection->Database(), fSQL.Text, fSQL.Places.size(), values, oRows);
    }
    // Asked once only, even when the answer is null; every later run then goes through QtSql
    // without asking again.
    if (!fPGStatementAsked) {
        fPGStatementAsked = true;
        fPGStatement
            = TPostgreSQLStatement::For(fConnection->Database(), fSQL.Text, fSQL.Places.size());
    }
    return fPGStatement ? fPGStatement->Execute(values, oRows) : std::nullopt;
}

SQLResultSetPtr TSQLPreparedStatement::ExecuteQueryPrepared()
{
    // A query read in parts and left before its end starts again.
    fPart.reset();
    // Only a plain query: one whose rows are not read here runs again through QtSql.
    if (fSelect) {
        TPostgreSQLRows rows;
        // Tests whether there is a value, not what it is: the 0 answered for a kept query counts
        // as run.
        if (RunThroughLibpq(&rows))
            return std::make_shared<TPostgreSQLResultSet>(
                ResultColumnsOf(rows.Names, rows.Types), std::move(rows.Results));
    }
    Execute();
    return FetchAll();
}

int TSQLPreparedStatement::ExecuteUpdatePrepared()
{
    if (const std::optional<int> rows = RunThroughLibpq(nullptr))
        return *rows;
    QSqlQuery& q = Execute();
    // Read before finish, since an inactive query reports -1 rows.
    const int rows = q.numRowsAffected();
    q.finish();
    return rows;
}
