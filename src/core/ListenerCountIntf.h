#pragma once

// The listeners of the instance's streams, for the placeholders that show them (the text
// templates' "%#", the database's log fields). The module of the streaming encoder answers
// it; callers find it through the module list, so that they need not know that module.

#include "core/Interface.h"

#include <cstdint>

class IInstanceData;

class IListenerCount : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{18B05074-58D4-476C-9FA6-AFA9BA67DCE0}");

    // The listeners of all connections of the streaming encoder; 0 without one.
    virtual std::int32_t GetListenerCount() = 0;
};

// The count of the instance's first module that answers IListenerCount: 0 when none does,
// and when the instance has no module list (yet).
std::int32_t InstanceListenerCount(const Ref<IInstanceData>& iInstance);
