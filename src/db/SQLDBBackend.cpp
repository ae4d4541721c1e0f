/*
 * Signs a user in when the backend is built, then answers requests by matching them against a
 * shared route table. Both ways in, the routed request and the streamed play log, go through
 * InTransaction, which checks the API version, begins and commits, and runs the work again after a
 * conflict. The work therefore has to bear being run several times. Handlers see the backend
 * through a context built for each run, which carries the connection, the permissions and the
 * parsed station.
 */
#include "core/InstanceDataIntf.h"
#include "db/SQLDBBackend.h"

#include "app/SignInThrottle.h"
#include "core/ClassAttributes.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"
#include "db/DBPermissions.h"
#include "db/CampaignRoutes.h"
#include "db/DBSimpleAuthManager.h"
#include "db/FolderRoutes.h"
#include "db/GeneralRoutes.h"
#include "db/ItemListRoutes.h"
#include "db/ItemRoutes.h"
#include "db/PlaylistLogRoutes.h"
#include "db/PlaylistRoutes.h"
#include "db/TemplateRoutes.h"
#include "platform/sql/SQLIntf.h"

#include <QRandomGenerator>

#include <chrono>
#include <thread>

namespace {

// The failure's server code, for the layer's own errors.
QString CodeOf(const std::exception& iError)
{
    // Errors of other types give an empty code, which IsRetryableConflict takes as no code at all
    // and so falls back on the message.
    if (const auto* sql = dynamic_cast<const ESQLError*>(&iError))
        return sql->Code();
    return QString();
}

QString MessageOf(const std::exception& iError)
{
    // The SQL error is tried first, so that the server's message wins over the more general texts
    // below.
    if (const auto* sql = dynamic_cast<const ESQLError*>(&iError))
        return sql->Message();
    if (const auto* e = dynamic_cast<const Exception*>(&iError))
        return e->Message();
    return QString::fromUtf8(iError.what());
}

void RollbackQuietly(const SQLConnectionPtr& iConnection)
{
    // A rollback can itself fail, for example on a lost connection. Swallowing that here lets the
    // bare throw in InTransaction pass on the first failure.
    try {
        iConnection->RollbackTransaction();
    } catch (...) {
        // The request's own failure is the one to report.
    }
}

} // namespace

const TClassInfo& TSQLDBBackend::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TSQLDBBackend, TBaseDBBackend>("TSQLDBBackend", Attributes());
    return sInfo;
}

TSQLDBBackend::TSQLDBBackend(const Ref<IInstanceData>& iInstance, TDBSQLServerType iServerType,
    SQLConnectionPtr iConnection, const TDBAuthData& iAuthData, int iSchemaVersion)
    : TBaseDBBackend(iInstance)
    , fServerType(iServerType)
    , fConnection(std::move(iConnection))
    , fSchemaVersion(iSchemaVersion)
{
    // Set before the sign-in, which already uses this connection. Authenticate also needs the
    // schema version, so it comes last, when the members it reads are in place.
    fConnection->SetIsolationLevel(ilSerializable);
    Authenticate(iAuthData);
}

void TSQLDBBackend::Authenticate(const TDBAuthData& iAuthData)
{
    const auto deny = [] { throw EAccessDenied(QStringLiteral("Access denied")); };
    if (fSchemaVersion < kUserTablesSchemaVersion) {
        // No user tables: the administrator only, and only with the stored password, whose
        // form the older programs on the database still read.
        if (iAuthData.Method != amCredentials || iAuthData.User != TDBSimpleAuthManager::kAdminUser)
            deny();
        // The password check is passed in as a callback together with the user and address, and a
        // false answer from the throttle denies the sign-in.
        if (!TSignInThrottle::Shared()->Attempt(iAuthData.User, iAuthData.Address, [&] {
                return TDBSimpleAuthManager::CheckAdminPassword(
                    fConnection, iAuthData.Password, false);
            }))
            deny();
        // The user ID keeps its initial 0 on this path, as there is no user table to take one
        // from.
        fUserName = TDBSimpleAuthManager::kAdminUser;
        fPermissions = Ref<IDBPermissions>(NewObject<TDBPermissions>(fInstance));
        return;
    }
    // A token's check finds the scope by its name: a server checks one on every request.
    TDBSimpleAuthManager store(fInstance, fConnection,
        iAuthData.Method == amToken ? TSimpleAuthManager::slWhenNeeded
                                    : TSimpleAuthManager::slAtOnce);
    TAuthInfo info;
    bool ok = false;
    switch (iAuthData.Method) {
    case amCredentials:
        ok = store.SignIn(iAuthData.User, iAuthData.Password, iAuthData.Address, info);
        break;
    case amToken:
        ok = store.AuthToken(iAuthData.Token, info);
        break;
    default:
        // An unknown method is reported as an error of its own, not as a denied access.
        throw Exception(QStringLiteral("Unsupported auth method"));
    }
    if (!ok)
        deny();
    fUserID = info.UserID;
    fUserName = info.UserName;
    // Supports yields null when the store's permissions do not offer this interface. Such a user
    // is denied, so a finished backend always has permissions for GetPermissions and the route
    // contexts to use.
    fPermissions = Supports<IDBPermissions>(info.Permissions);
    if (!fPermissions)
        deny();
}

