// The user administration on the music database's user and token store, on SQLite and on
// the PostgreSQL server of the fixtures: what it writes is what the store then signs in.

#include "AuthTestSupport.h"

#include "app/PasswordHash.h"
#include "app/SignInThrottle.h"
#include "app/SimpleAuthAdministration.h"
#include "core/Exception.h"
#include "db/DBSimpleAuthManager.h"
#include "db/SQLMusicDatabases.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs each test once per engine, with the administration and the store on one connection: what
// fAdmin writes, fStore reads back from the same database. Most tests therefore change something
// through fAdmin, then sign in through fStore or count the rows in the tables.
class SimpleAuthAdministrationTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        fInstance = TSQLMusicInstance::New(fDir.Path() + u'/');
        fDB = std::make_unique<TSQLMusicDatabase>(QLatin1String(GetParam()), fDir.Path());
        // GTEST_SKIP returns from SetUp. The test body is then left out but TearDown still runs,
        // with fConnection, fStore and fAdmin empty.
        if (!fDB->SkipReason.isEmpty())
            GTEST_SKIP() << fDB->SkipReason.toStdString();
        fDB->Setup(QStringLiteral("admin-secret"), fDir.Path());
        fConnection = fDB->Connect();
        fStore = std::make_unique<TDBSimpleAuthManager>(fInstance->Instance(), fConnection);
        // The function given to the throttle returns the same value on each call, so its decisions
        // do not vary with the time a run takes.
        fStore->SetThrottle(std::make_shared<TSignInThrottle>([] { return 0; }));
        fAdmin = std::make_unique<TSimpleAuthAdministration>(*fStore);
    }
    void TearDown() override
    {
        // Taken down against the order of SetUp: the administration is built on the store, the
        // store on the connection and the instance. fDB goes later, with the fixture, when
        // fConnection has already let go of its database.
        fAdmin.reset();
        fStore.reset();
        fConnection = nullptr;
        if (fInstance)
            fInstance->Release();
    }
    TAuthUserEdit NewUser(const QString& iName, const QString& iPassword, TDBUserLevel iLevel)
    {
        // ID 0 gives a blank entry whose Permissions object can be filled in at once. HasScope is
        // left as LoadUser sets it, and the tests expect such a user to be able to sign in.
        // Nothing is stored until SaveUser.
        TAuthUserEdit user = fAdmin->LoadUser(0);
        user.Name = iName;
        user.Description = iName + QStringLiteral(" of the morning show");
        user.Password = iPassword;
        user.Repeated = iPassword;
        Supports<IDBPermissions>(user.Permissions)->SetUserLevel(iLevel);
        return user;
    }
    // Meant for COUNT(*), which gives a row in every case. toInt makes 0 of text that is no
    // number, so another query without a result could pass for a count of zero.
    int Count(const QString& iSQL) { return QueryText(fConnection, iSQL).toInt(); }
    bool SignsIn(const QString& iUser, const QString& iPassword)
    {
        TAuthInfo info;
        return fStore->AuthUserEx(iUser, iPassword, info);
    }

    testsupport::TempDir fDir;
    Ref<TSQLMusicInstance> fInstance;
    std::unique_ptr<TSQLMusicDatabase> fDB;
    SQLConnectionPtr fConnection;
    std::unique_ptr<TDBSimpleAuthManager> fStore;
    std::unique_ptr<TSimpleAuthAdministration> fAdmin;
};

TEST_P(SimpleAuthAdministrationTest, RefusesBadEntriesInTheirOrder)
{
    struct TCase {
        const char* Name;
        const char* Password;
        const char* Repeated;
        int ID;
        const char* Refusal;
    };
    // ID 0 stands for a new user and an empty Refusal for an accepted entry. The first row breaks
    // several rules and must be answered with the one on the name, which shows the order of the
    // checks. "pw" against "Pw" shows that the comparison minds the case.
    const TCase cases[] = {
        { "", "", "", 0, "Login name must not be empty." },
        { "admin", "pw", "pw", 0, "The login name is invalid." },
        { "anna", "", "", 0, "Password must not be empty." },
        { "anna", "pw", "Pw", 0, "Passwords do not match." },
        { "anna", "pw", "pw", 0, "" },
        // An existing user keeps the stored password when both are empty.
        { "anna", "", "", 5, "" },
        { "anna", "pw", "", 5, "Passwords do not match." },
    };
    for (const TCase& c : cases) {
        TAuthUserEdit user;
        user.ID = c.ID;
        user.Name = QLatin1String(c.Name);
        user.Password = QLatin1String(c.Password);
        user.Repeated = QLatin1String(c.Repeated);
        // No user with ID 5 is stored, yet those rows get their answers, so the check goes by the
        // entry alone.
        EXPECT_EQ(fAdmin->CheckUser(user), QLatin1String(c.Refusal)) << c.Name << c.Password;
    }
    // SaveUser has to refuse by itself, without CheckUser being called first, and before it
    // writes. The count of 0 also shows that the administrator set up in SetUp has no row in
    // auth_users.
    TAuthUserEdit refused = NewUser(QStringLiteral("admin"), QStringLiteral("pw"), ulDJ);
    EXPECT_THROW(fAdmin->SaveUser(refused), Exception);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM auth_users")), 0);
}

