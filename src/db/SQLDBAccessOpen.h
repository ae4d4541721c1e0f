#pragma once

// Opening a music database that this process reaches over SQL: its connections, one after
// the other per connection string, and its access object after the check of its schema
// version. The database program upgrades older databases; nothing here does.
//
// Threads: any. Opening is serialised per connection string by a process-wide table of
// locks (its own lock held only to find the string's lock), so connections on one database
// open one after another and those on different databases side by side.

#include "db/SQLScripts.h"

#include "core/Interface.h"

#include <QString>

#include <functional>

class IDBAccess;
class IInstanceData;
struct TDBAccessConfig;
struct TDBAuthData;

// The schema version the program works with, and the older one it still reads in
// compatibility mode.
constexpr int kSQLDBSchemaVersion = 25;
constexpr int kSQLDBCompatibleSchemaVersion = 24;

// A new connection on the string, with lock wait on; the driver's failure reaches the
// caller.
SQLConnectionPtr OpenSerialisedSQLConnection(const QString& iConnectionString);

// Raises EMessage when the program cannot work with a database of that version: an older
// one ("Invalid schema version (found %d, need %d). Please upgrade your database.", 24
// needed in compatibility mode, else 25) or a newer one ("... Please upgrade the %s
// software on this computer.", with iProductName).
void CheckSQLSchemaVersion(int iFound, bool iCompatibilityMode, const QString& iProductName);

// Opens the database, reads and checks its schema version (also "Unable to retrieve schema
// version") and answers its access object, signed in with iAuthData.
Ref<IDBAccess> OpenSQLDBAccess(const Ref<IInstanceData>& iInstance, bool iPersistentBackend,
    const TDBAuthData& iAuthData, const QString& iConnectionString, TDBSQLServerType iServerType,
    const TDBAccessConfig& iConfig);
// The same on connections the caller hands out (with lock wait on, a server's kept
// connections): the first backend works on the first of them, any other on one more;
// signed in at once, with the rest of the database read when first asked for. The schema
// version is read with iSchemaVersion where given (a reader that keeps what it read on a
// connection for a moment), else with GetSchemaVersion.
Ref<IDBAccess> OpenSQLDBAccessOn(const Ref<IInstanceData>& iInstance, bool iPersistentBackend,
    const TDBAuthData& iAuthData, const std::function<SQLConnectionPtr()>& iConnections,
    TDBSQLServerType iServerType, const TDBAccessConfig& iConfig,
    const std::function<int(const SQLConnectionPtr&)>& iSchemaVersion = {});
