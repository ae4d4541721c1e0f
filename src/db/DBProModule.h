#pragma once

// TDBProModule: the feature module "DBPro" ("QuorvaneDB (SQL)") of the SQL database edition
// and its library exporters. Those classes are registered with the factory where that
// feature lives; the module gives the feature its place in the module list, where it is
// found as IDBProModule.
//
// Threads: created, initialized and finalized on the main thread.

#include "app/PlainModule.h"

class IDBProModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{9C174A48-68CC-46F1-A45B-9E546880B9BF}");
};

class TDBProModule : public TPlainModule<IDBProModule> {
public:
    static const TClassInfo& ClassInfo();

    using TPlainModule::TPlainModule;

protected:
    ~TDBProModule() override = default;
};
