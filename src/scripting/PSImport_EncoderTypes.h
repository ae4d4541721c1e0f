#pragma once

// The binding of the streaming encoder's types as scripts see them: its enumerations and
// sets (formats, states, charsets, options, mixer stages, inputs) and its constants (the
// default option and input sets, the connection change flags). Declarations only.

#include "scripting/ScriptImport.h"

class TPSImport_EncoderTypes : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("EncoderTypes"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
};
