#pragma once

// The binding of the networked console remote's types as scripts see them: the counts and
// offsets of its objects and the communication mode. Declarations only.

#include "scripting/ScriptImport.h"

class TPSImport_QuillbusTypes : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("QuillbusTypes"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
};
