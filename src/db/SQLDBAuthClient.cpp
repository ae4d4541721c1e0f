/*
 * Exchanges a user name and password for a token and a refresh token through a store that lives
 * for one call. The connect callback is only kept at construction and first runs when tokens are
 * requested.
 */
#include "db/SQLDBAuthClient.h"

#include "db/DBSimpleAuthManager.h"

#include "core/InstanceDataIntf.h"

#include "platform/sql/SQLIntf.h"

const TClassInfo& TBaseSQLDBAuthClient::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseSQLDBAuthClient, TInstanceObject>("TBaseSQLDBAuthClient");
    return sInfo;
}

TBaseSQLDBAuthClient::TBaseSQLDBAuthClient(const Ref<IInstanceData>& iInstance, TConnect iConnect)
    : TInstanceObject(iInstance)
    , fConnect(std::move(iConnect))
{
}

HRESULT TBaseSQLDBAuthClient::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBAuthClient>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TInstanceObject::QueryInterface(iIID, oObject);
}

void TBaseSQLDBAuthClient::RequestToken(
    const QString& iUser, const QString& iPassword, QString& oRefreshToken, QString& oToken)
{
    // Cleared first, so that a request that throws leaves no older tokens with the caller.
    oRefreshToken.clear();
    oToken.clear();
    TDBSimpleAuthManager store(fInstance, fConnect());
    // The store takes the token before the refresh token, the reverse of this method's own order.
    store.RequestToken(iUser, iPassword, oToken, oRefreshToken);
}
