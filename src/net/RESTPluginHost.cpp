/*
 * Connects a TSimpleRESTServer to a list of plugins by filling the server's event handlers in the
 * constructor. Requests go through the plugins in list order until one answers, while WebSocket
 * events go to all of them. Each handler converts the server's own types to those of the plugin
 * interface first, and ConnectionInfo does this for connections.
 */
#include "net/RESTPluginHost.h"

#include "net/BaseRESTContext.h"
#include "net/SimpleRESTServer.h"
#include "net/SimpleWSConnection.h"

#include "core/StringsIntf.h"

namespace {

Ref<IStrings> ToStrings(const QStringList& iValues)
{
    Ref<IStrings> result = CreateStrings();
    for (const QString& value : iValues)
        result->Add(value);
    return result;
}

using TJSONOperation = void (IRESTPlugin::*)(const TRESTRequest&, Ref<IPersistentStorage>&);
using TRawOperation = void (IRESTPlugin::*)(const TRawRESTRequest&, TRawRESTResponse&);

} // namespace

// The handlers keep the this pointer and read fPlugins and fRemote at each call, so the host must
// stay alive and in place for as long as the server may call them.
TRESTPluginHost::TRESTPluginHost(
    TSimpleRESTServer& iServer, std::vector<Ref<IRESTPlugin>> iPlugins, Ref<IRESTRemote> iRemote)
    : fPlugins(std::move(iPlugins))
    , fRemote(std::move(iRemote))
{
    // Makes one handler for either phase: the inner lambda copies this and the member pointer, so
    // it remains valid after the constructor returns.
    auto json = [this](TJSONOperation iOperation) {
        return [this, iOperation](TSimpleRESTServer&, const TSimpleRESTJSONRequest& iRequest,
                   Ref<IPersistentStorage>& oResponse) {
            // Built once per request, so the plugins asked in turn all get the same Parameters
            // object.
            const TRESTRequest request { iRequest.Method, iRequest.Document,
                ToStrings(iRequest.Parameters), iRequest.UploadDocument };
            for (const Ref<IRESTPlugin>& plugin : fPlugins) {
                ((*plugin).*iOperation)(request, oResponse);
                // The first plugin to assign a response ends the search; if none does, oResponse
                // is left as the server passed it.
                if (oResponse)
                    return;
            }
        };
    };
    auto raw = [this](TRawOperation iOperation) {
        return [this, iOperation](TSimpleRESTServer&, const TSimpleRESTRawRequest& iRequest,
                   TSimpleRESTRawResponse& oResponse) {
            const TRawRESTRequest request { iRequest.Method, iRequest.Document,
                ToStrings(iRequest.Parameters) };
            for (const Ref<IRESTPlugin>& plugin : fPlugins) {
                // A fresh response for each plugin keeps whatever a declining one filled in from
                // reaching the next.
                TRawRESTResponse response;
                // A plugin that sets only Handled and its data thus answers with 200 instead of
                // the struct's default of 0.
                response.ResponseNo = 200;
                ((*plugin).*iOperation)(request, response);
                if (response.Handled || response.Upgrade || response.SendFile) {
                    // Copied only when a plugin claims the request, so the server's response is
                    // otherwise untouched.
                    oResponse = response;
                    return;
                }
            }
        };
    };
    iServer.OnHandleJSONRequestUnauthenticated = json(&IRESTPlugin::HandleRequestUnauthenticated);
    iServer.OnHandleRawRequestUnauthenticated = raw(&IRESTPlugin::HandleRequestRawUnauthenticated);
    iServer.OnHandleJSONRequestAuthenticated = json(&IRESTPlugin::HandleRequest);
    iServer.OnHandleRawRequestAuthenticated = raw(&IRESTPlugin::HandleRequestRaw);
    iServer.OnWSNewConnection = [this](TSimpleRESTServer&, const QString& iDocument,
                                    TSimpleWSConnection& iConnection) {
        const TRESTWSNewConnectionEvent event { fRemote, iDocument, ConnectionInfo(iConnection) };
        // There is no stopping at the first taker here: plugins that did not upgrade this document
        // are told as well, and can tell by the Document field.
        for (const Ref<IRESTPlugin>& plugin : fPlugins)
            plugin->WSNewConnection(event);
    };
    iServer.OnWSConnectionClosed
        = [this](TSimpleRESTServer&, const QString& iDocument, TSimpleWSConnection& iConnection) {
              const TRESTWSConnectionClosedEvent event { fRemote, iDocument,
                  ConnectionInfo(iConnection) };
              for (const Ref<IRESTPlugin>& plugin : fPlugins)
                  plugin->WSConnectionClosed(event);
          };
    iServer.OnWSTextData = [this](TSimpleRESTServer&, const QString& iDocument,
                               TSimpleWSConnection& iConnection, const QString& iText) {
        const TRESTWSTextDataEvent event { fRemote, iDocument, ConnectionInfo(iConnection), iText };
        for (const Ref<IRESTPlugin>& plugin : fPlugins)
            plugin->WSTextData(event);
    };
}

TRESTWSConnectionInfo TRESTPluginHost::ConnectionInfo(TSimpleWSConnection& iConnection)
{
    TRESTWSConnectionInfo info;
    info.IP = iConnection.IP();
    info.Port = iConnection.Port();
    // Without a context on the connection, ID and UserID stay 0 and UserName stays empty. The cast
    // is not checked at run time, so Data() must be null or a TBaseRESTContext.
    if (auto* context = static_cast<TBaseRESTContext*>(iConnection.Data())) {
        info.ID = context->ID();
        info.UserID = context->UserID;
        info.UserName = context->UserName;
    }
    return info;
}
