#pragma once

// The plain reference-counted base for small objects that offer interfaces and are freed
// when their last reference goes (locks, adapters, messages). Derive from it and from the
// interfaces, and answer them in QueryInterface with QueryInterfaceOf. The count starts at
// 0: hand the new object to a Ref at once.

#include "core/Interface.h"

#include <atomic>
#include <cstdint>

class TInterfacedObject : public virtual IInterface {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<>(this, iIID, oObject);
    }
    std::int32_t _AddRef() override { return ++fRefCount; }
    std::int32_t _Release() override
    {
        std::int32_t n = --fRefCount;
        if (n == 0)
            delete this;
        return n;
    }

    std::int32_t RefCount() const { return fRefCount; }

protected:
    ~TInterfacedObject() override = default;

private:
    std::atomic<std::int32_t> fRefCount { 0 };
};
