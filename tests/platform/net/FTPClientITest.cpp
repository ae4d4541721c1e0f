/*
 * Downloads files from a local FTP server and checks what ends up on disk. The fixture fills a
 * served folder, starts the server script on it and prepares requests that write to one fixed
 * local file in a second folder. The tests then run these requests with and without a user, and
 * make them fail at different stages to check that an existing local file survives.
 */
#include "platform/net/FTPClient.h"
#include "platform/net/NetError.h"

#include "NetTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using nettest::Pattern;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

class FTPClientTest : public ::testing::Test {
protected:
    // One file is large enough to arrive in many pieces; the other has a space in its folder and a
    // non-ASCII letter in its name, to test how paths are sent.
    FTPClientTest()
    {
        QDir().mkpath(fRoot.File(QStringLiteral("sub dir")));
        WriteFileBytes(fRoot.File(QStringLiteral("take.wav")), Pattern(300000));
        WriteFileBytes(fRoot.File(QStringLiteral("sub dir/jingle ä.mp3")), Pattern(1234, 5));
    }
    // A port above 0 shows that the server came up. The check is here because ASSERT macros cannot
    // be used in a constructor, and a failure in SetUp skips the test body.
    void SetUp() override { ASSERT_GT(fServer.Port(), 0) << fServer.ErrorOutput().toStdString(); }
    TFTPDownload Download(const QString& iRemote)
    {
        TFTPDownload download;
        download.Host = QStringLiteral("127.0.0.1");
        download.Port = std::uint16_t(fServer.Port());
        download.RemoteFile = iRemote;
        download.LocalFile = fLocal.File(QStringLiteral("copy"));
        return download;
    }
    TempDir fRoot;
    TempDir fLocal;
    // Must stay below fRoot: members are built in order of declaration, and the server is given
    // that folder's path.
    testsupport::TLoopbackServer fServer { QStringLiteral("ftp-test-server.py"),
        { fRoot.Path(), QStringLiteral("editor"), QStringLiteral("s3cret") } };
};

TEST_F(FTPClientTest, DownloadsAnonymouslyAndWithAUser)
{
    TFTPDownload download = Download(QStringLiteral("take.wav"));
    TFTPClient().Download(download);
    EXPECT_EQ(ReadFileBytes(download.LocalFile), Pattern(300000));

    download = Download(QStringLiteral("sub dir/jingle ä.mp3"));
    download.UserName = QStringLiteral("editor");
    download.Password = QStringLiteral("s3cret");
    TFTPClient().Download(download);
    EXPECT_EQ(ReadFileBytes(download.LocalFile), Pattern(1234, 5));
    // Absolute names and the other separator read the same.
    download.RemoteFile = QStringLiteral("/sub dir\\jingle ä.mp3");
    // Puts other content in the target first, so the comparison proves that a download replaces an
    // existing file.
    WriteFileBytes(download.LocalFile, "old");
    TFTPClient().Download(download);
    EXPECT_EQ(ReadFileBytes(download.LocalFile), Pattern(1234, 5));
}

TEST_F(FTPClientTest, FailedDownloadLeavesTheLocalFileAsItWas)
{
    TFTPDownload wrongPassword = Download(QStringLiteral("take.wav"));
    wrongPassword.UserName = QStringLiteral("editor");
    wrongPassword.Password = QStringLiteral("wrong");
    TFTPDownload missing = Download(QStringLiteral("missing.wav"));
    TFTPDownload noServer = Download(QStringLiteral("take.wav"));
    // Makes the connection itself fail, while the other two requests fail at the login and at the
    // file.
    noServer.Port = 1;
    for (const TFTPDownload& download : { wrongPassword, missing, noServer }) {
        WriteFileBytes(download.LocalFile, "previous");
        EXPECT_THROW(TFTPClient().Download(download), ENetError)
            << download.RemoteFile.toStdString();
        EXPECT_EQ(ReadFileBytes(download.LocalFile), QByteArray("previous"));
        // Exactly one file may remain: a partly written or temporary file beside the target would
        // make it two.
        EXPECT_EQ(QDir(fLocal.Path()).entryList(QDir::Files).size(), 1);
    }
}

} // namespace
