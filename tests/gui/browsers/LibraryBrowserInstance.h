#pragma once

// The browser test instance on the system's own music databases: the SQL connection
// classes in its factory, the standard attributes and a list of databases (owning its
// databases as the playout program's list does, or only holding those a test adds).

#include "BrowsersFixture.h"

#include "db/SQLDBConnectionClasses.h"

#include "app/DatabaseList.h"

#include "core/StandardAttributeList.h"

class TLibraryBrowserInstance : public TBrowserTestInstance {
public:
    explicit TLibraryBrowserInstance(bool iOwnsDatabases = false)
    {
        RegisterSQLDBConnectionClasses(fFactory);
        fAttributes = CreateStandardAttributeList(Self());
        fDatabases = Ref<IDatabaseList>(NewObject<TDatabaseList>(Self(), iOwnsDatabases));
    }
    ~TLibraryBrowserInstance() override
    {
        fDatabases = nullptr;
        fAttributes = nullptr;
    }
    Ref<IDatabaseList> GetDatabases() override { return fDatabases; }
    Ref<IStandardAttributeList> GetStandardAttributes() override { return fAttributes; }

    Ref<IStandardAttributeList> fAttributes;
    Ref<IDatabaseList> fDatabases;
};
