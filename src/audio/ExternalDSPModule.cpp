/*
 * Supplies the class information, identifier and description under which the module is known; its
 * behaviour is inherited from TPlainModule.
 */
#include "audio/ExternalDSPModule.h"

#include "core/ClassAttributes.h"

const TClassInfo& TExternalDSPModule::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TExternalDSPModule, TModule>("TExternalDSPModule",
            Attributes(ClassIDAttribute("ExternalDSP"),
                ClassDescriptionAttribute("External DSP plugins")));
    return sInfo;
}
