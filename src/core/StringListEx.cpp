/*
 * Runs the base class's batch switch first, then the owner's matching handler.
 */
#include "core/StringListEx.h"

void TStringListEx::SetUpdateState(bool iUpdating)
{
    TStringList::SetUpdateState(iUpdating);
    if (iUpdating && fOnBeginUpdate)
        fOnBeginUpdate(this);
    else if (!iUpdating && fOnEndUpdate)
        fOnEndUpdate(this);
}
