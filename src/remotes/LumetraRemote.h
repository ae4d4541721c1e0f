#pragma once

// TLumetraRemote: the on-air console Lumetra (class "Lumetra", "K&V LUMETRA"): 8 modules,
// of which modules 4-7 carry USB channels 1-4, two rows of 8 control buttons and every
// switch; by default it sends to port 19551 and receives on 19550.

#include "remotes/BaseLumetraRemote.h"

class TLumetraRemote : public TBaseLumetraRemote {
public:
    static const TClassInfo& ClassInfo();

    explicit TLumetraRemote(const Ref<IInstanceData>& iInstance);

    static TLumetraModelConfig Model();

protected:
    ~TLumetraRemote() override;
};
