/*
 * Loads SQL scripts from the program's resources, cuts them into statements and runs these one by
 * one on a connection. Each statement carries its own flag for whether its failure may be passed
 * over. No transaction is begun here, so statements that ran before a failure are left to the
 * caller's transaction, if there is one.
 */
#include "db/SQLScripts.h"

#include "core/Translate.h"

#include <QFile>

namespace {

QString ResourcePath(const QString& iName)
{
    // Qt resource paths are case-sensitive, so the script files need lower-case names.
    return QStringLiteral(":/quorvane/sql/%1.sql").arg(iName.toLower());
}

} // namespace

QString SQLDialectName(TDBSQLServerType iServerType)
{
    switch (iServerType) {
    case stPG:
    case stOldPG:
        return QStringLiteral("pg");
    case stMSSQL:
        return QStringLiteral("mssql");
    case stMySQL:
    case stOldMySQL:
        return QStringLiteral("mysql");
    case stSQLite:
        break;
    }
    return QStringLiteral("sqlite");
}

bool SQLResourceScriptExists(const QString& iName)
{
    return QFile::exists(ResourcePath(iName));
}

QString LoadSQLResourceScript(const QString& iName)
{
    QFile f(ResourcePath(iName));
    if (!f.open(QIODevice::ReadOnly))
        throw ESQLResourceNotFound(QStringLiteral("SQL resource not found: %1").arg(iName));
    // Each byte becomes one character, so UTF-8 text beyond ASCII in a script would come out
    // garbled.
    return QString::fromLatin1(f.readAll());
}

std::vector<TSQLScriptStatement> SplitSQLScript(const QString& iText)
{
    static const QString failSafe = QStringLiteral("#FAILSAFE# ");
    QString text = iText;
    text.remove(QLatin1Char('\r'));
    // With the line breaks gone, a "--" comment would swallow the rest of its statement, so
    // scripts cannot use one.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1String("$PKEY$"),
        QLatin1String("{iif (SQLITE, INTEGER PRIMARY KEY AUTOINCREMENT, PG, SERIAL PRIMARY KEY, "
                      "MSSQL, INT PRIMARY KEY IDENTITY, MYSQL, INT PRIMARY KEY AUTO_INCREMENT)}"));
    std::vector<TSQLScriptStatement> result;
    // Every semicolon splits, even one inside a quoted text. "#FAILSAFE# DROP TABLE a; CREATE
    // TABLE b (c INT);" gives DROP with the flag set, CREATE without it, and an empty last piece
    // that is skipped.
    for (const QString& piece : text.split(QLatin1Char(';'))) {
        TSQLScriptStatement s { piece.trimmed(), false };
        if (s.SQL.isEmpty())
            continue;
        if (s.SQL.startsWith(failSafe)) {
            s.SQL = s.SQL.mid(failSafe.size());
            s.FailSafe = true;
        }
        result.push_back(std::move(s));
    }
    return result;
}

void RunSQLResourceScript(
    const SQLConnectionPtr& iConnection, const QString& iResourceName, bool iIgnoreErrors)
{
    // Loading lies outside the try block, so a missing script raises ESQLResourceNotFound even
    // when errors are to be ignored.
    for (const TSQLScriptStatement& s : SplitSQLScript(LoadSQLResourceScript(iResourceName))) {
        try {
            iConnection->PrepareStatement(s.SQL)->ExecuteUpdatePrepared();
        } catch (const ESQLError& e) {
            if (s.FailSafe || iIgnoreErrors)
                continue;
            // Both texts go into one arg call, so a "%2" within the server's message is not taken
            // for a placeholder.
            throw EMessage(
                QStringLiteral("SQL Error: \"%1\". Query: \"%2\"").arg(e.Message(), s.SQL));
        }
    }
}
