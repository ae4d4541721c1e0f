#pragma once

// An instance whose core GUI module is initialised, as every window of the base form needs
// it; the application itself is EnsureWidgetApplication's (GuiFixture.h).

#include "GuiFixture.h"

#include "gui/framework/CoreGUIModule.h"

#include "app/ModuleList.h"

class TGuiModuleInstance : public TGuiInstance {
public:
    TGuiModuleInstance()
    {
        fModule = NewObject<TCoreGUIModule>(Self());
        Ref<TModuleList> modules(new TModuleList);
        modules->Add(Ref<IModule>(fModule));
        SetModules(Ref<IModuleList>(modules.get()));
        fModule->Initialize();
    }
    ~TGuiModuleInstance() override { fModule->Finalize(); }

    Ref<ICoreGUIModule> fModule;
};
