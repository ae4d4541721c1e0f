// The user and token store, on a store file of its own and bound to the music database
// with its administrator account.

#include "AuthTestSupport.h"

#include "app/SimpleAuthIntf.h"
#include "app/PasswordHash.h"
#include "app/SignInThrottle.h"
#include "core/DateTimeRoutines.h"
#include "db/DBSimpleAuthManager.h"
#include "db/SchemaSetup.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

// "Secret" as the user administration writes it: MD5 of salt and password.
const QString kSalt = QStringLiteral("salt");
// Belongs to kSalt and the password "Secret": whoever changes one of them has to compute this
// again. The upper-case digits matter, as a test below shows with the same digest in lower case.
const QString kLegacyHash = QStringLiteral("4F4ACB4186A001F273A42E2B9D0F7771");

// Looks at the file through the command line tool, from a process of its own, which also
// understands shell commands such as .schema that are not SQL. If the tool cannot be started the
// result is empty, and the checks on its content then fail.
QString Sqlite3(const QString& iFile, const QString& iCommand)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), { iFile, iCommand });
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Tests the store on a file of its own, without a music database. SetUp opens the file, builds a
// store for the scope "db" and looks up that scope's ID, with which the tests then insert their
// users directly into the tables. Fixture rows thus do not depend on the code that administers
// users.
class LocalStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        fFile = fFolder.File(QStringLiteral("auth.db"));
        fConnection = TSimpleAuthManager::CreateLocalAuthDB(fFile);
        fStore = NewStore();
        fScope = ScopeID(fConnection, QStringLiteral("db"));
    }
    // Also called by a test that opens the file a second time. The store gets the current
    // fConnection and the fixture's one throttle, so failures counted before would still count for
    // the new store.
    std::unique_ptr<TSimpleAuthManager> NewStore()
    {
        auto s = std::make_unique<TSimpleAuthManager>(fConnection,
            Ref<ISimpleAuthPermissions>(NewObject<TDBPermissions>(fInstance)),
            QStringLiteral("db"));
        s->SetThrottle(fThrottle);
        return s;
    }
    static TDBUserLevel Level(const TAuthInfo& iInfo)
    {
        // Needs an info filled by a successful sign-in, because a refusal leaves Permissions
        // empty.
        return Supports<IDBPermissions>(iInfo.Permissions)->GetUserLevel();
    }

    testsupport::TempDir fFolder;
    Ref<IInstanceData> fInstance = NewDBTestInstance();
    std::shared_ptr<TSignInThrottle> fThrottle
        = std::make_shared<TSignInThrottle>([] { return 0; });
    QString fFile;
    SQLConnectionPtr fConnection;
    std::unique_ptr<TSimpleAuthManager> fStore;
    int fScope = 0;
};

