/*
 * Supplies the class information, built once on first use, that gives an otherwise plain module
 * its ID and description.
 */
#include "db/MiscDatabasesModule.h"

#include "core/ClassAttributes.h"

const TClassInfo& TMiscDatabasesModule::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TMiscDatabasesModule, TModule>("TMiscDatabasesModule",
            Attributes(ClassIDAttribute("MiscDatabases"),
                ClassDescriptionAttribute("3rd party databases")));
    return sInfo;
}
