/*
 * Builds the module's class description on the first call; later calls return the same static
 * object.
 */
#include "db/DBImporterModule.h"

#include "core/ClassAttributes.h"

const TClassInfo& TDBImporterModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TDBImporterModule, TModule>("TDBImporterModule",
        Attributes(
            ClassIDAttribute("DBImporter"), ClassDescriptionAttribute("QuorvaneDB Auto Importer")));
    return sInfo;
}
