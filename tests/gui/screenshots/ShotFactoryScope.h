#pragma once

// While it lives, the shots' instance makes its objects with another class factory, for
// forms that list the classes of a kind the shots' own factory does not know.

#include "../GuiFixture.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"

class IFactory;

class TShotFactoryScope {
public:
    TShotFactoryScope(const Ref<IInstanceData>& iInstance, IFactory* iFactory)
        : fInstance(dynamic_cast<TGuiInstance*>(TInstanceStubBase::StubOf(iInstance.get())))
        , fBefore(fInstance ? iInstance->GetFactory().get() : nullptr)
    {
        if (fInstance)
            fInstance->UseFactory(iFactory);
    }
    ~TShotFactoryScope()
    {
        if (fInstance)
            fInstance->UseFactory(fBefore);
    }
    TShotFactoryScope(const TShotFactoryScope&) = delete;
    TShotFactoryScope& operator=(const TShotFactoryScope&) = delete;

private:
    TGuiInstance* fInstance;
    IFactory* fBefore;
};
