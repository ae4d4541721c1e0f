#pragma once

// The cartwall as the playout engine holds it. Its operations come with the cartwall
// control; until then the engine has none to hand out.

#include "core/UpdateObjectIntf.h"

class ICartwallControl : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{9D2F4A61-3B7E-4C85-A0D9-5E1B6C7F2A38}");
};
