#pragma once

// The binding of the music database's types as scripts see them: its limits, schema and
// API versions, scheduler defaults and option masks as constants (a set constant is the
// integer of its bit mask), the database's exception classes (derived from Exception, so a
// handler of Exception catches them too and E.Message reads their text), and its
// enumerations, sets and records with the members in the program's order, since scripts
// hand their ordinal values to the program.
//
// The name of the built-in administrator's password constant stays, for scripts that name
// it, but holds an empty text: there is no built-in password, and scripts never see one.

#include "scripting/ScriptImport.h"

class TPSImport_DBTypes : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("DBTypes"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
    void ExecImport(pascalscript::TInterpreter& ioInterpreter) const override;
};
