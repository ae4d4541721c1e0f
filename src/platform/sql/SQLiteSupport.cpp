/*
 * Reaches past QtSql to the SQLite handles beneath it, for work done through SQLite's own
 * interface: a collation, declared column types, fast reading of rows and copying a database into
 * a file. Each function gets its handle through HandleOf, which answers null for a handle of
 * another type; the callers then throw, give an empty text or return false. SQLiteFetchRows drives
 * the statement that the query has already executed, and AppendSQLiteRow turns each row it stands
 * on into cells. The handles stay owned by Qt; only the backup's target is opened and closed here.
 */
#include "platform/sql/SQLiteSupport.h"

#include "platform/sql/SQLCellRows.h"

#include "platform/sql/SQLConnection.h"
#include "platform/sql/SQLIntf.h"
#include "platform/sql/SQLRecentTexts.h"
#include "platform/sql/SQLValues.h"

#include <QSqlDatabase>
#include <QCoreApplication>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>

#include <sqlite3.h>

namespace {

// The two texts are viewed in place, without a copy, and folded before comparing, so "ABC" and
// "abc" are equal to every index and ORDER BY that uses the collation. The order of different
// texts follows the current locale.
int CompareNoCase(void*, int iLength1, const void* iText1, int iLength2, const void* iText2)
{
    // SQLite hands UTF-16 in the machine's byte order, lengths in bytes.
    const QString a
        = QString::fromRawData(static_cast<const QChar*>(iText1), iLength1 / int(sizeof(QChar)));
    const QString b
        = QString::fromRawData(static_cast<const QChar*>(iText2), iLength2 / int(sizeof(QChar)));
    const int r = QString::localeAwareCompare(a.toCaseFolded(), b.toCaseFolded());
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

// The variant holds the pointer itself, so its data is the address of a T*. The type name has to
// be checked before the cast, which would otherwise read any driver's handle as a T*.
template <class T> T* HandleOf(const QVariant& iHandle, const char* iTypeName)
{
    if (!iHandle.isValid() || qstrcmp(iHandle.typeName(), iTypeName) != 0)
        return nullptr;
    return *static_cast<T* const*>(iHandle.constData());
}

} // namespace

void RegisterSQLiteCollation(QSqlDatabase& iDatabase)
{
    // A collation belongs to one connection, so each newly opened one needs this before a
    // statement that uses the collation runs on it.
    sqlite3* handle = HandleOf<sqlite3>(iDatabase.driver()->handle(), "sqlite3*");
    if (handle == nullptr
        || sqlite3_create_collation(
               handle, "W32CompareNoCase", SQLITE_UTF16, nullptr, &CompareNoCase)
            != SQLITE_OK)
        throw ESQLError(QStringLiteral("Cannot register the collation W32CompareNoCase"));
}

QString SQLiteDeclaredColumnType(const QSqlQuery& iQuery, int iColumn)
{
    if (iQuery.result() == nullptr)
        return QString();
    sqlite3_stmt* stmt = HandleOf<sqlite3_stmt>(iQuery.result()->handle(), "sqlite3_stmt*");
    if (stmt == nullptr)
        return QString();
    // SQLite knows a declared type only for a result column that comes straight from a table
    // column; for an expression such as count(*) it gives null, which becomes an empty text here.
    const char* type = sqlite3_column_decltype(stmt, iColumn);
    return type ? QString::fromUtf8(type).toUpper() : QString();
}

namespace {

bool IsDateTimeType(TFieldType iType)
{
    return iType == ftDateTime || iType == ftTimeStamp;
}

// The current row's cells as QtSql's SQLite driver reads them, but date-times in the bound
// form and numbers of float columns in their column's type at once.
// Each cell is read through its value, which takes the connection's lock once where every
// column call takes it again; a connection serves one thread at a time.
void AppendSQLiteRow(sqlite3_stmt* iStatement, const std::vector<TFieldType>& iTypes,
    std::vector<TSQLRecentTexts>& ioRecent, TSQLCellRows& ioCells)
{
    const int columns = int(iTypes.size());
    for (int i = 0; i < columns; ++i) {
        // Every way through the loop adds exactly one cell, so the cells of a row stay in step
        // with its columns.
        const TFieldType type = iTypes[std::size_t(i)];
        sqlite3_value* value = sqlite3_column_value(iStatement, i);
        // SQLite stores a type with each value, not with the column, so it is asked anew for each
        // cell. It is read before the text calls below, which may convert the value.
        const int stored = sqlite3_value_type(value);
        if (stored == SQLITE_TEXT && IsDateTimeType(type)) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            TSQLDateTime time = 0;
            // A text in any other form is not lost: it falls through to the switch and is added as
            // text.
            if (text != nullptr && StoredDateTimeFromText(text, sqlite3_value_bytes(value), time)) {
                ioCells.Add(double(time));
                continue;
            }
        } else if (type == ftFloat && (stored == SQLITE_INTEGER || stored == SQLITE_FLOAT)) {
            // A whole number in a float column, say 3, thus arrives as 3.0 and not as an integer.
            ioCells.Add(sqlite3_value_double(value));
            continue;
        }
        switch (stored) {
        case SQLITE_BLOB: {
            const void* blob = sqlite3_value_blob(value);
            // The byte array copies the blob, whose memory is SQLite's and valid only until the
            // next step.
            ioCells.Add(TSQLCell::FromVariant(
                QByteArray(static_cast<const char*>(blob), sqlite3_value_bytes(value))));
            break;
        }
        case SQLITE_INTEGER:
            ioCells.Add(static_cast<qlonglong>(sqlite3_value_int64(value)));
            break;
        case SQLITE_FLOAT:
            ioCells.Add(sqlite3_value_double(value));
            break;
        case SQLITE_NULL:
            ioCells.Add();
            break;
        default: {
            // ASCII text is the same in every encoding and is widened directly; other text
            // takes SQLite's own conversion to UTF-16, as the driver reads it.
            const auto* utf8 = sqlite3_value_text(value);
            // The length is asked after the text, so that it counts the bytes of the UTF-8 form
            // just made.
            const int bytes = sqlite3_value_bytes(value);
            if (TSQLRecentTexts::IsASCII(utf8, bytes)) {
                ioCells.Add(
                    ioRecent[std::size_t(i)].Of(reinterpret_cast<const char*>(utf8), bytes));
                break;
            }
            // This may convert the value in place, after which the utf8 pointer must no longer be
            // used. The length below is again asked after the conversion, and is in bytes.
            const void* text = sqlite3_value_text16(value);
            ioCells.Add(QString(static_cast<const QChar*>(text),
                sqlite3_value_bytes16(value) / qsizetype(sizeof(QChar))));
            break;
        }
        }
    }
}

} // namespace

