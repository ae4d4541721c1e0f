/*
 * Builds the server module's class data once, on the first ClassInfo call, for later calls to
 * share.
 */
#include "db/DBServerModule.h"

#include "core/ClassAttributes.h"

const TClassInfo& TDBServerModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TDBServerModule, TModule>("TDBServerModule",
        Attributes(ClassIDAttribute("DBServer"), ClassDescriptionAttribute("QuorvaneDB Server")));
    return sInfo;
}
