// The database server's own accounts: passwords kept as salted digests only, older MD5
// digests accepted once and replaced, and the configuration form with the permissions.

#include "DBTestInstance.h"

#include "db/server/DBServerUser.h"

#include "db/DBPermissions.h"

#include "core/ConfigIntf.h"
#include "core/TextRoutines.h"

#include <gtest/gtest.h>

namespace {

// Drives TDBServerUser through setting a password, signing in and handing its configuration on,
// with accounts that NewUser binds to a fresh instance in each test. The stored form of a password
// is read back through GetPassword, where the prefix tells a salted digest from an MD5 one.
// Authenticate is more than a query: a successful sign-in against an MD5 digest rewrites the
// stored password, so the order of the calls matters in the second test.
Ref<TDBServerUser> NewUser(const Ref<IInstanceData>& iInstance)
{
    return Ref<TDBServerUser>(NewObject<TDBServerUser>(iInstance));
}

TEST(DBServerUserTest, KeepsOnlyASaltedDigestAndChecksLoginAndPassword)
{
    const Ref<IInstanceData> instance = NewDBTestInstance();
    Ref<TDBServerUser> user = NewUser(instance);
    user->SetLogin(QStringLiteral("studio1"));
    user->SetPassword(QStringLiteral("Secret"));
    const QString stored = user->GetPassword();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("Secret")));
    EXPECT_NE(stored, MD5HexLower(QStringLiteral("Secret")));
    // Two accounts with one password get different digests.
    Ref<TDBServerUser> other = NewUser(instance);
    other->SetPassword(QStringLiteral("Secret"));
    EXPECT_NE(other->GetPassword(), stored);

    EXPECT_TRUE(user->Authenticate(QStringLiteral("studio1"), QStringLiteral("Secret")));
    // Login and password are both compared with their case: one changed capital in either is
    // enough for a refusal.
    EXPECT_FALSE(user->Authenticate(QStringLiteral("studio1"), QStringLiteral("secret")));
    EXPECT_FALSE(user->Authenticate(QStringLiteral("Studio1"), QStringLiteral("Secret")));
    EXPECT_FALSE(user->Authenticate(QString(), QString()));
    // An account without a password signs nobody in.
    Ref<TDBServerUser> empty = NewUser(instance);
    EXPECT_FALSE(empty->Authenticate(QString(), QString()));
}

TEST(DBServerUserTest, AnOlderMD5DigestSignsInOnceAndIsReplaced)
{
    const Ref<IInstanceData> instance = NewDBTestInstance();
    Ref<TDBServerUser> user = NewUser(instance);
    Ref<IConfigValues> config = CreateConfigValues();
    config->WriteString(QStringLiteral("Login"), QStringLiteral("studio2"));
    config->WriteString(QStringLiteral("Password"), MD5HexLower(QStringLiteral("old-pass")));
    // SetConfig takes the digest as it stands, whereas SetPassword makes a digest of its argument,
    // so an MD5 value has to come in this way.
    user->SetConfig(config);

    EXPECT_FALSE(user->Authenticate(QStringLiteral("studio2"), QStringLiteral("wrong")));
    // A refused attempt must not touch the stored digest. Replacing it here would store the wrong
    // password and lock the account's owner out.
    EXPECT_EQ(user->GetPassword(), MD5HexLower(QStringLiteral("old-pass")));
    EXPECT_TRUE(user->Authenticate(QStringLiteral("studio2"), QStringLiteral("old-pass")));
    EXPECT_TRUE(user->GetPassword().startsWith(QStringLiteral("pbkdf2-sha256$")));
    // The second sign-in is checked against the new digest, which shows that the replacement still
    // accepts the same password.
    EXPECT_TRUE(user->Authenticate(QStringLiteral("studio2"), QStringLiteral("old-pass")));
}

TEST(DBServerUserTest, TheConfigurationKeepsDescriptionAndPermissions)
{
    const Ref<IInstanceData> instance = NewDBTestInstance();
    Ref<TDBServerUser> user = NewUser(instance);
    user->SetLogin(QStringLiteral("studio3"));
    EXPECT_EQ(user->GetCaption(), QStringLiteral("studio3"));
    user->SetDescription(QStringLiteral("Studio 3"));
    // The description joins the caption in brackets once it is set; before that the login stands
    // alone.
    EXPECT_EQ(user->GetCaption(), QStringLiteral("studio3 (Studio 3)"));
    user->GetPermissions()->SetUserLevel(ulVTDJ);

    Ref<TDBServerUser> copy = NewUser(instance);
    copy->SetConfig(user->GetConfig());
    EXPECT_EQ(copy->GetLogin(), QStringLiteral("studio3"));
    EXPECT_EQ(copy->GetDescription(), QStringLiteral("Studio 3"));
    EXPECT_EQ(copy->GetPermissions()->GetUserLevel(), ulVTDJ);
}

} // namespace
