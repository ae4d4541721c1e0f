#pragma once

// TDBClientModule: the feature module "DBClient" ("QuorvaneDB (proxy client)") of the
// database connection through a database server. Those classes are registered with the
// factory where that feature lives; the module gives the feature its place in the module
// list, where it is found as IDBClientModule. It is a hidden module (IHiddenModule).
//
// Threads: created, initialized and finalized on the main thread.

#include "app/ModuleIntf.h"
#include "app/PlainModule.h"

class IDBClientModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{48914AAA-29EA-4B25-AEF2-8EBC09CE07DF}");
};

class TDBClientModule : public TPlainModule<IDBClientModule>, public virtual IHiddenModule {
public:
    static const TClassInfo& ClassInfo();

    using TPlainModule::TPlainModule;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    ~TDBClientModule() override = default;
};
