/*
 * Ties the handler of an already finished search into the object system: registers the class under
 * its name and answers interface queries, its own interface first, then those of the base class.
 */
#include "db/SyncDatabaseSearchHandler.h"

const TClassInfo& TSyncDatabaseSearchHandler::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TSyncDatabaseSearchHandler, TUpdateObject>("TSyncDatabaseSearchHandler");
    return sInfo;
}

TSyncDatabaseSearchHandler::TSyncDatabaseSearchHandler(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
}

HRESULT TSyncDatabaseSearchHandler::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDatabaseSearchHandler>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}
