/*
 * Installs a function that puts a question to an instance's databases one by one, skipping those
 * without the client interface, until one answers true.
 */
#include "app/DatabaseClients.h"

#include "app/DatabaseListIntf.h"

#include "db/intf/DBClientIntf.h"
#include "db/intf/DBClientRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/UpdateScope.h"

void InstallDatabaseClientWalk()
{
    DBClientWalk() = [](const Ref<IInstanceData>& iInstance, const TDBClientQuestion& iAsk) {
        Ref<IDatabaseList> databases = iInstance->GetDatabases();
        if (!databases)
            return false;
        TReadScope read(databases.get());
        for (std::int32_t i = 0; i < databases->GetCount(); ++i)
            if (Ref<IDBClientDatabase> client = Supports<IDBClientDatabase>(databases->GetItem(i)))
                if (iAsk(*client))
                    return true;
        // Reached when the list is empty, holds no client database, or none of them answered true.
        return false;
    };
}
