#pragma once

// A database of the test's own on one engine: a file in a temporary folder on SQLite, a
// new database on the PostgreSQL and MariaDB servers of tests/fixtures, dropped again at
// the end. Test processes run side by side on one server, so none shares a schema.

#include "db/SQLScripts.h"

#include "support/TestSupport.h"

#include <QString>

class TSchemaTestDatabase {
public:
    // "SQLite", "PG" or "MySQL"; Connection stays empty when the server is not running.
    explicit TSchemaTestDatabase(const QString& iEngine);
    ~TSchemaTestDatabase();

    QString SkipReason;
    TDBSQLServerType ServerType = stSQLite;
    SQLConnectionPtr Connection;
    // What Connection was opened with (also for SQLite).
    QString ConnectionString;
    // The names of the database's tables, lower case and sorted.
    QStringList Tables();
    // The names of its indices (not those of primary keys and unique constraints).
    QStringList Indices();
    // The columns of a table in their physical order.
    QStringList Columns(const QString& iTable);
    QString Folder() const { return fFolder.Path(); }
    // A storage row with its default location, on a database whose schema is set up.
    void AddStorage(const QString& iName, const QString& iLocation);

private:
    testsupport::TempDir fFolder;
    QString fName;
    SQLConnectionPtr fAdmin;
    QStringList Strings(const QString& iSQL);
};

// Runs each statement of a text of ";"-separated statements.
void ExecSQLText(const SQLConnectionPtr& iConnection, const QString& iText);
