/*
 * Gives the reports module its class record, built on the first call and shared by later ones.
 */
#include "db/reports/DBReportsModule.h"

#include "core/ClassAttributes.h"

const TClassInfo& TDBReportsModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TDBReportsModule, TModule>("TDBReportsModule",
        Attributes(ClassIDAttribute("DBReports"), ClassDescriptionAttribute("QuorvaneDB Reports")));
    return sInfo;
}
