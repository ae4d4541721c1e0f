/*
 * Registers both browser classes under the one interface ID IDatabase, each through an adapter
 * made from its class information.
 */
#include "db/ForeignDatabaseClasses.h"

#include "db/SAM4Database.h"
#include "db/iTunesDatabase.h"

#include "core/FactoryIntf.h"
#include "core/InstanceObject.h"

void RegisterForeignDatabaseClasses(IFactory& iFactory)
{
    for (const TClassInfo* info : { &TiTunesDatabase::ClassInfo(), &TSAM4Database::ClassInfo() })
        iFactory.RegisterClass(IDatabase::IID, TInstanceObject::CreateAdapter(*info), 0);
}
