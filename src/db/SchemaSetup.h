#pragma once

// Creating the music database on an empty SQL database and upgrading an older one to the
// current schema version, with the scripts of SQLScripts.h. The database program runs
// them on a connection of its own; nothing here asks the user anything.
//
// Upgrades go one version at a time, each in a transaction of its own where the engine
// can roll back schema changes (SQLite, PostgreSQL, MS SQL; MySQL commits every schema
// statement by itself). A failed version leaves the database at the version before it.

#include "db/SQLScripts.h"

#include <functional>

constexpr int cDBSchemaVersion = 25;

// Told each line the set-up or upgrade shows: the version reached, the final message.
using TSchemaProgress = std::function<void(const QString&)>;

// Characters of an administrator password that set-up makes up itself.
constexpr int kGeneratedAdminPasswordSize = 16;

// Whether the database has the music database's "config" table.
bool HasMusicDatabaseTables(const SQLConnectionPtr& iConnection);

// Schema, indices and the station "Default", then the rows "dbid" (a new GUID in braces)
// and "schemaversion", and the administrator password (its salted digest): the one the
// user chose, or, when none is given, a random one. Answers the password set; the caller
// shows a made-up one to the user once, as it is kept nowhere in the clear. Refused on a
// database that has a "config" table. The tables and rows are made in one transaction
// where the engine can roll schema statements back (not MySQL): a failing statement
// raises ("SQL Error: ...") and leaves nothing behind; failing index statements, run
// after it, are skipped.
QString SetupDatabase(const SQLConnectionPtr& iConnection, TDBSQLServerType iServerType,
    const TSchemaProgress& iProgress = {}, const QString& iAdminPassword = {});

// Creates the indices the database lacks, the text search's among them.
void CheckIndices(const SQLConnectionPtr& iConnection, TDBSQLServerType iServerType);
// PostgreSQL only: the trigram indices that answer the library search's ILIKE (also with a
// leading "%"), with the pg_trgm extension. A server without the extension, or a user who
// may not add it, keeps the plain indices; the search then reads the tables. Runs outside
// a transaction: a failing statement is skipped.
void CreateTextSearchIndices(const SQLConnectionPtr& iConnection, TDBSQLServerType iServerType);
// PostgreSQL and SQLite: the indices that hold an item's attributes and cue markers, from
// which an item load reads them without visiting the tables. A PostgreSQL server before
// version 11 keeps the plain ones. Runs outside a transaction: a failing statement is
// skipped.
void CreateCoveringIndices(const SQLConnectionPtr& iConnection, TDBSQLServerType iServerType);

struct TSchemaUpgradeOptions {
    // SQLite only: a copy of the database is written there before the first step; the
    // upgrade refuses to start when it cannot be written (or the file exists).
    QString BackupFile;
    // Version 17 keeps hour templates as XML: answers the XML of the template with that
    // idx, read from the tables of version 16 (which the upgrade then drops). Without it
    // a database with templates stops at version 16.
    std::function<QString(const SQLConnectionPtr&, int)> OldTemplateXML;
};

// The script that upgrades to the version: the one for every dialect, else the dialect's
// own (which may not exist; running it then fails with the missing name).
QString UpgradeScriptName(int iVersion, TDBSQLServerType iServerType);

// PostgreSQL only: every sequence of a generated key set past the table's greatest key,
// for tables whose rows were written with their keys (an upgrade, a copy). Other engines
// find the next key themselves.
void MoveSequencesPastKeys(const SQLConnectionPtr& iConnection, TDBSQLServerType iServerType);

// Raises EMessage "Error upgrading to version %d: %s" for the version that failed. After
// the last version, PostgreSQL's sequences are moved past the keys (older versions kept
// their own counters) and SQLite's times written without milliseconds get them, as every
// time is written now, so that they compare equal to the times asked for.
void UpgradeDatabase(const SQLConnectionPtr& iConnection, TDBSQLServerType iServerType,
    const TSchemaUpgradeOptions& iOptions = {}, const TSchemaProgress& iProgress = {});
