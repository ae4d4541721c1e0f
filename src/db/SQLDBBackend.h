#pragma once

// TSQLDBBackend: answers the requests of the database API from an SQL database over one
// connection. The user is authenticated once, at creation; every request then runs in
// one serializable transaction and goes to the first route of the route table whose
// method and pattern it matches.
//
// A request that fails because the server cancelled its transaction for a conflict with
// another one (a serialization failure or a deadlock, told by the server's code) is rolled
// back and run again, three runs at most; every other failure is rolled back and passed
// on at once.
//
// Below schema version 25 the database has no user tables; only the administrator, with
// the administrator password of the config table, may then sign in.

#include "app/SimpleAuthIntf.h"
#include "db/BaseDBBackend.h"
#include "db/intf/PlayLogReportStreamIntf.h"
#include "db/SQLRoute.h"

#include <functional>

class TSQLDBBackend : public TBaseDBBackend,
                      public virtual ISQLDBBackend,
                      public virtual IPlayLogReportStream {
public:
    static constexpr int kMinAPIVersion = 1;
    static constexpr int kMaxAPIVersion = 1;
    // A request that lost a conflict (a deadlock, a serialization failure) runs again, up
    // to this many runs in all, after a pause that doubles each time: a run at once would
    // find the winner not yet through and lose to it again.
    static constexpr int kAttempts = 5;
    static constexpr int kFirstRetryPauseMs = 50;
    // The first schema version with user tables.
    static constexpr int kUserTablesSchemaVersion = 25;

    static const TClassInfo& ClassInfo();

    // EAccessDenied "Access denied" when the user cannot sign in; then no backend exists.
    TSQLDBBackend(const Ref<IInstanceData>& iInstance, TDBSQLServerType iServerType,
        SQLConnectionPtr iConnection, const TDBAuthData& iAuthData, int iSchemaVersion);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    SQLConnectionPtr GetConnection() override { return fConnection; }
    // A copy: changes to it do not reach the backend.
    Ref<IDBPermissions> GetPermissions() override;
    bool IsConnectionAlive() override;
    // In the request's transaction as ProcessRequest runs it; a conflict runs it again
    // only while no row was given.
    void StreamPlayLog(const TDBRequest& iRequest, const TPlayLogRowSink& iRow) override;

    // Whether the failure is one the server asks to be met by running the transaction again.
    static bool IsRetryableConflict(const std::exception& iError, TDBSQLServerType iServerType);
    // The failure's message: the server's for an SQL error, else the exception's own.
    static QString ErrorText(const std::exception& iError);
    // The routes in the order they are tried.
    static const TSQLRouteTable& RouteTable();

protected:
    ~TSQLDBBackend() override = default;

    Ref<IPersistentStorage> DoProcessRequest(
        const TDBRequest& iRequest, IProgressIndicator* iProgress) override;

private:
    void Authenticate(const TDBAuthData& iAuthData);
    // iRun with the request's parameters (never null) in the request's transaction, run
    // again after a conflict while iMayRetry (none: always) says so.
    Ref<IPersistentStorage> InTransaction(const TDBRequest& iRequest,
        const std::function<Ref<IPersistentStorage>(const Ref<IStrings>&)>& iRun,
        const std::function<bool()>& iMayRetry);
    TSQLRouteContext ContextOf(const TDBRequest& iRequest, const Ref<IStrings>& iParameters) const;
    Ref<IPersistentStorage> Route(const TDBRequest& iRequest, const Ref<IStrings>& iParameters);

    TDBSQLServerType fServerType;
    SQLConnectionPtr fConnection;
    Ref<IDBPermissions> fPermissions;
    QString fUserName;
    int fUserID = 0;
    int fSchemaVersion;
};
