#pragma once

// TDBServerRequestHandler: the REST API of a database server, on the events of its HTTP
// server:
//   POST /auth/token (form fields grant_type=password, username, password): a token;
//   every other request signs in (a bearer token, or HTTP Basic for any user but the
//   administrator, who signs in with a token only) and then names "/api/v1/...":
//   permissions, capabilities, the files of the storages (download, optionally
//   transcoded, their date, deletion, upload as multipart form data) and, for every other
//   path, a request to the database's own backend, whose JSON answer is the reply and
//   whose errors keep their status.
// Each request signs in anew and works on an access object of its own, on an SQL
// connection the handler keeps open between requests.
//
// Uploads: the caller's rights are checked before a byte is written; the file is written
// beside its target and renamed into place only once it is complete (db/SQLDBAccess.h).
//
// Threads: the server's connection threads, several at once.

#include "db/server/intf/DBServerSlotIntf.h"

#include "core/Interface.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

class IDBAccess;
class IInstanceData;
class TBaseRESTContext;
class TBaseSQLDBConnection;
class TDBServerConnectionPool;
class TDBServerStorages;
class THTTPRequest;
class THTTPResponse;
class TLoginThrottle;
class TSimpleRESTServer;
struct THTTPCredentials;

class TDBServerRequestHandler {
public:
    using TLog = std::function<void(const QString& iLine)>;
    using TTranscodeSettingsOf = std::function<TDBServerTranscodeSettings(TAudioQuality)>;

    static constexpr int kAPIVersion = 1;
    // The User-Agent of clients that speak an older API.
    static inline const QString kIncompatibleAgent = QStringLiteral("Quorvane/6.1");

    // iMaxIdleConnections: the SQL connections kept open between requests.
    TDBServerRequestHandler(const Ref<IInstanceData>& iInstance,
        const Ref<TBaseSQLDBConnection>& iDatabase, TDBServerStorages& iStorages,
        TTranscodeSettingsOf iTranscodeSettings, TLog iLog, int iMaxIdleConnections);

    // Puts the handler on the server's events (and its realm).
    void Attach(TSimpleRESTServer& iServer);

    // What GET /api/v1/capabilities answers, in order.
    static const QStringList& Capabilities();
    // "default", "HIGH", ...: the quality; nothing for another text.
    static bool QualityOf(const QString& iText, TAudioQuality& oQuality);

private:
    void HandleUnauthenticated(TSimpleRESTServer& iServer, const THTTPRequest& iRequest,
        THTTPResponse& oResponse, bool& oHandled, TBaseRESTContext& iContext);
    bool Authenticate(TSimpleRESTServer& iServer, TBaseRESTContext& iContext,
        const THTTPCredentials& iCredentials);
    void HandleAuthenticated(TBaseRESTContext& iContext, const THTTPRequest& iRequest,
        THTTPResponse& oResponse, bool& oHandled);

    void ServeToken(TSimpleRESTServer& iServer, TBaseRESTContext& iContext,
        const QStringList& iParameters, THTTPResponse& oResponse);
    void ServeFile(TBaseRESTContext& iContext, const Ref<IDBAccess>& iAccess,
        const THTTPRequest& iRequest, const QStringList& iParameters, const QString& iStorage,
        const QString& iPath, THTTPResponse& oResponse);
    void DeleteFile(const Ref<IDBAccess>& iAccess, const QString& iStorage, const QString& iPath,
        THTTPResponse& oResponse);
    void Upload(const Ref<IDBAccess>& iAccess, const THTTPRequest& iRequest,
        const QString& iStorage, THTTPResponse& oResponse);
    void Forward(const Ref<IDBAccess>& iAccess, const THTTPRequest& iRequest,
        const QStringList& iParameters, int iVersion, const QString& iPath,
        THTTPResponse& oResponse);

    // The access the sign-in of the context's current request made; taken once.
    Ref<IDBAccess> TakeAccess(std::uint32_t iContextID);

    Ref<IInstanceData> fInstance;
    Ref<TBaseSQLDBConnection> fDatabase;
    TDBServerStorages& fStorages;
    TTranscodeSettingsOf fTranscodeSettings;
    TLog fLog;
    std::shared_ptr<TDBServerConnectionPool> fConnections;

    std::mutex fAccessLock;
    std::map<std::uint32_t, Ref<IDBAccess>> fAccesses;
};
