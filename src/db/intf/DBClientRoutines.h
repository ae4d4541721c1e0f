#pragma once

// What the items and the file manager ask of the instance's database-server clients: the
// first client, in the order of the instance's database list, that answers for a
// "dbserver:" address. The database list belongs to the application core, which installs
// the walk over it (app/DatabaseClients.h); until then, and for an instance without
// databases, no client answers.
//
// Threads: any; the walk holds the list's read lock.

#include "audio/intf/AudioPurpose.h"
#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

#include <functional>

class IDBClientDatabase;
struct THTTPClientRequest;
class IInstanceData;

// Offers iAsk to the clients of the instance until one returns true; true then.
using TDBClientQuestion = std::function<bool(IDBClientDatabase& iClient)>;
using TDBClientWalk
    = std::function<bool(const Ref<IInstanceData>& iInstance, const TDBClientQuestion& iAsk)>;
// The walk of the process.
TDBClientWalk& DBClientWalk();

// True, with the absolute address to fetch in oURL, when a client resolved iURL.
bool ResolveDBUrl(const Ref<IInstanceData>& iInstance, const QString& iURL, TAudioPurpose iPurpose,
    QString& oURL);
// True, with the modification time in oDate, when a client could tell it.
bool GetDBFileDate(const Ref<IInstanceData>& iInstance, const QString& iURL, TDateTime& oDate);
// True when a client set its credentials on ioRequest, the request for iURL: an address
// it resolved, which carries none itself.
bool AuthorizeDBRequest(
    const Ref<IInstanceData>& iInstance, const QString& iURL, THTTPClientRequest& ioRequest);
