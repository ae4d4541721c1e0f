#pragma once

// IDBConnectionTools: what the configuration forms of a music database connection do with
// the database unit, from the values as typed (not as saved): the connection strings of a
// local file and of a network server, the backends and sign-in clients of the form's
// requests (of an SQL database or of a database server), the schema's set-up, check and
// upgrade, the index check, the administrator's password and the conversion of a local
// file of the old format. The database unit installs its tools when the run modes assemble
// the program; until it does, DBConnectionTools() raises.
//
// Threads: the tools themselves hold no state; each call runs on the caller's thread and
// on the connection it is given.

#include "core/Interface.h"
#include "db/intf/SQLServerTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IDBAuthClient;
class IDBBackend;
class IInstanceData;
class ISQLConnection;
struct TDBAuthData;

class IDBConnectionTools {
public:
    using TConnection = std::shared_ptr<ISQLConnection>;
    // Told each line of a long task.
    using TLog = std::function<void(const QString& iLine)>;

    virtual ~IDBConnectionTools() = default;

    virtual QString LocalConnectionString(
        const QString& iFilename, const QString& iSynchronousMode, const QString& iExtraOptions)
        = 0;
    virtual QString NetworkConnectionString(TDBSQLServerType iServerType, const QString& iHost,
        const QString& iPort, const QString& iDatabase, const QString& iUser,
        const QString& iPassword, const QString& iExtraOptions)
        = 0;

    // A backend that answers from the SQL database on iConnection, which it takes over, on
    // behalf of the user of iAuth; raises when the database has no schema version.
    virtual Ref<IDBBackend> CreateSQLBackend(const Ref<IInstanceData>& iInstance,
        TDBSQLServerType iServerType, TConnection iConnection, const TDBAuthData& iAuth)
        = 0;
    // The client that turns a user and password into a token on a new connection of the
    // string each time it asks.
    virtual Ref<IDBAuthClient> CreateSQLAuthClient(
        const Ref<IInstanceData>& iInstance, const QString& iConnectionString)
        = 0;
    // iServerBase: "http[s]://host:port[/path]" without user information.
    virtual Ref<IDBBackend> CreateClientBackend(
        const Ref<IInstanceData>& iInstance, const TDBAuthData& iAuth, const QString& iServerBase)
        = 0;
    virtual Ref<IDBAuthClient> CreateClientAuthClient(
        const Ref<IInstanceData>& iInstance, const QString& iServerBase)
        = 0;

    // The schema version this program needs.
    virtual int RequiredSchemaVersion() = 0;
    // The database's "schemaversion": raises without one, 0 when it is no number.
    virtual int SchemaVersion(const TConnection& iConnection) = 0;
    // Sets the music database up on an empty database with the administrator password
    // given, or a random one when none is; answers the password set.
    virtual QString SetupDatabase(
        const TConnection& iConnection, TDBSQLServerType iServerType, const QString& iAdminPassword)
        = 0;
    // Upgrades to the version this program needs, one version at a time; a local file is
    // first copied to iBackupFile when one is named. Raises for the version that failed.
    virtual void UpgradeDatabase(const Ref<IInstanceData>& iInstance,
        const TConnection& iConnection, TDBSQLServerType iServerType, const QString& iBackupFile)
        = 0;
    // Creates the indices the database lacks.
    virtual void CheckIndices(const TConnection& iConnection, TDBSQLServerType iServerType) = 0;
    // Raises when the old password is wrong.
    virtual void ChangeAdminPassword(const Ref<IInstanceData>& iInstance,
        const TConnection& iConnection, const QString& iOldPassword, const QString& iNewPassword)
        = 0;

    // The file a local database file of the old format is converted into.
    virtual QString UnicodeOutputFileFor(const QString& iInput) = 0;
    // Converts it, telling each step to iLog (from the converting thread); raises on
    // failure and refuses an existing output file.
    virtual void ConvertToUnicode(const QString& iInput, const QString& iOutput, TLog iLog) = 0;
};

// The tools installed; raises EMessage when none are.
IDBConnectionTools& DBConnectionTools();
// None given uninstalls them.
void SetDBConnectionTools(IDBConnectionTools* iTools);