HRESULT TSQLDBBackend::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ISQLDBBackend>(this, iIID, oObject) == S_OK
        || QueryInterfaceOf<IPlayLogReportStream>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseDBBackend::QueryInterface(iIID, oObject);
}

Ref<IDBPermissions> TSQLDBBackend::GetPermissions()
{
    return Supports<IDBPermissions>(
        Supports<ISimpleAuthPermissions>(fPermissions)->ClonePermissions());
}

bool TSQLDBBackend::IsConnectionAlive()
{
    TUpdateScope update(this);
    const bool alive = fConnection->PingServer();
    update.End();
    return alive;
}

bool TSQLDBBackend::IsRetryableConflict(const std::exception& iError, TDBSQLServerType iServerType)
{
    // The same number means other things on other engines (1205 is a lock wait that ran
    // out on MySQL, where running again would only wait again).
    QStringList codes;
    switch (iServerType) {
    case stPG:
    case stOldPG:
        // serialization_failure, deadlock_detected
        codes = { QStringLiteral("40001"), QStringLiteral("40P01") };
        break;
    case stMySQL:
    case stOldMySQL:
        // ER_LOCK_DEADLOCK
        codes = { QStringLiteral("1213") };
        break;
    case stMSSQL:
        // Chosen as the victim of a deadlock.
        codes = { QStringLiteral("1205"), QStringLiteral("40001") };
        break;
    case stSQLite:
        // SQLite has no codes here, so for it only the message test at the end can ask for another
        // run.
        break;
    }
    const QString code = CodeOf(iError);
    if (!code.isEmpty() && codes.contains(code))
        return true;
    // PostgreSQL words some serialization failures as "identification as a pivot". The text is
    // tested for every server type, and also when the error carries no code or one that is not
    // listed.
    return MessageOf(iError).contains(QStringLiteral("as a pivot"));
}

QString TSQLDBBackend::ErrorText(const std::exception& iError)
{
    return MessageOf(iError);
}

const TSQLRouteTable& TSQLDBBackend::RouteTable()
{
    // Built once, on first use, and shared by all backends of the process. Route takes the first
    // match, so a broad pattern added early hides a narrower one added after it.
    static const TSQLRouteTable sTable = [] {
        TSQLRouteTable t;
        TGeneralRoutes::AddTo(t);
        TFolderRoutes::AddTo(t);
        TTemplateRoutes::AddTo(t);
        TItemListRoutes::AddTo(t);
        TItemRoutes::AddTo(t);
        TPlaylistRoutes::AddTo(t);
        TPlaylistLogRoutes::AddTo(t);
        TCampaignRoutes::AddTo(t);
        return t;
    }();
    return sTable;
}

Ref<IPersistentStorage> TSQLDBBackend::DoProcessRequest(
    const TDBRequest& iRequest, IProgressIndicator*)
{
    // The empty last argument means that a conflict may be retried without asking.
    return InTransaction(iRequest,
        [&](const Ref<IStrings>& iParameters) { return Route(iRequest, iParameters); }, {});
}

