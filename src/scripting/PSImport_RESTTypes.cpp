/*
 * Declares three REST records to the script compiler and converts their native counterparts to
 * script values. The converters list native members by pointer, while CompileImport spells the
 * same fields as Pascal text, so the two descriptions have to change together. The scriptrest
 * functions give native code access to these converters without exposing them.
 */
#include "scripting/PSImport_RESTTypes.h"

#include "scripting/ScriptSlotTable.h"

#include "net/RESTInterfaces.h"

// The member pointers stand in the order of the record text in CompileImport: Method, Document,
// Parameters, UploadDocument. A field added or moved here needs the same change there.
template <>
struct TScriptConv<TRESTRequest>
    : TScriptRecord<TRESTRequest, &TRESTRequest::Method, &TRESTRequest::Document,
          &TRESTRequest::Parameters, &TRESTRequest::UploadDocument> {
};
template <>
struct TScriptConv<TRawRESTRequest>
    : TScriptRecord<TRawRESTRequest, &TRawRESTRequest::Method, &TRawRESTRequest::Document,
          &TRawRESTRequest::Parameters> {
};
template <>
struct TScriptConv<TRawRESTResponse>
    : TScriptRecord<TRawRESTResponse, &TRawRESTResponse::ResponseNo, &TRawRESTResponse::ContentType,
          &TRawRESTResponse::CharSet, &TRawRESTResponse::Data, &TRawRESTResponse::Handled,
          &TRawRESTResponse::Upgrade, &TRawRESTResponse::SendFile, &TRawRESTResponse::Filename> {
};

void TPSImport_RESTTypes::CompileImport(TScriptRegistrar& ioRegistrar) const
{
    // IStrings and IPersistentStorage are named here but not registered by this import.
    ioRegistrar.Type("TRESTRequest",
        "record Method : string; Document : string; Parameters : IStrings; UploadDocument : "
        "IPersistentStorage; end");
    ioRegistrar.Type(
        "TRawRESTRequest", "record Method : string; Document : string; Parameters : IStrings; end");
    ioRegistrar.Type("TRawRESTResponse",
        "record ResponseNo : integer; ContentType : string; CharSet : string; Data : string; "
        "Handled : boolean; Upgrade : boolean; SendFile : boolean; Filename : string; end");
}

namespace scriptrest {

pascalscript::TValue RequestValue(const TRESTRequest& iRequest)
{
    return TScriptConv<TRESTRequest>::To(iRequest);
}

pascalscript::TValue RawRequestValue(const TRawRESTRequest& iRequest)
{
    return TScriptConv<TRawRESTRequest>::To(iRequest);
}

pascalscript::TValue RawResponseValue(const TRawRESTResponse& iResponse)
{
    return TScriptConv<TRawRESTResponse>::To(iResponse);
}

// The one conversion back to native: it turns a response value held by a script into the native
// record.
TRawRESTResponse RawResponse(const pascalscript::TValue& iValue)
{
    return TScriptConv<TRawRESTResponse>::From(iValue);
}

} // namespace scriptrest
