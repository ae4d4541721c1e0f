/*
 * Runs the update checker against a real HTTP server on the loopback address that serves a
 * temporary folder. A test publishes a feed and its signature as files there, calls
 * CheckForUpdates, and then examines the result, the settings map and sometimes the server's log.
 * The fixture configures the checker with an Ed25519 public key and version 7.1.0.1234 first, and
 * tests override single settings before checking.
 */
#include "platform/update/UpdateChecker.h"

#include "UpdateTestSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QMap>

#include <utility>

using namespace updatetest;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

// GoogleTest builds a new fixture for each test, so the folder, settings and request log are never
// shared between tests.
class UpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing server shows
        // up once here and not as misleading feed errors.
        ASSERT_GT(fServer.Port(), 0) << "python3 -m http.server did not start";
        fChecker.SetAppDetails("Test Maker", "K&V STROVEL", "7.1.0");
        fChecker.SetCurrentVersion("7.1.0.1234");
        fChecker.SetPublicKeyPEM(ReadData("ed25519_public.pem"));
        fChecker.SetAppcastURL(fServer.URL("appcast.php?product=STROVEL&version=7.1.0.1234"));
        // The callbacks read, write and remove in that order, and keep the settings in fSettings,
        // where tests can inspect them without touching real ones.
        fChecker.SetConfigCallbacks(
            { [this](const QString& iName) { return fSettings.value(iName); },
                [this](const QString& iName, const QString& iValue) { fSettings[iName] = iValue; },
                [this](const QString& iName) { fSettings.remove(iName); } });
    }
    // A null signature writes no signature file at all, which differs from an empty one. A file
    // from an earlier call in the same test would stay.
    void Publish(const QByteArray& iFeed, const QByteArray& iSignature)
    {
        WriteFileBytes(fDir.File("appcast.php"), iFeed);
        if (!iSignature.isNull())
            WriteFileBytes(fDir.File("appcast.php.sig"), iSignature);
    }
    // Order matters: members are built top to bottom and the server needs the folder's path, so
    // fDir must come before fServer. Destruction runs in reverse, so the server goes before its
    // folder.
    TempDir fDir;
    TLoopbackHttpServer fServer { fDir.Path() };
    TUpdateChecker fChecker;
    QMap<QString, QString> fSettings;
};

TEST_F(UpdateCheckTest, NewerReleaseWithGoodSignatureIsReported)
{
    const QByteArray feed = Feed("7.2.0.1500", "7.2");
    // The signature covers the exact bytes of the feed, so the same array must be published and
    // signed.
    Publish(feed, Sign(feed, "ed25519_private.pem"));
    const TUpdateCheckResult result = fChecker.CheckForUpdates();
    ASSERT_EQ(result.Status, TUpdateCheckStatus::UpdateAvailable) << result.Message.toStdString();
    EXPECT_EQ(result.Item.Version, QStringLiteral("7.2.0.1500"));
    // The message uses the short versions, "7.2" from the feed and "7.1.0" from SetAppDetails,
    // while Item.Version carries the full number.
    EXPECT_EQ(result.Message, QStringLiteral("K&V STROVEL 7.2 is available (you have 7.1.0)."));
    EXPECT_TRUE(fSettings.contains("LastCheckTime"));
    // The checker fetched the feed and its signature, and never the release.
    const QString log = fServer.Log();
    EXPECT_TRUE(log.contains("GET /appcast.php?product=STROVEL")) << log.toStdString();
    // The suffix .sig goes after the path and before the query; appended to the whole URL it would
    // end up in the version parameter.
    EXPECT_TRUE(log.contains("GET /appcast.php.sig?product=STROVEL")) << log.toStdString();
    EXPECT_FALSE(log.contains("/downloads/")) << log.toStdString();
}

