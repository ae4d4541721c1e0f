#pragma once

// The configuration store of an instance (categories, sections, keys). Its operations are
// declared by the configuration store unit.

#include "core/Interface.h"

class IConfiguration : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{7039E9E8-E3F6-413A-8DCF-E0389EAE1EBE}");
};
