#pragma once

// TSimpleRESTServer: the system's HTTP and HTTPS front end. It listens on Port (plain),
// SSLPort (TLS) or both, on BindAddress (127.0.0.1 unless the owner names another), serves
// the connections from a pool of workers (below) and passes every request through a fixed
// pipeline of phases, each only while no earlier one handled the request:
//   1. OnHandleRequestUnauthenticated (the request and reply as they are)
//   2. OnHandleJSONRequestUnauthenticated
//   3. OnHandleRawRequestUnauthenticated
//   4. DoAuthenticate: the caller must log in (bearer token or HTTP Basic, the latter only
//      over TLS or from this machine); OnAuthenticate decides; ten failed logins from one
//      address within a minute refuse the next tries from it for the rest of that minute
//   5. OnHandleRequestAuthenticated, 6. OnHandleJSONRequestAuthenticated,
//   7. OnHandleRawRequestAuthenticated
// A request nobody handles gets 404 "Not found"; an ERESTException its code, reason and
// body; any other failure 500 with its message. Every request gives one access-log line
// (OnLogRequest), and a 500 also its body to OnLogError. A raw reply can upgrade the
// document to a WebSocket (one TSimpleWSServer per document, whose events come back tagged
// with it) or send a file.
//
// Requests over the limits (Limits) are refused and the connection closed: 413 for
// headers over 64 KiB or a body over its limit, 400 for a malformed request or length,
// 408 when the headers do not arrive within the header time-out.
//
// Threads: a pool of worker threads serves the connections. An idle keep-alive connection
// holds no thread: it waits in the pool's one epoll set until its next request arrives.
// A few workers per processor of the process take the requests in the order they came,
// each going on to the next waiting one without sleeping, so that no client waits behind
// the scheduler's choice among many threads. A worker that waits within a request for
// more than a millisecond (a database query, a slow client, a file, a WebSocket that
// keeps the connection) or computes one for more than five gives up its place to a spare
// worker, so a blocking handler delays no one else; spare workers end after a few idle
// seconds. The events run on the workers, several at once; the owner's handlers must be
// safe for that. Settings and events are set before activation; the WebSocket sending
// operations may be called from any thread.

#include "net/HTTPRequest.h"
#include "net/LoginThrottle.h"
#include "net/RESTInterfaces.h"
#include "net/SimpleWSPacket.h"

#include "core/Interface.h"
#include "core/PersistentStorageIntf.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TBaseRESTContext;
class THTTPResponse;
class TNetSocket;
class TSimpleWSConnection;
class TSimpleWSServer;
class TTLSServerContext;
typedef struct ssl_ctx_st SSL_CTX;
struct THTTPCredentials;

enum TSimpleRESTServerMode { smHTTP, smHTTPS, smBoth };

struct TSimpleRESTJSONRequest {
    TBaseRESTContext* Context = nullptr;
    QString Method;
    QString Document;
    QStringList Parameters;
    Ref<IPersistentStorage> UploadDocument;
};

struct TSimpleRESTRawRequest {
    TBaseRESTContext* Context = nullptr;
    QString Method;
    QString Document;
    QStringList Parameters;
};

// A raw reply means the same to the server as to a plugin.
using TSimpleRESTRawResponse = TRawRESTResponse;

// What the pipeline hands from phase to phase.
struct TSimpleRESTRequestContext {
    TSimpleRESTRequestContext(
        TBaseRESTContext& iContext, const THTTPRequest& iRequest, THTTPResponse& iResponse)
        : Context(iContext)
        , Request(iRequest)
        , Response(iResponse)
    {
    }

    TBaseRESTContext& Context;
    const THTTPRequest& Request;
    THTTPResponse& Response;
    QStringList Parameters;
    bool Handled = false;
    // The 101 reply went out: the connection belongs to the WebSocket until it closes.
    bool Upgraded = false;
    // The upload document, parsed by the first JSON phase that needed it.
    bool UploadParsed = false;
    Ref<IPersistentStorage> UploadDocument;
};

