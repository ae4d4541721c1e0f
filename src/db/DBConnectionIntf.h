#pragma once

// IDBConnection: a configured database that is a music database of this program (a
// TBaseDBConnection), as a cast tells it from the other databases of the list (a script
// database, another program's library), with the settings its configuration form edits
// beside the persistent fields. Its other operations are the connection class's.

#include "app/BrowsableDatabaseIntf.h"
#include "db/intf/DBTypes.h"

class IStrings;

class IDBConnection : public virtual IBrowsableDatabase {
public:
    static constexpr TGUID IID = TGUID::FromString("{7A41C2D8-95E3-4B6F-A0D7-3C58E1F94B26}");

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
};