void TSQLDBBackend::StreamPlayLog(const TDBRequest& iRequest, const TPlayLogRowSink& iRow)
{
    TUpdateScope update(this);
    bool given = false;
    InTransaction(
        iRequest,
        [&](const Ref<IStrings>& iParameters) {
            // The log is streamed without a look at the route table, so the context's Groups stay
            // empty.
            TSQLRouteContext context = ContextOf(iRequest, iParameters);
            TPlaylistLogRoutes::StreamLog(context, [&](const TPlayLogReportRow& iLogRow) {
                // Set before the row is handed on, so that a sink that throws on its first row
                // also rules out another run. A second run would give the receiver the same rows
                // twice.
                given = true;
                iRow(iLogRow);
            });
            // InTransaction turns this null into a persistent null, which is not used here.
            return Ref<IPersistentStorage>();
        },
        [&] { return !given; });
    update.End();
}

Ref<IPersistentStorage> TSQLDBBackend::InTransaction(const TDBRequest& iRequest,
    const std::function<Ref<IPersistentStorage>(const Ref<IStrings>&)>& iRun,
    const std::function<bool()>& iMayRetry)
{
    // Checked before a transaction begins, so a refused version needs no rollback. With both
    // limits at 1, versions 0 and 2 are refused with code 400.
    if (iRequest.APIVersion < kMinAPIVersion || iRequest.APIVersion > kMaxAPIVersion)
        throw EDBBackendException(400, QStringLiteral("Invalid API Version"),
            QStringLiteral("Invalid API Version %1, supported by this server: %2 to %3")
                .arg(iRequest.APIVersion)
                .arg(kMinAPIVersion)
                .arg(kMaxAPIVersion));
    // The same list serves every run, so a change a handler makes to it is still there when the
    // request runs again.
    Ref<IStrings> parameters = iRequest.Parameters ? iRequest.Parameters : CreateStrings();
    for (int attempt = 1;; ++attempt) {
        // Outside the try block: a transaction that could not begin is neither rolled back nor
        // retried.
        fConnection->BeginTransaction();
        try {
            Ref<IPersistentStorage> answer = iRun(parameters);
            // Inside the try block, because a serializable transaction can lose its conflict as
            // late as the commit.
            fConnection->CommitTransaction();
            return answer ? answer : Ref<IPersistentStorage>(CreatePersistentNull());
        } catch (const std::exception& e) {
            RollbackQuietly(fConnection);
            if (attempt >= kAttempts || !IsRetryableConflict(e, fServerType)
                || (iMayRetry && !iMayRetry()))
                throw;
            // Up to half as long again at random, so that two losers do not meet again.
            const int pause = kFirstRetryPauseMs << (attempt - 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(
                pause + QRandomGenerator::global()->bounded(pause / 2 + 1)));
        }
    }
}

Ref<IPersistentStorage> TSQLDBBackend::Route(
    const TDBRequest& iRequest, const Ref<IStrings>& iParameters)
{
    for (const TSQLRoute& route : RouteTable()) {
        if (route.Method != iRequest.Method)
            continue;
        // The match may start anywhere in the path, so a pattern that is meant for the whole path
        // has to carry its own anchors.
        const QRegularExpressionMatch match = route.Pattern.match(iRequest.Document);
        if (!match.hasMatch())
            continue;
        TSQLRouteContext context = ContextOf(iRequest, iParameters);
        // Runs to captureCount, not to the last group that matched, so a pattern with two groups
        // always gives three entries and handlers can rely on the index.
        for (int i = 0; i <= route.Pattern.captureCount(); ++i)
            context.Groups.append(match.captured(i));
        return route.Handler(context);
    }
    // A path that exists only under another method also ends here.
    throw EDBBackendException404();
}

TSQLRouteContext TSQLDBBackend::ContextOf(
    const TDBRequest& iRequest, const Ref<IStrings>& iParameters) const
{
    // The values follow the member order of TSQLRouteContext. Request is held by reference, so the
    // context must not outlive the request.
    TSQLRouteContext context { iRequest, {}, 0, iParameters, fConnection, fServerType, fPermissions,
        fInstance };
    bool ok = false;
    context.Station = iRequest.Station.toInt(&ok);
    if (!ok)
        context.Station = 0;
    return context;
}
