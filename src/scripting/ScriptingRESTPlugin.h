#pragma once

// TScriptingRESTPlugin (class ID "Scripting"): background scripts answer the program's REST
// requests. Each request is offered, in list order, to the loaded background scripts that
// define the event procedure of its kind, until one answers:
// - ONRESTREQUEST(iRequest: TRESTRequest; var oResponse: IPersistentStorage), answered once
//   oResponse is assigned; ONRESTREQUESTRAW(iRequest: TRawRESTRequest; var oResponse:
//   TRawRESTResponse), answered once Handled, Upgrade or SendFile is set;
// - ONRESTREQUESTUNAUTHENTICATED and ONRESTREQUESTRAWUNAUTHENTICATED, alike, for requests
//   before any login: only when "scripting" / "Options" / "RESTUnauthenticated" is on.
// A file sent (SendFile) must lie inside the folder "scripting" / "Options" /
// "RESTFileRoot", links followed (a relative name is that folder's); any other is refused
// with 403, a missing one with 404.
//
// The script runs on its own message thread, one call at a time with its events; the
// request waits for it up to "scripting" / "Options" / "RESTTimeout" milliseconds (10,000
// when absent) and is answered 503 after that. An error of the script reaches the server
// as the request's error, and the scripts after it are not asked.
//
// Threads: the server's connection threads, several at once.

#include "net/RESTInterfaces.h"

#include "core/InstanceObject.h"

#include <chrono>
#include <functional>
#include <vector>

class INotificationScript;
class IScriptingModule;
class TQuorvaneNotificationScript;

class TScriptingRESTPlugin : public TInstanceObject, public virtual IRESTPlugin {
public:
    static const TClassInfo& ClassInfo();

    // Finds the scripting module (raises without one) and reads the settings.
    explicit TScriptingRESTPlugin(const Ref<IInstanceData>& iInstance);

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

    static constexpr std::int32_t kDefaultTimeoutMs = 10000;

protected:
    ~TScriptingRESTPlugin() override;

private:
    // On the script's thread: calls the event procedure; true when the request is answered.
    using TScriptCall = std::function<bool(TQuorvaneNotificationScript&)>;

    // The loaded background scripts, in list order, that define iEvent.
    std::vector<Ref<INotificationScript>> ScriptsDefining(const QString& iEvent);
    // Offers the call to each script in turn until one answers.
    bool Offer(const QString& iEvent, const TScriptCall& iCall);
    void JSONRequest(
        const QString& iEvent, const TRESTRequest& iRequest, Ref<IPersistentStorage>& oResponse);
    void RawRequest(
        const QString& iEvent, const TRawRESTRequest& iRequest, TRawRESTResponse& oResponse);
    // The full name of the file to send (a relative one is the allowed folder's); raises
    // unless it lies inside that folder.
    QString FileToSend(const QString& iFilename);

    Ref<IScriptingModule> fModule;
    bool fUnauthenticated = false;
    QString fFileRoot;
    std::chrono::milliseconds fTimeout { kDefaultTimeoutMs };
};
