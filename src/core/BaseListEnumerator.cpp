/*
 * Steps an index over a list whose read lock, if it offers one, spans the enumerator's life.
 */
#include "core/BaseListEnumerator.h"

TBaseListEnumerator::TBaseListEnumerator(const Ref<IBaseList>& iList)
    : fList(iList)
    , fLock(Supports<IUpdateObject>(iList))
{
    if (fLock)
        fLock->BeginRead();
}

TBaseListEnumerator::~TBaseListEnumerator()
{
    if (fLock)
        fLock->EndRead();
}

HRESULT TBaseListEnumerator::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IBaseListEnumerator>(this, iIID, oObject);
}

Ref<IInterface> TBaseListEnumerator::GetCurrent()
{
    return fList->GetListItem(fIndex);
}

bool TBaseListEnumerator::MoveNext()
{
    // The index starts at -1, so MoveNext must come before the first GetCurrent.
    ++fIndex;
    return fIndex < fList->GetCount();
}