TEST_P(SimpleAuthAdministrationTest, APasswordSetHereSignsInAndAnEmptyOneKeepsIt)
{
    const int anna
        = fAdmin->SaveUser(NewUser(QStringLiteral("anna"), QStringLiteral("Morning-1"), ulDJ));
    const QString stored = QueryText(
        fConnection, QStringLiteral("SELECT pw_hash FROM auth_users WHERE id=%1").arg(anna));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$"))) << stored.toStdString();
    TAuthInfo info;
    ASSERT_TRUE(fStore->AuthUserEx(QStringLiteral("anna"), QStringLiteral("Morning-1"), info));
    EXPECT_EQ(Supports<IDBPermissions>(info.Permissions)->GetUserLevel(), ulDJ);

    // The list shows her with her level; an edit without a password keeps the stored one.
    const std::vector<TAuthAccountInfo> users = fAdmin->Users();
    // One entry, since the administrator account is not listed among the users.
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].Name, QStringLiteral("anna"));
    EXPECT_TRUE(users[0].HasScope);
    // The two sides are separate permission objects, so their summaries are compared and not the
    // pointers.
    EXPECT_EQ(users[0].Permissions->GetSummary(), info.Permissions->GetSummary());
    TAuthUserEdit edit = fAdmin->LoadUser(anna);
    EXPECT_TRUE(edit.HadScope);
    edit.Description = QStringLiteral("evenings now");
    Supports<IDBPermissions>(edit.Permissions)->SetUserLevel(ulManager);
    fAdmin->SaveUser(edit);
    // The whole stored text is compared: a sign-in alone would not reveal that the password had
    // been hashed again.
    EXPECT_EQ(QueryText(fConnection,
                  QStringLiteral("SELECT pw_hash FROM auth_users WHERE id=%1").arg(anna)),
        stored);
    ASSERT_TRUE(fStore->AuthUserEx(QStringLiteral("anna"), QStringLiteral("Morning-1"), info));
    EXPECT_EQ(Supports<IDBPermissions>(info.Permissions)->GetUserLevel(), ulManager);
    // A new password replaces it.
    edit = fAdmin->LoadUser(anna);
    // Both fields have to be set; with Password alone the entry would be refused because the two
    // do not match.
    edit.Password = edit.Repeated = QStringLiteral("Evening-2");
    fAdmin->SaveUser(edit);
    EXPECT_FALSE(SignsIn(QStringLiteral("anna"), QStringLiteral("Morning-1")));
    EXPECT_TRUE(SignsIn(QStringLiteral("anna"), QStringLiteral("Evening-2")));
    // Only ID 0 yields a blank entry; an ID without a user throws.
    EXPECT_THROW(fAdmin->LoadUser(anna + 100), Exception);
}

TEST_P(SimpleAuthAdministrationTest, TokensAreShownOnceKeptAsDigestsAndGoWithTheScope)
{
    const int anna = fAdmin->SaveUser(NewUser(QStringLiteral("anna"), QStringLiteral("pw"), ulDJ));
    const QString first = fAdmin->AddToken(anna);
    const QString second = fAdmin->AddToken(anna);
    // 32 characters of 58: about 187 bits.
    EXPECT_EQ(first.size(), TSimpleAuthManager::kTokenSize);
    EXPECT_NE(first, second);
    // The two counts belong together. Finding no row for the plain token would also hold for an
    // empty table, so the digest has to be found first.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM auth_tokens WHERE token='%1'")
                        .arg(TPasswordHash::SHA256Hex(first))),
        1);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM auth_tokens WHERE token='%1'").arg(first)), 0);
    TAuthInfo info;
    ASSERT_TRUE(fStore->AuthToken(first, info));
    EXPECT_EQ(info.UserName, QStringLiteral("anna"));
    std::vector<TAuthTokenInfo> tokens = fAdmin->Tokens(anna);
    // The test takes tokens[0] to be the first token made, so it relies on the list coming in the
    // order of creation; the deletion below would otherwise hit the wrong one.
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_GT(tokens[0].Expires, tokens[0].Created);

    fAdmin->DeleteTokens({ tokens[0].ID });
    EXPECT_FALSE(fStore->AuthToken(first, info));
    // Deleting goes by token ID, so the user's other token has to stay valid.
    EXPECT_TRUE(fStore->AuthToken(second, info));

    // Taking the service away takes the tokens and the scope row together.
    TAuthUserEdit edit = fAdmin->LoadUser(anna);
    // HadScope is the state that was loaded, and the last argument is the state wanted. A stored
    // user going from true to false is the case that revokes.
    EXPECT_TRUE(TSimpleAuthAdministration::RevokesScope(edit.ID, edit.HadScope, false));
    edit.HasScope = false;
    fAdmin->SaveUser(edit);
    EXPECT_FALSE(fStore->AuthToken(second, info));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM auth_tokens")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM auth_user_scopes")), 0);
    // The user's row and password are still there, as the next line shows by listing her; the
    // missing scope row is what refuses the sign-in.
    EXPECT_FALSE(SignsIn(QStringLiteral("anna"), QStringLiteral("pw")));
    EXPECT_FALSE(fAdmin->Users()[0].HasScope);
}

