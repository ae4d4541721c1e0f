#pragma once

// The base of the feature modules that have no code of their own: the module list holds
// them under their class identifier and finds them by their interface (TIntf, a
// descendant of IModule that adds nothing), while the classes of their feature are
// registered with the factory by the units of that feature.
//
//   class IDBProModule : public virtual IModule { ... IID ... };
//   class TDBProModule : public TPlainModule<IDBProModule> { ... ClassInfo ... };
//
// Threads: created, initialized and finalized on the main thread.

#include "app/Module.h"

template <class TIntf> class TPlainModule : public TModule, public virtual TIntf {
public:
    explicit TPlainModule(const Ref<IInstanceData>& iInstance)
        : TModule(iInstance)
    {
    }

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<TIntf>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TModule::QueryInterface(iIID, oObject);
    }

protected:
    ~TPlainModule() override = default;
};
