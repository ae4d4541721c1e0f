#pragma once

// TDBImporterModule: the feature module "DBImporter" ("QuorvaneDB Auto Importer") of the
// database auto importer and its folders. Those classes are registered with the factory
// where that feature lives; the module gives the feature its place in the module list,
// where it is found as IDBImporterModule.
//
// Threads: created, initialized and finalized on the main thread.

#include "app/PlainModule.h"

class IDBImporterModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{8C948472-54B9-4900-A8FF-1BF8D8DCDA98}");
};

class TDBImporterModule : public TPlainModule<IDBImporterModule> {
public:
    static const TClassInfo& ClassInfo();

    using TPlainModule::TPlainModule;

protected:
    ~TDBImporterModule() override = default;
};
