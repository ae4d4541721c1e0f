#pragma once

// The binding of the JSON value tree: the value interfaces in slot order and the creator
// functions (CreatePersistentObject, JSONToPersistentStorage, ...).

#include "scripting/ScriptImport.h"

#include "core/Interface.h"

#include "platform/pascalscript/Value.h"

class IPersistentStorage;

class TPSImport_PersistentStorageInterface : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("PersistentStorageInterface"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
    void ExecImport(pascalscript::TInterpreter& ioInterpreter) const override;

    // A script value for a value of the tree, typed by its kind (nil for none).
    static pascalscript::TValue ToScript(const Ref<IPersistentStorage>& iValue);
};
