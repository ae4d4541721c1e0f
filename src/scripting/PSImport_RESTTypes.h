#pragma once

// The binding of the REST server's request and response records as background scripts
// see them (TRESTRequest, TRawRESTRequest, TRawRESTResponse, fields in the records'
// order), and their script values for the native side. Declarations only.

#include "scripting/ScriptImport.h"

#include "platform/pascalscript/Value.h"

struct TRESTRequest;
struct TRawRESTRequest;
struct TRawRESTResponse;

class TPSImport_RESTTypes : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("RESTTypes"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
};

namespace scriptrest {

pascalscript::TValue RequestValue(const TRESTRequest& iRequest);
pascalscript::TValue RawRequestValue(const TRawRESTRequest& iRequest);
pascalscript::TValue RawResponseValue(const TRawRESTResponse& iResponse);
TRawRESTResponse RawResponse(const pascalscript::TValue& iValue);

} // namespace scriptrest
