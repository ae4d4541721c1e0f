#pragma once

// Gives every script the mixdown's types and interface and the functions that render a
// playlist into a file on the script's thread.

#include "scripting/BaseScriptPlugin.h"

class TMixdownScriptPlugin : public TBaseScriptPlugin {
public:
    static const TClassInfo& ClassInfo();
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(IScript& iScript) override;
    void OnCompile(IScript& iScript) override;
    void Finalize() override;
};