TEST_F(UpdateCheckTest, DsaKeyFromTheSettingsWorksToo)
{
    // Replaces the Ed25519 key from SetUp, so the matching private key must sign the feed below.
    fChecker.SetPublicKeyPEM(ReadData("dsa_public.pem"));
    const QByteArray feed = Feed("7.2.0.1500", "7.2");
    Publish(feed, Sign(feed, "dsa_private.pem"));
    EXPECT_EQ(fChecker.CheckForUpdates().Status, TUpdateCheckStatus::UpdateAvailable);
}

TEST_F(UpdateCheckTest, BadSignatureIsRefused)
{
    const QByteArray feed = Feed("7.2.0.1500", "7.2");
    // Works on a copy because replace changes its array in place, and feed is still needed
    // unaltered for signing.
    const QByteArray changed = QByteArray(feed).replace("7.2.0.1500", "9.0.0.0");
    // Signed by another key; and signed, then changed on the way.
    for (const auto& [published, signature] : { std::pair { feed, Sign(feed, "dsa_private.pem") },
             std::pair { changed, Sign(feed, "ed25519_private.pem") } }) {
        Publish(published, signature);
        const TUpdateCheckResult result = fChecker.CheckForUpdates();
        EXPECT_EQ(result.Status, TUpdateCheckStatus::Error);
        EXPECT_EQ(result.Message,
            QStringLiteral("The signature of the update feed is not valid; the feed was ignored."));
        // A refused feed must not leak its release into the result, or a caller could offer it
        // despite the error.
        EXPECT_TRUE(result.Item.Version.isEmpty());
    }
    // Only this absence tells a refused check from a completed one in the settings; the successful
    // check above does store the time.
    EXPECT_FALSE(fSettings.contains("LastCheckTime"));
}

TEST_F(UpdateCheckTest, MissingSignatureIsRefused)
{
    Publish(Feed("7.2.0.1500", "7.2"), QByteArray());
    const TUpdateCheckResult result = fChecker.CheckForUpdates();
    EXPECT_EQ(result.Status, TUpdateCheckStatus::Error);
    // An unreadable signature has its own message, distinct from that for an invalid one. Only the
    // start is compared because the server's port varies.
    EXPECT_TRUE(result.Message.startsWith(
        "The signature of the update feed could not be read from http://127.0.0.1:"))
        << result.Message.toStdString();
}

TEST_F(UpdateCheckTest, OnlyOlderOrEqualReleasesMeanUpToDate)
{
    // Equals the current version in all four parts, the edge of the comparison: a check for "not
    // older" would wrongly report an update.
    const QByteArray feed = Feed("7.1.0.1234", "7.1");
    Publish(feed, Sign(feed, "ed25519_private.pem"));
    const TUpdateCheckResult result = fChecker.CheckForUpdates();
    EXPECT_EQ(result.Status, TUpdateCheckStatus::UpToDate) << result.Message.toStdString();
    EXPECT_EQ(result.Message, QStringLiteral("K&V STROVEL 7.1.0 is the newest version available."));
}

TEST_F(UpdateCheckTest, UnreachableFeedIsAnError)
{
    // Nothing is published, so the server answers 404, and the message must pass that status on.
    fChecker.SetAppcastURL(fServer.URL("missing.php"));
    const TUpdateCheckResult result = fChecker.CheckForUpdates();
    EXPECT_EQ(result.Status, TUpdateCheckStatus::Error);
    EXPECT_TRUE(result.Message.startsWith("The update feed could not be read from"))
        << result.Message.toStdString();
    EXPECT_TRUE(result.Message.contains("404")) << result.Message.toStdString();
}

TEST_F(UpdateCheckTest, AutomaticChecksAreASetting)
{
    // With no stored value the setting counts as on; switching it off stores "0", which the last
    // line reads back.
    EXPECT_TRUE(fChecker.AutomaticCheckForUpdates());
    fChecker.SetAutomaticCheckForUpdates(false);
    EXPECT_EQ(fSettings.value("CheckForUpdates"), QStringLiteral("0"));
    EXPECT_FALSE(fChecker.AutomaticCheckForUpdates());
}

} // namespace
