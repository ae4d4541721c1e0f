/*
 * Answers password and token checks from the auth_ tables and issues new tokens. RequestToken goes
 * through SignIn and the throttle to AuthUserEx, which verifies the password, rewrites an outdated
 * hash and unites the user's own rights with those of its groups; only then is a token row
 * inserted. AuthToken takes a separate path without a password: one query finds the token by its
 * digest and brings the rights along. The methods share fConnection under fDBLock, which is
 * recursive because methods already holding it call ScopeID, which takes it again.
 */
#include "app/SimpleAuthManager.h"

#include "app/PasswordHash.h"
#include "app/SignInThrottle.h"
#include "core/DateTimeRoutines.h"
#include "platform/sql/SQLIntf.h"

namespace {

// The store's tables; "$PKEY$" is the automatically numbered integer key.
const char kTableDefinitions[]
    = R"(CREATE TABLE auth_scopes (id $PKEY$, name VARCHAR NOT NULL UNIQUE, description VARCHAR);
CREATE TABLE auth_clients (id $PKEY$, name VARCHAR NOT NULL UNIQUE, identifier VARCHAR NOT NULL UNIQUE, secret VARCHAR, redirect_url VARCHAR);
CREATE TABLE auth_users (id $PKEY$, name VARCHAR NOT NULL UNIQUE, description VARCHAR, pw_salt VARCHAR NOT NULL, pw_hash VARCHAR NOT NULL);
CREATE TABLE auth_user_scopes (user_id INT NOT NULL REFERENCES auth_users(id), scope_id INT NOT NULL REFERENCES auth_scopes(id), permissions VARCHAR, PRIMARY KEY (user_id, scope_id));
CREATE TABLE auth_groups (id $PKEY$, name VARCHAR NOT NULL UNIQUE, description VARCHAR);
CREATE TABLE auth_group_scopes (group_id INT NOT NULL REFERENCES auth_groups(id), scope_id INT NOT NULL REFERENCES auth_scopes(id), permissions VARCHAR, PRIMARY KEY (group_id, scope_id));
CREATE TABLE auth_group_members (group_id INT NOT NULL REFERENCES auth_groups(id), user_id INT NOT NULL REFERENCES auth_users(id), PRIMARY KEY (group_id, user_id));
CREATE TABLE auth_tokens (id $PKEY$, user_id INT NOT NULL REFERENCES auth_users(id), scope_id INT NOT NULL REFERENCES auth_scopes(id), token VARCHAR NOT NULL, refresh_token VARCHAR, auth_code VARCHAR, permissions VARCHAR, created TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP, expires TIMESTAMP, FOREIGN KEY (user_id, scope_id) REFERENCES auth_user_scopes(user_id, scope_id));
CREATE TABLE auth_sessions (id $PKEY$, user_id INT NOT NULL REFERENCES auth_users(id), scope_id INT NOT NULL REFERENCES auth_scopes(id), sid VARCHAR NOT NULL, expires TIMESTAMP, data VARCHAR, FOREIGN KEY (user_id, scope_id) REFERENCES auth_user_scopes(user_id, scope_id));
CREATE INDEX auth_users_name_idx ON auth_users(name);
CREATE INDEX auth_user_scopes_userid_idx ON auth_user_scopes(user_id);
CREATE INDEX auth_group_members_userid_idx ON auth_group_members(user_id);
CREATE INDEX auth_tokens_scopeid_token_idx ON auth_tokens(scope_id, token);
CREATE INDEX auth_tokens_userid_scopeid_idx ON auth_tokens(user_id, scope_id);
CREATE INDEX auth_tokens_scope_refreshtoken_idx ON auth_tokens(scope_id, refresh_token);
CREATE INDEX auth_sessions_userid_scopeid_idx ON auth_sessions(user_id, scope_id);
CREATE INDEX auth_sessions_sid_idx ON auth_sessions(sid);
)";

// Called before a check starts, so a caller that reuses one TAuthInfo does not find the rights of
// an earlier sign-in after a refusal.
void Clear(TAuthInfo& oAuthInfo)
{
    oAuthInfo.UserID = 0;
    oAuthInfo.UserName.clear();
    oAuthInfo.Permissions = nullptr;
}

} // namespace

TSimpleAuthManager::TSimpleAuthManager(std::shared_ptr<ISQLConnection> iConnection,
    const Ref<ISimpleAuthPermissions>& iDefaultPermissions, const QString& iScope,
    TScopeLookup iLookup)
    : fConnection(std::move(iConnection))
    , fDefaultPermissions(iDefaultPermissions)
    // A null text would be bound as NULL; the empty scope is a name of its own.
    , fScope(iScope.isNull() ? QStringLiteral("") : iScope)
    , fThrottle(TSignInThrottle::Shared())
{
    // Comes last, when the connection and the scope text that ScopeID reads are in place. With
    // slWhenNeeded no statement is sent here, and a database failure shows at the first call that
    // needs the key.
    if (iLookup == slAtOnce)
        ScopeID();
}

