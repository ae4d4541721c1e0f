#pragma once

// Gives every script the console remotes' types and interfaces and the functions that
// find them among the remote controller's remotes: "LumetraRemote(iIndex)" (the iIndex-th,
// from 0, of the Lumetra and Mirapostel remotes) and "HalveroRemote(iIndex)". A remote
// that is not there raises "Unable to locate remote: ...".

#include "scripting/BaseScriptPlugin.h"

class IFactory;

class TConsoleRemoteScriptPlugin : public TBaseScriptPlugin {
public:
    static const TClassInfo& ClassInfo();
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(IScript& iScript) override;
    void OnCompile(IScript& iScript) override;
    void Finalize() override { }
};

void RegisterConsoleRemoteScriptClasses(IFactory& iFactory);
