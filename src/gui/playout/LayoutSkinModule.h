#pragma once

// TLayoutSkinModule: the feature module "LayoutSkin" (layout and skin support). It files
// the skin editor under the helper-window kind, so that the playout window lists it in its
// menu. Its initialization is that of every module.
//
// Threads: created, initialized and finalized on the main thread.

#include "gui/playout/LayoutSkinModuleIntf.h"

#include "app/Module.h"

class TLayoutSkinModule : public TModule, public virtual ILayoutSkinModule {
public:
    static const TClassInfo& ClassInfo();

    explicit TLayoutSkinModule(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
    void InitializeClasses() override;

protected:
    ~TLayoutSkinModule() override = default;
};