TEST_F(LocalStoreTest, FileHasEveryTableAndIndexAndKeepsItsData)
{
    const QString schema = Sqlite3(fFile, QStringLiteral(".schema"));
    // The blank and bracket after the name make the search match whole names: "auth_users (" is
    // not found in a longer name that starts alike. The match is on the statement's text, so its
    // spacing counts too.
    for (const char* name :
        { "auth_scopes", "auth_clients", "auth_users", "auth_user_scopes", "auth_groups",
            "auth_group_scopes", "auth_group_members", "auth_tokens", "auth_sessions" })
        EXPECT_TRUE(schema.contains(QStringLiteral("CREATE TABLE %1 (").arg(QLatin1String(name))))
            << name;
    for (const char* name : { "auth_users_name_idx", "auth_user_scopes_userid_idx",
             "auth_group_members_userid_idx", "auth_tokens_scopeid_token_idx",
             "auth_tokens_userid_scopeid_idx", "auth_tokens_scope_refreshtoken_idx",
             "auth_sessions_userid_scopeid_idx", "auth_sessions_sid_idx" })
        EXPECT_TRUE(schema.contains(QStringLiteral("CREATE INDEX %1 ON").arg(QLatin1String(name))))
            << name;
    // With AUTOINCREMENT SQLite does not give the ID of a deleted row to a new one, so a leftover
    // reference cannot come to mean another row.
    EXPECT_TRUE(schema.contains(QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT")));
    // The journal mode is kept in the file, while synchronous belongs to the connection and has to
    // be set on each opening.
    EXPECT_EQ(QueryText(fConnection, QStringLiteral("PRAGMA journal_mode")), "wal");
    // NORMAL.
    EXPECT_EQ(QueryText(fConnection, QStringLiteral("PRAGMA synchronous")), "1");

    AddUser(fConnection, fScope, QStringLiteral("anna"), kSalt, kLegacyHash, QVariant());
    // The store was built on the old connection, so it goes before that is replaced. Opening the
    // existing file again must neither empty its tables nor add a second row for the scope, which
    // the unchanged ID and the count of 1 show.
    fStore.reset();
    fConnection = TSimpleAuthManager::CreateLocalAuthDB(fFile);
    fStore = NewStore();
    EXPECT_EQ(ScopeID(fConnection, QStringLiteral("db")), fScope);
    TAuthInfo info;
    EXPECT_TRUE(fStore->AuthUserEx(QStringLiteral("anna"), QStringLiteral("Secret"), info));
    EXPECT_EQ(QueryText(fConnection, QStringLiteral("SELECT COUNT(*) FROM auth_scopes")), "1");
}

TEST_F(LocalStoreTest, PasswordChecksAndRehash)
{
    const int anna = AddUser(fConnection, fScope, QStringLiteral("anna"), kSalt, kLegacyHash,
        LevelText(fInstance, ulDJ));
    // Lower-case digits are no stored form of this store.
    AddUser(fConnection, fScope, QStringLiteral("bert"), kSalt, kLegacyHash.toLower(), QVariant());
    // A user without a row for the scope.
    ExecWith(fConnection,
        QStringLiteral("INSERT INTO auth_users (name, pw_salt, pw_hash) VALUES (:p1, :p2, :p3)"),
        { QStringLiteral("cleo"), kSalt, kLegacyHash });

    TAuthInfo info;
    // Four refusals with four reasons: the password's case, the name's case, a digest in lower
    // case and a missing scope row. The last two use the right password. One info goes through all
    // of them and must still be empty afterwards.
    EXPECT_FALSE(fStore->AuthUserEx(QStringLiteral("anna"), QStringLiteral("secret"), info));
    EXPECT_FALSE(fStore->AuthUserEx(QStringLiteral("Anna"), QStringLiteral("Secret"), info));
    EXPECT_FALSE(fStore->AuthUserEx(QStringLiteral("bert"), QStringLiteral("Secret"), info));
    EXPECT_FALSE(fStore->AuthUserEx(QStringLiteral("cleo"), QStringLiteral("Secret"), info));
    EXPECT_TRUE(info.UserName.isEmpty());
    EXPECT_FALSE(info.Permissions);

    ASSERT_TRUE(fStore->AuthUserEx(QStringLiteral("anna"), QStringLiteral("Secret"), info));
    EXPECT_EQ(info.UserID, anna);
    EXPECT_EQ(info.UserName, "anna");
    EXPECT_EQ(Level(info), ulDJ);
    // The old digest is replaced by the salted, slow one, and the password still works.
    const QString stored = QueryText(
        fConnection, QStringLiteral("SELECT pw_hash FROM auth_users WHERE name='anna'"));
    // The rewriting happens on a successful sign-in, since that is when the store has the plain
    // password and knows it to be right.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$600000$"))) << stored.toStdString();
    // The salt column has to follow the new hash. Left at the old salt, it would contradict the
    // one inside the stored text.
    EXPECT_EQ(
        QueryText(fConnection, QStringLiteral("SELECT pw_salt FROM auth_users WHERE name='anna'")),
        TPasswordHash::SaltOf(stored));
    EXPECT_TRUE(fStore->AuthUserEx(QStringLiteral("anna"), QStringLiteral("Secret"), info));
    // A password already in the current form is left alone, so a further sign-in does not change
    // the row.
    EXPECT_EQ(
        QueryText(fConnection, QStringLiteral("SELECT pw_hash FROM auth_users WHERE name='anna'")),
        stored);
}

TEST_F(LocalStoreTest, GroupRightsAndTokenPermissions)
{
    // Anna's own text is empty: read-only; her group makes her a manager.
    const int anna
        = AddUser(fConnection, fScope, QStringLiteral("anna"), kSalt, kLegacyHash, QVariant());
    // The fixed ID 7 ties the three inserts together: the group, its rights in this scope and
    // anna's membership.
    ExecWith(
        fConnection, QStringLiteral("INSERT INTO auth_groups (id, name) VALUES (7, 'editors')"));
    ExecWith(fConnection,
        QStringLiteral(
            "INSERT INTO auth_group_scopes (group_id, scope_id, permissions) VALUES (7, :p1, :p2)"),
        { fScope, LevelText(fInstance, ulManager) });
    ExecWith(fConnection,
        QStringLiteral("INSERT INTO auth_group_members (group_id, user_id) VALUES (7, :p1)"),
        { anna });

    TAuthInfo info;
    ASSERT_TRUE(fStore->AuthUserEx(QStringLiteral("anna"), QStringLiteral("Secret"), info));
    // Her own row carries no permissions, so the level can only have come from the group.
    EXPECT_EQ(Level(info), ulManager);

    QString token;
    QString refresh;
    fStore->RequestToken(QStringLiteral("anna"), QStringLiteral("Secret"), token, refresh);
    EXPECT_EQ(token.size(), TSimpleAuthManager::kTokenSize);
    EXPECT_NE(token, refresh);
    // The table keeps the digest only, with an expiry.
    EXPECT_EQ(QueryText(fConnection, QStringLiteral("SELECT token FROM auth_tokens")),
        TPasswordHash::SHA256Hex(token));
    EXPECT_EQ(QueryText(fConnection,
                  QStringLiteral(
                      "SELECT COUNT(*) FROM auth_tokens WHERE token='%1' OR refresh_token='%2'")
                      .arg(token, refresh)),
        "0");
    ASSERT_TRUE(fStore->AuthToken(token, info));
    EXPECT_EQ(info.UserID, anna);
    EXPECT_EQ(info.UserName, "anna");
    EXPECT_EQ(Level(info), ulManager);
    // The store digests what it is given before it looks it up, so a digest copied from the table
    // matches no row. A refresh token is likewise no sign-in.
    EXPECT_FALSE(fStore->AuthToken(TPasswordHash::SHA256Hex(token), info));
    EXPECT_FALSE(fStore->AuthToken(refresh, info));

    // Token permissions narrow the user's.
    ExecWith(fConnection, QStringLiteral("UPDATE auth_tokens SET permissions=:p1"),
        { LevelText(fInstance, ulStudio) });
    ASSERT_TRUE(fStore->AuthToken(token, info));
    // The user still has the manager level through her group; the token's own lower level wins.
    // The same update without a condition reaches just the one token.
    EXPECT_EQ(Level(info), ulStudio);

    // Past its expiry, or without one, the token is refused.
    SQLStatementPtr expire
        = fConnection->PrepareStatement(QStringLiteral("UPDATE auth_tokens SET expires=:e"));
    // Times count in days, so 1.0 / 24 puts the expiry one hour into the past.
    expire->SetTimestampByName(QStringLiteral("e"), Now() - 1.0 / 24);
    expire->ExecuteUpdatePrepared();
    EXPECT_FALSE(fStore->AuthToken(token, info));
    // The info still held the permissions of the successful check above, so this shows that a
    // refusal clears it.
    EXPECT_FALSE(info.Permissions);
    ExecWith(fConnection, QStringLiteral("UPDATE auth_tokens SET expires=NULL"));
    EXPECT_FALSE(fStore->AuthToken(token, info));

    EXPECT_THROW(
        fStore->RequestToken(QStringLiteral("anna"), QStringLiteral("wrong"), token, refresh),
        EAccessDenied);
    // Both strings held the tokens of the earlier request. They have to be emptied even though the
    // call ends in an exception, so that a caller cannot go on with old values.
    EXPECT_TRUE(token.isEmpty() && refresh.isEmpty());
}

TEST_F(LocalStoreTest, SignInsAreThrottled)
{
    AddUser(fConnection, fScope, QStringLiteral("anna"), kSalt, kLegacyHash, QVariant());
    TAuthInfo info;
    // The loop makes one attempt more than the free ones: if kFreeFailures were 5, i would run
    // from 0 to 5, which is six failures. It takes the one beyond the limit to close the address.
    for (int i = 0; i <= TSignInThrottle::kFreeFailures; ++i)
        EXPECT_FALSE(fStore->SignIn(
            QStringLiteral("anna"), QStringLiteral("guess"), QStringLiteral("10.1.1.1"), info));
    // Refused now even with the right password, from that address only.
    EXPECT_FALSE(fStore->SignIn(
        QStringLiteral("anna"), QStringLiteral("Secret"), QStringLiteral("10.1.1.1"), info));
    EXPECT_TRUE(fStore->SignIn(
        QStringLiteral("anna"), QStringLiteral("Secret"), QStringLiteral("10.1.1.2"), info));
}

TEST_F(LocalStoreTest, TokenRequestsAreThrottledPerAddress)
{
    AddUser(fConnection, fScope, QStringLiteral("anna"), kSalt, kLegacyHash, QVariant());
    QString token;
    QString refresh;
    // Turns the exception for a refusal into false; an exception of another type is not caught and
    // fails the test. The tokens are captured by reference, so the last successful request leaves
    // its token for the check at the end.
    const auto request = [&](const char* iPassword, const char* iAddress) {
        try {
            fStore->RequestToken(QStringLiteral("anna"), QString::fromLatin1(iPassword), token,
                refresh, QString::fromLatin1(iAddress));
            return true;
        } catch (const EAccessDenied&) {
            return false;
        }
    };
    for (int i = 0; i <= TSignInThrottle::kFreeFailures; ++i)
        EXPECT_FALSE(request("guess", "10.1.1.1"));
    // The right password is refused just like a wrong one while the address is held back, and the
    // same request from another address goes through.
    EXPECT_FALSE(request("Secret", "10.1.1.1"));
    EXPECT_TRUE(request("Secret", "10.1.1.2"));
    EXPECT_EQ(token.size(), TSimpleAuthManager::kTokenSize);
}

// Measured in the digest's work, not in time: an unknown name, a user of another scope and
// users of each stored form cost one current digest when the password is wrong.
TEST_F(LocalStoreTest, EveryRefusalCostsOneDigest)
{
    const QString current = TPasswordHash::Hash(QStringLiteral("Secret"));
    // The second argument lowers the number of iterations, which gives cleo a hash of the current
    // kind that is cheaper to check than the others.
    const QString cheaper = TPasswordHash::Hash(QStringLiteral("Secret"), 1000);
    AddUser(fConnection, fScope, QStringLiteral("anna"), TPasswordHash::SaltOf(current), current,
        QVariant());
    AddUser(fConnection, fScope, QStringLiteral("bert"), kSalt, kLegacyHash, QVariant());
    AddUser(fConnection, fScope, QStringLiteral("cleo"), TPasswordHash::SaltOf(cheaper), cheaper,
        QVariant());
    ExecWith(fConnection,
        QStringLiteral("INSERT INTO auth_users (name, pw_salt, pw_hash) VALUES (:p1, :p2, :p3)"),
        { QStringLiteral("dora"), kSalt, kLegacyHash });
    // Anna has the current form, bert the old digest, cleo the cheap one and dora no scope row;
    // the last two names do not exist.
    for (const char* user : { "anna", "bert", "cleo", "dora", "nobody", "" }) {
        TAuthInfo info;
        // The counter runs on over the whole process and the two Hash calls above have moved it
        // too, so the difference around a single sign-in is what counts.
        const std::uint64_t before = TPasswordHash::IterationsComputed();
        EXPECT_FALSE(fStore->AuthUserEx(QString::fromLatin1(user), QStringLiteral("wrong"), info));
        // The work has to be exactly equal, so that the length of a refusal does not tell a known
        // name from an unknown one. For cleo, whose own check takes 1000 iterations, the rest up
        // to kIterations has to be made up. A wrong password must not set off a rewriting either,
        // as that would add a second digest.
        EXPECT_EQ(
            TPasswordHash::IterationsComputed() - before, std::uint64_t(TPasswordHash::kIterations))
            << user;
    }
}

// Tests the store bound to a music database, where the administrator's password is a row in config
// and other users are in the auth tables. Each test starts from a freshly set up SQLite file.
class DBUserStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        fConnection = CreateSQLConnection(QStringLiteral("DriverID=SQLite;Database=\"%1\";")
                                              .arg(fFolder.File(QStringLiteral("music.qvdb"))));
        // The last argument becomes the administrator's password, which the tests sign in with.
        // This has to come before the store is made, as it creates the tables the store works on.
        SetupDatabase(fConnection, stSQLite, {}, QStringLiteral("first"));
        fStore = std::make_unique<TDBSimpleAuthManager>(fInstance, fConnection);
    }
    bool AdminSignsIn(const QString& iPassword)
    {
        TAuthInfo info;
        return fStore->AuthUserEx(QStringLiteral("admin"), iPassword, info);
    }
    QString StoredAdminPassword()
    {
        return QueryText(
            fConnection, QStringLiteral("SELECT value FROM config WHERE name='adminpassword'"));
    }

    testsupport::TempDir fFolder;
    Ref<IInstanceData> fInstance = NewDBTestInstance();
    SQLConnectionPtr fConnection;
    std::unique_ptr<TDBSimpleAuthManager> fStore;
};

