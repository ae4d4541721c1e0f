/*
 * Makes an access object in a fixed order: get a connection, read the schema version on it, check
 * the version, then build the object. One entry point opens the connection from a string under
 * that string's lock, the other takes it from a callback that it also hands on to the access
 * object. A version that fails the check leaves as an exception before an access object exists.
 */
#include "db/SQLDBAccessOpen.h"

#include "db/intf/DBAccessIntf.h"
#include "db/SQLDBAccess.h"
#include "db/intf/StationGroups.h"

#include "core/InstanceDataIntf.h"
#include "core/QuorvaneTypes.h"
#include "core/Translate.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

// One lock per connection string, for the life of the process.
std::mutex& LockOf(const QString& iConnectionString)
{
    static std::mutex sTableLock;
    static std::map<QString, std::unique_ptr<std::mutex>> sLocks;
    std::lock_guard guard(sTableLock);
    std::unique_ptr<std::mutex>& lock = sLocks[iConnectionString];
    // A string seen for the first time has just been given a null pointer by the lookup. Entries
    // are never erased, so the returned reference stays valid after the table's own guard is gone.
    if (!lock)
        lock = std::make_unique<std::mutex>();
    return *lock;
}

} // namespace

SQLConnectionPtr OpenSerialisedSQLConnection(const QString& iConnectionString)
{
    std::lock_guard guard(LockOf(iConnectionString));
    SQLConnectionPtr connection = CreateSQLConnection(iConnectionString);
    connection->SetLockWait(true);
    return connection;
}

void CheckSQLSchemaVersion(int iFound, bool iCompatibilityMode, const QString& iProductName)
{
    // Version 24 passes in compatibility mode only. Versions 23 and 26 fail in both modes, because
    // the upper limit below does not depend on the mode.
    const int needed = iCompatibilityMode ? kSQLDBCompatibleSchemaVersion : kSQLDBSchemaVersion;
    if (iFound < needed)
        throw EMessage(
            _("Invalid schema version (found %1, need %2). Please upgrade your database.")
                .arg(iFound)
                .arg(needed));
    if (iFound > kSQLDBSchemaVersion)
        throw EMessage(_("Invalid schema version (found %1, need %2). Please upgrade the %3 "
                         "software on this computer.")
                           .arg(iFound)
                           .arg(kSQLDBSchemaVersion)
                           .arg(iProductName));
}

Ref<IDBAccess> OpenSQLDBAccess(const Ref<IInstanceData>& iInstance, bool iPersistentBackend,
    const TDBAuthData& iAuthData, const QString& iConnectionString, TDBSQLServerType iServerType,
    const TDBAccessConfig& iConfig)
{
    SQLConnectionPtr connection = OpenSerialisedSQLConnection(iConnectionString);
    const int version = GetSchemaVersion(connection);
    // Without an instance the product name is empty, and the check itself still runs.
    CheckSQLSchemaVersion(version, iConfig.Options.Contains(dboCompatibilityMode),
        iInstance ? iInstance->GetProductName() : QString());
    return Ref<IDBAccess>(NewObject<TSQLDBAccess>(iInstance, iConfig, iPersistentBackend,
        iServerType, std::move(connection), iAuthData, version));
}

Ref<IDBAccess> OpenSQLDBAccessOn(const Ref<IInstanceData>& iInstance, bool iPersistentBackend,
    const TDBAuthData& iAuthData, const std::function<SQLConnectionPtr()>& iConnections,
    TDBSQLServerType iServerType, const TDBAccessConfig& iConfig,
    const std::function<int(const SQLConnectionPtr&)>& iSchemaVersion)
{
    SQLConnectionPtr connection = iConnections();
    // The version is read on the very connection that the access object then receives, so the
    // check holds for the database it works on.
    const int version = iSchemaVersion ? iSchemaVersion(connection) : GetSchemaVersion(connection);
    CheckSQLSchemaVersion(version, iConfig.Options.Contains(dboCompatibilityMode),
        iInstance ? iInstance->GetProductName() : QString());
    return Ref<IDBAccess>(NewObject<TSQLDBAccess>(iInstance, iConfig, iPersistentBackend,
        iServerType, std::move(connection), iAuthData, version, iConnections));
}
