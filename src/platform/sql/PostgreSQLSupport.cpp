#include "platform/sql/PostgreSQLSupport.h"

#include "platform/sql/PostgreSQLColumn.h"
#include "platform/sql/PostgreSQLResultSet.h"
#include "platform/sql/SQLIntf.h"
#include "platform/sql/SQLRecentTexts.h"
#include "platform/sql/SQLText.h"
#include "platform/sql/SQLValues.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QString>
#include <QStringEncoder>
#include <QTime>
#include <QtEndian>

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include <sys/socket.h>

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
    kPGVarChar = 1043,
    // Those QtSql's driver turns into values of other kinds.
    kPGByteA = 17,
    kPGRegProc = 24,
    kPGOid = 26,
    kPGXid = 28,
    kPGCid = 29,
    kPGAbsTime = 702,
    kPGRelTime = 703,
    kPGDate = 1082,
    kPGTime = 1083,
    kPGTimestamp = 1114,
    kPGTimestampTZ = 1184,
    kPGTimeTZ = 1266,
    kPGNumeric = 1700
};

// Clears the result when it goes.
struct TClearedPGResult {
    PGresult* Result;
    ~TClearedPGResult() { PQclear(Result); }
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
    case TPGColumnKind::Date:
        return QMetaType::fromType<QDate>();
    case TPGColumnKind::Time:
        return QMetaType::fromType<QTime>();
    case TPGColumnKind::Timestamp:
        return QMetaType::fromType<QDateTime>();
    case TPGColumnKind::Bytes:
        return QMetaType::fromType<QByteArray>();
    default:
        return QMetaType::fromType<QString>();
    }
}

bool IsPGDigit(char iChar)
{
    return iChar >= '0' && iChar <= '9';
}

// Appends the cell as the driver would answer it; false (nothing appended) for a cell only
// the driver reads.
bool AppendPGCell(
    PGresult* iResult, int iRow, int iColumn, TPGColumnKind iKind, std::vector<QVariant>& ioCells)
{
    if (iKind == TPGColumnKind::Driver)
        return false;
    if (PQgetisnull(iResult, iRow, iColumn)) {
        ioCells.emplace_back(PGNullType(iKind));
        return true;
    }
    const char* value = PQgetvalue(iResult, iRow, iColumn);
    const int length = PQgetlength(iResult, iRow, iColumn);
    switch (iKind) {
    case TPGColumnKind::Text:
        ioCells.emplace_back(QString::fromUtf8(value, length));
        return true;
    case TPGColumnKind::Int:
        ioCells.emplace_back(std::atoi(value));
        return true;
    case TPGColumnKind::Int8: {
        const QByteArray text = QByteArray::fromRawData(value, length);
        if (value[0] == '-')
            ioCells.emplace_back(text.toLongLong());
        else
            ioCells.emplace_back(text.toULongLong());
        return true;
    }
    case TPGColumnKind::Float:
        // Plain numbers only, read whole: "NaN" and the infinities as the driver reads them.
        if (IsPGDigit(value[0]) || (value[0] == '-' && IsPGDigit(value[1]))) {
            double number = 0;
            const auto [end, error] = std::from_chars(value, value + length, number);
            if (error == std::errc() && end == value + length) {
                ioCells.emplace_back(number);
                return true;
            }
        }
        return false;
    case TPGColumnKind::Bool:
        ioCells.emplace_back(value[0] == 't');
        return true;
    case TPGColumnKind::Date:
    case TPGColumnKind::Time:
    case TPGColumnKind::Timestamp:
    case TPGColumnKind::Bytes:
    case TPGColumnKind::Driver:
        break;
    }
    return false;
}

// The special numbers the server writes out, as the driver reads them (no value for any
// other text).
QVariant PGSpecialNumber(const char* iValue)
{
    if (qstricmp(iValue, "NaN") == 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (qstricmp(iValue, "Infinity") == 0)
        return std::numeric_limits<double>::infinity();
    if (qstricmp(iValue, "-Infinity") == 0)
        return -std::numeric_limits<double>::infinity();
    return QVariant();
}

// A column a pipeline cannot read as the driver would: the driver turns it into a value of
// another kind.
bool IsPGDriverOnlyType(Oid iType)
{
    switch (iType) {
    case kPGByteA:
    case kPGRegProc:
    case kPGOid:
    case kPGXid:
    case kPGCid:
    case kPGAbsTime:
    case kPGRelTime:
    case kPGDate:
    case kPGTime:
    case kPGTimestamp:
    case kPGTimestampTZ:
    case kPGTimeTZ:
        return true;
    default:
        return false;
    }
}

// How a result column of the type is read here so that its cells are those the driver
// would answer: dates and times through Qt's ISO forms as the driver reads them, a
// date-time as its text for the column's type to read, binary data unescaped. Driver for
// a type whose value only the driver makes.
TPGColumnKind PGResultColumnKind(Oid iType)
{
    const TPGColumnKind kind = PGColumnKind(iType);
    if (kind != TPGColumnKind::Driver)
        return kind;
    switch (iType) {
    case kPGNumeric:
        return TPGColumnKind::Float;
    case kPGDate:
        return TPGColumnKind::Date;
    case kPGTime:
        return TPGColumnKind::Time;
    case kPGTimestamp:
        return TPGColumnKind::Timestamp;
    case kPGByteA:
        return TPGColumnKind::Bytes;
    default:
        return IsPGDriverOnlyType(iType) ? TPGColumnKind::Driver : TPGColumnKind::Text;
    }
}

} // namespace

namespace {

// The column as it is read; its kind Driver for a type whose values only the driver makes.
TPostgreSQLColumn PGResultColumn(PGresult* iResult, int iColumn)
{
    TPostgreSQLColumn column;
    column.Kind = PGResultColumnKind(PQftype(iResult, iColumn));
    QString name;
    const TFieldType hint = SplitColumnTypeHint(QString::fromUtf8(PQfname(iResult, iColumn)), name);
    column.DateTime = hint == ftUnknown ? column.Kind == TPGColumnKind::Timestamp
                                        : hint == ftDateTime || hint == ftTimeStamp;
    return column;
}

} // namespace

bool PostgreSQLPlainNumber(const char* iText, int iLength, double& oValue)
{
    if (iLength <= 0
        || !(IsPGDigit(iText[0]) || (iText[0] == '-' && iLength > 1 && IsPGDigit(iText[1]))))
        return false;
    const auto [end, error] = std::from_chars(iText, iText + iLength, oValue);
    return error == std::errc() && end == iText + iLength;
}

