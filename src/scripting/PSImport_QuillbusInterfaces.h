#pragma once

// The binding of the networked console remote's interfaces as scripts see them: the
// module (no methods of its own) and the remote, whose configuration record scripts cannot
// hold (its two slots refuse the call) and whose sensors they set.

#include "scripting/ScriptImport.h"

#include "core/Interface.h"

#include "platform/pascalscript/Value.h"

class IQuillbusRemote;

class TPSImport_QuillbusInterfaces : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("QuillbusInterfaces"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
};

namespace quillbusscript {

// The remote as a script value; nil for none.
pascalscript::TValue RemoteValue(const Ref<IQuillbusRemote>& iRemote);

} // namespace quillbusscript