TEST_F(DBUserStoreTest, AdministratorAccount)
{
    TAuthInfo info;
    ASSERT_TRUE(fStore->AuthUserEx(QStringLiteral("admin"), QStringLiteral("first"), info));
    // The administrator has no row in auth_users and is reported with the ID 0.
    EXPECT_EQ(info.UserID, 0);
    EXPECT_EQ(info.UserName, "admin");
    Ref<IDBPermissions> p = Supports<IDBPermissions>(info.Permissions);
    EXPECT_EQ(p->GetUserLevel(), ulAdmin);
    EXPECT_EQ(p->GetStations()->GetCount(), 0);
    // The account's name counts in this exact case. "Admin" is an ordinary name: it does not sign
    // in here, and ValidateUsername below lets a user have it.
    EXPECT_FALSE(fStore->AuthUserEx(QStringLiteral("Admin"), QStringLiteral("first"), info));

    QString token;
    QString refresh;
    // The password is right, so the refusal is about the account: the administrator gets no
    // tokens.
    EXPECT_THROW(
        fStore->RequestToken(QStringLiteral("admin"), QStringLiteral("first"), token, refresh),
        EAccessDenied);
    EXPECT_FALSE(fStore->ValidateUsername(QStringLiteral("admin")));
    EXPECT_TRUE(fStore->ValidateUsername(QStringLiteral("Admin")));

    // A wrong old password changes nothing.
    const QString before = StoredAdminPassword();
    EXPECT_THROW(fStore->ChangeAdminPassword(QStringLiteral("wrong"), QStringLiteral("second")),
        EAccessDenied);
    EXPECT_EQ(StoredAdminPassword(), before);
    fStore->ChangeAdminPassword(QStringLiteral("first"), QStringLiteral("second"));
    EXPECT_FALSE(AdminSignsIn(QStringLiteral("first")));
    EXPECT_TRUE(AdminSignsIn(QStringLiteral("second")));
    // Changing the password replaces the value in its row; a second row would leave it open which
    // one counts.
    EXPECT_EQ(QueryText(fConnection,
                  QStringLiteral("SELECT COUNT(*) FROM config WHERE name='adminpassword'")),
        "1");
}

