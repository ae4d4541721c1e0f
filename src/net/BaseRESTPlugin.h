#pragma once

// TBaseRESTPlugin: the base of the REST plugins that answer authenticated JSON requests
// from a table of endpoints (method, path pattern, description, handler) filled by the
// subclass's constructor. A request goes to the first endpoint, in registration order,
// whose method equals the request's (case matters) and whose pattern matches the whole
// document; its result is the reply, even when it is null. The handler gets the match's
// groups: entry 0 the whole document, then the capture groups. Every other operation of
// the plugin does nothing here.
//
// Threads: requests arrive on the server's workers, several at once; the table
// is not changed after construction.

#include "net/RESTInterfaces.h"

#include "core/InstanceObject.h"

#include <QRegularExpression>
#include <QString>

#include <functional>
#include <vector>

class ISXMLDocument;

class TBaseRESTPlugin : public TInstanceObject, public virtual IRESTPlugin {
public:
    using TEndpointHandler
        = std::function<Ref<IPersistentStorage>(const TRESTRequest&, const Ref<IStrings>&)>;

    struct TEndpointInfo {
        QString Method;
        QString DocumentPattern;
        QString Description;
        TEndpointHandler Handler;
        QRegularExpression Pattern;
    };

    static const TClassInfo& ClassInfo();

    explicit TBaseRESTPlugin(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetObjectClassID() override;
    void HandleRequestUnauthenticated(
        const TRESTRequest& iRequest, Ref<IPersistentStorage>& oResponse) override;
    void HandleRequestRawUnauthenticated(
        const TRawRESTRequest& iRequest, TRawRESTResponse& oResponse) override;
    void HandleRequest(const TRESTRequest& iRequest, Ref<IPersistentStorage>& oResponse) override;
    void HandleRequestRaw(const TRawRESTRequest& iRequest, TRawRESTResponse& oResponse) override;
    void WSNewConnection(const TRESTWSNewConnectionEvent& iEvent) override;
    void WSConnectionClosed(const TRESTWSConnectionClosedEvent& iEvent) override;
    void WSTextData(const TRESTWSTextDataEvent& iEvent) override;

    // Fills a raw reply with the document's indented XML text: "application/xml", UTF-8,
    // handled; the status stays as the caller set it.
    static void SetXMLResponse(TRawRESTResponse& oResponse, const Ref<ISXMLDocument>& iDocument);

protected:
    ~TBaseRESTPlugin() override = default;

    // Appends an endpoint; the pattern is matched against the whole document. An invalid
    // pattern raises Exception with the expression's error.
    void AddEndpoint(const QString& iMethod, const QString& iDocumentPattern,
        const QString& iDescription, TEndpointHandler iHandler);

private:
    std::vector<TEndpointInfo> fEndpoints;
};
