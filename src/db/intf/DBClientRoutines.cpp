#include "db/intf/DBClientRoutines.h"

#include "db/intf/DBClientIntf.h"

namespace {

bool AskClients(const Ref<IInstanceData>& iInstance, const TDBClientQuestion& iAsk)
{
    const TDBClientWalk& walk = DBClientWalk();
    return walk && iInstance && walk(iInstance, iAsk);
}

} // namespace

TDBClientWalk& DBClientWalk()
{
    static TDBClientWalk sWalk;
    return sWalk;
}

bool ResolveDBUrl(
    const Ref<IInstanceData>& iInstance, const QString& iURL, TAudioPurpose iPurpose, QString& oURL)
{
    oURL.clear();
    return AskClients(iInstance, [&](IDBClientDatabase& iClient) {
        return iClient.ResolveDBUrl(iURL, iPurpose, oURL, true);
    });
}

bool GetDBFileDate(const Ref<IInstanceData>& iInstance, const QString& iURL, TDateTime& oDate)
{
    return AskClients(
        iInstance, [&](IDBClientDatabase& iClient) { return iClient.GetFileDate(iURL, oDate); });
}

bool AuthorizeDBRequest(
    const Ref<IInstanceData>& iInstance, const QString& iURL, THTTPClientRequest& ioRequest)
{
    return AskClients(iInstance,
        [&](IDBClientDatabase& iClient) { return iClient.AuthorizeRequest(iURL, ioRequest); });
}
