#pragma once

// The SQL scripts that create and upgrade the music database, compiled into the program
// (the files of sql/), and the runner that executes one of them on a connection.
//
// A script is ASCII text of statements each ended by ";", without comments and without
// ";" inside literals. A statement that begins with "#FAILSAFE# " may fail without
// stopping the script. Script names match without regard to case.

#include "db/intf/DBConnectionToolsIntf.h"

#include "core/QuorvaneTypes.h"
#include "platform/sql/SQLIntf.h"

#include <QString>
#include <QStringList>

#include <vector>

// "pg", "mssql", "mysql" or "sqlite": the dialect part of script names.
QString SQLDialectName(TDBSQLServerType iServerType);

// The program has no script of the name asked for.
class ESQLResourceNotFound : public EMessage {
public:
    using EMessage::EMessage;
};

struct TSQLScriptStatement {
    QString SQL;
    bool FailSafe = false;
};

bool SQLResourceScriptExists(const QString& iName);
// The text of a script; ESQLResourceNotFound "SQL resource not found: %s" when absent.
QString LoadSQLResourceScript(const QString& iName);
// The statements of a script text, blanks trimmed and empty pieces dropped.
std::vector<TSQLScriptStatement> SplitSQLScript(const QString& iText);

// Runs every statement of the script on the connection as an update, in the calling
// thread and in no transaction of its own. The first failing statement raises EMessage
// "SQL Error: "%s". Query: "%s"" (the driver's message, the statement), unless it is
// fail-safe or iIgnoreErrors is set; then it is skipped.
void RunSQLResourceScript(
    const SQLConnectionPtr& iConnection, const QString& iResourceName, bool iIgnoreErrors);