void PostgreSQLAppendCell(
    const char* iValue, int iLength, TPostgreSQLColumn& ioColumn, TSQLCellRows& ioCells)
{
    if (iValue == nullptr) {
        ioCells.Add(TSQLCell::Null(PGNullType(ioColumn.Kind)));
        return;
    }
    const char* value = iValue;
    const int length = iLength;
    switch (ioColumn.Kind) {
    case TPGColumnKind::Int:
    case TPGColumnKind::Int8: {
        // The server's digits, read without the locale's look at them.
        long long number = 0;
        std::from_chars(value, value + length, number);
        ioCells.Add(static_cast<qlonglong>(number));
        return;
    }
    case TPGColumnKind::Float: {
        // Plain numbers read whole; "NaN", the infinities and a number the server wrote
        // out in words as the driver reads them.
        double number = 0;
        if (PostgreSQLPlainNumber(value, length, number))
            ioCells.Add(number);
        else
            ioCells.Add(TSQLCell::FromVariant(PGSpecialNumber(value)));
        return;
    }
    case TPGColumnKind::Bool:
        ioCells.Add(TSQLCell::FromVariant(QVariant(value[0] == 't')));
        return;
    case TPGColumnKind::Date:
        ioCells.Add(TSQLCell::FromVariant(
            QDate::fromString(QString::fromLatin1(value, length), Qt::ISODate)));
        return;
    case TPGColumnKind::Time:
        ioCells.Add(TSQLCell::FromVariant(
            QTime::fromString(QString::fromLatin1(value, length), Qt::ISODate)));
        return;
    case TPGColumnKind::Bytes: {
        std::size_t size = 0;
        unsigned char* bytes
            = PQunescapeBytea(reinterpret_cast<const unsigned char*>(value), &size);
        if (bytes == nullptr)
            throw ESQLError(QStringLiteral("The binary data of a result could not be read"));
        ioCells.Add(TSQLCell::FromVariant(
            QByteArray(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size))));
        PQfreemem(bytes);
        return;
    }
    case TPGColumnKind::Timestamp:
    case TPGColumnKind::Text:
    case TPGColumnKind::Driver:
        break;
    }
    if (ioColumn.DateTime) {
        TSQLDateTime time = 0;
        if (StoredDateTimeFromText(value, length, time)) {
            ioCells.Add(static_cast<double>(time));
            return;
        }
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(value);
    if (TSQLRecentTexts::IsASCII(bytes, length))
        ioCells.Add(ioColumn.Recent.Of(value, length));
    else
        ioCells.Add(QString::fromUtf8(value, length));
}

namespace {

// The columns of the result as they are read; none when one is of a type only the driver
// reads.
std::optional<std::vector<TPostgreSQLColumn>> PGResultColumns(PGresult* iResult)
{
    std::vector<TPostgreSQLColumn> columns(static_cast<std::size_t>(PQnfields(iResult)));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        columns[i] = PGResultColumn(iResult, static_cast<int>(i));
        if (columns[i].Kind == TPGColumnKind::Driver)
            return std::nullopt;
    }
    return columns;
}

// The names of the result's columns and the types the driver gives them.
void PGResultNames(PGresult* iResult, const std::vector<TPostgreSQLColumn>& iColumns,
    QStringList& oNames, std::vector<QMetaType>& oTypes)
{
    oNames.clear();
    oTypes.clear();
    for (std::size_t i = 0; i < iColumns.size(); ++i) {
        oNames << QString::fromUtf8(PQfname(iResult, static_cast<int>(i)));
        oTypes.push_back(PGNullType(iColumns[i].Kind));
    }
}

// The rows of the result, which oRows takes, as the driver would answer them; false (nothing
// read or taken) when a column is of a type only the driver reads.
bool ReadPGResult(PGresult* iResult, TPostgreSQLRows& oRows)
{
    std::optional<std::vector<TPostgreSQLColumn>> columns = PGResultColumns(iResult);
    if (!columns)
        return false;
    PGResultNames(iResult, *columns, oRows.Names, oRows.Types);
    oRows.Results.Columns = std::move(*columns);
    oRows.Results.Add(iResult);
    return true;
}

QString PGErrorText(const char* iText)
{
    return QString::fromUtf8(iText).trimmed();
}

PGconn* PGConnectionOf(const QSqlDatabase& iDatabase)
{
    const QVariant handle = iDatabase.driver() ? iDatabase.driver()->handle() : QVariant();
    // The driver names the connection's type by libpq's structure.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

bool IdleConnection(PGconn* iConnection)
{
    if (iConnection == nullptr || PQstatus(iConnection) != CONNECTION_OK
        || PQpipelineStatus(iConnection) != PQ_PIPELINE_OFF || PQisBusy(iConnection) != 0)
        return false;
    const PGTransactionStatusType state = PQtransactionStatus(iConnection);
    return state != PQTRANS_ACTIVE && state != PQTRANS_UNKNOWN;
}

// The cast around a place whose value is an array of integers, as the item queries write it.
constexpr char kIntArrayCastHead[] = "CAST(";
constexpr char kIntArrayCastTail[] = " AS INT[])";

// The text with "$1", "$2", ... for its "?" places in order, or none when it has a form in
// which a "?" might not be a place (a comment, a dollar quote) or the count differs. With
// oIntArrays, whether each place stands alone in a cast to an integer array
// ("CAST(? AS INT[])"): the server takes its value as one whatever its form.
std::optional<QByteArray> NumberedPlaces(
    const QString& iSQL, std::size_t iPlaces, std::vector<bool>* oIntArrays = nullptr)
{
    const QByteArray text = iSQL.toUtf8();
    QByteArray result;
    result.reserve(text.size() + static_cast<qsizetype>(iPlaces) * 4);
    if (oIntArrays)
        oIntArrays->clear();
    std::size_t places = 0;
    char quote = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : 0;
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if ((c == '-' && next == '-') || (c == '/' && next == '*') || c == '$') {
            return std::nullopt;
        } else if (c == '?') {
            if (oIntArrays)
                oIntArrays->push_back(result.endsWith(kIntArrayCastHead)
                    && QByteArrayView(text).sliced(i + 1).startsWith(kIntArrayCastTail));
            result += '$';
            result += QByteArray::number(static_cast<qulonglong>(++places));
            continue;
        }
        result += c;
    }
    if (quote != 0 || places != iPlaces)
        return std::nullopt;
    return result;
}

// Values as libpq takes them: texts, or binary data for a byte array; a null value has no
// text.
struct TPGParams {
    std::vector<QByteArray> Texts;
    std::vector<const char*> Values;
    std::vector<int> Lengths;
    std::vector<int> Formats;
    // Whether a value is binary data, or a number the server reads otherwise as a text than
    // as QtSql's literal where its place is an integer (one with a fraction, one too large
    // for its digits, one not finite).
    bool Binary = false;
    bool Fraction = false;
};

// How a value goes to the server: as NULL, as its text, as binary data, or not from here
// (a kind not sent here).
enum class TPGValue { Null, Text, Binary, Refused };

// The value's text for the server in ioText (the bytes of binary data), written over
// whatever it held, its room kept; oFraction is set for a number the server reads
// otherwise as a text than as QtSql's literal where its place is an integer (one with a
// fraction, one too large for its digits, one not finite).
TPGValue PGValueText(const QVariant& iValue, QByteArray& ioText, bool& oFraction)
{
    const auto put = [&ioText](const char* iText, std::size_t iLength) {
        ioText.resize(static_cast<qsizetype>(iLength));
        std::memcpy(ioText.data(), iText, iLength);
    };
    if (iValue.isNull())
        return TPGValue::Null;
    switch (iValue.typeId()) {
    case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(iValue.constData());
        if (s.isNull())
            return TPGValue::Null;
        ioText.resize(s.size() * 3);
        QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        char* const end = utf8.appendToBuffer(ioText.data(), s);
        ioText.truncate(end - ioText.constData());
        // A lone surrogate: the '?' QtSql's driver has always sent for it.
        if (utf8.hasError())
            ioText = s.toUtf8();
        return TPGValue::Text;
    }
    case QMetaType::QByteArray:
        ioText = *static_cast<const QByteArray*>(iValue.constData());
        return ioText.isNull() ? TPGValue::Null : TPGValue::Binary;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        char digits[24];
        const std::to_chars_result r
            = iValue.typeId() == QMetaType::UInt || iValue.typeId() == QMetaType::ULongLong
            ? std::to_chars(digits, digits + sizeof digits, iValue.toULongLong())
            : std::to_chars(digits, digits + sizeof digits, iValue.toLongLong());
        put(digits, static_cast<std::size_t>(r.ptr - digits));
        return TPGValue::Text;
    }
    case QMetaType::Double: {
        const double d = iValue.toDouble();
        if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) >= 1e15)
            oFraction = true;
        ioText = QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        return TPGValue::Text;
    }
    case QMetaType::Bool:
        if (iValue.toBool())
            put("true", 4);
        else
            put("false", 5);
        return TPGValue::Text;
    case QMetaType::UnknownType:
        return TPGValue::Null;
    default:
        return TPGValue::Refused;
    }
}

