#pragma once

// A small reference-counting base for the value and wrapper classes of the core:
// `TRefCountedImpl<IFoo, IBar>` implements IInterface once (atomic count, the object
// deletes itself on the last release) and answers QueryInterface for the listed
// interfaces. A class that adds interfaces later overrides QueryInterface and calls
// QueryInterfaceOf with the full list. The interfaces are virtual bases, so that an
// interface that extends one of them shares it with this implementation.

#include "core/Interface.h"

#include <atomic>
#include <cstdint>

template <class... Intfs> class TRefCountedImpl : public virtual Intfs... {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<Intfs...>(this, iIID, oObject);
    }
    std::int32_t _AddRef() override
    {
        return fRefCount.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    std::int32_t _Release() override
    {
        std::int32_t n = fRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (n == 0)
            delete this;
        return n;
    }

protected:
    TRefCountedImpl() = default;
    TRefCountedImpl(const TRefCountedImpl&) = delete;
    TRefCountedImpl& operator=(const TRefCountedImpl&) = delete;
    ~TRefCountedImpl() override = default;

private:
    std::atomic<std::int32_t> fRefCount { 0 };
};
