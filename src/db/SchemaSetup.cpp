/*
 * Builds the music database from SQL scripts and raises an older one step by step to
 * cDBSchemaVersion. The row "schemaversion" in the config table carries the progress: set-up
 * inserts it, each upgrade step rewrites it in the same transaction as its schema changes, and the
 * next run starts from it. Data that a step's script would destroy is read into memory first and
 * written back in the new form afterwards. Index scripts run outside these transactions with
 * errors ignored, as a missing index does not stop the work.
 */
#include "db/SchemaSetup.h"

#include "db/DBSimpleAuthManager.h"
#include "db/intf/StationGroups.h"

#include "core/Translate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

namespace {

// Both public entry points default to an empty callback, and calling an empty std::function would
// throw.
void Show(const TSchemaProgress& iProgress, const QString& iText)
{
    if (iProgress)
        iProgress(iText);
}

QString IndicesScript(TDBSQLServerType iServerType)
{
    return SQLDialectName(iServerType) == QLatin1String("mysql")
        ? QStringLiteral("sql_indices_mysql")
        : QStringLiteral("sql_indices");
}

// Shared by the update and the insert; iSQL must have the parameters :name and :value.
void SetConfig(const SQLConnectionPtr& iConnection, const QString& iSQL, const QString& iName,
    const QString& iValue)
{
    SQLStatementPtr s = iConnection->PrepareStatement(iSQL);
    s->SetStringByName(QStringLiteral("name"), iName);
    s->SetStringByName(QStringLiteral("value"), iValue);
    s->ExecuteUpdatePrepared();
}

// Changes nothing, and raises nothing, when config has no row of that name.
void UpdateConfig(const SQLConnectionPtr& iConnection, const QString& iName, const QString& iValue)
{
    SetConfig(iConnection, QStringLiteral("UPDATE config SET value=:value WHERE name=:name"), iName,
        iValue);
}

// Names no columns, so it relies on config having exactly the name and the value, in that order.
void InsertConfig(const SQLConnectionPtr& iConnection, const QString& iName, const QString& iValue)
{
    SetConfig(
        iConnection, QStringLiteral("INSERT INTO config VALUES(:name, :value)"), iName, iValue);
}

// The artist groups of the version-22 table as one array of artist names per group.
QString ReadArtistGroups(const SQLConnectionPtr& iConnection)
{
    SQLResultSetPtr r = iConnection
                            ->PrepareStatement(
                                QStringLiteral("SELECT idx, artist FROM artistgroups ORDER BY idx"))
                            ->ExecuteQueryPrepared();
    // The sort puts the rows of a group side by side, so a change of idx ends a group. Rows (1,
    // A), (1, B), (4, C) give [["A","B"],["C"]]; an empty table gives [].
    QJsonArray groups;
    QJsonArray group;
    bool first = true;
    int last = 0;
    for (bool more = r->First(); more; more = r->Next()) {
        const int idx = r->GetInt(1);
        if (!first && idx != last) {
            groups.append(group);
            group = QJsonArray();
        }
        group.append(r->GetString(2));
        first = false;
        last = idx;
    }
    // The loop closes a group only when the next one begins, so the last is added here.
    if (!first)
        groups.append(group);
    return QString::fromUtf8(QJsonDocument(groups).toJson(QJsonDocument::Compact));
}

// The XML of every hour template of the version-16 tables, by idx.
std::vector<std::pair<int, QString>> ReadOldTemplates(
    const SQLConnectionPtr& iConnection, const TSchemaUpgradeOptions& iOptions)
{
    std::vector<std::pair<int, QString>> result;
    SQLResultSetPtr r
        = iConnection->PrepareStatement(QStringLiteral("SELECT idx FROM templates ORDER BY idx"))
              ->ExecuteQueryPrepared();
    // The numbers are collected to the end before OldTemplateXML is called, which does its own
    // reading on the same connection.
    for (bool more = r->First(); more; more = r->Next())
        result.emplace_back(r->GetInt(1), QString());
    // Without templates there is nothing to convert, and a missing callback does no harm.
    if (!result.empty() && !iOptions.OldTemplateXML)
        throw EMessage(_("The hour templates of this database cannot be converted"));
    for (auto& t : result)
        t.second = iOptions.OldTemplateXML(iConnection, t.first);
    return result;
}

// Takes the database from iVersion - 1 to iVersion; the caller supplies the transaction. Versions
// 17 and 23 convert data besides running their script: the old rows are read before it, and the
// results stored after it, when the new columns and rows can take them.
void UpgradeTo(const SQLConnectionPtr& iConnection, TDBSQLServerType iServerType, int iVersion,
    const TSchemaUpgradeOptions& iOptions)
{
    std::vector<std::pair<int, QString>> templates;
    if (iVersion == 17)
        templates = ReadOldTemplates(iConnection, iOptions);
    QString artistGroups;
    if (iVersion == 23)
        artistGroups = ReadArtistGroups(iConnection);
    // Errors are not ignored here: one that is not fail-safe must reach the caller, so that its
    // transaction is rolled back and the version number stays.
    RunSQLResourceScript(iConnection, UpgradeScriptName(iVersion, iServerType), false);
    UpdateConfig(iConnection, QStringLiteral("schemaversion"), QString::number(iVersion));
    if (!templates.empty()) {
        SQLStatementPtr s = iConnection->PrepareStatement(
            QStringLiteral("UPDATE templates SET xmldata=:xmldata WHERE idx=:idx"));
        // One prepared statement is bound anew for each template. The rows are found by their old
        // idx, which the script therefore has to keep.
        for (const auto& t : templates) {
            s->SetMemoByName(QStringLiteral("xmldata"), t.second);
            s->SetIntByName(QStringLiteral("idx"), t.first);
            s->ExecuteUpdatePrepared();
        }
    }
    if (iVersion == 23) {
        // Deleting first leaves one row of that name, whether or not there was one before.
        iConnection
            ->PrepareStatement(QStringLiteral("DELETE FROM config WHERE name='ArtistGroups'"))
            ->ExecuteUpdatePrepared();
        InsertConfig(iConnection, QStringLiteral("ArtistGroups"), artistGroups);
    }
}

// The (table, column) pairs a catalogue query answers, read whole before the caller
// changes anything.
std::vector<std::pair<QString, QString>> TablesAndColumns(
    const SQLConnectionPtr& iConnection, const QString& iSQL)
{
    std::vector<std::pair<QString, QString>> result;
    SQLResultSetPtr r = iConnection->PrepareStatement(iSQL)->ExecuteQueryPrepared();
    for (bool more = r->First(); more; more = r->Next())
        result.emplace_back(r->GetString(1), r->GetString(2));
    return result;
}

// SQLite keeps times as text: one of an older version without milliseconds
// ("2024-03-01 07:00:00") would neither equal nor sort beside the same time written now
// ("2024-03-01 07:00:00.000").
void NormaliseSQLiteTimes(const SQLConnectionPtr& iConnection)
{
    // Joins each table with its own column list and picks the columns by declared type, in
    // whatever case the type was written.
    const auto columns = TablesAndColumns(iConnection,
        QStringLiteral("SELECT m.name, p.name FROM sqlite_master m, pragma_table_info(m.name) p "
                       "WHERE m.type='table' AND UPPER(p.type) IN ('DATETIME', 'TIMESTAMP')"));
    // The pattern matches only texts that end at the whole second, with a blank or a "T" before
    // the hour. "2024-03-01T07:00:00" becomes "2024-03-01 07:00:00.000"; nulls and times that have
    // milliseconds already stay as they are, so a second run changes nothing.
    for (const auto& [table, column] : columns)
        iConnection
            ->PrepareStatement(
                QStringLiteral("UPDATE \"%1\" SET \"%2\"=STRFTIME('%Y-%m-%d %H:%M:%f', \"%2\") "
                               "WHERE \"%2\" GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9][ "
                               "T][0-9][0-9]:[0-9][0-9]:[0-9][0-9]'")
                    .arg(table, column))
            ->ExecuteUpdatePrepared();
}

} // namespace

