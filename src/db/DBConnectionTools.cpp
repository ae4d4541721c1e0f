/*
 * Forwards the configuration forms' calls to the classes and free functions that do the work, so
 * the forms depend on the IDBConnectionTools interface alone. The backends and sign-in clients are
 * created anew on each call and handed to the caller; connections come from the caller, except for
 * the SQL sign-in client, which gets a function that opens them.
 */
#include "db/DBConnectionTools.h"

#include "db/intf/DBAuthClientIntf.h"
#include "db/DBClientAuthClient.h"
#include "db/DBClientBackend.h"
#include "db/DBLiteUnicodeConverter.h"
#include "db/DBSimpleAuthManager.h"
#include "db/intf/DatabaseIntf.h"
#include "db/LocalSQLDBConnection.h"
#include "db/NetworkSQLDBConnection.h"
#include "db/OldTemplateReader.h"
#include "db/SQLDBAuthClient.h"
#include "db/SQLDBBackend.h"
#include "db/SchemaSetup.h"
#include "db/intf/StationGroups.h"

#include "scheduler/model/DBTemplateIntf.h"

#include "core/InstanceDataIntf.h"

QString TDBConnectionTools::LocalConnectionString(
    const QString& iFilename, const QString& iSynchronousMode, const QString& iExtraOptions)
{
    return TLocalSQLDBConnection::GetConnectionString(iFilename, iSynchronousMode, iExtraOptions);
}

QString TDBConnectionTools::NetworkConnectionString(TDBSQLServerType iServerType,
    const QString& iHost, const QString& iPort, const QString& iDatabase, const QString& iUser,
    const QString& iPassword, const QString& iExtraOptions)
{
    return TNetworkSQLDBConnection::GetConnectionString(
        iServerType, iHost, iPort, iDatabase, iUser, iPassword, iExtraOptions);
}

Ref<IDBBackend> TDBConnectionTools::CreateSQLBackend(const Ref<IInstanceData>& iInstance,
    TDBSQLServerType iServerType, TConnection iConnection, const TDBAuthData& iAuth)
{
    // Read into a local first, because the next statement gives the connection away: reading the
    // version after that would ask a moved-from connection.
    const int version = GetSchemaVersion(iConnection);
    return Ref<IDBBackend>(
        NewObject<TSQLDBBackend>(iInstance, iServerType, std::move(iConnection), iAuth, version));
}

Ref<IDBAuthClient> TDBConnectionTools::CreateSQLAuthClient(
    const Ref<IInstanceData>& iInstance, const QString& iConnectionString)
{
    // The client receives a function instead of an open connection. It captures its own copy of
    // the connection string, since it can be called after iConnectionString is gone.
    return Ref<IDBAuthClient>(NewObject<TBaseSQLDBAuthClient>(
        iInstance, [iConnectionString] { return CreateSQLConnection(iConnectionString); }));
}

Ref<IDBBackend> TDBConnectionTools::CreateClientBackend(
    const Ref<IInstanceData>& iInstance, const TDBAuthData& iAuth, const QString& iServerBase)
{
    // The backend expects the API base, so "api/v1" is added here; the sign-in client below is
    // given the plain server base.
    return Ref<IDBBackend>(
        NewObject<TDBClientBackend>(iInstance, iAuth, TDBClientBackend::APIBase(iServerBase)));
}

Ref<IDBAuthClient> TDBConnectionTools::CreateClientAuthClient(
    const Ref<IInstanceData>& iInstance, const QString& iServerBase)
{
    return Ref<IDBAuthClient>(NewObject<TDBClientAuthClient>(iInstance, iServerBase));
}

int TDBConnectionTools::RequiredSchemaVersion()
{
    return cDBSchemaVersion;
}

int TDBConnectionTools::SchemaVersion(const TConnection& iConnection)
{
    return GetSchemaVersion(iConnection);
}

QString TDBConnectionTools::SetupDatabase(
    const TConnection& iConnection, TDBSQLServerType iServerType, const QString& iAdminPassword)
{
    return ::SetupDatabase(iConnection, iServerType, {}, iAdminPassword);
}

void TDBConnectionTools::UpgradeDatabase(const Ref<IInstanceData>& iInstance,
    const TConnection& iConnection, TDBSQLServerType iServerType, const QString& iBackupFile)
{
    TSchemaUpgradeOptions options;
    options.BackupFile = iBackupFile;
    // Lets the schema upgrade obtain an old template's XML without knowing the template classes.
    // The instance is captured by value, so the function holds its own reference.
    options.OldTemplateXML = [iInstance](const SQLConnectionPtr& iOld, int iIdx) {
        return ReadTemplateFromOldTables(iInstance, iOld, iIdx)->GetXML();
    };
    ::UpgradeDatabase(iConnection, iServerType, options);
}

// The "::" in the body matters: the member has the same name and parameters as the free function,
// so an unqualified call would call itself without end.
void TDBConnectionTools::CheckIndices(const TConnection& iConnection, TDBSQLServerType iServerType)
{
    ::CheckIndices(iConnection, iServerType);
}

void TDBConnectionTools::ChangeAdminPassword(const Ref<IInstanceData>& iInstance,
    const TConnection& iConnection, const QString& iOldPassword, const QString& iNewPassword)
{
    TDBSimpleAuthManager(iInstance, iConnection).ChangeAdminPassword(iOldPassword, iNewPassword);
}

QString TDBConnectionTools::UnicodeOutputFileFor(const QString& iInput)
{
    return TDBLiteUnicodeConverter::OutputFileFor(iInput);
}

void TDBConnectionTools::ConvertToUnicode(const QString& iInput, const QString& iOutput, TLog iLog)
{
    TDBLiteUnicodeConverter(std::move(iLog)).Convert(iInput, iOutput);
}

void InstallDBConnectionTools()
{
    // Static because SetDBConnectionTools gets only its address, which must stay valid after this
    // function returns. A repeated call installs the same object again.
    static TDBConnectionTools sTools;
    SetDBConnectionTools(&sTools);
}
