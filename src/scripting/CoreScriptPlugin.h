#pragma once

// The plugin every script gets first: it attaches the general library types and the
// program's bindings (interface list, XML, SQL, JSON tree, constants and types), in that
// order, so the bindings of the modules' plugins come after them.

#include "scripting/BaseScriptPlugin.h"

class TCoreScriptPlugin : public TBaseScriptPlugin {
public:
    static const TClassInfo& ClassInfo();

    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(IScript& iScript) override;
    void OnCompile(IScript& iScript) override { }
    void Finalize() override { }
};
