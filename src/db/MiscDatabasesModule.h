#pragma once

// TMiscDatabasesModule: the feature module "MiscDatabases" ("3rd party databases") of the
// databases of other programs. Those classes are registered with the factory where that
// feature lives; the module gives the feature its place in the module list, where it is
// found as IMiscDatabasesModule.
//
// Threads: created, initialized and finalized on the main thread.

#include "app/PlainModule.h"

class IMiscDatabasesModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{7269E33D-EFD2-4369-A717-AD26EFA414B7}");
};

class TMiscDatabasesModule : public TPlainModule<IMiscDatabasesModule> {
public:
    static const TClassInfo& ClassInfo();

    using TPlainModule::TPlainModule;

protected:
    ~TMiscDatabasesModule() override = default;
};
