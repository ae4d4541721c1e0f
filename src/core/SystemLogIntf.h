#pragma once

// The system log of an instance: what happened, with a category. Its operations are
// declared by the system log unit.

#include "core/Interface.h"

class ISystemLog : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{CD949C7F-81F0-491A-BA82-EFF97C53DFE2}");
};
