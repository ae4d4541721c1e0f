#pragma once

// TMirapostelRemote: the web-radio console Mirapostel (class "Mirapostel", "K&V
// MIRAPOSTEL"): 6 modules, of which modules 3-5 carry USB channels 1-3, two rows of 6
// control buttons, non-stop, mic-on and silence detection; by default it sends to port
// 18153 and receives on 18152.

#include "remotes/BaseLumetraRemote.h"

class TMirapostelRemote : public TBaseLumetraRemote {
public:
    static const TClassInfo& ClassInfo();

    explicit TMirapostelRemote(const Ref<IInstanceData>& iInstance);

    static TLumetraModelConfig Model();

protected:
    ~TMirapostelRemote() override;
};
