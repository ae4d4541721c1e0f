// The download action against loopback HTTP and FTP servers (tests/fixtures).

#include "InstanceFixture.h"

#include "app/actions/ActionsIntf.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "support/LoopbackServer.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using instancetest::TInstanceFixture;

namespace {

// Makes test data that shows lost, repeated or shifted blocks. The term i * 7 alone repeats every
// 256 bytes; i / 251 breaks that up, so byte 0 is 0 while byte 256 is (1792 + 1) & 0xFF = 1. The
// HTTP server's body of the same size has to follow the same formula, since the tests compare
// against it.
QByteArray Pattern(int iSize)
{
    QByteArray data(iSize, '\0');
    for (int i = 0; i < iSize; ++i)
        data[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return data;
}

class DownloadActionITest : public TInstanceFixture {
protected:
    void SetUp() override
    {
        TInstanceFixture::SetUp();
        CreateInstance();
    }
    // Prepares the action without running it, so a test can still set a user and password before
    // Execute. Each action writes to the same fLocal, which lets a test see what a later download
    // does to the file of an earlier one.
    Ref<IDownloadFileAction> Download(const QString& iURL, TDownloadType iType = dtDirect)
    {
        Ref<IDownloadFileAction> action
            = Supports<IDownloadFileAction>(fInstance->GetFactory()->CreateObjectByClassID(
                IAction::IID, QStringLiteral("DownloadFile")));
        action->SetURL(iURL);
        action->SetLocalFilename(fLocal);
        action->SetDownloadType(iType);
        return action;
    }
    // Built from fDir, a member of the base class, which is constructed before this initializer
    // runs.
    QString fLocal = fDir.File(QStringLiteral("news.mp3"));
};

} // namespace

// A redirect is followed; an error status keeps the file that was there; a feed gives
// its newest enclosure, and one without any fails with "No items found"; the log names
// no password.
TEST_F(DownloadActionITest, HTTPFollowsRedirectsKeepsTheOldFileOnErrorAndReadsFeeds)
{
    testsupport::TLoopbackServer server(QStringLiteral("http-test-server.py"));
    // Stops the test here if the server has no port, before any URL is built from it.
    ASSERT_GT(server.Port(), 0);
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(server.Port());

    const QString target = base + QStringLiteral("/body?size=300000");
    // The target is percent-encoded so that its own "?" and "=" stay inside the value of "to" and
    // are not read as part of the redirect's query.
    Ref<IDownloadFileAction> direct
        = Download(base + QStringLiteral("/redirect?to=") + QUrl::toPercentEncoding(target));
    direct->SetUser(QStringLiteral("news"));
    direct->SetPassword(QStringLiteral("s3cret"));
    direct->Execute(-1, 0);
    EXPECT_EQ(testsupport::ReadFileBytes(fLocal), Pattern(300000));
    QStringList infos = LogOf(lcInfo);
    // The redirect takes two requests, but the log has a single line for the download.
    EXPECT_TRUE(infos.filter(QStringLiteral("Download of")).size() == 1)
        << infos.join('\n').toStdString();
    EXPECT_TRUE(infos.filter(QStringLiteral("s3cret")).isEmpty());

    EXPECT_THROW(Download(base + QStringLiteral("/status?code=404"))->Execute(-1, 0), Exception);
    // Still the 300000 bytes of the first download: the 404 neither emptied nor replaced them.
    EXPECT_EQ(testsupport::ReadFileBytes(fLocal), Pattern(300000));

    // The old file is removed first, so what is compared afterwards can only come from the feed's
    // enclosure.
    QFile::remove(fLocal);
    const QString feed = base + QStringLiteral("/feed?enclosure=")
        + QUrl::toPercentEncoding(base + QStringLiteral("/body?size=1000"));
    Download(feed, dtAtom)->Execute(-1, 0);
    EXPECT_EQ(testsupport::ReadFileBytes(fLocal), Pattern(1000));

    QFile::remove(fLocal);
    try {
        Download(base + QStringLiteral("/feed"), dtAtom)->Execute(-1, 0);
        // FAIL returns from the test and throws no Exception, so the handler below cannot swallow
        // it.
        FAIL() << "a feed without an enclosure downloaded something";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No items found"));
    }
    EXPECT_FALSE(QFile::exists(fLocal));

    // An enclosure of another scheme is not followed.
    const QString fileFeed = base + QStringLiteral("/feed?enclosure=")
        + QUrl::toPercentEncoding(QStringLiteral("file:///etc/passwd"));
    // The local file was removed earlier and the feed without an enclosure left none, so a file
    // found after this call would have been written by it.
    EXPECT_THROW(Download(fileFeed, dtAtom)->Execute(-1, 0), Exception);
    EXPECT_FALSE(QFile::exists(fLocal));
}

// The echo route writes the request it saw into the downloaded file.
TEST_F(DownloadActionITest, HTTPSendsCredentialsOnlyWhenSet)
{
    testsupport::TLoopbackServer server(QStringLiteral("http-test-server.py"));
    ASSERT_GT(server.Port(), 0);
    const QString echo = QStringLiteral("127.0.0.1:%1/echo").arg(server.Port());
    const struct {
        QString URL;
        QString User;
        QString Password;
        QByteArray Authorization;
    } cases[] = {
        { "http://" + echo, "", "", "" },
        { "http://:@" + echo, "", "", "" },
        { "http://" + echo, "news", "s3cret", "Basic bmV3czpzM2NyZXQ=" },
        { "http://news:s3cret@" + echo, "", "", "Basic bmV3czpzM2NyZXQ=" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.URL.toStdString() + " " + c.User.toStdString());
        Ref<IDownloadFileAction> action = Download(c.URL);
        action->SetUser(c.User);
        action->SetPassword(c.Password);
        action->Execute(-1, 0);
        const QJsonObject headers = QJsonDocument::fromJson(testsupport::ReadFileBytes(fLocal))
                                        .object()
                                        .value(QStringLiteral("headers"))
                                        .toObject();
        // Without this check a reply lacking headers would pass the first two cases, because a
        // missing Authorization value also reads as empty.
        EXPECT_FALSE(headers.isEmpty());
        EXPECT_EQ(
            headers.value(QStringLiteral("Authorization")).toString().toUtf8(), c.Authorization);
    }
}

// One server serves both logins. The first download sets no user, the second uses the name and
// password the server was started with, and the third changes the password to a wrong one.
TEST_F(DownloadActionITest, FTPAnonymouslyAndWithAUser)
{
    testsupport::TempDir root;
    testsupport::WriteFileBytes(root.File(QStringLiteral("news.mp3")), Pattern(70000));
    testsupport::TLoopbackServer server(QStringLiteral("ftp-test-server.py"),
        { root.Path(), QStringLiteral("news"), QStringLiteral("pass") });
    ASSERT_GT(server.Port(), 0);
    const QString url = QStringLiteral("ftp://127.0.0.1:%1/news.mp3").arg(server.Port());

    Download(url)->Execute(-1, 0);
    EXPECT_EQ(testsupport::ReadFileBytes(fLocal), Pattern(70000));
    // Removed so that the download with a user has to create the file again; the contents are the
    // same both times.
    QFile::remove(fLocal);

    Ref<IDownloadFileAction> withUser = Download(url);
    withUser->SetUser(QStringLiteral("news"));
    withUser->SetPassword(QStringLiteral("pass"));
    withUser->Execute(-1, 0);
    EXPECT_EQ(testsupport::ReadFileBytes(fLocal), Pattern(70000));

    // The same action object runs a second time with the changed password. The refused login must
    // raise and leave the 70000 bytes from before.
    withUser->SetPassword(QStringLiteral("wrong"));
    EXPECT_THROW(withUser->Execute(-1, 0), Exception);
    EXPECT_EQ(testsupport::ReadFileBytes(fLocal), Pattern(70000));
}
