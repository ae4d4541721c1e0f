#pragma once

// The reference-counted base for objects that offer interfaces and are freed when their
// last reference goes (locks, adapters, messages, values). Derive from it and from the
// interfaces, and answer them in QueryInterface with QueryInterfaceOf; TRefCountedImpl
// (core/RefCountedImpl.h) does both for a fixed list of interfaces. The count starts at 0:
// hand the new object to a Ref at once.

#include "core/Interface.h"

#include <atomic>
#include <cstdint>

class TInterfacedObject : public virtual IInterface {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<>(this, iIID, oObject);
    }
    std::int32_t _AddRef() override
    {
        return fRefCount.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    std::int32_t _Release() override
    {
        const std::int32_t n = DropReference();
        if (n == 0)
            delete this;
        return n;
    }

    std::int32_t RefCount() const { return fRefCount.load(std::memory_order_relaxed); }
    // Adds a reference unless the last one is already gone (the object is being freed);
    // for registries that hold objects without a reference of their own.
    bool TryAddRef()
    {
        std::int32_t n = fRefCount.load(std::memory_order_relaxed);
        while (n > 0)
            if (fRefCount.compare_exchange_weak(n, n + 1, std::memory_order_relaxed))
                return true;
        return false;
    }

protected:
    TInterfacedObject() = default;
    // Drops one reference and tells how many are left, freeing nothing: for a class that
    // ends its objects its own way in its _Release.
    std::int32_t DropReference() { return fRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1; }
    TInterfacedObject(const TInterfacedObject&) = delete;
    TInterfacedObject& operator=(const TInterfacedObject&) = delete;
    ~TInterfacedObject() override = default;

private:
    std::atomic<std::int32_t> fRefCount { 0 };
};
