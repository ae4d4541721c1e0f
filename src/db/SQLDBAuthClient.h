#pragma once

// TBaseSQLDBAuthClient: turns a user's name and password into a token of the music
// database itself, on a connection of its own (the user and token store of
// db/DBSimpleAuthManager.h); the built-in administrator gets none. Threads: any; each
// request opens its own connection.

#include "db/intf/DBAuthClientIntf.h"

#include "core/InstanceObject.h"

#include <functional>
#include <memory>

class ISQLConnection;

class TBaseSQLDBAuthClient : public TInstanceObject, public virtual IDBAuthClient {
public:
    using TConnect = std::function<std::shared_ptr<ISQLConnection>()>;

    static const TClassInfo& ClassInfo();

    TBaseSQLDBAuthClient(const Ref<IInstanceData>& iInstance, TConnect iConnect);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void RequestToken(const QString& iUser, const QString& iPassword, QString& oRefreshToken,
        QString& oToken) override;

protected:
    ~TBaseSQLDBAuthClient() override = default;

private:
    TConnect fConnect;
};