// None for a value of a kind not sent here.
std::optional<TPGParams> PGParamsOf(const std::vector<const QVariant*>& iValues)
{
    const std::size_t n = iValues.size();
    TPGParams p;
    p.Texts.resize(n);
    p.Values.assign(n, nullptr);
    p.Lengths.assign(n, 0);
    p.Formats.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        QByteArray& text = p.Texts[i];
        switch (PGValueText(*iValues[i], text, p.Fraction)) {
        case TPGValue::Null:
            continue;
        case TPGValue::Binary:
            p.Formats[i] = 1;
            p.Binary = true;
            break;
        case TPGValue::Text:
            break;
        case TPGValue::Refused:
            return std::nullopt;
        }
        p.Values[i] = text.constData();
        p.Lengths[i] = static_cast<int>(text.size());
    }
    return p;
}

// The binary form of int4[] (one dimension from 1, no nulls) of the text of an array of
// plain whole numbers of 32 bits ("{1,-2,3}", "{}"); none for any other text, which goes
// as it is. The server reads the binary form without parsing a number of it.
std::optional<QByteArray> PGIntArrayBinary(const QByteArray& iText)
{
    if (iText.size() < 2 || iText.front() != '{' || iText.back() != '}')
        return std::nullopt;
    const char* at = iText.constData() + 1;
    const char* const end = iText.constData() + iText.size() - 1;
    const qsizetype count = at == end ? 0 : iText.count(',') + 1;
    constexpr qsizetype kHead = 20;
    constexpr qint32 kInt4 = 23;
    QByteArray binary(kHead + count * 8, Qt::Uninitialized);
    char* out = binary.data();
    const auto put = [&out](qint32 iValue) {
        qToBigEndian(iValue, out);
        out += sizeof iValue;
    };
    // Dimensions, a flag for nulls, the element type; the length and lower bound of the
    // dimension; each element's length and value.
    put(count == 0 ? 0 : 1);
    put(0);
    put(kInt4);
    if (count == 0) {
        binary.truncate(12);
        return binary;
    }
    put(static_cast<qint32>(count));
    put(1);
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0 && *at++ != ',')
            return std::nullopt;
        // Digits with a minus sign at most: a plus sign, spaces or quotes go as text.
        if (at == end || (*at != '-' && !IsPGDigit(*at)))
            return std::nullopt;
        qint32 value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc() || next == at)
            return std::nullopt;
        put(4);
        put(value);
        at = next;
    }
    if (at != end)
        return std::nullopt;
    return binary;
}

// The values of the places that are integer arrays (iIntArrays, of NumberedPlaces) in
// their binary form where their texts are plain. ioMade keeps the texts converted with
// their binary forms: the queries of one list send the same arrays.
void SendIntArraysInBinary(const std::vector<bool>& iIntArrays, TPGParams& ioParams,
    std::vector<std::pair<QByteArray, QByteArray>>* ioMade = nullptr)
{
    for (std::size_t i = 0; i < iIntArrays.size() && i < ioParams.Values.size(); ++i) {
        if (!iIntArrays[i] || ioParams.Values[i] == nullptr || ioParams.Formats[i] != 0)
            continue;
        QByteArray& text = ioParams.Texts[i];
        const QByteArray* made = nullptr;
        if (ioMade != nullptr)
            for (const auto& [from, binary] : *ioMade)
                if (from == text)
                    made = &binary;
        if (made != nullptr) {
            text = *made;
        } else {
            std::optional<QByteArray> binary = PGIntArrayBinary(text);
            if (!binary)
                continue;
            if (ioMade != nullptr)
                ioMade->emplace_back(text, *binary);
            text = std::move(*binary);
        }
        ioParams.Values[i] = text.constData();
        ioParams.Lengths[i] = static_cast<int>(text.size());
        ioParams.Formats[i] = 1;
    }
}

// The result when it succeeded, else its failure raised (and the result cleared).
PGresult* CheckedPGResult(PGconn* iConnection, PGresult* iResult)
{
    const ExecStatusType status = PQresultStatus(iResult);
    if (iResult != nullptr && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK))
        return iResult;
    QString message = iResult != nullptr ? PGErrorText(PQresultErrorMessage(iResult))
                                         : PGErrorText(PQerrorMessage(iConnection));
    if (message.isEmpty())
        message = PGErrorText(PQerrorMessage(iConnection));
    const QString code = iResult != nullptr
        ? QString::fromLatin1(PQresultErrorField(iResult, PG_DIAG_SQLSTATE))
        : QString();
    PQclear(iResult);
    throw ESQLError(message, code);
}

// The rows a result of a data change or a query counts, its rows to oRows when given; none
// when they cannot be read here. Clears the result.
std::optional<int> PGResultAnswer(PGresult* iResult, TPostgreSQLRows* oRows)
{
    TClearedPGResult clear { iResult };
    const int rows = std::atoi(PQcmdTuples(iResult));
    if (oRows != nullptr) {
        if (!ReadPGResult(iResult, *oRows))
            return std::nullopt;
        clear.Result = nullptr;
    }
    return rows;
}

// Whether the server takes each value's text as QtSql's literal of it would be taken, value
// i going to a place (or column) of the type iTypes[i % iTypes.size()]. Where it would not,
// the value goes through QtSql as before: a number with a fraction for an integer (the
// literal is rounded, the text refused), a byte array for anything but binary data (the
// literal is its escaped text).
bool TakenAsTheirTexts(
    const std::vector<const QVariant*>& iValues, const std::vector<unsigned>& iTypes)
{
    if (iTypes.empty())
        return true;
    for (std::size_t i = 0; i < iValues.size(); ++i) {
        const QVariant& v = *iValues[i];
        if (v.isNull())
            continue;
        const unsigned type = iTypes[i % iTypes.size()];
        if (v.typeId() == QMetaType::Double
            && (type == kPGInt2 || type == kPGInt4 || type == kPGInt8)) {
            const double d = v.toDouble();
            if (!std::isfinite(d) || d != std::trunc(d))
                return false;
        }
        if (v.typeId() == QMetaType::QByteArray && type != kPGByteA)
            return false;
    }
    return true;
}

