#pragma once

// TDBClientAuthClient: asks a database server for a token: a form POST of
// grant_type=password, username and password to "<server base>/auth/token"; the token is
// the answer's "access_token", the refresh token its "refresh_token" (empty when absent).
//
// Threads: any; each request builds its own HTTP client.

#include "db/intf/DBAuthClientIntf.h"

#include "core/InstanceObject.h"

class TDBClientAuthClient : public TInstanceObject, public virtual IDBAuthClient {
public:
    static const TClassInfo& ClassInfo();

    // iServerBase: "http[s]://host:port[/path]" without user information.
    TDBClientAuthClient(const Ref<IInstanceData>& iInstance, const QString& iServerBase);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void RequestToken(const QString& iUser, const QString& iPassword, QString& oRefreshToken,
        QString& oToken) override;

protected:
    ~TDBClientAuthClient() override = default;

private:
    QString fBaseURL;
};
