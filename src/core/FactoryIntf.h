#pragma once

// The class factory of an instance: classes register there through IFactoryClass adapters
// (core/InstanceObjectIntf.h). Its operations are declared by the factory unit.

#include "core/Interface.h"

class IFactory : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{C86D4451-5647-401A-9FE0-E35AAF7D2DF3}");
};