// A value's text as an element of an array's text form: quoted, with a backslash before
// each quote and backslash, so that no value can end its element or the array.
void AppendArrayElement(QByteArray& ioArray, const char* iText, qsizetype iLength)
{
    ioArray.append('"');
    const char* from = iText;
    const char* const end = iText + iLength;
    for (const char* c = iText; c != end; ++c)
        if (*c == '"' || *c == '\\') {
            ioArray.append(from, c - from).append('\\');
            from = c;
        }
    ioArray.append(from, end - from).append('"');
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
            if (AppendPGCell(result, row, i, kinds[static_cast<std::size_t>(i)], ioCells))
                continue;
            if (!positioned) {
                iQuery.seek(row);
                positioned = true;
            }
            ioCells.push_back(iQuery.value(i));
        }
    }
    return true;
}

namespace {

// Runs a command without rows on the connection; raises its failure.
void PGCopyCommand(PGconn* iConnection, const char* iSQL)
{
    PQclear(CheckedPGResult(iConnection, PQexec(iConnection, iSQL)));
}

// The failure of a copy's end, raised; nothing when it went well. Reads the connection's
// results to its end.
void PGCopyFinished(PGconn* iConnection)
{
    std::optional<ESQLError> failure;
    while (PGresult* result = PQgetResult(iConnection)) {
        try {
            PQclear(CheckedPGResult(iConnection, result));
        } catch (const ESQLError& e) {
            if (!failure)
                failure = e;
        }
        if (PQstatus(iConnection) == CONNECTION_BAD)
            break;
    }
    if (failure)
        throw *failure;
}

// The two ends of a copy between two connections, each taken back to idle however the copy
// ends: a copy out that is cut short is cancelled on its server and read to its end, a copy
// in that is cut short ends as failed, and the source's own transaction ends.
class TPGCopyEnds {
public:
    TPGCopyEnds(PGconn* iSource, PGconn* iTarget)
        : fSource(iSource)
        , fTarget(iTarget)
    {
    }
    ~TPGCopyEnds()
    {
        if (fTargetCopying) {
            PQputCopyEnd(fTarget, "the copy's source failed");
            DrainPGResults(fTarget);
        }
        if (fSourceCopying) {
            if (PGcancel* cancel = PQgetCancel(fSource)) {
                char message[256];
                PQcancel(cancel, message, sizeof message);
                PQfreeCancel(cancel);
            }
            char* row = nullptr;
            while (PQgetCopyData(fSource, &row, 0) > 0)
                PQfreemem(row);
            DrainPGResults(fSource);
        }
        if (fOwnTransaction && PQstatus(fSource) == CONNECTION_OK)
            PQclear(PQexec(fSource, "ROLLBACK"));
    }
    TPGCopyEnds(const TPGCopyEnds&) = delete;
    TPGCopyEnds& operator=(const TPGCopyEnds&) = delete;

    PGconn* fSource;
    PGconn* fTarget;
    bool fOwnTransaction = false;
    bool fSourceCopying = false;
    bool fTargetCopying = false;

private:
    static void DrainPGResults(PGconn* iConnection)
    {
        while (PGresult* result = PQgetResult(iConnection)) {
            PQclear(result);
            if (PQstatus(iConnection) == CONNECTION_BAD)
                break;
        }
    }
};

// Starts a copy on the connection; raises its failure.
void StartPGCopy(PGconn* iConnection, const QString& iSQL, ExecStatusType iStatus)
{
    PGresult* result = PQexec(iConnection, iSQL.toUtf8().constData());
    if (PQresultStatus(result) == iStatus) {
        PQclear(result);
        return;
    }
    PQclear(CheckedPGResult(iConnection, result));
    throw ESQLError(QStringLiteral("The server did not start the copy: %1").arg(iSQL));
}

} // namespace

std::optional<std::int64_t> PostgreSQLCopyRows(const QSqlDatabase& iSource, const QString& iQuery,
    const QSqlDatabase& iTarget, const QString& iTable, const QStringList& iColumns,
    const std::function<void(std::int64_t)>& iRows)
{
    PGconn* source = PGConnectionOf(iSource);
    PGconn* target = PGConnectionOf(iTarget);
    if (source == target || !IdleConnection(source) || !IdleConnection(target))
        return std::nullopt;
    TPGCopyEnds ends(source, target);
    // Dates in ISO form and numbers with every digit they need, whatever the session asks
    // for otherwise; for the copy only.
    ends.fOwnTransaction = PQtransactionStatus(source) == PQTRANS_IDLE;
    if (ends.fOwnTransaction)
        PGCopyCommand(source, "BEGIN TRANSACTION READ ONLY");
    PGCopyCommand(source,
        "SET LOCAL DateStyle = ISO; SET LOCAL IntervalStyle = postgres; "
        "SET LOCAL extra_float_digits = 3");
    StartPGCopy(source, QStringLiteral("COPY (%1) TO STDOUT").arg(iQuery), PGRES_COPY_OUT);
    ends.fSourceCopying = true;
    StartPGCopy(target,
        QStringLiteral("COPY %1 (%2) FROM STDIN").arg(iTable, iColumns.join(QStringLiteral(", "))),
        PGRES_COPY_IN);
    ends.fTargetCopying = true;

    std::int64_t rows = 0;
    for (;;) {
        char* row = nullptr;
        const int length = PQgetCopyData(source, &row, 0);
        if (length < 0)
            break;
        const int sent = PQputCopyData(target, row, length);
        PQfreemem(row);
        if (sent != 1)
            throw ESQLError(PGErrorText(PQerrorMessage(target)));
        if (++rows % kPostgreSQLCopyStep == 0)
            iRows(rows);
    }
    // The source's end: its failure (-2, or a failed result) ends the target's copy too.
    ends.fSourceCopying = false;
    PGCopyFinished(source);
    if (PQputCopyEnd(target, nullptr) != 1)
        throw ESQLError(PGErrorText(PQerrorMessage(target)));
    ends.fTargetCopying = false;
    PGCopyFinished(target);
    if (ends.fOwnTransaction) {
        ends.fOwnTransaction = false;
        PGCopyCommand(source, "COMMIT");
    }
    if (rows % kPostgreSQLCopyStep != 0)
        iRows(rows);
    return rows;
}

bool PostgreSQLIsOneStatement(const QString& iSQL)
{
    char16_t quote = 0;
    bool ended = false;
    for (qsizetype i = 0; i < iSQL.size(); ++i) {
        const char16_t c = iSQL[i].unicode();
        const char16_t next = i + 1 < iSQL.size() ? iSQL[i + 1].unicode() : 0;
        if (c == u'\\')
            return false;
        if (quote != 0) {
            if (c == quote)
                quote = 0;
        } else if (ended) {
            if (!iSQL[i].isSpace())
                return false;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if ((c == u'-' && next == u'-') || (c == u'/' && next == u'*') || c == u'$') {
            return false;
        } else if (c == u';') {
            ended = true;
        }
    }
    return quote == 0;
}

QString PostgreSQLConnectionError(const QSqlDatabase& iDatabase)
{
    PGconn* connection = PGConnectionOf(iDatabase);
    if (connection == nullptr)
        return {};
    const QString text = PGErrorText(PQerrorMessage(connection));
    if (text.isEmpty() && PQstatus(connection) == CONNECTION_BAD)
        return QStringLiteral("no connection to the server");
    return text;
}

bool PostgreSQLConnectionLost(const QSqlDatabase& iDatabase)
{
    PGconn* connection = PGConnectionOf(iDatabase);
    return connection != nullptr && PQstatus(connection) == CONNECTION_BAD;
}

TPostgreSQLKeptStatements::TEntry* TPostgreSQLKeptStatements::Find(const QByteArray& iText)
{
    for (TEntry& entry : fEntries)
        if (entry.Text == iText) {
            entry.Used = ++fClock;
            return &entry;
        }
    return nullptr;
}

void TPostgreSQLKeptStatements::Forget(const QByteArray& iName)
{
    fEntries.erase(std::remove_if(fEntries.begin(), fEntries.end(),
                       [&](const TEntry& iEntry) { return iEntry.Name == iName; }),
        fEntries.end());
}

namespace {

// Whether the text is a query, which the server plans (a data change or a definition
// is not one here).
bool IsPGQueryText(const QByteArray& iText)
{
    const QByteArray head = iText.trimmed().left(6).toUpper();
    return head.startsWith("SELECT") || head.startsWith("WITH");
}

// Lets the server send the rows of a whole streamed query without waiting for them to be
// read: it moves on to the queries behind it while the first one's rows are worked on here.
void WidenReceiveBuffer(PGconn* iConnection)
{
    constexpr int kWanted = 4 << 20;
    const int socket = PQsocket(iConnection);
    int size = 0;
    socklen_t length = sizeof size;
    if (socket < 0 || getsockopt(socket, SOL_SOCKET, SO_RCVBUF, &size, &length) != 0
        || size >= kWanted)
        return;
    setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &kWanted, sizeof kWanted);
}

} // namespace

