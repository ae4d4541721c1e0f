#pragma once

// A live input shared by the sources that play it: an internet stream, a record input or
// a test signal. The live sources take their client streams from it.

#include "core/Interface.h"

class IBassStreamData : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{E3B57A0C-94D2-4C16-A8F1-2D6C9E7B0A35}");
};
