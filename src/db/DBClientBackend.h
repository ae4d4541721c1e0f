#pragma once

// TDBClientBackend: the backend of a database that this process reaches through a
// database server: every request goes to the server's API (the base address
// "http[s]://host:port[/path]/api/v1") as one HTTP request: GET and DELETE with the
// parameters as the query, POST and PUT with them as a form body, the upload document as
// its entry "$doc". The station travels as the entry "station". The server's JSON answer
// is the result (an empty one JSON null); a refusal becomes EDBBackendException with the
// server's status, status line and body, so that callers see what the server said.
//
// Credentials go in the Authorization header only (HTTP Basic, or the token as a bearer
// token), never in an address, so no log or cache file holds them.
//
// Threads: one request at a time per backend (TBaseDBBackend's lock).

#include "db/BaseDBBackend.h"
#include "db/intf/DBTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

struct THTTPClientRequest;

class TDBClientBackend : public TBaseDBBackend {
public:
    static const TClassInfo& ClassInfo();

    // "Unsupported auth method" for a method other than credentials and token.
    TDBClientBackend(
        const Ref<IInstanceData>& iInstance, const TDBAuthData& iAuthData, const QString& iAPIBase);

    // GET "/permissions" on the first call; a copy of what it answered.
    Ref<IDBPermissions> GetPermissions() override;

    // The server's API base of a server base address: a "/" added where needed, then
    // "api/v1".
    static QString APIBase(const QString& iServerBase);
    // The entries sent: the request's parameters in order, then "station" (set to the
    // request's station, replacing one given, left out when it is empty).
    static QStringList Entries(const TDBRequest& iRequest);
    // Entries as query or form text: "name=value" form-encoded on both sides, a flag
    // without "=" as it is, joined by "&".
    static QByteArray FormText(const QStringList& iEntries);
    // The path of a "dbserver:<database ID>:<storage>:<path>" file below the API base:
    // "/storages/<storage>/files/<path, percent-encoded>?quality=<lower-case quality>";
    // false for a name of another database or no such name.
    static bool StorageFilePath(const QString& iName, const QString& iDatabaseID,
        const QString& iQualityKey, QString& oPath);
    // The credentials on a request to the server: Basic, or the token as a bearer token.
    static void Authorize(const TDBAuthData& iAuthData, THTTPClientRequest& ioRequest);
    // Sends the request; an HTTP error status becomes EDBBackendException with the status,
    // the message (the status line, or with iBodyInMessage "<body> (<status line>)") and
    // the body. Other failures pass on.
    static QByteArray Send(const THTTPClientRequest& iRequest, bool iBodyInMessage = false);

protected:
    ~TDBClientBackend() override = default;

    Ref<IPersistentStorage> DoProcessRequest(
        const TDBRequest& iRequest, IProgressIndicator* iProgress) override;

private:
    TDBAuthData fAuthData;
    QString fAPIBase;
    Ref<IDBPermissions> fPermissions;
};
