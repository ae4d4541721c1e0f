/*
 * Checks the parts of an update check separately: comparing versions, reading the releases of a
 * feed, verifying a signature over the raw feed bytes and deriving the address of that signature.
 * The test support supplies a feed with two releases, and signatures made from key files.
 * CheckForUpdates itself runs only in the last test, where it reports failure through its result,
 * while the parser and the verifier throw EUpdateError on unusable input.
 */
#include "platform/update/UpdateChecker.h"

#include "UpdateTestSupport.h"

#include <gtest/gtest.h>

using namespace updatetest;

namespace {

TEST(UpdateChecker, CompareVersions)
{
    // Parts compare as numbers: 7.10 is above 7.9 and 99 below 100, where text order would say the
    // reverse. Absent parts count as zero. A suffix ranks below the same number without one, but a
    // higher number wins over it.
    struct {
        const char* A;
        const char* B;
        int Expected;
    } cases[] = {
        { "7.1.0.1234", "7.1.0.1234", 0 },
        { "7.1", "7.1.0.0", 0 },
        { "7.10", "7.9", 1 },
        { "7.1.0.99", "7.1.0.100", -1 },
        { "8", "7.9.9.9999", 1 },
        { "7.1-beta2", "7.1", -1 },
        { "7.1-beta2", "7.1-beta10", -1 },
        { "7.1.1", "7.1-rc1", 1 },
        { "", "0.0", 0 },
    };
    // The result must be exactly -1, 0 or 1; its sign alone is not enough.
    for (const auto& c : cases)
        EXPECT_EQ(TUpdateChecker::CompareVersions(c.A, c.B), c.Expected) << c.A << " vs " << c.B;
}

TEST(UpdateChecker, ParsesReleasesOfAFeed)
{
    const QList<TAppcastItem> items = TUpdateChecker::ParseAppcast(Feed("7.2.0.1500", "7.2"));
    // Releases stay in feed order, here the older one first.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].Version, QStringLiteral("6.9.0.100"));
    // This release has no display version in the feed, so its version stands in.
    EXPECT_EQ(items[0].DisplayVersion, QStringLiteral("6.9.0.100"));
    EXPECT_EQ(items[1].Title, QStringLiteral("Version 7.2"));
    EXPECT_EQ(items[1].Version, QStringLiteral("7.2.0.1500"));
    EXPECT_EQ(items[1].DisplayVersion, QStringLiteral("7.2"));
    EXPECT_EQ(items[1].ReleaseNotesURL, QStringLiteral("https://example.org/notes"));
    // The address stays relative, as the parser is not told where the feed came from.
    EXPECT_EQ(items[1].DownloadURL, QStringLiteral("/downloads/new.deb"));
    EXPECT_EQ(items[1].Description, QStringLiteral("<p>Fixes</p>"));

    // A version may also be a child element; an item without one is dropped, which leaves one of
    // two.
    const auto elementForm
        = TUpdateChecker::ParseAppcast("<rss><channel><item><title>A</title><version>7.3</"
                                       "version></item><item><title>no version</title></item>"
                                       "</channel></rss>");
    ASSERT_EQ(elementForm.size(), 1);
    EXPECT_EQ(elementForm[0].Version, QStringLiteral("7.3"));

    EXPECT_THROW(TUpdateChecker::ParseAppcast("<html><body/></html>"), EUpdateError);
    EXPECT_THROW(TUpdateChecker::ParseAppcast("<rss><channel><item>"), EUpdateError);
    EXPECT_THROW(TUpdateChecker::ParseAppcast(""), EUpdateError);
}

TEST(UpdateChecker, VerifiesDetachedSignatures)
{
    const QByteArray feed = Feed("7.2.0.1500", "7.2");
    for (const char* algorithm : { "dsa", "ed25519" }) {
        SCOPED_TRACE(algorithm);
        const QByteArray publicKey = ReadData(QStringLiteral("%1_public.pem").arg(algorithm));
        const QByteArray signature = Sign(feed, QStringLiteral("%1_private.pem").arg(algorithm));
        // Sign returns empty bytes when the key cannot be read.
        ASSERT_FALSE(signature.isEmpty());
        EXPECT_TRUE(TUpdateChecker::VerifySignature(feed, signature, publicKey));
        // Line breaks in the Base64 text do not matter; one changed byte of the feed does.
        EXPECT_TRUE(TUpdateChecker::VerifySignature(
            feed, signature.left(20) + "\r\n" + signature.mid(20), publicKey));
        // The changed digit keeps the length and the XML intact, so only the signature can reveal
        // it.
        QByteArray tampered = feed;
        tampered.replace("7.2.0.1500", "7.2.0.1501");
        EXPECT_FALSE(TUpdateChecker::VerifySignature(tampered, signature, publicKey));
    }
    // A signature made with another key.
    EXPECT_FALSE(TUpdateChecker::VerifySignature(
        feed, Sign(feed, "dsa_private.pem"), ReadData("ed25519_public.pem")));
    // Text that cannot be decoded throws, while a readable signature that does not match returns
    // false.
    EXPECT_THROW(
        TUpdateChecker::VerifySignature(feed, "!!!", ReadData("dsa_public.pem")), EUpdateError);
    EXPECT_THROW(TUpdateChecker::VerifySignature(feed, Sign(feed, "dsa_private.pem"), "not a key"),
        EUpdateError);
}

TEST(UpdateChecker, SignatureAddressKeepsTheQuery)
{
    // The suffix goes before the question mark; at the very end it would become part of the
    // version parameter.
    EXPECT_EQ(TUpdateChecker::SignatureURL(
                  "https://updates.example.org/appcast.php?product=STROVEL&version=7.1.0.1"),
        QStringLiteral(
            "https://updates.example.org/appcast.php.sig?product=STROVEL&version=7.1.0.1"));
}

TEST(UpdateChecker, NothingConfiguredIsAnError)
{
    TUpdateChecker checker;
    EXPECT_EQ(checker.CheckForUpdates().Status, TUpdateCheckStatus::Error);
    checker.SetAppcastURL("http://127.0.0.1:1/appcast.php");
    // With an address but no key, the message names the key and not the connection.
    const TUpdateCheckResult result = checker.CheckForUpdates();
    EXPECT_EQ(result.Status, TUpdateCheckStatus::Error);
    EXPECT_EQ(result.Message, QStringLiteral("No public key is configured for checking updates."));
}

} // namespace
