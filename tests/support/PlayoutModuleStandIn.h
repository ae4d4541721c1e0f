/*
 * Hands a ready-made engine to code that asks a module for its playout engine. The engine is held
 * from construction on, so GetEngine gives the same one before, between and after the two empty
 * start-up and shut-down calls.
 */
#pragma once

// A playout module for tests: it offers the engine the test gives it and does nothing on
// start-up and shut-down.

#include "app/Module.h"
#include "playout/PlayoutIntf.h"

#include "core/ClassAttributes.h"
#include "core/ClassInfo.h"

#include <utility>

class TPlayoutModuleStandIn : public TModule, public virtual IPlayoutModule {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TPlayoutModuleStandIn, TModule>(
            "TPlayoutModuleStandIn", Attributes(ClassIDAttribute("PlayoutStandIn")));
        return sInfo;
    }
    TPlayoutModuleStandIn(const Ref<IInstanceData>& iInstance, Ref<IPlayoutEngine> iEngine)
        : TModule(iInstance)
        , fEngine(std::move(iEngine))
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        // IPlayoutModule is answered here because TModule is a separate base; other interfaces
        // fall through to TModule.
        if (QueryInterfaceOf<IPlayoutModule>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TModule::QueryInterface(iIID, oObject);
    }
    void InitializePlayout() override { }
    void FinalizePlayout() override { }
    Ref<IPlayoutEngine> GetEngine() override { return fEngine; }

private:
    Ref<IPlayoutEngine> fEngine;
};
