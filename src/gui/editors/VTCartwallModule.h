#pragma once

// TVTCartwallModule: the feature module "VTCartwall". It does nothing of its own: its
// presence in the module list is what lets a voice-track recorder take over the cartwall
// (the voice-tracking option "Use cartwall").
//
// Threads: created, initialized and finalized on the main thread.

#include "gui/editors/VTIntf.h"

#include "app/Module.h"

class TVTCartwallModule : public TModule, public virtual IVTCartwallModule {
public:
    static const TClassInfo& ClassInfo();

    explicit TVTCartwallModule(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    ~TVTCartwallModule() override = default;
};
