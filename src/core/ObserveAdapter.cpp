/*
 * Answers interface queries for the adapter first and its base class second, and passes broadcast
 * messages on to PostToObservers.
 */
#include "core/ObserveAdapter.h"

const TClassInfo& TObserveAdapter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TObserveAdapter, TUpdateObject>("TObserveAdapter");
    return sInfo;
}

HRESULT TObserveAdapter::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IObserveAdapter>(this, iIID, oObject) == S_OK)
        return S_OK;
    // The base class decides the final result and oObject.
    return TUpdateObject::QueryInterface(iIID, oObject);
}

void TObserveAdapter::BroadcastMessage(const Ref<IBaseMessage>& iMessage)
{
    PostToObservers(iMessage);
}
