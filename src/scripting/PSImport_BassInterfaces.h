#pragma once

// The audio engine's interfaces as scripts see them: mixers, devices, stream data, the
// device managers, the audio module, DSP plugins, encoders and peak analysis. The slots
// of the module's interfaces follow those of the shared interfaces they derive from.

#include "scripting/ScriptImport.h"

class TPSImport_BassInterfaces : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("BassInterfaces"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
};
