/*
 * Trades a user name and password for tokens in a single form POST, using TDBClientBackend for the
 * form encoding and for turning HTTP errors into exceptions. It keeps only the base address
 * between calls.
 */
#include "db/DBClientAuthClient.h"

#include "db/DBClientBackend.h"

#include "platform/net/HTTPClient.h"

#include "core/PersistentStorageIntf.h"

const TClassInfo& TDBClientAuthClient::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDBClientAuthClient, TInstanceObject>("TDBClientAuthClient");
    return sInfo;
}

TDBClientAuthClient::TDBClientAuthClient(
    const Ref<IInstanceData>& iInstance, const QString& iServerBase)
    : TInstanceObject(iInstance)
    , fBaseURL(iServerBase)
{
    while (fBaseURL.endsWith(u'/'))
        fBaseURL.chop(1);
}

HRESULT TDBClientAuthClient::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBAuthClient>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TInstanceObject::QueryInterface(iIID, oObject);
}

void TDBClientAuthClient::RequestToken(
    const QString& iUser, const QString& iPassword, QString& oRefreshToken, QString& oToken)
{
    // Cleared before the request, so a call that raises leaves no earlier token in the caller's
    // variables.
    oRefreshToken.clear();
    oToken.clear();
    THTTPClientRequest http;
    http.Method = "POST";
    http.URL = fBaseURL + QStringLiteral("/auth/token");
    http.HasBody = true;
    http.ContentType = "application/x-www-form-urlencoded";
    // FormText splits each entry at its first equals sign only, so a password such as "a=b"
    // arrives whole.
    http.Body = TDBClientBackend::FormText({ QStringLiteral("grant_type=password"),
        QStringLiteral("username=") + iUser, QStringLiteral("password=") + iPassword });
    http.ReadTimeoutMs = 10000;
    const Ref<IPersistentObject> answer
        = JSONUtf8ToPersistentStorage(TDBClientBackend::Send(http))->AsObject();
    oToken = answer->FindString(QStringLiteral("access_token"), QString());
    oRefreshToken = answer->FindString(QStringLiteral("refresh_token"), QString());
}
