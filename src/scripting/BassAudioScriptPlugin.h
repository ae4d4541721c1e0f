#pragma once

// Gives every script the audio engine's types, constants and interfaces.

#include "scripting/BaseScriptPlugin.h"

class TBassAudioScriptPlugin : public TBaseScriptPlugin {
public:
    static const TClassInfo& ClassInfo();
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(IScript& iScript) override;
    void OnCompile(IScript& iScript) override;
    void Finalize() override;
};
