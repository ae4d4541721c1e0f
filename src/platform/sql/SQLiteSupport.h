#pragma once

// What the layer asks of SQLite itself, below QtSql: the collation "W32CompareNoCase" on
// every connection, the declared type of a result column (QtSql reads date columns as
// plain text), and the rows of a result read from the statement directly.

#include "platform/sql/SQLIntf.h"

#include <QString>
#include <QVariant>

#include <cstddef>
#include <vector>

class QSqlDatabase;
class QSqlQuery;
class TSQLCellRows;

// Registers "W32CompareNoCase" on the open SQLite connection: texts compared without
// regard to case, by the locale-aware comparison. Raises ESQLError when it cannot.
void RegisterSQLiteCollation(QSqlDatabase& iDatabase);

// The declared type of a column of the query's current statement ("DATETIME", ...),
// empty for an expression or when the query is no SQLite query.
QString SQLiteDeclaredColumnType(const QSqlQuery& iQuery, int iColumn);

// Appends every row of the query, which QtSql has just executed, to ioCells (iTypes.size()
// cells a row, as QtSql's SQLite driver would answer them) straight from its SQLite
// statement: the driver caches each row as values of its own first, which costs more than
// the query. A cell of a date-time column stored in the bound text form comes as its
// date-time number, a number of a float column as a double, without a text or a variant
// between; other cells are as the driver has them, for the caller to turn into their
// column's type. False when the query is no SQLite query (nothing is read then); raises the
// driver's message when a row cannot be fetched. The query is to be finished afterwards.
// With iMaxRows, at most that many rows: where more are left, the query stands on the next
// (the next call goes on from there) and oMore, when given, is set.
bool SQLiteFetchRows(QSqlQuery& iQuery, const std::vector<TFieldType>& iTypes,
    TSQLCellRows& ioCells, std::size_t iMaxRows = std::size_t(-1), bool* oMore = nullptr);

// The whole database iSchema ("main", or an attached one's name) of the open SQLite
// connection written page by page into the new file iFile (a file of that name is
// replaced), in one read of the database, as SQLite's backup makes it: the copy is an
// image of the database as that read saw it, with no journal and no wait for the disk on
// the way (the caller writes the file to the disk). Raises ESQLError with SQLite's message.
void SQLiteBackupInto(QSqlDatabase& iDatabase, const QString& iSchema, const QString& iFile);
