#pragma once

// TPlaylistImportProModule: the feature module "PlaylistImportPro" ("Professional 3rd party
// product import/export") of the playlist import filters of other programs' formats and the
// library exporters. Those classes are registered with the factory where that feature
// lives; the module gives the feature its place in the module list, where it is found as
// IPlaylistImportProModule.
//
// Threads: created, initialized and finalized on the main thread.

#include "app/PlainModule.h"

class IPlaylistImportProModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{1DC8E75A-24B3-470F-90D9-D6BB6262635B}");
};

class TPlaylistImportProModule : public TPlainModule<IPlaylistImportProModule> {
public:
    static const TClassInfo& ClassInfo();

    using TPlainModule::TPlainModule;

protected:
    ~TPlaylistImportProModule() override = default;
};
