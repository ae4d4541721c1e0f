#pragma once

// The reference-counted base for the value and wrapper classes of the core:
// `TRefCountedImpl<IFoo, IBar>` counts as TInterfacedObject does (the object deletes
// itself on the last release) and answers QueryInterface for the listed interfaces. A
// class that adds interfaces later overrides QueryInterface and calls QueryInterfaceOf
// with the full list. The interfaces are virtual bases, so that an interface that extends
// one of them shares it with this implementation.

#include "core/InterfacedObject.h"

template <class... Intfs>
class TRefCountedImpl : public TInterfacedObject, public virtual Intfs... {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<Intfs...>(this, iIID, oObject);
    }

protected:
    TRefCountedImpl() = default;
    ~TRefCountedImpl() override = default;
};
