#pragma once

// TCoreRemoteScriptPlugin: the generic remotes for scripts. It attaches their constants and
// interfaces to every script and gives it
//   "function K8055Remote(iIndex: integer): IK8055Remote;" and
//   "function IOWarriorRemote(iIndex: integer): IIOWarriorRemote;", the iIndex-th remote
//   (from 0) of that kind in the remote controller's list, on or off; "Unable to locate
//   remote: ..." when there is none;
//   "function IOPort(iPort: word): IIOPort;", a parallel-port register by its I/O address
//   (remotes/IOPort.h: through the kernel's driver only).
//
// Threads: the script's; the remotes' methods take their own locks.

#include "scripting/BaseScriptPlugin.h"

class IFactory;

class TCoreRemoteScriptPlugin : public TBaseScriptPlugin {
public:
    static const TClassInfo& ClassInfo();

    explicit TCoreRemoteScriptPlugin(const Ref<IInstanceData>& iInstance);

    void OnCreate(IScript& iScript) override;
    void OnCompile(IScript& iScript) override;
    void Finalize() override { }

protected:
    ~TCoreRemoteScriptPlugin() override = default;
};

// Registers the plugin with the factory (kind IScriptPlugin).
void RegisterCoreRemoteScriptClasses(IFactory& iFactory);
