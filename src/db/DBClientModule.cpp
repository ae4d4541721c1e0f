/*
 * Describes the module class and answers interface queries, trying IHiddenModule first and leaving
 * the other interfaces, IDBClientModule among them, to the TPlainModule base.
 */
#include "db/DBClientModule.h"

#include "core/ClassAttributes.h"

const TClassInfo& TDBClientModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TDBClientModule, TModule>("TDBClientModule",
        Attributes(
            ClassIDAttribute("DBClient"), ClassDescriptionAttribute("QuorvaneDB (proxy client)")));
    return sInfo;
}

HRESULT TDBClientModule::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IHiddenModule>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPlainModule::QueryInterface(iIID, oObject);
}
