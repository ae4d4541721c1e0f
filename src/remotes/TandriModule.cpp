/*
 * Describes the module class by ID and description, in an object built on the first call and
 * shared afterwards.
 */
#include "remotes/TandriModule.h"

#include "core/ClassAttributes.h"

const TClassInfo& TTandriModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TTandriModule, TModule>("TTandriModule",
        Attributes(
            ClassIDAttribute("Tandri"), ClassDescriptionAttribute("K&V TANDRI remote control")));
    return sInfo;
}
