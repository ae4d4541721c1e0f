/*
 * Describes the module to the class system by ID and description; it lists no provided classes
 * here.
 */
#include "remotes/HalveroModule.h"

#include "core/ClassAttributes.h"

const TClassInfo& THalveroModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<THalveroModule, TModule>("THalveroModule",
        Attributes(
            ClassIDAttribute("Halvero"), ClassDescriptionAttribute("K&V HALVERO remote control")));
    return sInfo;
}
