/*
 * Registers three database classes with the factory, each through an adapter made from its class
 * info, so a further class needs only another entry in the list.
 */
#include "db/SQLDBConnectionClasses.h"

#include "db/DBClientDatabase.h"
#include "db/LocalSQLDBConnection.h"
#include "db/NetworkSQLDBConnection.h"

#include "core/FactoryIntf.h"

void RegisterSQLDBConnectionClasses(IFactory& iFactory)
{
    for (const TClassInfo* info : { &TLocalSQLDBConnection::ClassInfo(),
             &TNetworkSQLDBConnection::ClassInfo(), &TDBClientDatabase::ClassInfo() })
        iFactory.RegisterClass(IDatabase::IID, TInstanceObject::CreateAdapter(*info), 0);
}
