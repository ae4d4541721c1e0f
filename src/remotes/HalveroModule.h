#pragma once

// THalveroModule: the feature module "Halvero" ("K&V HALVERO remote control") of the
// HALVERO console remote and its script plugin. Those classes are registered with the
// factory where that feature lives; the module gives the feature its place in the module
// list, where it is found as IHalveroModule.
//
// Threads: created, initialized and finalized on the main thread.

#include "app/PlainModule.h"

class IHalveroModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{B038955A-C9DE-4B54-8378-6F8CBB57CD39}");
};

class THalveroModule : public TPlainModule<IHalveroModule> {
public:
    static const TClassInfo& ClassInfo();

    using TPlainModule::TPlainModule;

protected:
    ~THalveroModule() override = default;
};
