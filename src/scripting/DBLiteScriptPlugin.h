#pragma once

// TDBLiteScriptPlugin: the music database for scripts. It attaches the bindings of the
// database's types and interfaces and declares DB, which hands a script the configured
// database of that index (counting from 0, in the configured order) as IDBConnection (a
// database of another kind fails as an interface cast does), and CloneDatabase, which
// copies the database of an access into another one as the program's clone does.

#include "scripting/BaseScriptPlugin.h"

class TDBLiteScriptPlugin : public TBaseScriptPlugin {
public:
    static const TClassInfo& ClassInfo();
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(IScript& iScript) override;
    void OnCompile(IScript& iScript) override;
    void Finalize() override { }

protected:
    ~TDBLiteScriptPlugin() override = default;
};
