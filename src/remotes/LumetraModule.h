#pragma once

// TLumetraModule: the feature module "Lumetra" ("K&V LUMETRA/MIRAPOSTEL remote control") of
// the LUMETRA and MIRAPOSTEL console remotes and their script plugin. Those classes are
// registered with the factory where that feature lives; the module gives the feature its
// place in the module list, where it is found as ILumetraModule.
//
// Threads: created, initialized and finalized on the main thread.

#include "app/PlainModule.h"

class ILumetraModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{268A9699-BD29-445E-9B52-2DEEA59BD849}");
};

class TLumetraModule : public TPlainModule<ILumetraModule> {
public:
    static const TClassInfo& ClassInfo();

    using TPlainModule::TPlainModule;

protected:
    ~TLumetraModule() override = default;
};
