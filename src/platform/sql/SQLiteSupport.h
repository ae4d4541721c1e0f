#pragma once

// What the layer asks of SQLite itself, below QtSql: the collation "W32CompareNoCase" on
// every connection, and the declared type of a result column (QtSql reads date columns as
// plain text).

#include <QString>

class QSqlDatabase;
class QSqlQuery;

// Registers "W32CompareNoCase" on the open SQLite connection: texts compared without
// regard to case, by the locale-aware comparison. Raises ESQLError when it cannot.
void RegisterSQLiteCollation(QSqlDatabase& iDatabase);

// The declared type of a column of the query's current statement ("DATETIME", ...),
// empty for an expression or when the query is no SQLite query.
QString SQLiteDeclaredColumnType(const QSqlQuery& iQuery, int iColumn);
