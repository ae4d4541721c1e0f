#pragma once

// The current levels of something that sounds (a source, a device, an encoder's mix),
// for the meters that show them.

#include "core/Interface.h"

#include <vector>

// The current levels, one per channel (linear, 1.0 = full scale).
class ILevelInfo : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{17DA03CF-DF89-4B33-BD5E-61B7CCB9AA6B}");

    virtual std::vector<float> GetLevels() = 0;
};
