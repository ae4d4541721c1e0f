#pragma once

// The binding of the system library's interface list. No program object hands one to
// scripts; the interface is declared so that scripts and module bindings can name it.

#include "scripting/ScriptImport.h"

class TPSImport_ExportInterfaces : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("ExportInterfaces"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
};
