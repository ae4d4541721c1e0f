#pragma once

// TBaseSQLDBConnection: a configured music database that this process opens itself over
// SQL (a local SQLite file, a database on a server). Descendants supply the server type and
// the connection string from their own settings; connections, the access object (after
// the schema check of db/SQLDBAccessOpen.h) and the statements of ExecuteSQL come from
// here. Every access opens connections of its own; a change of the settings takes effect
// at the next connection.
//
// Threads: any. The settings are read under the object's read lock.

#include "db/BaseDBConnection.h"
#include "db/intf/SQLDBConnectionIntf.h"
#include "db/SQLScripts.h"

#include <functional>

class TBaseSQLDBConnection : public TBaseDBConnection, public virtual ISQLDBConnection {
public:
    static const TClassInfo& ClassInfo();

    explicit TBaseSQLDBConnection(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // Further "Key=Value;" pairs appended to the connection string as they stand.
    QString GetExtraConnectionOptions();
    void SetExtraConnectionOptions(const QString& iValue);

    virtual TDBSQLServerType GetServerType() = 0;
    // Raises when the settings name no database that can be opened.
    virtual QString GetConnectionString() = 0;

    // A new connection of the caller's own.
    SQLConnectionPtr CreateSQLConnection();
    Ref<IDBAccess> CreateAccessWithAuthentication(
        const TDBAuthData& iAuthData, bool iPersistentBackend) override;
    // The same on connections the caller hands out (opened by CreateSQLConnection and kept
    // by the caller, as a server does), the schema version read with iSchemaVersion where
    // given.
    Ref<IDBAccess> CreateAccessOnConnections(const std::function<SQLConnectionPtr()>& iConnections,
        const TDBAuthData& iAuthData, bool iPersistentBackend,
        const std::function<int(const SQLConnectionPtr&)>& iSchemaVersion = {});

protected:
    ~TBaseSQLDBConnection() override = default;

    void InitDefaults() override;
    // On a connection of its own, released afterwards.
    int ExecuteSQLStatement(const QString& iStatement, const QVariantMap& iParameters) override;

    QString fExtraConnectionOptions;
};
