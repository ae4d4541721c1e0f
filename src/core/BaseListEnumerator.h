#pragma once

// Walks a list under its read lock: made by IBaseList::GetEnumerator on the thread that
// uses it, which holds the lock until the enumerator is released (on that thread). That
// thread may change the list meanwhile; MoveNext follows the current count.

#include "core/InterfacedObject.h"
#include "core/ListIntf.h"

class TBaseListEnumerator : public TInterfacedObject, public IBaseListEnumerator {
public:
    explicit TBaseListEnumerator(const Ref<IBaseList>& iList);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
    std::int32_t _AddRef() override { return TInterfacedObject::_AddRef(); }
    std::int32_t _Release() override { return TInterfacedObject::_Release(); }

    Ref<IInterface> GetCurrent() override;
    bool MoveNext() override;

protected:
    ~TBaseListEnumerator() override;

private:
    Ref<IBaseList> fList;
    Ref<IUpdateObject> fLock;
    std::int32_t fIndex = -1;
};