TEST_P(SimpleAuthAdministrationTest, GroupsGiveTheirMembersRightsAndDeletesTakeEverything)
{
    const int anna
        = fAdmin->SaveUser(NewUser(QStringLiteral("anna"), QStringLiteral("pw"), ulReadOnly));
    const int bert
        = fAdmin->SaveUser(NewUser(QStringLiteral("bert"), QStringLiteral("pw"), ulReadOnly));
    TAuthGroupEdit group = fAdmin->LoadGroup(0);
    // Even a blank group lists both users as candidates with Member unset, so saving works from
    // flags and not from a list of IDs. Index 0 is anna and 1 is bert throughout this test.
    ASSERT_EQ(group.Members.size(), 2u);
    EXPECT_FALSE(group.Members[0].Member);
    group.Name = QStringLiteral("editors");
    Supports<IDBPermissions>(group.Permissions)->SetUserLevel(ulManager);
    group.Members[0].Member = true; // anna
    const int editors = fAdmin->SaveGroup(group);
    TAuthInfo info;
    ASSERT_TRUE(fStore->AuthUserEx(QStringLiteral("anna"), QStringLiteral("pw"), info));
    // Her own level is still read-only, so the manager level comes from the group. Bert, outside
    // it, is checked next to show that it reaches members alone.
    EXPECT_EQ(Supports<IDBPermissions>(info.Permissions)->GetUserLevel(), ulManager);
    ASSERT_TRUE(fStore->AuthUserEx(QStringLiteral("bert"), QStringLiteral("pw"), info));
    EXPECT_EQ(Supports<IDBPermissions>(info.Permissions)->GetUserLevel(), ulReadOnly);

    // Members change over to bert.
    group = fAdmin->LoadGroup(editors);
    EXPECT_TRUE(group.HadScope);
    EXPECT_TRUE(group.Members[0].Member);
    group.Members[0].Member = false;
    group.Members[1].Member = true;
    fAdmin->SaveGroup(group);
    ASSERT_TRUE(fStore->AuthUserEx(QStringLiteral("bert"), QStringLiteral("pw"), info));
    EXPECT_EQ(Supports<IDBPermissions>(info.Permissions)->GetUserLevel(), ulManager);

    // A member deleted leaves no membership behind; then the group goes with its rows.
    fAdmin->AddToken(bert);
    fAdmin->DeleteUser(bert);
    // Anna's membership went with the SaveGroup above and bert's goes with him, so the table has
    // to be empty although the group itself still exists.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM auth_group_members")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM auth_tokens")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM auth_users WHERE id=%1").arg(bert)), 0);
    fAdmin->DeleteGroup(editors);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM auth_groups")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM auth_group_scopes")), 0);
    // Anna was once a member of the deleted group and must outlive it.
    EXPECT_EQ(fAdmin->Users().size(), 1u);
    EXPECT_EQ(fAdmin->Users()[0].ID, anna);
}

TEST(SimpleAuthAdministrationLists, SplitsAtBlanksAndCommas)
{
    EXPECT_EQ(TSimpleAuthAdministration::SplitList(QStringLiteral("1, 2 3")),
        QStringList({ "1", "2", "3" }));
    // Blanks and commas separate in any mixture, and the empty pieces between ",," or at the ends
    // are dropped.
    EXPECT_EQ(TSimpleAuthAdministration::SplitList(QStringLiteral(" 1,2 ,, 3 ")),
        QStringList({ "1", "2", "3" }));
    EXPECT_TRUE(TSimpleAuthAdministration::SplitList(QStringLiteral("  ")).isEmpty());
}

// The engine's name becomes the end of the test's name, as in RefusesBadEntriesInTheirOrder/PG.
// googletest accepts just letters, digits and underscores there, which a further engine's name has
// to respect.
INSTANTIATE_TEST_SUITE_P(Engines, SimpleAuthAdministrationTest, testing::Values("SQLite", "PG"),
    [](const testing::TestParamInfo<const char*>& iInfo) { return std::string(iInfo.param); });

} // namespace