void PostgreSQLWidenReceiveBuffer(const QSqlDatabase& iDatabase)
{
    if (PGconn* connection = PGConnectionOf(iDatabase))
        WidenReceiveBuffer(connection);
}

std::unique_ptr<TPostgreSQLPipeline> TPostgreSQLPipeline::Send(const QSqlDatabase& iDatabase,
    const std::vector<TPostgreSQLQuery>& iQueries, bool iStreamFirst,
    TPostgreSQLKeptStatements* iKept, TPostgreSQLTransaction* iTransaction)
{
    PGconn* connection = PGConnectionOf(iDatabase);
    // Every query's text and values as they go, before anything is sent.
    std::vector<QByteArray> texts;
    std::vector<TPGParams> params;
    std::vector<std::pair<QByteArray, QByteArray>> intArraysMade;
    texts.reserve(iQueries.size());
    params.reserve(iQueries.size());
    for (const TPostgreSQLQuery& query : iQueries) {
        if (query.Values.empty()) {
            texts.push_back(query.Text.toUtf8());
            params.emplace_back();
            continue;
        }
        std::vector<bool> intArrays;
        std::optional<QByteArray> text
            = NumberedPlaces(query.Text, query.Values.size(), &intArrays);
        std::optional<TPGParams> p = PGParamsOf(query.Values);
        if (!text || !p || p->Binary || p->Fraction)
            return nullptr;
        SendIntArraysInBinary(intArrays, *p, &intArraysMade);
        texts.push_back(std::move(*text));
        params.push_back(std::move(*p));
    }
    if (!IdleConnection(connection))
        return nullptr;
    // A cursor lives in a transaction: one begun or one whose begin goes first.
    const bool inTransaction = (iTransaction && !iTransaction->Begin.isEmpty())
        || PQtransactionStatus(connection) == PQTRANS_INTRANS;
    const bool cursor = iStreamFirst && texts.size() == 1 && IsPGQueryText(texts.front())
        && inTransaction && !(iTransaction && iTransaction->CommitAfter);
    if (PQenterPipelineMode(connection) != 1)
        return nullptr;
    std::unique_ptr<TPostgreSQLPipeline> pipeline(new TPostgreSQLPipeline(connection, 0));
    pipeline->fKept = iKept;
    pipeline->fTransaction = iTransaction;
    pipeline->fStreamFirst = iStreamFirst;
    if (iKept && iKept->fConnection != connection) {
        iKept->fEntries.clear();
        iKept->fConnection = connection;
    }
    const auto sent = [&](int iResult) {
        if (iResult != 1)
            throw ESQLError(PGErrorText(PQerrorMessage(connection)));
    };
    const auto sendText = [&](const QByteArray& iText) {
        sent(PQsendQueryParams(
            connection, iText.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0));
    };
    if (iTransaction && !iTransaction->Begin.isEmpty()) {
        sendText(iTransaction->Begin.toUtf8());
        pipeline->fSteps.push_back({ TStepKind::Begin, {} });
        iTransaction->Begin.clear();
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        TPGParams& p = params[i];
        const int n = static_cast<int>(p.Values.size());
        if (cursor) {
            // The plan for every row, not for the first ones a cursor is planned for: the
            // rows are read to their end.
            sendText("SET LOCAL cursor_tuple_fraction = 1");
            pipeline->fSteps.push_back({ TStepKind::Declare, {} });
            static std::atomic<unsigned> sCursors { 0 };
            pipeline->fCursor = "quorvane_cursor_" + QByteArray::number(++sCursors);
            const QByteArray declare
                = "DECLARE " + pipeline->fCursor + " NO SCROLL CURSOR FOR " + texts[i];
            sent(PQsendQueryParams(connection, declare.constData(), n, nullptr, p.Values.data(),
                p.Lengths.data(), p.Formats.data(), 0));
            pipeline->fSteps.push_back({ TStepKind::Declare, {} });
            pipeline->fSteps.push_back({ TStepKind::Query, {} });
            ++pipeline->fLeft;
            continue;
        }
        QByteArray name;
        if (iKept && n > 0
            && (static_cast<std::size_t>(n) <= kKeptPlacesMax || !IsPGQueryText(texts[i]))) {
            if (const TPostgreSQLKeptStatements::TEntry* entry = iKept->Find(texts[i])) {
                name = entry->Name;
            } else {
                std::vector<TPostgreSQLKeptStatements::TEntry>& entries = iKept->fEntries;
                if (entries.size() >= TPostgreSQLKeptStatements::kKept) {
                    auto oldest = std::min_element(entries.begin(), entries.end(),
                        [](const auto& a, const auto& b) { return a.Used < b.Used; });
                    sent(PQsendQueryParams(connection, "DEALLOCATE " + oldest->Name, 0, nullptr,
                        nullptr, nullptr, nullptr, 0));
                    pipeline->fSteps.push_back({ TStepKind::Deallocate, oldest->Name });
                    entries.erase(oldest);
                }
                static std::atomic<unsigned> sCount { 0 };
                name = "quorvane_kept_" + QByteArray::number(++sCount);
                sent(PQsendPrepare(connection, name.constData(), texts[i].constData(), n, nullptr));
                pipeline->fSteps.push_back({ TStepKind::Prepare, name });
                entries.push_back({ texts[i], name, ++iKept->fClock, true });
            }
            sent(PQsendQueryPrepared(connection, name.constData(), n, p.Values.data(),
                p.Lengths.data(), p.Formats.data(), 0));
        } else {
            sent(PQsendQueryParams(connection, texts[i].constData(), n, nullptr, p.Values.data(),
                p.Lengths.data(), p.Formats.data(), 0));
        }
        pipeline->fSteps.push_back({ TStepKind::Query, name });
        // Only the command at the head of the pipeline can take single-row mode; a first
        // query behind others takes it once they are read (Next).
        if (pipeline->fLeft == 0 && iStreamFirst)
            PQsetSingleRowMode(connection);
        ++pipeline->fLeft;
    }
    if (iTransaction && iTransaction->CommitAfter) {
        sendText("COMMIT");
        pipeline->fSteps.push_back({ TStepKind::Commit, {} });
        iTransaction->CommitAfter = false;
        iTransaction->Commit = TPostgreSQLTransaction::TCommit::Sent;
    }
    if (iStreamFirst)
        WidenReceiveBuffer(connection);
    if (cursor) {
        // The fetches follow as the parts are asked for; the sync comes at the end.
        sent(PQsendFlushRequest(connection));
        sent(PQflush(connection) == 0 ? 1 : 0);
        return pipeline;
    }
    sent(PQpipelineSync(connection));
    pipeline->fSynced = true;
    return pipeline;
}