// Keeps the key in fScopeID after the first success, so later calls send no statement; 0 stands
// for not known yet. It takes the lock itself because GetScopeID arrives without it.
int TSimpleAuthManager::ScopeID()
{
    std::lock_guard guard(fDBLock);
    if (fScopeID)
        return fScopeID;
    const auto find = [this] {
        SQLStatementPtr select = fConnection->PrepareStatement(
            QStringLiteral("SELECT id FROM auth_scopes WHERE name=:name"));
        select->SetStringByName(QStringLiteral("name"), fScope);
        SQLResultSetPtr r = select->ExecuteQueryPrepared();
        if (!r->First())
            return false;
        fScopeID = r->GetInt(1);
        return true;
    };
    // The scope's row is there but for the first sign-in: read without a transaction of its
    // own; made in one when it is missing.
    if (find())
        return fScopeID;
    ExecuteInTransaction(fConnection, [&] {
        // Looked up again inside the transaction, because another connection may have added the
        // scope since the first look, and a second insert of the name would break its UNIQUE rule.
        if (find())
            return;
        SQLInsertStatementPtr insert = fConnection->PrepareInsertStatement(
            QStringLiteral("id"), QStringLiteral("INSERT INTO auth_scopes (name) VALUES (:name)"));
        insert->SetStringByName(QStringLiteral("name"), fScope);
        fScopeID = int(insert->ExecuteInsert());
    });
    return fScopeID;
}

TSimpleAuthManager::~TSimpleAuthManager() = default;

// Replaces the shared throttle taken by the constructor. SignIn uses the pointer without a lock or
// a null test, so the new one must not be null and no sign-in may be running during the swap.
void TSimpleAuthManager::SetThrottle(std::shared_ptr<TSignInThrottle> iThrottle)
{
    fThrottle = std::move(iThrottle);
}

Ref<ISimpleAuthPermissions> TSimpleAuthManager::PermissionsOf(const QString& iText)
{
    Ref<ISimpleAuthPermissions> p = fDefaultPermissions->ClonePermissions();
    p->FromString(iText);
    return p;
}

// The joins give one row for each group of the user that has rights in the scope. The caller holds
// fDBLock, as the statement runs on the shared connection.
Ref<ISimpleAuthPermissions> TSimpleAuthManager::GroupPermissions(int iUserID)
{
    SQLStatementPtr s = fConnection->PrepareStatement(QStringLiteral(
        "SELECT gs.permissions FROM auth_groups g JOIN auth_group_scopes gs ON gs.group_id=g.id "
        "JOIN auth_group_members gm ON gm.group_id=g.id WHERE gs.scope_id=:scope_id AND "
        "gm.user_id=:user_id"));
    s->SetIntByName(QStringLiteral("scope_id"), ScopeID());
    s->SetIntByName(QStringLiteral("user_id"), iUserID);
    return PermissionsOfRows(s->ExecuteQueryPrepared());
}

Ref<ISimpleAuthPermissions> TSimpleAuthManager::PermissionsOfRows(const SQLResultSetPtr& iRows)
{
    // Starts as null, not as a clone of the template, so that callers can tell "no rows" apart and
    // nothing from the template slips into the union. Rows A, B and C give A, then A with B, then
    // both with C.
    Ref<ISimpleAuthPermissions> result;
    for (bool more = iRows->First(); more; more = iRows->Next()) {
        Ref<ISimpleAuthPermissions> group = PermissionsOf(iRows->GetString(1));
        result = result ? result->Union(group) : group;
    }
    return result;
}

bool TSimpleAuthManager::AuthUserEx(
    const QString& iUser, const QString& iPassword, TAuthInfo& oAuthInfo)
{
    Clear(oAuthInfo);
    SQLResultSetPtr r;
    {
        std::lock_guard guard(fDBLock);
        // The inner join drops a user who exists but has no row for this scope, so that case takes
        // the same path as an unknown name below.
        SQLStatementPtr s = fConnection->PrepareStatement(QStringLiteral(
            "SELECT au.id, au.pw_salt, au.pw_hash, us.permissions FROM auth_users au JOIN "
            "auth_user_scopes us ON us.user_id=au.id AND us.scope_id=:scope_id WHERE "
            "au.name=:name"));
        s->SetIntByName(QStringLiteral("scope_id"), ScopeID());
        s->SetStringByName(QStringLiteral("name"), iUser);
        r = s->ExecuteQueryPrepared();
    }
    if (!r->First()) {
        // An unknown name costs what a wrong password does.
        TPasswordHash::Verify(iPassword, QString(), QString());
        return false;
    }
    const int userID = r->GetInt(1);
    // The slow digest runs outside the lock, so other threads are not held up by it.
    const TPasswordHash::TCheck check
        = TPasswordHash::Verify(iPassword, r->GetString(2), r->GetString(3));
    if (check == TPasswordHash::pcWrong)
        return false;
    // The new hash is also made before the lock is taken again. An empty text means that the
    // stored form is current and nothing is written.
    const QString newHash
        = check == TPasswordHash::pcRightOutdated ? TPasswordHash::Hash(iPassword) : QString();
    std::lock_guard guard(fDBLock);
    if (!newHash.isEmpty())
        StorePasswordHash(userID, newHash);
    Ref<ISimpleAuthPermissions> permissions = PermissionsOf(r->GetString(4));
    if (Ref<ISimpleAuthPermissions> groups = GroupPermissions(userID))
        permissions = permissions->Union(groups);
    // Filled in only after the last statement has succeeded, so an exception on the way leaves the
    // result cleared.
    oAuthInfo.UserID = userID;
    oAuthInfo.UserName = iUser;
    oAuthInfo.Permissions = permissions;
    return true;
}

