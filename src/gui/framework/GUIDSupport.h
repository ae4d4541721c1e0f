#pragma once

// Whether an object offers the interface with a GUID known only at run time (a form
// class's demands, a list kind, a page asked for). The query's reference is given back
// through the object, which counts once for all its interfaces.

#include "core/Interface.h"

inline bool SupportsGUID(IInterface* iObject, const TGUID& iGUID)
{
    void* p = nullptr;
    if (!iObject || iObject->QueryInterface(iGUID, &p) != S_OK || !p)
        return false;
    iObject->_Release();
    return true;
}
