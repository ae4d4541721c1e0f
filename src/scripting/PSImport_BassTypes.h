#pragma once

// The audio engine's script types and constants: its option sets, DSP parameters, device
// options and the class of its exceptions. Constants that stand for sets are numbers.

#include "scripting/ScriptImport.h"

class TPSImport_BassTypes : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("BassTypes"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
    // The audio engine's failures reach scripts as EBassAudio.
    void ExecImport(pascalscript::TInterpreter& ioInterpreter) const override;
};