void TPostgreSQLPipeline::SkipHiddenSteps()
{
    while (fNextStep < fSteps.size() && fSteps[fNextStep].Kind != TStepKind::Query) {
        const TStep& step = fSteps[fNextStep++];
        bool ok = false;
        while (PGresult* result = PQgetResult(fConnection)) {
            const ExecStatusType status = PQresultStatus(result);
            ok = status == PGRES_COMMAND_OK;
            // A query that cannot be prepared fails with the reason why.
            if (!ok && status != PGRES_PIPELINE_ABORTED && fError.isEmpty())
                Fail(result);
            PQclear(result);
        }
        if (step.Kind == TStepKind::Prepare && fKept) {
            if (!ok)
                fKept->Forget(step.Name);
            else
                for (TPostgreSQLKeptStatements::TEntry& entry : fKept->fEntries)
                    if (entry.Name == step.Name)
                        entry.Pending = false;
        }
    }
}

TPostgreSQLPipeline::TPostgreSQLPipeline(pg_conn* iConnection, int iQueries)
    : fConnection(iConnection)
    , fLeft(iQueries)
{
}

TPostgreSQLPipeline::~TPostgreSQLPipeline()
{
    Finish();
}

bool TPostgreSQLPipeline::Finish()
{
    PGconn* connection = fConnection;
    if (connection == nullptr)
        return true;
    fConnection = nullptr;
    fLeft = 0;
    // A preparation whose result goes unread is not relied on: it is made again under
    // another name.
    if (fKept)
        for (std::size_t i = fNextStep; i < fSteps.size(); ++i)
            if (fSteps[i].Kind == TStepKind::Prepare)
                fKept->Forget(fSteps[i].Name);
    // The results up to the sync are read and dropped.
    if (PQpipelineStatus(connection) == PQ_PIPELINE_OFF)
        return true;
    // The cursor ends with the pipeline, whether its rows were read to their end or not
    // (in a failed transaction the server skips it, and the cursor ends with that).
    if (!fCursor.isEmpty() && !fSynced)
        PQsendQueryParams(connection, "CLOSE " + fCursor, 0, nullptr, nullptr, nullptr, nullptr, 0);
    if (!fSynced && PQpipelineSync(connection) != 1) {
        NoteCommit(nullptr, connection);
        return false;
    }
    // The last result ahead of the sync is the COMMIT's, when one was sent.
    TClearedPGResult last { nullptr };
    int nulls = 0;
    while (nulls < 2) {
        PGresult* result = PQgetResult(connection);
        if (result == nullptr) {
            ++nulls;
            continue;
        }
        nulls = 0;
        if (PQresultStatus(result) == PGRES_PIPELINE_SYNC) {
            PQclear(result);
            NoteCommit(last.Result, connection);
            return PQexitPipelineMode(connection) == 1;
        }
        PQclear(last.Result);
        last.Result = result;
    }
    // No sync came: the connection broke.
    NoteCommit(nullptr, connection);
    return PQexitPipelineMode(connection) == 1;
}

void TPostgreSQLPipeline::NoteCommit(PGresult* iResult, PGconn* iConnection)
{
    using TCommit = TPostgreSQLTransaction::TCommit;
    if (fTransaction == nullptr || fTransaction->Commit != TCommit::Sent)
        return;
    // A COMMIT of a transaction that failed answers with ROLLBACK.
    if (iResult != nullptr && PQresultStatus(iResult) == PGRES_COMMAND_OK
        && qstrcmp(PQcmdStatus(iResult), "COMMIT") == 0) {
        fTransaction->Commit = TCommit::Committed;
        return;
    }
    fTransaction->Commit = TCommit::Failed;
    fTransaction->ErrorCode.clear();
    if (iResult != nullptr && PQresultStatus(iResult) == PGRES_FATAL_ERROR) {
        fTransaction->Error = PGErrorText(PQresultErrorMessage(iResult));
        fTransaction->ErrorCode
            = QString::fromLatin1(PQresultErrorField(iResult, PG_DIAG_SQLSTATE));
    } else if (iResult == nullptr && !fError.isEmpty()) {
        fTransaction->Error = fError;
    } else if (iResult == nullptr) {
        fTransaction->Error = PGErrorText(PQerrorMessage(iConnection));
    } else {
        fTransaction->Error = QStringLiteral("The transaction was not committed: a statement "
                                             "of it failed");
    }
    if (fTransaction->Error.isEmpty())
        fTransaction->Error = QStringLiteral("The transaction was not committed");
}

void TPostgreSQLPipeline::Fail(PGresult* iResult)
{
    fError = iResult != nullptr ? PGErrorText(PQresultErrorMessage(iResult)) : QString();
    if (fError.isEmpty() && fConnection != nullptr)
        fError = PGErrorText(PQerrorMessage(fConnection));
    if (fError.isEmpty())
        fError = QStringLiteral("The server's result was lost");
    if (iResult != nullptr)
        fErrorCode = QString::fromLatin1(PQresultErrorField(iResult, PG_DIAG_SQLSTATE));
}

void TPostgreSQLPipeline::EndQuery(bool iRowsLeft)
{
    // The query's rows left unread, then the end of its results.
    if (fConnection != nullptr && iRowsLeft)
        while (PGresult* more = PQgetResult(fConnection)) {
            const ExecStatusType status = PQresultStatus(more);
            PQclear(more);
            if (status != PGRES_SINGLE_TUPLE)
                break;
        }
    if (fConnection != nullptr)
        while (PGresult* extra = PQgetResult(fConnection))
            PQclear(extra);
    fInQuery = false;
    fColumns.clear();
    if (--fLeft <= 0)
        Finish();
}

void TPostgreSQLPipeline::StartQuery()
{
    if (fLeft <= 0 || fConnection == nullptr)
        throw ESQLError(QStringLiteral("No query result left in the pipeline"));
    SkipHiddenSteps();
    // The first query's rows stream also behind a begin or a preparation, now at the head.
    if (fStreamFirst && fCursor.isEmpty() && fNextStep < fSteps.size()
        && std::none_of(fSteps.begin(), fSteps.begin() + static_cast<std::ptrdiff_t>(fNextStep),
            [](const TStep& iStep) { return iStep.Kind == TStepKind::Query; }))
        PQsetSingleRowMode(fConnection);
    fInQuery = true;
    fColumns.clear();
    ++fNextStep;
}

