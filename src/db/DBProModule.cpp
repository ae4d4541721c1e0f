/*
 * Builds the module's class data once, on the first ClassInfo call, for later calls to share.
 */
#include "db/DBProModule.h"

#include "core/ClassAttributes.h"

const TClassInfo& TDBProModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TDBProModule, TModule>("TDBProModule",
        Attributes(ClassIDAttribute("DBPro"), ClassDescriptionAttribute("QuorvaneDB (SQL)")));
    return sInfo;
}
