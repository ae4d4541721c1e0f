#pragma once

// The generic remotes' interfaces as scripts see them, in slot order: the joystick, HID,
// IO-Warrior and experiment-board remotes and the parallel-port register. The remotes'
// command tables are not offered to scripts: their slots are kept under no callable name,
// so a script that asks a remote for them does not compile.

#include "scripting/ScriptImport.h"

#include "core/Interface.h"

#include "platform/pascalscript/Value.h"

class IIOPort;
class IIOWarriorRemote;
class IK8055Remote;

class TPSImport_CoreRemoteInterfaces : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("CoreRemoteInterfaces"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
};

namespace coreremotescript {

// Script values over the tables of these interfaces; nil for none.
pascalscript::TValue K8055RemoteValue(const Ref<IK8055Remote>& iRemote);
pascalscript::TValue IOWarriorRemoteValue(const Ref<IIOWarriorRemote>& iRemote);
pascalscript::TValue IOPortValue(const Ref<IIOPort>& iPort);

} // namespace coreremotescript