// Salt and hash change in one statement, so no reader sees a new hash beside an old salt. The
// caller holds fDBLock.
void TSimpleAuthManager::StorePasswordHash(int iUserID, const QString& iHash)
{
    SQLStatementPtr s = fConnection->PrepareStatement(
        QStringLiteral("UPDATE auth_users SET pw_salt=:salt, pw_hash=:hash WHERE id=:id"));
    s->SetStringByName(QStringLiteral("salt"), TPasswordHash::SaltOf(iHash));
    s->SetStringByName(QStringLiteral("hash"), iHash);
    s->SetIntByName(QStringLiteral("id"), iUserID);
    s->ExecuteUpdatePrepared();
}

bool TSimpleAuthManager::SignIn(
    const QString& iUser, const QString& iPassword, const QString& iAddress, TAuthInfo& oAuthInfo)
{
    Clear(oAuthInfo);
    // AuthUserEx is virtual, so a derived class that replaces the password check stays behind the
    // throttle.
    return fThrottle->Attempt(
        iUser, iAddress, [&] { return AuthUserEx(iUser, iPassword, oAuthInfo); });
}

bool TSimpleAuthManager::AuthToken(const QString& iToken, TAuthInfo& oAuthInfo)
{
    Clear(oAuthInfo);
    if (iToken.isEmpty())
        return false;
    // One statement, which keeps its plan (a server checks a token on every request): the
    // token's row with its user's, the scope by its name, and a row for each group of the
    // user with rights in the scope (none but the first where there is no such group). The
    // rows are read on every check, so a token deleted, run out or narrowed, or a user
    // or group that lost the scope, counts from the next request on.
    SQLResultSetPtr r;
    {
        std::lock_guard guard(fDBLock);
        SQLStatementPtr s = fConnection->PrepareStatement(QStringLiteral(
            "SELECT at.permissions, us.permissions, au.id, au.name, at.expires AS "
            "\"expires::DATETIME\", gs.group_id, gs.permissions FROM auth_scopes sc JOIN "
            "auth_tokens at ON at.scope_id=sc.id AND at.token=:token JOIN auth_user_scopes us "
            "ON us.user_id=at.user_id AND us.scope_id=at.scope_id JOIN auth_users au ON "
            "au.id=at.user_id LEFT JOIN (auth_group_members gm JOIN auth_groups g ON "
            "g.id=gm.group_id JOIN auth_group_scopes gs ON gs.group_id=g.id) ON "
            "gm.user_id=at.user_id AND gs.scope_id=at.scope_id WHERE sc.name=:scope"));
        s->SetStringByName(QStringLiteral("token"), TPasswordHash::SHA256Hex(iToken));
        s->SetStringByName(QStringLiteral("scope"), fScope);
        r = fConnection->ExecuteQueries({ s })->NextResult();
    }
    if (!r->First())
        return false;
    // Equality counts as expired: a token that ends at 12:00:00 is refused at exactly 12:00:00.
    // The null test comes first, so no time is read from an empty column.
    if (r->IsNull(5) || r->GetTimestamp(5) <= Now())
        return false;
    const int userID = r->GetInt(3);
    const QString userName = r->GetString(4);
    const QString tokenPermissions = r->GetString(1);
    Ref<ISimpleAuthPermissions> permissions = PermissionsOf(r->GetString(2));
    Ref<ISimpleAuthPermissions> groups;
    // First has already placed the result on a row, so the loop handles that row before it calls
    // Next. A user with no group in the scope has a single row with a null group_id, which adds
    // nothing; two such groups give two rows, and both are united.
    for (bool more = true; more; more = r->Next())
        if (!r->IsNull(6)) {
            Ref<ISimpleAuthPermissions> group = PermissionsOf(r->GetString(7));
            groups = groups ? groups->Union(group) : group;
        }
    if (groups)
        permissions = permissions->Union(groups);
    // Narrowing comes after the union, so a token limits group rights too. With read from the
    // user, write from a group and read on the token, the result is read; intersecting before the
    // union would let write back in. An empty text sets no limit.
    if (!tokenPermissions.isEmpty())
        permissions = permissions->Intersect(PermissionsOf(tokenPermissions));
    oAuthInfo.UserID = userID;
    oAuthInfo.UserName = userName;
    oAuthInfo.Permissions = permissions;
    return true;
}