void MoveSequencesPastKeys(const SQLConnectionPtr& iConnection, TDBSQLServerType iServerType)
{
    if (iServerType != stPG && iServerType != stOldPG)
        return;
    // Generated keys are recognised by their default, a call of nextval. The false given to setval
    // makes the next key the very number set: with 41 as the greatest key the sequence is set to
    // 42, and the next row gets 42.
    const auto columns = TablesAndColumns(iConnection,
        QStringLiteral("SELECT table_name, column_name FROM information_schema.columns WHERE "
                       "table_schema=current_schema() AND column_default LIKE 'nextval(%'"));
    // An empty table starts at 1 again.
    for (const auto& [table, column] : columns)
        iConnection
            ->PrepareStatement(
                QStringLiteral("SELECT setval(pg_get_serial_sequence('\"%1\"', '%2'), "
                               "COALESCE((SELECT MAX(\"%2\") FROM \"%1\"), 0) + 1, false)")
                    .arg(table, column))
            ->ExecuteQueryPrepared();
}

QString UpgradeScriptName(int iVersion, TDBSQLServerType iServerType)
{
    // For version 24 on SQLite this is "db_upgrade_24" if the program has it, else
    // "db_upgrade_24_sqlite".
    const QString script = QStringLiteral("db_upgrade_%1").arg(iVersion);
    return SQLResourceScriptExists(script)
        ? script
        : script + QLatin1Char('_') + SQLDialectName(iServerType);
}

