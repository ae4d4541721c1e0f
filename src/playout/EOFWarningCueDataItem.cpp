/*
 * Defines a marker that carries only a position and is told apart by its class and by
 * IEOFWarningCueDataItem; everything else comes from TBaseCueDataItem.
 */
#include "playout/EOFWarningCueDataItem.h"

const TClassInfo& TEOFWarningCueDataItem::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TEOFWarningCueDataItem, TBaseCueDataItem>(
        "TEOFWarningCueDataItem", Attributes());
    return sInfo;
}

TEOFWarningCueDataItem::TEOFWarningCueDataItem(
    const Ref<IInstanceData>& iInstance, double iPosition)
    : TBaseCueDataItem(iInstance, iPosition)
{
}

HRESULT TEOFWarningCueDataItem::QueryInterface(const TGUID& iIID, void** oObject)
{
    // Only this interface is answered here, and other requests go on to the base marker.
    if (QueryInterfaceOf<IEOFWarningCueDataItem>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseCueDataItem::QueryInterface(iIID, oObject);
}
