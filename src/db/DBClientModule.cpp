#include "db/DBClientModule.h"

#include "core/ClassAttributes.h"

const TClassInfo& TDBClientModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TDBClientModule, TModule>("TDBClientModule",
        Attributes(
            ClassIDAttribute("DBClient"), ClassDescriptionAttribute("QuorvaneDB (proxy client)")));
    return sInfo;
}
