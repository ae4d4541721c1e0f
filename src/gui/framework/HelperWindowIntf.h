#pragma once

// The kind under which the factory files the helper windows: the windows the playout main
// form lists as menu entries under their class descriptions (their form adapters answer
// IInstanceFormAdapter).

#include "core/Interface.h"

class IHelperWindow : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{51198B5C-40E8-47D2-AB59-133C2C47F924}");
};
