#pragma once

// The base of the feature modules. One object of each registered module class lives in
// the central instance's module list: created in registration order, InitializeClasses on
// every module, then Initialize on every module, and Finalize in reverse order at
// shutdown (app/ModuleList.h).
//
// Threads: created, initialized and finalized on the main thread; read from any thread.

#include "app/ModuleIntf.h"

#include "core/UpdateObject.h"

class TModule : public TUpdateObject, public virtual IModule {
public:
    static const TClassInfo& ClassInfo();

    explicit TModule(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // A new empty list here.
    Ref<IStrings> GetCommandList() override;
    // Registers what the class's own attributes (not its ancestors') name, in their order.
    void InitializeClasses() override;
    // Nothing here.
    void Initialize() override;
    // Releases the reference to the central instance.
    void Finalize() override;
    // False for every module of this system.
    bool IsHidden() override { return false; }

protected:
    ~TModule() override = default;
};
