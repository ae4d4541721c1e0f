/*
 * Answers requests for IDBAction itself and hands every other interface ID to the parent class,
 * whose class info it also extends.
 */
#include "scheduler/actions/BaseDBAction.h"

const TClassInfo& TBaseDBAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseDBAction, TBaseDatabaseAction>("TBaseDBAction");
    return sInfo;
}

HRESULT TBaseDBAction::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBAction>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseDatabaseAction::QueryInterface(iIID, oObject);
}
