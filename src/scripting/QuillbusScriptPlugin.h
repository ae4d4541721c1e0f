#pragma once

// TQuillbusScriptPlugin: the networked console remote for scripts. It attaches the
// remote's type binding (the object counts and offsets, TCommunicationMode) and interface
// binding (IQuillbusModule, IQuillbusRemote with SetSensor) to every script and gives it
// "function QuillbusRemote(iIndex: integer): IQuillbusRemote;", the iIndex-th (from 0)
// configured remote of that kind; "Unable to locate remote: %s" when there is none.
//
// Threads: the function runs on the script's thread; SetSensor takes the remote's lock.

#include "scripting/BaseScriptPlugin.h"

class IFactory;

class TQuillbusScriptPlugin : public TBaseScriptPlugin {
public:
    static const TClassInfo& ClassInfo();

    explicit TQuillbusScriptPlugin(const Ref<IInstanceData>& iInstance);

    void OnCreate(IScript& iScript) override;
    void OnCompile(IScript& iScript) override;
    void Finalize() override { }

protected:
    ~TQuillbusScriptPlugin() override = default;
};

// Registers the plugin with the factory (kind IScriptPlugin).
void RegisterQuillbusScriptClasses(IFactory& iFactory);