class TSimpleRESTServer {
public:
    using TLogEvent = std::function<void(TSimpleRESTServer&, const QString&)>;
    using THandleRequestEvent = std::function<void(
        TSimpleRESTServer&, TBaseRESTContext&, const THTTPRequest&, THTTPResponse&, bool&)>;
    using THandleJSONRequestEvent = std::function<void(
        TSimpleRESTServer&, const TSimpleRESTJSONRequest&, Ref<IPersistentStorage>&)>;
    using THandleRawRequestEvent = std::function<void(
        TSimpleRESTServer&, const TSimpleRESTRawRequest&, TSimpleRESTRawResponse&)>;
    // True when the credentials are good; it may fill the context's user fields.
    using TAuthenticateEvent
        = std::function<bool(TSimpleRESTServer&, TBaseRESTContext&, const THTTPCredentials&)>;
    using TWSConnectionEvent
        = std::function<void(TSimpleRESTServer&, const QString&, TSimpleWSConnection&)>;
    using TWSTextDataEvent = std::function<void(
        TSimpleRESTServer&, const QString&, TSimpleWSConnection&, const QString&)>;
    using TWSBinaryDataEvent = std::function<void(
        TSimpleRESTServer&, const QString&, TSimpleWSConnection&, const QByteArray&)>;

    TSimpleRESTServer();
    virtual ~TSimpleRESTServer();
    TSimpleRESTServer(const TSimpleRESTServer&) = delete;
    TSimpleRESTServer& operator=(const TSimpleRESTServer&) = delete;

    // True binds and listens (raising when a port cannot be bound or TLS cannot be set
    // up); false stops, drops every connection and empties the WebSocket registry.
    void SetActive(bool iValue);
    bool GetActive() const { return fActive; }
    // The ports really bound (the system's choice where the setting is 0); 0 when none.
    std::uint16_t BoundPort() const { return fBoundPort; }
    std::uint16_t BoundSSLPort() const { return fBoundSSLPort; }
    // Open client connections, upgraded ones included.
    int ConnectionCount();

    TSimpleRESTServerMode ServerMode = smHTTP;
    std::uint32_t Port = 0;
    std::uint32_t SSLPort = 0;
    QString SSLCertificateFile;
    QString SSLKeyFile;
    QString SSLRootCertificateFile;
    // The address the listeners bind to: loopback unless the settings name another
    // ("0.0.0.0" or "::" for every address).
    QString BindAddress = QStringLiteral("127.0.0.1");
    // The Server header of every reply ("name/version"); none when empty.
    QString ServerSoftware;
    // The realm of the Basic challenge of a 401.
    QString AuthRealm = QStringLiteral("Quorvane");
    THTTPLimits Limits;
    int MaxConnections = 1024;
    // Connections of one client address at once; those beyond are refused as over the
    // limit, so that one client cannot take the others' connections.
    int MaxConnectionsPerAddress = 256;

    TLogEvent OnLogRequest;
    TLogEvent OnLogError;
    THandleRequestEvent OnHandleRequestUnauthenticated;
    THandleJSONRequestEvent OnHandleJSONRequestUnauthenticated;
    THandleRawRequestEvent OnHandleRawRequestUnauthenticated;
    TAuthenticateEvent OnAuthenticate;
    THandleRequestEvent OnHandleRequestAuthenticated;
    THandleJSONRequestEvent OnHandleJSONRequestAuthenticated;
    THandleRawRequestEvent OnHandleRawRequestAuthenticated;
    TWSConnectionEvent OnWSNewConnection;
    TWSConnectionEvent OnWSConnectionClosed;
    TWSTextDataEvent OnWSTextData;
    TWSBinaryDataEvent OnWSBinaryData;

    // Failed logins per address; handlers of their own logins (a token endpoint) use it too.
    TLoginThrottle& LoginThrottle() { return fThrottle; }

    // A text frame (for JSON: its compact text) to one connection of the document, to all,
    // or to all but one; or closing one. Nothing happens for a document or connection that
    // is not open.
    void WSSendText(
        const QString& iDocument, TSimpleWSConnection* iConnection, const QString& iData);
    void WSSendJSON(const QString& iDocument, TSimpleWSConnection* iConnection,
        const Ref<IPersistentStorage>& iData);
    void WSBroadcastText(const QString& iDocument, const QString& iData);
    void WSBroadcastJSON(const QString& iDocument, const Ref<IPersistentStorage>& iData);
    void WSBroadcastExceptText(
        const QString& iDocument, TSimpleWSConnection* iConnection, const QString& iData);
    void WSBroadcastExceptJSON(const QString& iDocument, TSimpleWSConnection* iConnection,
        const Ref<IPersistentStorage>& iData);
    void WSCloseConnection(const QString& iDocument, TSimpleWSConnection* iConnection);

