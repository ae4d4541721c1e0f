#pragma once

// IDBConnection: a configured database that is a music database of this program, as a cast
// tells it from the other databases of the list (a script database, another program's
// library), with what the database program and the windows that open a library ask of it:
// its settings (those the configuration form edits among them) and new access objects
// (db/intf/DBAccessIntf.h) to the database. The database unit's connections implement it; the GUI
// reaches them through it alone.
//
// Threads: any; getters read under the object's lock.

#include "app/BrowsableDatabaseIntf.h"
#include "db/intf/DBTypes.h"

class IDBAccess;
class IStrings;

class IDBConnection : public virtual IBrowsableDatabase {
public:
    static constexpr TGUID IID = TGUID::FromString("{7A41C2D8-95E3-4B6F-A0D7-3C58E1F94B26}");

    // The configured "DatabaseID": a database with another ID is refused.
    virtual QString GetDatabaseID() = 0;
    virtual QString GetDefaultStation() = 0;
    virtual TDBOptions GetOptions() = 0;
    virtual void SetOptions(TDBOptions iValue) = 0;
    virtual TDBAuthenticationMethod GetAuthMethod() = 0;
    virtual void SetAuthMethod(TDBAuthenticationMethod iValue) = 0;
    // "storage ID=folder" lines; copies both ways.
    virtual Ref<IStrings> GetOverrideLocations() = 0;
    virtual void SetOverrideLocations(const Ref<IStrings>& iValue) = 0;
    virtual Ref<IStrings> GetBackupLocations() = 0;
    virtual void SetBackupLocations(const Ref<IStrings>& iValue) = 0;
    virtual Ref<IStrings> GetCacheLocations() = 0;
    virtual void SetCacheLocations(const Ref<IStrings>& iValue) = 0;
    // The stored sign-in of the connection.
    virtual QString GetAuthUser() = 0;
    virtual QString GetAuthPassword() = 0;
    virtual TDBAuthData GetDefaultAuthData() = 0;
    // A new access object with the stored sign-in; with iPersistentBackend it keeps one
    // backend for all its requests.
    virtual Ref<IDBAccess> CreateAccess(bool iPersistentBackend) = 0;
    // A new access object signed in with iAuthData; errors of the sign-in reach the caller.
    virtual Ref<IDBAccess> CreateAccessWithAuthentication(
        const TDBAuthData& iAuthData, bool iPersistentBackend)
        = 0;
    // Makes iAccess (made by this connection, the one a program signed in with) the current
    // one, which the connection's own work then uses; null lets it go.
    virtual void SetCurrentAccess(const Ref<IDBAccess>& iAccess) = 0;
};
