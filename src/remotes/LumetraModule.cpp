/*
 * Describes the feature module to the class system; the description is built on the first
 * ClassInfo call and then reused.
 */
#include "remotes/LumetraModule.h"

#include "core/ClassAttributes.h"

const TClassInfo& TLumetraModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TLumetraModule, TModule>("TLumetraModule",
        Attributes(ClassIDAttribute("Lumetra"),
            ClassDescriptionAttribute("K&V LUMETRA/MIRAPOSTEL remote control")));
    return sInfo;
}