int TPostgreSQLPipeline::CheckQueryResult(pg_result* iResult)
{
    if (iResult == nullptr) {
        // The connection broke: nothing more comes.
        if (fError.isEmpty())
            Fail(nullptr);
        fInQuery = false;
        fLeft = 0;
        Finish();
        throw ESQLError(fError, fErrorCode);
    }
    const ExecStatusType status = PQresultStatus(iResult);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_SINGLE_TUPLE) {
        if (fError.isEmpty())
            Fail(iResult);
        // A kept statement that failed is prepared again next time: the server may have
        // let it go or refuse its plan after a change of the tables.
        if (fKept && !fSteps[fNextStep - 1].Name.isEmpty())
            fKept->Forget(fSteps[fNextStep - 1].Name);
        EndQuery(false);
        throw ESQLError(fError, fErrorCode);
    }
    if (!fError.isEmpty()) {
        EndQuery(status == PGRES_SINGLE_TUPLE);
        throw ESQLError(fError, fErrorCode);
    }
    return status;
}

int TPostgreSQLPipeline::NextChange()
{
    if (fInQuery)
        throw ESQLError(QStringLiteral("The rows of a query of the pipeline are still unread"));
    StartQuery();
    PGresult* result = PQgetResult(fConnection);
    const TClearedPGResult clear { result };
    const auto status = static_cast<ExecStatusType>(CheckQueryResult(result));
    const int count = std::atoi(PQcmdTuples(result));
    EndQuery(status == PGRES_SINGLE_TUPLE);
    return count;
}

void TPostgreSQLPipeline::TakeColumns(pg_result* iResult, int iStatus, QStringList& oNames,
    std::vector<QMetaType>& oTypes, TPostgreSQLResults& ioResults)
{
    const int columns = PQnfields(iResult);
    if (fColumns.empty() && columns > 0) {
        for (int i = 0; i < columns && fError.isEmpty(); ++i) {
            fColumns.push_back(PGResultColumn(iResult, i));
            if (fColumns.back().Kind == TPGColumnKind::Driver)
                fError = QStringLiteral("The column %1 is of a type (%2) a pipeline does not read")
                             .arg(QString::fromUtf8(PQfname(iResult, i)))
                             .arg(PQftype(iResult, i));
        }
        if (!fError.isEmpty()) {
            EndQuery(iStatus == PGRES_SINGLE_TUPLE);
            throw ESQLError(fError);
        }
    }
    if (oNames.isEmpty())
        PGResultNames(iResult, fColumns, oNames, oTypes);
    if (ioResults.Columns.empty())
        ioResults.Columns = fColumns;
}

void TPostgreSQLPipeline::SendFetch(int iRows)
{
    const QByteArray fetch = "FETCH FORWARD " + QByteArray::number(iRows) + " FROM " + fCursor;
    if (PQsendQueryParams(fConnection, fetch.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0)
            != 1
        || PQsendFlushRequest(fConnection) != 1 || PQflush(fConnection) != 0)
        throw ESQLError(PGErrorText(PQerrorMessage(fConnection)));
    fFetches.push_back(iRows);
}

bool TPostgreSQLPipeline::NextFetched(QStringList& oNames, std::vector<QMetaType>& oTypes,
    TPostgreSQLResults& ioResults, int iMaxRows)
{
    const int rows = std::max(iMaxRows, 1);
    // Two fetches out: the server makes the next part while this one is worked on.
    const auto fetchAhead = [&] {
        while (fFetches.size() < 2)
            SendFetch(rows);
    };
    if (!fInQuery) {
        if (fLeft <= 0 || fConnection == nullptr)
            throw ESQLError(QStringLiteral("No query result left in the pipeline"));
        fetchAhead();
        StartQuery();
    }
    PGresult* result = PQgetResult(fConnection);
    TClearedPGResult clear { result };
    const int status = CheckQueryResult(result);
    TakeColumns(result, status, oNames, oTypes, ioResults);
    const int asked = fFetches.front();
    fFetches.erase(fFetches.begin());
    // The end of the fetch's results.
    while (PGresult* extra = PQgetResult(fConnection))
        PQclear(extra);
    const bool done = PQntuples(result) < asked;
    clear.Result = nullptr;
    ioResults.Add(result);
    if (!done) {
        fetchAhead();
        return false;
    }
    // The fetches still out answer no rows; they are dropped with the pipeline's end.
    fInQuery = false;
    fColumns.clear();
    fLeft = 0;
    Finish();
    return true;
}

bool TPostgreSQLPipeline::Next(QStringList& oNames, std::vector<QMetaType>& oTypes,
    TPostgreSQLResults& ioResults, int iMaxRows)
{
    oNames.clear();
    oTypes.clear();
    if (!fCursor.isEmpty())
        return NextFetched(oNames, oTypes, ioResults, iMaxRows);
    if (!fInQuery)
        StartQuery();
    int rows = 0;
    for (;;) {
        PGresult* result = PQgetResult(fConnection);
        TClearedPGResult clear { result };
        const auto status = static_cast<ExecStatusType>(CheckQueryResult(result));
        if (status == PGRES_COMMAND_OK) {
            EndQuery(false);
            return true;
        }
        TakeColumns(result, status, oNames, oTypes, ioResults);
        rows += PQntuples(result);
        clear.Result = nullptr;
        ioResults.Add(result);
        if (status == PGRES_TUPLES_OK) {
            EndQuery(false);
            return true;
        }
        if (rows >= iMaxRows)
            return false;
    }
}

std::unique_ptr<TPostgreSQLStatement> TPostgreSQLStatement::For(
    const QSqlDatabase& iDatabase, const QString& iSQL, std::size_t iPlaces)
{
    if (PGConnectionOf(iDatabase) == nullptr)
        return nullptr;
    std::vector<bool> intArrays;
    std::optional<QByteArray> text = NumberedPlaces(iSQL, iPlaces, &intArrays);
    if (!text)
        return nullptr;
    std::unique_ptr<TPostgreSQLStatement> statement(
        new TPostgreSQLStatement(iDatabase, std::move(*text)));
    statement->fIntArrays = std::move(intArrays);
    return statement;
}

TPostgreSQLStatement::TPostgreSQLStatement(const QSqlDatabase& iDatabase, QByteArray iText)
    : fDatabase(iDatabase)
    , fText(std::move(iText))
{
    static std::atomic<unsigned> sCount { 0 };
    fName = "quorvane_stmt_" + QByteArray::number(++sCount);
}

TPostgreSQLStatement::~TPostgreSQLStatement()
{
    PGconn* connection = Connection();
    // A failed transaction refuses every command until its end; the server forgets the
    // statement with its session then.
    if (fPrepared == nullptr || connection != fPrepared || !IdleConnection(connection)
        || PQtransactionStatus(connection) == PQTRANS_INERROR)
        return;
    PQclear(PQexec(connection, "DEALLOCATE " + fName));
}

pg_conn* TPostgreSQLStatement::Connection() const
{
    return PGConnectionOf(fDatabase);
}

std::optional<int> TPostgreSQLStatement::ExecuteOnce(const QSqlDatabase& iDatabase,
    const QString& iSQL, std::size_t iPlaces, const std::vector<const QVariant*>& iValues,
    TPostgreSQLRows* oRows)
{
    PGconn* connection = PGConnectionOf(iDatabase);
    if (connection == nullptr || iValues.size() != iPlaces)
        return std::nullopt;
    std::vector<bool> intArrays;
    const std::optional<QByteArray> text = NumberedPlaces(iSQL, iPlaces, &intArrays);
    if (!text)
        return std::nullopt;
    std::optional<TPGParams> p = PGParamsOf(iValues);
    if (!p || p->Binary || p->Fraction || !IdleConnection(connection))
        return std::nullopt;
    SendIntArraysInBinary(intArrays, *p);
    return PGResultAnswer(
        CheckedPGResult(connection,
            PQexecParams(connection, text->constData(), static_cast<int>(iPlaces), nullptr,
                p->Values.data(), p->Lengths.data(), p->Formats.data(), 0)),
        oRows);
}

