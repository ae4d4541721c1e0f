#pragma once

// ILayoutSkinModule: the module of layout and skin support, found in the instance's module
// list. It adds nothing to a module: its presence is what counts.

#include "core/ModuleListIntf.h"

class ILayoutSkinModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{50A31445-ABDD-4A93-AC4B-0D12923EB63C}");
};
