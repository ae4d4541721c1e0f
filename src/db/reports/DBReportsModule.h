#pragma once

// TDBReportsModule: the feature module "DBReports" ("QuorvaneDB Reports") of the database
// reports. Those classes are registered with the factory where that feature lives; the
// module gives the feature its place in the module list, where it is found as
// IDBReportsModule.
//
// Threads: created, initialized and finalized on the main thread.

#include "app/PlainModule.h"

class IDBReportsModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{591C5FE3-05A1-4202-ABA2-F9D23FDBCE09}");
};

class TDBReportsModule : public TPlainModule<IDBReportsModule> {
public:
    static const TClassInfo& ClassInfo();

    using TPlainModule::TPlainModule;

protected:
    ~TDBReportsModule() override = default;
};
