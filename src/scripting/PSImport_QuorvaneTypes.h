#pragma once

// The binding of the program's types unit: its constants, its four exception classes and
// its aliases, arrays, records, enumerations and sets.

#include "scripting/ScriptImport.h"

class TPSImport_QuorvaneTypes : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("QuorvaneTypes"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
};
