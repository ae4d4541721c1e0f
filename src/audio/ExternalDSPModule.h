#pragma once

// TExternalDSPModule: the feature module "ExternalDSP" ("External DSP plugins") of the
// external DSP plugins of the audio engine. Those classes are registered with the factory
// where that feature lives; the module gives the feature its place in the module list,
// where it is found as IExternalDSPModule.
//
// Threads: created, initialized and finalized on the main thread.

#include "app/PlainModule.h"

class IExternalDSPModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{18D02390-C5AF-401B-AF72-EC2F79FA0D85}");
};

class TExternalDSPModule : public TPlainModule<IExternalDSPModule> {
public:
    static const TClassInfo& ClassInfo();

    using TPlainModule::TPlainModule;

protected:
    ~TExternalDSPModule() override = default;
};
