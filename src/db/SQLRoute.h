#pragma once

// The route table of the SQL backend: each route is a method, a pattern matched against
// the request's resource path and a handler. A handler gets the request with what the
// dispatcher worked out for it (TSQLRouteContext) and answers a JSON value, or null for
// none. It runs inside the request's transaction on the backend's connection.

#include "db/intf/DatabaseIntf.h"
#include "db/SQLScripts.h"

#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <vector>

class IInstanceData;

struct TSQLRouteContext {
    const TDBRequest& Request;
    // Entry 0 the whole match, entry N the N-th group (empty when it did not take part).
    QStringList Groups;
    // The request's station as a number; 0 when it is empty or no number.
    int Station = 0;
    // Never null: an empty list when the request has none.
    Ref<IStrings> Parameters;
    SQLConnectionPtr Connection;
    TDBSQLServerType ServerType = stSQLite;
    Ref<IDBPermissions> Permissions;
    // The instance the backend serves (its factory makes the items).
    Ref<IInstanceData> Instance;

    // The path group as a number; EInvalidRequest "Invalid number: %s" when it is none.
    int GroupInt(int iIndex) const;
    // Administrator level with no station and no sub-playlist.
    void RequireAdmin() const;
    // The upload document, which must be of the type: EInvalidRequest "Missing upload
    // document" or "Invalid upload document type".
    Ref<IPersistentStorage> RequireUploadDocument(TPersistentType iType) const;
    // A statement on the request's connection.
    SQLStatementPtr Prepare(const QString& iSQL) const;
};

using TSQLRouteHandler = std::function<Ref<IPersistentStorage>(TSQLRouteContext& iContext)>;

struct TSQLRoute {
    QString Method;
    QRegularExpression Pattern;
    TSQLRouteHandler Handler;
};

using TSQLRouteTable = std::vector<TSQLRoute>;

// Appends a route; iPattern is a regular expression.
void AddSQLRoute(TSQLRouteTable& ioTable, const char* iMethod, const char* iPattern,
    Ref<IPersistentStorage> (*iHandler)(TSQLRouteContext&));

// Declares the request's transaction one that changes nothing, not even a temporary table
// (ISQLConnection::DeclareReadOnly): call it before the route's first statement. On
// PostgreSQL a serializable transaction that says so needs no predicate locks while no
// writing transaction runs beside it; those of a transaction that only reads without
// saying so, and takes no transaction ID, stay with the server as long as transactions
// that overlap it run, and a stream of such requests fills the server's lock table.
void SQLRouteReadsOnly(const TSQLRouteContext& iContext);
// A decimal number in text; EInvalidRequest "Invalid number: %s" when it is none.
int SQLRouteNumber(const QString& iText);
// The numbers of an array upload, each element's text (or JSON) as a decimal number.
QList<int> SQLRouteUploadIDs(const TSQLRouteContext& iContext);
// The answer of a route that answers nothing.
Ref<IPersistentStorage> SQLRouteNull();
// A JSON number as a 32-bit integer; EInvalidRequest "Invalid number: %s" outside that
// range.
int SQLRouteWhole(double iValue);
// The record's number member as a 32-bit integer, 0 when absent; the same error.
int SQLRouteWhole(const Ref<IPersistentObject>& iRecord, const QString& iName);
// A column's text, empty (not null) for NULL.
QString SQLRouteColumnText(const SQLResultSetPtr& iRow, int iColumn);
// The upload's text member, empty when absent; never a null text, which the SQL layer
// would bind as NULL.
QString SQLRouteText(const Ref<IPersistentObject>& iObject, const QString& iName);
