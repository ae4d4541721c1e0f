#pragma once

// The binding of the streaming encoder's interfaces as scripts see them: the encoder, its
// connection list and connections (streaming-server, built-in server, aircheck, local
// audio), the encoder module, the input switch action and the configuration page, each
// with its identity and its methods in slot order. Scripts call them straight on the
// program's objects; methods whose values scripts cannot hold yet (mixers, DSP plug-ins,
// level meters) are declared but refuse the call.
//
// Parents from other areas that no earlier binding declared (configuration objects and
// lists, modules, actions, mixers, playback devices) are declared by name here, the
// configuration object with its switches and caption.

#include "scripting/ScriptImport.h"

#include "core/Interface.h"

#include "platform/pascalscript/Value.h"

class IBassStreamingEncoder;
class IEncoderConnection;

class TPSImport_EncoderInterfaces : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("EncoderInterfaces"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
};

namespace encoderscript {

// Script values of the encoder's objects, over the table of the most derived interface
// scripts know for them; nil for none.
pascalscript::TValue EncoderValue(const Ref<IBassStreamingEncoder>& iEncoder);
pascalscript::TValue ConnectionValue(const Ref<IEncoderConnection>& iConnection);

} // namespace encoderscript