bool HasMusicDatabaseTables(const SQLConnectionPtr& iConnection)
{
    // The query itself is the test: an empty config table counts as present, and any SQL error as
    // absent. On PostgreSQL a failed statement spoils an open transaction, so this has to be
    // called outside one, as SetupDatabase does.
    try {
        iConnection->PrepareStatement(QStringLiteral("SELECT COUNT(*) FROM config"))
            ->ExecuteQueryPrepared()
            ->First();
        return true;
    } catch (const ESQLError&) {
        return false;
    }
}

QString SetupDatabase(const SQLConnectionPtr& iConnection, TDBSQLServerType iServerType,
    const TSchemaProgress& iProgress, const QString& iAdminPassword)
{
    if (HasMusicDatabaseTables(iConnection))
        throw EMessage(_("This database holds a music database already (it has a \"config\" "
                         "table): set-up is only run on an empty database."));
    // Settled before anything is built, as the same text is hashed into config and returned to the
    // caller.
    const QString password = iAdminPassword.isEmpty()
        ? TSimpleAuthManager::GetRandomChars(kGeneratedAdminPasswordSize)
        : iAdminPassword;
    // Config rows are inserted only after the schema script has made their table. The version goes
    // straight to cDBSchemaVersion, so a new database runs no upgrade scripts.
    const auto build = [&] {
        RunSQLResourceScript(
            iConnection, QStringLiteral("sql_schema_") + SQLDialectName(iServerType), false);
        RunSQLResourceScript(iConnection, QStringLiteral("sql_initdata"), true);
        InsertConfig(iConnection, QStringLiteral("dbid"),
            QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
        InsertConfig(
            iConnection, QStringLiteral("schemaversion"), QString::number(cDBSchemaVersion));
        InsertConfig(iConnection, TDBSimpleAuthManager::kAdminPasswordName,
            TDBSimpleAuthManager::HashAdminPassword(password));
    };
    // All or nothing where the engine rolls schema statements back; MySQL commits each of
    // them by itself.
    if (SQLDialectName(iServerType) == QLatin1String("mysql"))
        build();
    else
        ExecuteInTransaction(iConnection, build);
    // Outside the transaction: a failing index statement is skipped.
    CheckIndices(iConnection, iServerType);
    Show(iProgress, _("Setup completed successfully."));
    return password;
}

void CreateTextSearchIndices(const SQLConnectionPtr& iConnection, TDBSQLServerType iServerType)
{
    if (iServerType == stPG || iServerType == stOldPG)
        RunSQLResourceScript(iConnection, QStringLiteral("sql_indices_trgm_pg"), true);
}

void CreateCoveringIndices(const SQLConnectionPtr& iConnection, TDBSQLServerType iServerType)
{
    if (iServerType == stPG || iServerType == stOldPG)
        RunSQLResourceScript(iConnection, QStringLiteral("sql_indices_covering_pg"), true);
    else if (iServerType == stSQLite)
        RunSQLResourceScript(iConnection, QStringLiteral("sql_indices_covering_sqlite"), true);
}

// With errors ignored throughout, this can be repeated on a database that has some of the indices.
void CheckIndices(const SQLConnectionPtr& iConnection, TDBSQLServerType iServerType)
{
    RunSQLResourceScript(iConnection, IndicesScript(iServerType), true);
    CreateTextSearchIndices(iConnection, iServerType);
    CreateCoveringIndices(iConnection, iServerType);
}

void UpgradeDatabase(const SQLConnectionPtr& iConnection, TDBSQLServerType iServerType,
    const TSchemaUpgradeOptions& iOptions, const TSchemaProgress& iProgress)
{
    const int current = GetSchemaVersion(iConnection);
    // Only when a step is due. SQLite refuses VACUUM inside a transaction, so the copy is made
    // before the first one opens; if it fails, the error leaves this method and the database is
    // unchanged.
    if (current < cDBSchemaVersion && iServerType == stSQLite && !iOptions.BackupFile.isEmpty()) {
        SQLStatementPtr s = iConnection->PrepareStatement(QStringLiteral("VACUUM INTO :file"));
        s->SetStringByName(QStringLiteral("file"), iOptions.BackupFile);
        s->ExecuteUpdatePrepared();
    }
    // A database at version 22 goes through 23, 24 and 25. One at cDBSchemaVersion or above skips
    // the loop and the closing work and just gets the final message.
    for (int v = current + 1; v <= cDBSchemaVersion; ++v) {
        try {
            // The new version number commits together with the changes it stands for, so after a
            // failure the next run repeats the failed version and not the earlier ones.
            ExecuteInTransaction(
                iConnection, [&] { UpgradeTo(iConnection, iServerType, v, iOptions); });
        } catch (const Exception& e) {
            // The message is put in last, so a "%1" inside it stays plain text.
            throw EMessage(_("Error upgrading to version %1: %2").arg(v).arg(e.Message()));
        } catch (const ESQLError& e) {
            throw EMessage(_("Error upgrading to version %1: %2").arg(v).arg(e.Message()));
        }
        // The plain indices after each version (later versions' scripts look rows up by
        // them); the text search's and the covering ones, costly to keep up while later
        // versions rewrite the rows, once at the end.
        RunSQLResourceScript(iConnection, IndicesScript(iServerType), true);
        Show(iProgress, QString::number(v));
    }
    if (current < cDBSchemaVersion) {
        CheckIndices(iConnection, iServerType);
        try {
            // After the last version, when the tables have their final columns and rows. Sequences
            // and times are changed together or not at all.
            ExecuteInTransaction(iConnection, [&] {
                MoveSequencesPastKeys(iConnection, iServerType);
                if (iServerType == stSQLite)
                    NormaliseSQLiteTimes(iConnection);
            });
        } catch (const ESQLError& e) {
            // The loop has ended, so the error is reported under the last version.
            throw EMessage(
                _("Error upgrading to version %1: %2").arg(cDBSchemaVersion).arg(e.Message()));
        }
    }
    Show(iProgress, _("Upgrade completed successfully."));
}
