/*
 * Turns the descendant's connection string and server type into SQL connections, database access
 * objects and single statements. No connection is stored here: each one belongs to the access or
 * the call that asked for it. The two ways to make an access differ only in where connections come
 * from, the connection string or a function of the caller.
 */
#include "db/BaseSQLDBConnection.h"

#include "db/intf/DBAccessIntf.h"
#include "db/ExecuteSQLUpdate.h"
#include "db/SQLDBAccessOpen.h"

#include "core/PersistentAttributes.h"
#include "core/UpdateScope.h"

const TClassInfo& TBaseSQLDBConnection::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseSQLDBConnection, TBaseDBConnection>("TBaseSQLDBConnection",
            Attributes(PersistentFields(Field(&TBaseSQLDBConnection::fExtraConnectionOptions,
                PersistentStringAttribute("ExtraConnectionOptions", "")))));
    return sInfo;
}

TBaseSQLDBConnection::TBaseSQLDBConnection(const Ref<IInstanceData>& iInstance)
    : TBaseDBConnection(iInstance)
{
}

void TBaseSQLDBConnection::InitDefaults()
{
    // Runs first, so the test for an empty user below sees what the base has set.
    TBaseDBConnection::InitDefaults();
    // The administrator signs in unless the settings name another user; no password is
    // built in, the station sets the one its database was made with.
    if (GetAuthUser().isEmpty())
        SetAuthUser(QStringLiteral("admin"));
}

QString TBaseSQLDBConnection::GetExtraConnectionOptions()
{
    return ReadField(fExtraConnectionOptions);
}

void TBaseSQLDBConnection::SetExtraConnectionOptions(const QString& iValue)
{
    // This class only stores the text; a descendant's GetConnectionString has to add it.
    UpdateField(fExtraConnectionOptions, iValue, ALL_CHANGES);
}

SQLConnectionPtr TBaseSQLDBConnection::CreateSQLConnection()
{
    return OpenSerialisedSQLConnection(GetConnectionString());
}

Ref<IDBAccess> TBaseSQLDBConnection::CreateAccessWithAuthentication(
    const TDBAuthData& iAuthData, bool iPersistentBackend)
{
    // A copy of the settings taken at this moment, which the new access is opened with.
    const TDBAccessConfig config = MakeAccessConfig(false);
    return OpenSQLDBAccess(
        fInstance, iPersistentBackend, iAuthData, GetConnectionString(), GetServerType(), config);
}

Ref<IDBAccess> TBaseSQLDBConnection::CreateAccessOnConnections(
    const std::function<SQLConnectionPtr()>& iConnections, const TDBAuthData& iAuthData,
    bool iPersistentBackend, const std::function<int(const SQLConnectionPtr&)>& iSchemaVersion)
{
    const TDBAccessConfig config = MakeAccessConfig(false);
    // The connection string is not asked for here, so settings that name no database raise nothing
    // on this path.
    return OpenSQLDBAccessOn(fInstance, iPersistentBackend, iAuthData, iConnections,
        GetServerType(), config, iSchemaVersion);
}

int TBaseSQLDBConnection::ExecuteSQLStatement(
    const QString& iStatement, const QVariantMap& iParameters)
{
    // ExecuteSQL has already checked the state and holds the update lock, so opening this
    // connection happens under that lock too. As each call has its own connection, a transaction
    // or temporary table of one call does not reach the next.
    const SQLConnectionPtr connection = CreateSQLConnection();
    return ExecuteSQLUpdate(*connection, iStatement, iParameters);
}

HRESULT TBaseSQLDBConnection::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ISQLDBConnection>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseDBConnection::QueryInterface(iIID, oObject);
}
