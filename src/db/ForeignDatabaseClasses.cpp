#include "db/ForeignDatabaseClasses.h"

#include "db/iTunesDatabase.h"

#include "core/FactoryIntf.h"
#include "core/InstanceObject.h"

void RegisterForeignDatabaseClasses(IFactory& iFactory)
{
    iFactory.RegisterClass(
        IDatabase::IID, TInstanceObject::CreateAdapter(TiTunesDatabase::ClassInfo()), 0);
}
