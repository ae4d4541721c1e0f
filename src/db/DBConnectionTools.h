#pragma once

// TDBConnectionTools: the database unit's tools for the configuration forms of a music
// database connection (db/intf/DBConnectionToolsIntf.h), on its connection classes, schema
// set-up, backends, sign-in clients and the converter of old local files.
// InstallDBConnectionTools makes them the process's tools; the run modes call it when they
// assemble the program.
//
// Threads: any; the tools hold no state.

#include "db/intf/DBConnectionToolsIntf.h"

class TDBConnectionTools : public IDBConnectionTools {
public:
    QString LocalConnectionString(const QString& iFilename, const QString& iSynchronousMode,
        const QString& iExtraOptions) override;
    QString NetworkConnectionString(TDBSQLServerType iServerType, const QString& iHost,
        const QString& iPort, const QString& iDatabase, const QString& iUser,
        const QString& iPassword, const QString& iExtraOptions) override;
    Ref<IDBBackend> CreateSQLBackend(const Ref<IInstanceData>& iInstance,
        TDBSQLServerType iServerType, TConnection iConnection, const TDBAuthData& iAuth) override;
    Ref<IDBAuthClient> CreateSQLAuthClient(
        const Ref<IInstanceData>& iInstance, const QString& iConnectionString) override;
    Ref<IDBBackend> CreateClientBackend(const Ref<IInstanceData>& iInstance,
        const TDBAuthData& iAuth, const QString& iServerBase) override;
    Ref<IDBAuthClient> CreateClientAuthClient(
        const Ref<IInstanceData>& iInstance, const QString& iServerBase) override;
    int RequiredSchemaVersion() override;
    int SchemaVersion(const TConnection& iConnection) override;
    QString SetupDatabase(const TConnection& iConnection, TDBSQLServerType iServerType,
        const QString& iAdminPassword) override;
    void UpgradeDatabase(const Ref<IInstanceData>& iInstance, const TConnection& iConnection,
        TDBSQLServerType iServerType, const QString& iBackupFile) override;
    void CheckIndices(const TConnection& iConnection, TDBSQLServerType iServerType) override;
    void ChangeAdminPassword(const Ref<IInstanceData>& iInstance, const TConnection& iConnection,
        const QString& iOldPassword, const QString& iNewPassword) override;
    QString UnicodeOutputFileFor(const QString& iInput) override;
    void ConvertToUnicode(const QString& iInput, const QString& iOutput, TLog iLog) override;
};

void InstallDBConnectionTools();
