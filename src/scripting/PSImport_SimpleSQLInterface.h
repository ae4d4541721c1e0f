#pragma once

// The binding of the SQL connection service: connections, prepared statements with bound
// parameters, insert statements and result sets, and CreateSQLConnection. The statement
// text is the script's; every value reaches the server as a bound parameter.

#include "scripting/ScriptImport.h"

class TPSImport_SimpleSQLInterface : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("SimpleSQLInterface"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
    void ExecImport(pascalscript::TInterpreter& ioInterpreter) const override;
};