std::optional<int> TPostgreSQLStatement::Execute(
    const std::vector<const QVariant*>& iValues, TPostgreSQLRows* oRows)
{
    const std::size_t n = iValues.size();
    std::optional<TPGParams> p = PGParamsOf(iValues);
    if (!p)
        return std::nullopt;
    PGconn* connection = Connection();
    if (!IdleConnection(connection))
        return std::nullopt;
    // Prepared once on each connection: a reconnected one has not seen it.
    if (fPrepared != connection) {
        PQclear(CheckedPGResult(
            connection, PQprepare(connection, fName.constData(), fText.constData(), 0, nullptr)));
        fPrepared = connection;
        PGresult* description
            = CheckedPGResult(connection, PQdescribePrepared(connection, fName.constData()));
        fPlaceTypes.assign(n, 0);
        for (int i = 0; i < PQnparams(description) && std::size_t(i) < n; ++i)
            fPlaceTypes[std::size_t(i)] = PQparamtype(description, i);
        fRowsReadable = PGResultColumns(description).has_value();
        PQclear(description);
    }
    if (oRows != nullptr && !fRowsReadable)
        return std::nullopt;
    if (!TakenAsTheirTexts(iValues, fPlaceTypes))
        return std::nullopt;
    SendIntArraysInBinary(fIntArrays, *p);
    return PGResultAnswer(CheckedPGResult(connection,
                              PQexecPrepared(connection, fName.constData(), static_cast<int>(n),
                                  p->Values.data(), p->Lengths.data(), p->Formats.data(), 0)),
        oRows);
}

std::unique_ptr<TPostgreSQLRowsInsert> TPostgreSQLRowsInsert::For(
    const QSqlDatabase& iDatabase, const QString& iTable, const QStringList& iColumns)
{
    if (PGConnectionOf(iDatabase) == nullptr || iColumns.isEmpty())
        return nullptr;
    return std::unique_ptr<TPostgreSQLRowsInsert>(
        new TPostgreSQLRowsInsert(iDatabase, iTable, iColumns));
}

TPostgreSQLRowsInsert::TPostgreSQLRowsInsert(
    const QSqlDatabase& iDatabase, QString iTable, QStringList iColumns)
    : fDatabase(iDatabase)
    , fTable(std::move(iTable))
    , fColumns(std::move(iColumns))
{
    static std::atomic<unsigned> sCount { 0 };
    fName = "quorvane_rows_" + QByteArray::number(++sCount);
}

TPostgreSQLRowsInsert::~TPostgreSQLRowsInsert()
{
    PGconn* connection = PGConnectionOf(fDatabase);
    if (!fUsable || fPrepared == nullptr || connection != fPrepared || !IdleConnection(connection)
        || PQtransactionStatus(connection) == PQTRANS_INERROR)
        return;
    PQclear(PQexec(connection, "DEALLOCATE " + fName));
}

bool TPostgreSQLRowsInsert::Prepare(PGconn* iConnection)
{
    const QString columns = fColumns.join(QStringLiteral(", "));
    PGresult* description = CheckedPGResult(iConnection,
        PQexec(iConnection,
            QStringLiteral("SELECT %2 FROM %1 LIMIT 0").arg(fTable, columns).toUtf8().constData()));
    const TClearedPGResult clearDescription { description };
    const auto n = static_cast<std::size_t>(fColumns.size());
    if (static_cast<std::size_t>(PQnfields(description)) != n)
        return false;
    fTypes.assign(n, 0);
    QStringList identifiers;
    for (std::size_t i = 0; i < n; ++i) {
        fTypes[i] = PQftype(description, static_cast<int>(i));
        identifiers.append(QString::number(fTypes[i]));
    }
    // The types' names, without a length or precision: the INSERT's own assignment to the
    // column checks and rounds as it would with the parameter.
    PGresult* names = CheckedPGResult(iConnection,
        PQexec(iConnection,
            QStringLiteral("SELECT format_type(c.t, NULL), y.typarray FROM unnest('{%1}'::oid[]) "
                           "WITH ORDINALITY AS c(t, n) JOIN pg_type y ON y.oid = c.t ORDER BY c.n")
                .arg(identifiers.join(u','))
                .toUtf8()
                .constData()));
    const TClearedPGResult clearNames { names };
    if (static_cast<std::size_t>(PQntuples(names)) != n)
        return false;
    QStringList arrays;
    for (int i = 0; i < static_cast<int>(n); ++i) {
        if (std::atoll(PQgetvalue(names, i, 1)) == 0)
            return false;
        arrays.append(QStringLiteral("CAST($%1 AS %2[])")
                          .arg(i + 1)
                          .arg(QString::fromUtf8(PQgetvalue(names, i, 0))));
    }
    const QByteArray text = QStringLiteral("INSERT INTO %1 (%2) SELECT * FROM unnest(%3)")
                                .arg(fTable, columns, arrays.join(QStringLiteral(", ")))
                                .toUtf8();
    PQclear(CheckedPGResult(
        iConnection, PQprepare(iConnection, fName.constData(), text.constData(), 0, nullptr)));
    return true;
}

std::optional<int> TPostgreSQLRowsInsert::Execute(const std::vector<const QVariant*>& iValues)
{
    const auto n = static_cast<std::size_t>(fColumns.size());
    if (iValues.empty() || iValues.size() % n != 0)
        return std::nullopt;
    PGconn* connection = PGConnectionOf(fDatabase);
    if (!IdleConnection(connection))
        return std::nullopt;
    // Prepared once on each connection: a reconnected one has not seen it.
    if (fPrepared != connection) {
        fUsable = Prepare(connection);
        fPrepared = connection;
    }
    if (!fUsable || !TakenAsTheirTexts(iValues, fTypes))
        return std::nullopt;
    // Each value's text goes through one buffer straight into its column's array.
    std::vector<QByteArray> arrays(n);
    QByteArray text;
    bool fraction = false;
    for (std::size_t c = 0; c < n; ++c) {
        QByteArray& array = arrays[c];
        array.append('{');
        for (std::size_t i = c; i < iValues.size(); i += n) {
            if (i != c)
                array.append(',');
            switch (PGValueText(*iValues[i], text, fraction)) {
            case TPGValue::Null:
                array.append("NULL", 4);
                break;
            case TPGValue::Binary:
                text = "\\x" + text.toHex();
                AppendArrayElement(array, text.constData(), text.size());
                break;
            case TPGValue::Text:
                AppendArrayElement(array, text.constData(), text.size());
                break;
            case TPGValue::Refused:
                return std::nullopt;
            }
        }
        array.append('}');
    }
    std::vector<const char*> values(n);
    std::vector<int> lengths(n);
    for (std::size_t c = 0; c < n; ++c) {
        values[c] = arrays[c].constData();
        lengths[c] = static_cast<int>(arrays[c].size());
    }
    return PGResultAnswer(CheckedPGResult(connection,
                              PQexecPrepared(connection, fName.constData(), static_cast<int>(n),
                                  values.data(), lengths.data(), nullptr, 0)),
        nullptr);
}
