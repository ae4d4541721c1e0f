#pragma once

// The three engines the SQL tests run on: SQLite in a temporary file, and the PostgreSQL
// and MariaDB servers that tests/fixtures starts (found through the environment).

#include "platform/sql/SQLIntf.h"

#include <QString>

#include <memory>

namespace testsupport {
class TempDir;
}

struct TSQLTestEngine {
    QString Name;
    // Empty when the engine's server was not started; then SkipReason says why.
    QString ConnectionString;
    QString SkipReason;
};

// "SQLite" (a file in iFolder), "PG" or "MySQL".
TSQLTestEngine SQLTestEngine(const QString& iName, const QString& iFolder);

// Runs a statement without parameters and results.
void ExecSQL(const SQLConnectionPtr& iConnection, const QString& iSQL);
