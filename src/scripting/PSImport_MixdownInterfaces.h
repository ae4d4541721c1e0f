#pragma once

// The mixdown's options record and the mixdown module's interface as scripts see them.

#include "scripting/ScriptImport.h"

class TPSImport_MixdownInterfaces : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("MixdownInterfaces"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
};