void TSimpleAuthManager::RequestToken(const QString& iUser, const QString& iPassword,
    QString& oToken, QString& oRefreshToken, const QString& iAddress)
{
    oToken.clear();
    oRefreshToken.clear();
    TAuthInfo info;
    if (!SignIn(iUser, iPassword, iAddress, info))
        throw EAccessDenied(QStringLiteral("Access denied"));
    const QString token = GetRandomChars(kTokenSize);
    const QString refreshToken = GetRandomChars(kTokenSize);
    {
        std::lock_guard guard(fDBLock);
        SQLStatementPtr s = fConnection->PrepareStatement(QStringLiteral(
            "INSERT INTO auth_tokens (user_id, scope_id, token, refresh_token, expires) VALUES "
            "(:user_id, :scope_id, :token, :refresh_token, :expires)"));
        s->SetIntByName(QStringLiteral("user_id"), info.UserID);
        s->SetIntByName(QStringLiteral("scope_id"), ScopeID());
        s->SetStringByName(QStringLiteral("token"), TPasswordHash::SHA256Hex(token));
        s->SetStringByName(QStringLiteral("refresh_token"), TPasswordHash::SHA256Hex(refreshToken));
        // The lifetime is added in days, the unit of TDateTime: 30 means thirty days from now, 0.5
        // twelve hours.
        s->SetTimestampByName(QStringLiteral("expires"), Now() + fTokenLifetime);
        s->ExecuteUpdatePrepared();
    }
    // Handed out only once the row is stored; if the insert throws, both outputs stay empty.
    oToken = token;
    oRefreshToken = refreshToken;
}

bool TSimpleAuthManager::ValidateUsername(const QString&)
{
    return true;
}

std::shared_ptr<ISQLConnection> TSimpleAuthManager::CreateDBConnection()
{
    return fConnection->Clone();
}

QString TSimpleAuthManager::GetRandomChars(int iSize)
{
    return TPasswordHash::RandomChars(iSize);
}

QString TSimpleAuthManager::GetTableDefinitions()
{
    QString text = QString::fromLatin1(kTableDefinitions);
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Each engine name in the escape is followed by its own column type, so SQLITE gives "id
    // INTEGER PRIMARY KEY AUTOINCREMENT". The replacement must hold no semicolon, since
    // CreateLocalAuthDB splits the text there.
    text.replace(QStringLiteral("$PKEY$"),
        QStringLiteral("{iif (SQLITE, INTEGER PRIMARY KEY AUTOINCREMENT, PG, SERIAL PRIMARY KEY, "
                       "MSSQL, INT PRIMARY KEY IDENTITY, MYSQL, INT PRIMARY KEY AUTO_INCREMENT)}"));
    return text;
}

std::shared_ptr<ISQLConnection> TSimpleAuthManager::CreateLocalAuthDB(const QString& iFilename)
{
    // The connection string quotes the file name; a quote inside it could not be told apart.
    if (iFilename.contains(QLatin1Char('"')))
        throw Exception(QStringLiteral("Invalid file name for the user store: %1").arg(iFilename));
    SQLConnectionPtr c = CreateSQLConnection(QStringLiteral("Database=\"") + iFilename
        + QStringLiteral("\";Synchronous=NORMAL;JournalMode=WAL;SharedCache=False;"
                         "LockingMode=Normal;DateTimeFormat=String;StringFormat=Unicode;"
                         "DriverID=SQLite"));
    QString text = GetTableDefinitions();
    // Lets the call be repeated on a file that already has its tables. The test goes by name only:
    // an existing table with other columns stays as it is.
    text.replace(QStringLiteral("CREATE TABLE"), QStringLiteral("CREATE TABLE IF NOT EXISTS"));
    text.replace(QStringLiteral("CREATE INDEX"), QStringLiteral("CREATE INDEX IF NOT EXISTS"));
    // The definitions hold 17 statements, each ended by a semicolon, so the split gives 18 pieces,
    // the last one blank and skipped. They run in written order, which puts a table before its
    // indices and before the tables that refer to it.
    for (const QString& statement : text.split(QLatin1Char(';')))
        if (!statement.trimmed().isEmpty())
            c->PrepareStatement(statement)->ExecuteUpdatePrepared();
    return c;
}
