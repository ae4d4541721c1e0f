#pragma once

// The script functions of database advertising: UpdateAdvertising refreshes the
// advertising containers of a playlist and logs the outcome; UpdateAdvertisingEx hands the
// counters and the error lines back to the script. Failures of the update (a container of
// an unknown database) reach the script.

#include "scripting/BaseScriptPlugin.h"

class TDBAdvertisingScriptPlugin : public TBaseScriptPlugin {
public:
    static const TClassInfo& ClassInfo();
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(IScript& iScript) override;
    void OnCompile(IScript& iScript) override;
    void Finalize() override;
};
