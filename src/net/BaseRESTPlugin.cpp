/*
 * Dispatches a request to a handler by walking a table of method and pattern pairs. AddEndpoint
 * compiles and checks the patterns up front, and HandleRequest then reads the table without
 * changing it. The remaining request and WebSocket operations are empty overrides, so a subclass
 * replaces just the ones it needs.
 */
#include "net/BaseRESTPlugin.h"

#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"

const TClassInfo& TBaseRESTPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseRESTPlugin, TInstanceObject>("TBaseRESTPlugin", {});
    return sInfo;
}

TBaseRESTPlugin::TBaseRESTPlugin(const Ref<IInstanceData>& iInstance)
    : TInstanceObject(iInstance)
{
}

HRESULT TBaseRESTPlugin::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRESTPlugin>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TInstanceObject::QueryInterface(iIID, oObject);
}

QString TBaseRESTPlugin::GetObjectClassID()
{
    return TInstanceObject::GetObjectClassID();
}

void TBaseRESTPlugin::AddEndpoint(const QString& iMethod, const QString& iDocumentPattern,
    const QString& iDescription, TEndpointHandler iHandler)
{
    // Anchoring makes "/user" match that document alone and not "/user/1".
    QRegularExpression pattern(QRegularExpression::anchoredPattern(iDocumentPattern));
    if (!pattern.isValid())
        throw Exception(QStringLiteral("Invalid endpoint pattern \"%1\": %2")
                            .arg(iDocumentPattern, pattern.errorString()));
    // Compiles the expression now, so the first request does not bear that cost.
    pattern.optimize();
    fEndpoints.push_back({ iMethod, iDocumentPattern, iDescription, std::move(iHandler), pattern });
}

void TBaseRESTPlugin::HandleRequest(
    const TRESTRequest& iRequest, Ref<IPersistentStorage>& oResponse)
{
    // When no endpoint fits, the loop ends and oResponse keeps the value the caller gave it.
    for (const TEndpointInfo& endpoint : fEndpoints) {
        if (endpoint.Method != iRequest.Method)
            continue;
        const QRegularExpressionMatch match = endpoint.Pattern.match(iRequest.Document);
        if (!match.hasMatch())
            continue;
        Ref<IStrings> groups = CreateStrings();
        // The list stops at the last group that captured something: "/a(/b)?" on "/a" yields entry
        // 0 alone, so a handler must check the count before reading an optional group.
        for (int i = 0; i <= match.lastCapturedIndex(); ++i)
            groups->Add(match.captured(i));
        oResponse = endpoint.Handler(iRequest, groups);
        return;
    }
}

void TBaseRESTPlugin::HandleRequestUnauthenticated(const TRESTRequest&, Ref<IPersistentStorage>&) {
}

void TBaseRESTPlugin::HandleRequestRawUnauthenticated(const TRawRESTRequest&, TRawRESTResponse&) { }

void TBaseRESTPlugin::HandleRequestRaw(const TRawRESTRequest&, TRawRESTResponse&) { }

void TBaseRESTPlugin::WSNewConnection(const TRESTWSNewConnectionEvent&) { }

void TBaseRESTPlugin::WSConnectionClosed(const TRESTWSConnectionClosedEvent&) { }

void TBaseRESTPlugin::WSTextData(const TRESTWSTextDataEvent&) { }

void TBaseRESTPlugin::SetXMLResponse(
    TRawRESTResponse& oResponse, const Ref<ISXMLDocument>& iDocument)
{
    oResponse.ContentType = QStringLiteral("application/xml");
    oResponse.Data = QString::fromUtf8(iDocument->GetXMLUTF8(true));
    oResponse.CharSet = QStringLiteral("UTF-8");
    oResponse.Handled = true;
}