TEST_F(DBUserStoreTest, NoAdministratorPasswordRefusesTheAdministrator)
{
    ExecWith(fConnection, QStringLiteral("DELETE FROM config WHERE name='adminpassword'"));
    EXPECT_FALSE(TDBSimpleAuthManager::HasAdminPassword(fConnection));
    // No built-in password stands in for the missing one.
    for (const char* guess : { "", "admin", "tovek" })
        EXPECT_FALSE(AdminSignsIn(QString::fromUtf8(guess))) << guess;
    // An empty old password must not pass as equal to the missing one.
    EXPECT_THROW(fStore->ChangeAdminPassword(QString(), QStringLiteral("x")), EAccessDenied);
    EXPECT_THROW(TDBSimpleAuthManager::SetAdminPassword(fConnection, QString()), EAccessDenied);
    // Neither of the two refused calls may have written a row.
    EXPECT_EQ(StoredAdminPassword(), "<none>");
}

TEST_F(DBUserStoreTest, OlderAdministratorDigestIsAcceptedAndRewritten)
{
    ExecWith(fConnection, QStringLiteral("UPDATE config SET value=:p1 WHERE name='adminpassword'"),
        { QStringLiteral("F4E7A8740DB0B7A0BFD8E63077261475F61FC2A6") });
    // The wrong password comes first, while the older digest is still stored. It must leave that
    // digest as it is, or the right one could not be accepted next.
    EXPECT_FALSE(AdminSignsIn(QStringLiteral("secret")));
    EXPECT_TRUE(AdminSignsIn(QStringLiteral("Secret")));
    EXPECT_TRUE(StoredAdminPassword().startsWith(QStringLiteral("pbkdf2-sha256$")));
    // The second sign-in is checked against the rewritten value, so it shows that the new form was
    // made from the right password.
    EXPECT_TRUE(AdminSignsIn(QStringLiteral("Secret")));
}

TEST_F(DBUserStoreTest, StoredUsersOfTheEmptyScope)
{
    fStore.reset();
    // A second store on the same database has to find the scope and work with it, not just the one
    // made right after the setup.
    fStore = std::make_unique<TDBSimpleAuthManager>(fInstance, fConnection);
    const int scope = ScopeID(fConnection, QStringLiteral(""));
    // Without a valid ID the user below would belong to no scope, so the test stops here.
    ASSERT_GT(scope, 0);
    AddUser(
        fConnection, scope, QStringLiteral("dj"), kSalt, kLegacyHash, LevelText(fInstance, ulDJ));
    TAuthInfo info;
    ASSERT_TRUE(fStore->AuthUserEx(QStringLiteral("dj"), QStringLiteral("Secret"), info));
    // An ordinary user signs in through the same call as the administrator, but the level comes
    // from the permission text stored with the scope.
    EXPECT_EQ(Supports<IDBPermissions>(info.Permissions)->GetUserLevel(), ulDJ);
}

} // namespace