    // Whether an HTTP Basic login may be used on a connection: over TLS, or from this
    // machine.
    static bool BasicLoginAllowed(bool iTLS, bool iLoopbackPeer);

protected:
    // Phase 4: raises ERESTException 401, 403 or 429 unless the caller logged in.
    virtual void DoAuthenticate(TSimpleRESTRequestContext& ioContext);

private:
    struct TConnection;
    struct TWorker;

    void AcceptLoop();
    // One worker: takes the connections whose requests arrived, one at a time.
    void WorkerLoop(TWorker& iWorker);
    // Starts a worker; under fConnectionsLock.
    void StartWorker();
    // A worker's place to take requests, waiting while others hold every place; false
    // when the worker is to end. Under the lock.
    bool TakePlace(TWorker& iWorker, std::unique_lock<std::mutex>& iLock);
    // The requests of one connection that are there to read now; false when the
    // connection is to close, true to wait for its next request.
    bool ServeTurn(TConnection& iConnection);
    // Closes the idle connections whose idle time ran out, frees the places of workers held
    // too long by one request, joins the workers that ended; the wait until the next of
    // these is due (at most a second).
    int ReapFinished();
    void Wake();
    // The whole pipeline of one request, its error reply and its log line.
    void DoCommandAll(TSimpleRESTRequestContext& ioContext);
    void RunPhases(TSimpleRESTRequestContext& ioContext);
    void DoHandleRequest(const THandleRequestEvent& iEvent, TSimpleRESTRequestContext& ioContext);
    void DoHandleJSONRequest(
        const THandleJSONRequestEvent& iEvent, TSimpleRESTRequestContext& ioContext);
    void DoHandleRawRequest(
        const THandleRawRequestEvent& iEvent, TSimpleRESTRequestContext& ioContext);
    void LogRequest(TNetSocket& iSocket, const THTTPRequest& iRequest, int iStatus);
    TSimpleWSServer& WSServerFor(const QString& iDocument);
    QString WSDocumentOf(TSimpleWSServer& iServer);
    // Runs iAction with the document's WebSocket server, when there is one.
    void WithWSServer(
        const QString& iDocument, const std::function<void(TSimpleWSServer&)>& iAction);
    int OpenListener(std::uint32_t iPort, std::uint16_t& oBoundPort);

    std::atomic<bool> fActive { false };
    std::atomic<bool> fStopping { false };
    std::uint16_t fBoundPort = 0;
    std::uint16_t fBoundSSLPort = 0;
    int fPlainListener = -1;
    int fTLSListener = -1;
    int fWakeDescriptor = -1;
    std::unique_ptr<TTLSServerContext> fTLS;
    std::thread fAcceptThread;
    TLoginThrottle fThrottle;

    // The connections and the workers, under one lock.
    std::mutex fConnectionsLock;
    std::map<std::uint32_t, std::unique_ptr<TConnection>> fConnections;
    std::uint32_t fNextConnectionID = 1;
    // The epoll set of the connections waiting for a request, and the descriptor that
    // ends every worker's wait when the server stops.
    int fEpoll = -1;
    int fStopDescriptor = -1;
    std::map<std::uint32_t, std::unique_ptr<TWorker>> fWorkers;
    std::vector<std::uint32_t> fEndedWorkers;
    std::uint32_t fNextWorkerID = 1;
    // Workers not serving a request, and the places to take requests.
    int fIdleWorkers = 0;
    int fPlaces = 1;
    int fPlacesTaken = 0;
    std::condition_variable fPlaceFree;

    // The WebSocket registry, both directions under one lock.
    std::mutex fWSLock;
    std::map<QString, std::unique_ptr<TSimpleWSServer>> fWSServers;
    std::map<TSimpleWSServer*, QString> fWSServersMap;
};
