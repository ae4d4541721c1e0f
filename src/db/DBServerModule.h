#pragma once

// TDBServerModule: the feature module "DBServer" ("QuorvaneDB Server") of the database
// server: its slot and its users. Those classes are registered with the factory where that
// feature lives; the module gives the feature its place in the module list, where it is
// found as IDBServerModule.
//
// Threads: created, initialized and finalized on the main thread.

#include "app/PlainModule.h"

class IDBServerModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{A76BC0DB-0546-45C3-AF79-D2782B467689}");
};

class TDBServerModule : public TPlainModule<IDBServerModule> {
public:
    static const TClassInfo& ClassInfo();

    using TPlainModule::TPlainModule;

protected:
    ~TDBServerModule() override = default;
};
