#pragma once

// TQuillbusModule: the networked console remote's feature module ("Quillbus", "Quillbus
// remote control"). It registers the remote class (the scripts' function comes with the
// script host's classes, scripting/QuillbusScriptPlugin.h), and at start it loads the
// console network library and sets up the Ember+ library: an absent library is no error,
// the system log says which remote (or library) is not available and the program goes on.
//
// Threads: main thread (made, initialized and finalized with the module list).

#include "remotes/QuillbusIntf.h"

#include "app/Module.h"

class TQuillbusModule : public TModule, public virtual IQuillbusModule {
public:
    static const TClassInfo& ClassInfo();

    explicit TQuillbusModule(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void Initialize() override;
    void Finalize() override;

protected:
    ~TQuillbusModule() override = default;

private:
    bool fEmberSetUp = false;
};
