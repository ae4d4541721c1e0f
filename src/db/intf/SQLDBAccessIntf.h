#pragma once

// ISQLDBAccess: an access object whose database this process opens itself over SQL. Tools
// that work on the tables directly (the database copy, the database program's dialogs)
// take their connections from it.

#include "db/intf/DBAccessIntf.h"
#include "db/intf/SQLServerTypes.h"

#include "platform/sql/SQLIntf.h"

#include <cstdint>
#include <memory>

class IProgressIndicator;
class TSimpleAuthManager;
struct TDatabaseCopyOptions;
struct TDatabaseCopyTarget;

class ISQLDBAccess : public virtual IDBAccess {
public:
    static constexpr TGUID IID = TGUID::FromString("{8E1C2A7B-4F63-4D05-9B3A-6C2E71D0F594}");

    // A new connection of the caller's own on the access's database.
    virtual SQLConnectionPtr CreateSQLConnection() = 0;
    virtual TDBSQLServerType GetServerType() = 0;
    // The schema version of the database as opened (the compatible one below the current
    // is opened too).
    virtual int GetSchemaVersion() = 0;
    // Copies the access's database into a new one (db/intf/DatabaseCopyIntf.h); the
    // administrator only ("Only the administrator may copy the database.").
    virtual std::int64_t CloneDatabase(const TDatabaseCopyTarget& iTarget,
        const TDatabaseCopyOptions& iOptions, const Ref<IProgressIndicator>& iProgress)
        = 0;
    // The store of the database's users and their tokens (app/SimpleAuthManager.h), on a
    // connection of its own, as the user administration edits it.
    virtual std::unique_ptr<TSimpleAuthManager> CreateUserStore() = 0;
};
