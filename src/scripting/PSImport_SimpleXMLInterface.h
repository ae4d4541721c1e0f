#pragma once

// The binding of the XML wrapper: documents, nodes, node lists with their enumerator, and
// CreateXMLDoc, CreateXMLDocFromXML and CreateXMLDocFromFile.

#include "scripting/ScriptImport.h"

class TPSImport_SimpleXMLInterface : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("SimpleXMLInterface"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
    void ExecImport(pascalscript::TInterpreter& ioInterpreter) const override;
};