// False means that nothing was read and the statement was not moved, so the query can still be
// read another way. True means that the rows were appended, also when there were none.
bool SQLiteFetchRows(QSqlQuery& iQuery, const std::vector<TFieldType>& iTypes,
    TSQLCellRows& ioCells, std::size_t iMaxRows, bool* oMore)
{
    if (oMore)
        *oMore = false;
    const int columns = int(iTypes.size());
    // Under the other precision policies the driver hands out numbers in other types than the
    // doubles added here.
    if (iQuery.result() == nullptr || iQuery.numericalPrecisionPolicy() != QSql::LowPrecisionDouble)
        return false;
    sqlite3_stmt* stmt = HandleOf<sqlite3_stmt>(iQuery.result()->handle(), "sqlite3_stmt*");
    if (stmt == nullptr)
        return false;
    // The driver's execution has stepped to the first row already (and reset the statement
    // when there was none): the statement stands on it.
    if (!sqlite3_stmt_busy(stmt) || sqlite3_data_count(stmt) < columns)
        return true;
    // One memory of recent texts for each column, kept for all rows of this call.
    std::vector<TSQLRecentTexts> recent(iTypes.size());
    // The count includes the row about to be appended. With iMaxRows 2, two rows are added and the
    // step after them finds a third: oMore becomes true and the statement stays on that row, where
    // the next call begins. A limit of 0 still reads one row.
    for (std::size_t rows = 1;; ++rows) {
        AppendSQLiteRow(stmt, iTypes, recent, ioCells);
        int res = sqlite3_step(stmt);
        if (res == SQLITE_ROW && rows < iMaxRows)
            continue;
        if (res == SQLITE_ROW) {
            if (oMore)
                *oMore = true;
            return true;
        }
        if (res == SQLITE_DONE)
            return true;
        // As the driver reports it: the specific error comes with the reset.
        sqlite3* db = sqlite3_db_handle(stmt);
        if (res == SQLITE_CONSTRAINT || res == SQLITE_ERROR)
            res = sqlite3_reset(stmt);
        // The message is copied before the reset below, which can replace the connection's last
        // error. Rows appended before the failure stay in ioCells.
        const QSqlError error(QCoreApplication::translate("QSQLiteResult", "Unable to fetch row"),
            QString(static_cast<const QChar*>(sqlite3_errmsg16(db))), QSqlError::ConnectionError,
            QString::number(res));
        sqlite3_reset(stmt);
        throw DriverError(error);
    }
}

void SQLiteBackupInto(QSqlDatabase& iDatabase, const QString& iSchema, const QString& iFile)
{
    sqlite3* source = HandleOf<sqlite3>(iDatabase.driver()->handle(), "sqlite3*");
    if (source == nullptr)
        throw ESQLError(QStringLiteral("No SQLite connection to copy the database of"));
    // The copy replaces a file already there.
    QFile::remove(iFile);
    sqlite3* target = nullptr;
    // Reads the message before closing, as it belongs to the handle. With no target the source's
    // message is used, and closing null does nothing. It always throws, so the code after a call
    // to it relies on the step having worked.
    const auto fail = [&](const QString& iWhat) {
        const QString why = target != nullptr ? QString::fromUtf8(sqlite3_errmsg(target))
                                              : QString::fromUtf8(sqlite3_errmsg(source));
        sqlite3_close(target);
        QFile::remove(iFile);
        throw ESQLError(QStringLiteral("%1 %2: %3").arg(iWhat, iFile, why));
    };
    // SQLite usually hands out a handle even when opening fails, and fail closes it. The target
    // runs without a rollback journal, since a failed copy is deleted and not rolled back.
    if (sqlite3_open_v2(QFile::encodeName(iFile).constData(), &target,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            != SQLITE_OK
        || sqlite3_exec(target, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr,
               nullptr, nullptr)
            != SQLITE_OK)
        fail(QStringLiteral("Cannot make"));
    // iSchema picks the database of the source connection, "main" or the name of an attached one;
    // in the new file it becomes "main".
    sqlite3_backup* backup
        = sqlite3_backup_init(target, "main", source, iSchema.toUtf8().constData());
    if (backup == nullptr)
        fail(QStringLiteral("Cannot copy the database into"));
    // -1 copies all pages in one call. A busy or locked database is not tried again but ends as a
    // failure.
    const int stepped = sqlite3_backup_step(backup, -1);
    // Must run whatever the step returned: it frees the backup, and the target cannot be closed
    // while one is unfinished.
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK)
        fail(QStringLiteral("Cannot copy the database into"));
    if (sqlite3_close(target) != SQLITE_OK) {
        target = nullptr;
        fail(QStringLiteral("Cannot close"));
    }
}
