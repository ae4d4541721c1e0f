#pragma once

// TTandriModule: the feature module "Tandri" ("K&V TANDRI remote control") of the TANDRI
// console remote. Those classes are registered with the factory where that feature lives;
// the module gives the feature its place in the module list, where it is found as
// ITandriModule.
//
// Threads: created, initialized and finalized on the main thread.

#include "app/PlainModule.h"

class ITandriModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{DDA49F6A-3571-427C-8745-51CB5EC758CB}");
};

class TTandriModule : public TPlainModule<ITandriModule> {
public:
    static const TClassInfo& ClassInfo();

    using TPlainModule::TPlainModule;

protected:
    ~TTandriModule() override = default;
};
