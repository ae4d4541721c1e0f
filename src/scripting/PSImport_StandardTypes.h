#pragma once

// The general library types the program's declarations name (string lists, streams,
// field types, points, rectangles and colours). Scripts can name them; TStrings and
// TStream are classes without members here, so methods that take them keep their slots
// but do nothing useful for a script. TGUID is the registry form of a GUID as text.

#include "scripting/ScriptImport.h"

class TPSImport_StandardTypes : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("StandardTypes"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
    void ExecImport(pascalscript::TInterpreter& ioInterpreter) const override;
};
