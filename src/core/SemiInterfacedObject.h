#pragma once

// The base for objects that offer interfaces but are owned and freed explicitly by their
// owner (the dispatcher, queues, the factory): references never count and never free.

#include "core/Interface.h"

#include <cstdint>

class TSemiInterfacedObject : public virtual IInterface {
public:
    ~TSemiInterfacedObject() override = default;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<>(this, iIID, oObject);
    }
    std::int32_t _AddRef() override { return 0; }
    std::int32_t _Release() override { return 0; }
};
