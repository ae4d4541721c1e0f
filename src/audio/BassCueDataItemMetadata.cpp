#include "audio/BassCueDataItemMetadata.h"

HRESULT TBassCueDataItemMetadata::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IBassCueDataItemMetadata>(this, iIID, oObject);
}
