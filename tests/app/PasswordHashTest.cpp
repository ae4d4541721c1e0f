// Stored password forms, random texts and the sign-in throttle.

#include "app/PasswordHash.h"
#include "app/SignInThrottle.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

TEST(PasswordHashTest, NewFormIsSaltedAndChecks)
{
    const QString a = TPasswordHash::Hash(QStringLiteral("Secret"));
    const QString b = TPasswordHash::Hash(QStringLiteral("Secret"));
    EXPECT_TRUE(QRegularExpression(
        QStringLiteral("^pbkdf2-sha256\\$600000\\$[1-9a-zA-Z]{22}\\$[0-9A-F]{64}$"))
                    .match(a)
                    .hasMatch())
        << a.toStdString();
    EXPECT_NE(a, b);
    EXPECT_EQ(TPasswordHash::SaltOf(a).size(), TPasswordHash::kSaltSize);
    EXPECT_EQ(
        TPasswordHash::Verify(QStringLiteral("Secret"), QString(), a), TPasswordHash::pcRight);
    EXPECT_EQ(
        TPasswordHash::Verify(QStringLiteral("secret"), QString(), a), TPasswordHash::pcWrong);
}

TEST(PasswordHashTest, StoredForms)
{
    // Digests computed with Python's hashlib.
    struct TCase {
        const char* Password;
        const char* Salt;
        const char* Stored;
        TPasswordHash::TCheck Expected;
    };
    const TCase cases[] = {
        // PBKDF2 of a lower cost: right, to be written again.
        { "Pa\xc3\x9fwort", "",
            "pbkdf2-sha256$1000$NaCl1234$"
            "9589484B21BE928EAF82F601CC6E2C1F2888766B85819DB600988DF70418B8EC",
            TPasswordHash::pcRightOutdated },
        { "Passwort", "",
            "pbkdf2-sha256$1000$NaCl1234$"
            "9589484B21BE928EAF82F601CC6E2C1F2888766B85819DB600988DF70418B8EC",
            TPasswordHash::pcWrong },
        // A cost no store may ask for.
        { "x", "",
            "pbkdf2-sha256$999999999$s$"
            "9589484B21BE928EAF82F601CC6E2C1F2888766B85819DB600988DF70418B8EC",
            TPasswordHash::pcWrong },
        // Salted MD5, upper case only.
        { "Secret", "salt", "4F4ACB4186A001F273A42E2B9D0F7771", TPasswordHash::pcRightOutdated },
        { "Secret", "salt", "4f4acb4186a001f273a42e2b9d0f7771", TPasswordHash::pcWrong },
        { "Secret", "pepper", "4F4ACB4186A001F273A42E2B9D0F7771", TPasswordHash::pcWrong },
        // Unsalted MD5 in either case.
        { "Secret", "", "1e6947ac7fb3a9529a9726eb692c8cc5", TPasswordHash::pcRightOutdated },
        { "Secret", "", "1E6947AC7FB3A9529A9726EB692C8CC5", TPasswordHash::pcRightOutdated },
        { "secret", "", "1e6947ac7fb3a9529a9726eb692c8cc5", TPasswordHash::pcWrong },
        // SHA-1, upper case.
        { "Secret", "", "F4E7A8740DB0B7A0BFD8E63077261475F61FC2A6",
            TPasswordHash::pcRightOutdated },
        { "Secret", "", "f4e7a8740db0b7a0bfd8e63077261475f61fc2a6", TPasswordHash::pcWrong },
        // No known form; an empty stored text never matches an empty password.
        { "", "", "", TPasswordHash::pcWrong },
        { "Secret", "", "Secret", TPasswordHash::pcWrong },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TPasswordHash::Verify(QString::fromUtf8(c.Password), QString::fromUtf8(c.Salt),
                      QString::fromUtf8(c.Stored)),
            c.Expected)
            << c.Password << " / " << c.Salt << " / " << c.Stored;
}

TEST(PasswordHashTest, RandomCharsAndDigest)
{
    EXPECT_TRUE(TPasswordHash::RandomChars(0).isEmpty());
    const QString text = TPasswordHash::RandomChars(5000);
    EXPECT_EQ(text.size(), 5000);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[1-9a-km-zA-HJ-NP-Z]+$")).match(text).hasMatch());
    // Every character of the alphabet turns up in so long a text.
    for (QChar c : QStringLiteral("19akmzAHJNPZ"))
        EXPECT_TRUE(text.contains(c)) << c.toLatin1();
    EXPECT_NE(TPasswordHash::RandomChars(32), TPasswordHash::RandomChars(32));
    EXPECT_EQ(TPasswordHash::SHA256Hex(QStringLiteral("abc")),
        "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(SignInThrottleTest, LocksOutAfterRepeatedFailures)
{
    qint64 now = 1000;
    TSignInThrottle t([&] { return now; });
    const QString user = QStringLiteral("anna");
    const QString address = QStringLiteral("10.0.0.5");
    for (int i = 0; i < TSignInThrottle::kFreeFailures; ++i) {
        EXPECT_TRUE(t.MayTry(user, address));
        t.Failed(user, address);
    }
    EXPECT_TRUE(t.MayTry(user, address));
    t.Failed(user, address);
    // One second, then twice as long after each further failure.
    EXPECT_FALSE(t.MayTry(user, address));
    // Other addresses and other users are not held up.
    EXPECT_TRUE(t.MayTry(user, QStringLiteral("10.0.0.6")));
    EXPECT_TRUE(t.MayTry(QStringLiteral("bert"), address));
    now += 1000;
    EXPECT_TRUE(t.MayTry(user, address));
    t.Failed(user, address);
    now += 1999;
    EXPECT_FALSE(t.MayTry(user, address));
    now += 1;
    EXPECT_TRUE(t.MayTry(user, address));
    // The lock never grows beyond its longest.
    for (int i = 0; i < 40; ++i)
        t.Failed(user, address);
    now += TSignInThrottle::kMaxLockSeconds * 1000 - 1;
    EXPECT_FALSE(t.MayTry(user, address));
    now += 1;
    EXPECT_TRUE(t.MayTry(user, address));
    // A good sign-in starts the count again.
    t.Succeeded(user, address);
    t.Failed(user, address);
    EXPECT_TRUE(t.MayTry(user, address));
}

} // namespace
