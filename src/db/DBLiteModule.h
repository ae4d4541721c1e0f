#pragma once

// TDBLiteModule: the feature module "DBLite" ("QuorvaneDB (local mode)") of the database
// edition: its template items, the generate-playlists action and the library's import and
// export formats. Those classes are registered with the factory where that feature lives;
// the module gives the feature its place in the module list, where it is found as
// IDBLiteModule, and adds the playback routing node "QuorvaneDB" ("PFL\Database Window")
// that the database window's pre-listen plays on.
//
// Threads: created, initialized and finalized on the main thread.

#include "app/PlainModule.h"

class IDBLiteModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{F561CDAA-9C03-4463-AAB6-6052FAAFABFE}");
};

class TDBLiteModule : public TPlainModule<IDBLiteModule> {
public:
    static const TClassInfo& ClassInfo();

    using TPlainModule::TPlainModule;

    void Initialize() override;

protected:
    ~TDBLiteModule() override = default;
};
