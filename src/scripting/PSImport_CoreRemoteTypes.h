#pragma once

// The constants scripts use with the generic remotes: the most joystick buttons and the
// most IO-Warrior pins.

#include "scripting/ScriptImport.h"

class TPSImport_CoreRemoteTypes : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("CoreRemoteTypes"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
};
