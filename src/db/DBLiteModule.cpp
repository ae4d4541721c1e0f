#include "db/DBLiteModule.h"

#include "core/ClassAttributes.h"

const TClassInfo& TDBLiteModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TDBLiteModule, TModule>("TDBLiteModule",
        Attributes(
            ClassIDAttribute("DBLite"), ClassDescriptionAttribute("QuorvaneDB (local mode)")));
    return sInfo;
}
