#include "audio/CachedHTTPFileData.h"
#include "audio/FileDataStream.h"
#include "app/IdFTPEx.h"
#include "app/IdHTTPEx.h"

#include "FileDataTestInstance.h"

#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

using namespace filedatatest;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// GoogleTest builds a new fixture for each test, so log entries, configuration values, temporary
// files and recorded requests don't carry over from one test to the next.
class HTTPFileDataTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test builds addresses with
    // port 0.
    void SetUp() override { ASSERT_GT(fServer.Port(), 0) << fServer.ErrorOutput().toStdString(); }
    QString URL(const QString& iPath, const QString& iUserInfo = {}) const
    {
        // iUserInfo goes in unchanged, so callers percent-encode it where needed. arg() applies to
        // the host literal alone: a percent sign in the user info or path, as in "p%C3%A4ss", is
        // not taken for a place marker.
        return QStringLiteral("http://") + (iUserInfo.isEmpty() ? QString() : iUserInfo + u'@')
            + QStringLiteral("127.0.0.1:%1").arg(fServer.Port()) + iPath;
    }
    // The default limit is 1 << 20 = 1048576 bytes, which puts an announced body of 100000 bytes
    // in memory and one of 1100000 in a file. Creating the object can already raise EHTTPError.
    Ref<TCachedHTTPFileData> Download(const QString& iPath, std::int64_t iMemoryLimit = 1 << 20)
    {
        return Ref<TCachedHTTPFileData>(
            NewObject<TCachedHTTPFileData>(&fInstance, URL(iPath), iMemoryLimit));
    }
    static void WaitComplete(const Ref<TCachedHTTPFileData>& iData)
    {
        // State 2 or above means ended, not succeeded: a failed download has state 3 and ends the
        // wait too. A time-out here returns from this helper only; the calling test goes on with
        // its own checks.
        ASSERT_TRUE(
            testsupport::WaitFor([&] { return iData->GetState() >= 2; }, std::chrono::seconds(30)));
    }
    // The headers of the last request the server saw.
    QJsonObject LastHeaders()
    {
        // The server reports each request as a line of JSON. Without a request the result is an
        // empty object, so a header looked up in it reads as an empty string.
        const QList<QByteArray> lines = fServer.Lines();
        return lines.isEmpty()
            ? QJsonObject()
            : QJsonDocument::fromJson(lines.last()).object()["headers"].toObject();
    }
    Ref<IStrings> Lines(const QStringList& iLines)
    {
        Ref<IStrings> lines = CreateStrings();
        lines->AddStringArray(iLines);
        return lines;
    }

    TFileDataTestInstance fInstance;
    testsupport::TLoopbackServer fServer { QStringLiteral("http-test-server.py") };
};

TEST_F(HTTPFileDataTest, BodiesGoToMemoryOrToTemporaryFilesThatAreRemoved)
{
    struct TCase {
        const char* Path;
        qsizetype Size;
        const char* Storage;
    } cases[] = {
        { "/body?size=100000", 100000, "memory" }, // announced, within the limit
        { "/body?size=1100000", 1100000, "file" }, // announced, beyond the limit
        { "/chunked?size=100000", 100000, "file" }, // no length: spooled
        { "/nolength?size=100000", 100000, "file" },
        { "/empty", 0, "memory" },
    };
    for (const TCase& c : cases) {
        Ref<TCachedHTTPFileData> data = Download(QString::fromUtf8(c.Path));
        WaitComplete(data);
        EXPECT_EQ(data->GetSize(), c.Size) << c.Path;
        EXPECT_EQ(data->GetDownloadPosition(), c.Size);
        EXPECT_FALSE(data->IsIncomplete());
        EXPECT_EQ(data->GetStorageKind(), QString::fromUtf8(c.Storage)) << c.Path;
        EXPECT_EQ(ReadAll(data.get(), 30000), Pattern(c.Size)) << c.Path;
        // A complete download does not wait, also beyond its end.
        data->WaitForPosition(c.Size + 1000000);
        // The count has to be taken while data still holds its reference, because releasing the
        // last one deletes the file.
        EXPECT_EQ(fInstance.TempFiles().size(), QString::fromUtf8(c.Storage) == "file" ? 1 : 0);
        data = nullptr;
        EXPECT_TRUE(fInstance.TempFiles().isEmpty()) << c.Path;
    }
}

TEST_F(HTTPFileDataTest, ReadersWaitForTheBytesOfARunningDownload)
{
    const Ref<TCachedHTTPFileData> data
        = Download(QStringLiteral("/slow?size=60000&pieces=6&delay=150"));
    // -1 stands for a size not known yet. This must be asked while the slow download still runs;
    // once it is complete the same call gives 60000.
    EXPECT_EQ(data->GetSize(), -1);
    // Through the stream view, as the audio library reads: every read gets its bytes.
    Ref<IStream> stream(new TFileDataStream(Ref<IFileData>(data)));
    QByteArray all;
    char buffer[7000];
    while (all.size() < 60000) {
        const std::int32_t n = stream->Read(buffer, sizeof buffer);
        ASSERT_GT(n, 0) << all.size();
        // A read comes back full although the bytes are still arriving; only the last one is
        // shorter. 60000 bytes make eight reads of 7000 and a ninth of 4000.
        EXPECT_EQ(n, std::min<qsizetype>(sizeof buffer, 60000 - all.size()));
        all.append(buffer, n);
    }
    EXPECT_EQ(all, Pattern(60000));
    WaitComplete(data);
    EXPECT_EQ(data->GetSize(), 60000);
}

TEST_F(HTTPFileDataTest, ReleasingARunningDownloadStopsItAndDeletesItsFile)
{
    // With a memory limit of 0 the body goes to a temporary file, which gives the release below
    // something to delete.
    Ref<TCachedHTTPFileData> data
        = Download(QStringLiteral("/slow?size=2000000&pieces=40&delay=200"), 0);
    // Waiting for the first bytes makes sure that the release hits a download that is under way
    // and not one about to begin.
    ASSERT_TRUE(testsupport::WaitFor([&] { return data->GetDownloadPosition() > 0; }));
    EXPECT_TRUE(data->IsIncomplete());
    EXPECT_EQ(fInstance.TempFiles().size(), 1);
    data = nullptr; // waits for the download thread, which ends with the next block
    EXPECT_TRUE(fInstance.TempFiles().isEmpty());
}

TEST_F(HTTPFileDataTest, FailedDownloadsRaiseOnEveryReadAndKeepNoBytes)
{
    for (const char* path :
        { "/status?code=500", "/short?size=200000&send=100000", "/brokenchunk?size=5000" }) {
        // Declared outside the try block, so that the object outlives it and can be checked after
        // its download has failed.
        Ref<TCachedHTTPFileData> data;
        try {
            data = Download(QString::fromUtf8(path));
        } catch (const EHTTPError&) {
            continue; // failed before the download began
        }
        WaitComplete(data);
        EXPECT_EQ(data->GetState(), 3) << path;
        char buffer[16];
        // The error is kept and raised again by each call, whichever way the data is asked for.
        EXPECT_THROW(data->GetSize(), EHTTPError) << path;
        EXPECT_THROW(data->Read(0, buffer, 16), EHTTPError) << path;
        EXPECT_THROW(data->WaitForPosition(1), EHTTPError) << path;
        // data is still referenced here, so the partial file has to go when the download fails,
        // not when the object is released.
        EXPECT_TRUE(fInstance.TempFiles().isEmpty()) << path << ": the partial file remains";
    }
    try {
        // The error may come from creating the object or from the read; both end in the same
        // handler, with the server's status line as the message.
        Download(QStringLiteral("/status?code=500"))->Read(0, nullptr, 0);
    } catch (const EHTTPError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("HTTP/1.1 500 Internal Server Error"));
    }
}

TEST_F(HTTPFileDataTest, CredentialsInTheAddressAreSentButNeverShown)
{
    // The user name ___BEARER___ selects bearer authentication. The password then carries the
    // token in base64, and the header must hold the decoded text, including its characters that
    // are special in addresses.
    const QString token = QString::fromLatin1(QByteArray("eyJhbGciOi.J9-x_y+/=").toBase64());
    TIdHTTPEx::GetSync(
        &fInstance, URL(QStringLiteral("/echo"), QStringLiteral("___BEARER___:") + token));
    QJsonObject headers = LastHeaders();
    EXPECT_EQ(headers["Authorization"].toString(), QStringLiteral("Bearer eyJhbGciOi.J9-x_y+/="));
    EXPECT_EQ(headers["User-Agent"].toString(), TIdHTTPEx::ProgramUserAgent());
    EXPECT_TRUE(TIdHTTPEx::ProgramUserAgent().startsWith("Mozilla/5.0 (compatible; K&V STROVEL"));

    // Non-ASCII password: Basic with its UTF-8 bytes, sent with the first request.
    TIdHTTPEx::GetSync(&fInstance, URL(QStringLiteral("/echo"), QStringLiteral("jörg:p%C3%A4ss")));
    // The user name was given as plain text and the password percent-encoded; both must end up as
    // UTF-8 before the base64 step.
    EXPECT_EQ(LastHeaders()["Authorization"].toString(),
        "Basic " + QString::fromLatin1(QStringLiteral("jörg:päss").toUtf8().toBase64()));

    const Ref<IFileData> data(NewObject<TCachedHTTPFileData>(
        &fInstance, URL(QStringLiteral("/body?size=10"), QStringLiteral("user:secret")), 1000));
    // The summary keeps host, port, path and query but puts *** in place of the whole user info,
    // user name included.
    EXPECT_EQ(data->GetSummary(),
        QStringLiteral("CachedHTTPFileData for http://***@127.0.0.1:%1/body?size=10")
            .arg(fServer.Port()));
}

TEST_F(HTTPFileDataTest, ClassRoutinesSendFormsHeadersAndFiles)
{
    // The reference binds to a temporary Ref, whose life is thereby extended to the end of the
    // test.
    const Ref<IInstanceData>& instance = &fInstance;
    QJsonObject echo
        = QJsonDocument::fromJson(TIdHTTPEx::PostSync(instance, URL(QStringLiteral("/echo")),
                                      Lines({ "title=Hello World", "artist=Motörhead", "q=a&b" }))
                                      .toUtf8())
              .object();
    EXPECT_EQ(echo["method"].toString(), QStringLiteral("POST"));
    // Names and values are encoded one by one: a space becomes +, ö its two UTF-8 bytes %C3%B6,
    // and the & inside "a&b" becomes %26, so that it doesn't start another field.
    EXPECT_EQ(
        echo["body"].toString(), QStringLiteral("title=Hello+World&artist=Mot%C3%B6rhead&q=a%26b"));
    EXPECT_EQ(echo["headers"].toObject()["Content-Type"].toString(),
        QStringLiteral("application/x-www-form-urlencoded"));

    echo = QJsonDocument::fromJson(
        TIdHTTPEx::PutRawSync(instance, URL(QStringLiteral("/echo")), "{\"a\":1}",
            QStringLiteral("application/json"),
            Lines({ "Accept=text/xml", "X-Station=One", "Accept=application/json" }))
            .toUtf8())
               .object();
    EXPECT_EQ(echo["method"].toString(), QStringLiteral("PUT"));
    EXPECT_EQ(echo["body"].toString(), QStringLiteral("{\"a\":1}"));
    const QJsonObject headers = echo["headers"].toObject();
    // Accept was passed twice; the later line replaces the earlier one.
    EXPECT_EQ(headers["Accept"].toString(), QStringLiteral("application/json"));
    EXPECT_EQ(headers["X-Station"].toString(), QStringLiteral("One"));
    EXPECT_EQ(headers["Content-Type"].toString(), QStringLiteral("application/json"));

    const QString target = fInstance.fDir.File(QStringLiteral("download.bin"));
    TIdHTTPEx::GetFileSync(instance, URL(QStringLiteral("/chunked?size=50000")), target);
    EXPECT_EQ(ReadFileBytes(target), Pattern(50000));
    // A failed download leaves the target as it was.
    EXPECT_THROW(
        TIdHTTPEx::GetFileSync(instance, URL(QStringLiteral("/short?size=9000&send=10")), target),
        EHTTPError);
    EXPECT_EQ(ReadFileBytes(target), Pattern(50000));
    // Exactly one match shows that the failed transfer left no partial file whose name begins like
    // the target's.
    EXPECT_EQ(QDir(fInstance.fDir.Path()).entryList({ "download*" }, QDir::Files).size(), 1);
}

TEST_F(HTTPFileDataTest, ConfiguredTimeOutAppliesAndBackgroundFailuresAreLogged)
{
    // The time-out passed in applies as long as HTTPTimeout is not configured. Once it is, the
    // configured value wins, but only with an instance to read it from: 30000 with fInstance,
    // still 10000 with nullptr.
    EXPECT_EQ(TIdHTTPEx(&fInstance, false, 10000).GetReadTimeout(), 10000);
    EXPECT_TRUE(TIdHTTPEx(nullptr, false, 10000).GetUserAgent().isEmpty());
    fInstance.fConfig->WriteInteger("Quorvane", "Options", "HTTPTimeout", 30000);
    EXPECT_EQ(TIdHTTPEx(&fInstance, false, 10000).GetReadTimeout(), 30000);
    EXPECT_EQ(TIdHTTPEx(nullptr, false, 10000).GetReadTimeout(), 10000);
    // At 500 the read gives up well before the server's stall of 3000 ms is over.
    fInstance.fConfig->WriteInteger("Quorvane", "Options", "HTTPTimeout", 500);
    try {
        TIdHTTPEx::GetSync(&fInstance, URL(QStringLiteral("/stall?ms=3000")));
        ADD_FAILURE() << "no time-out";
    } catch (const EHTTPError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Read timed out."));
    }

    TIdHTTPEx::GetAsync(
        &fInstance, URL(QStringLiteral("/status?code=503"), QStringLiteral("user:secret")), 100);
    // The asynchronous call has no caller to raise an error to, so its failure shows up in the
    // log, at a time the test can only poll for.
    ASSERT_TRUE(testsupport::WaitFor([&] { return !fInstance.fLog.Entries().empty(); }));
    const auto entries = fInstance.fLog.Entries();
    // Exactly one entry also means that the time-out of the synchronous call above was raised
    // without being logged.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Category, lcError);
    // Unlike the summary, which shows ***, the logged address drops the user info altogether.
    EXPECT_EQ(entries[0].Message,
        QStringLiteral("HTTP call to http://127.0.0.1:%1/status?code=503 failed: HTTP/1.1 503 "
                       "Service Unavailable")
            .arg(fServer.Port()));
}

TEST(FTPDownloadTest, DownloadsAnonymouslyAndWithAUser)
{
    testsupport::TempDir root;
    WriteFileBytes(root.File(QStringLiteral("news.mp3")), Pattern(70000));
    // The script gets the folder to serve, then the user name and password it accepts.
    testsupport::TLoopbackServer server(QStringLiteral("ftp-test-server.py"),
        { root.Path(), QStringLiteral("news"), QStringLiteral("päss") });
    ASSERT_GT(server.Port(), 0) << server.ErrorOutput().toStdString();
    TFileDataTestInstance instance;
    const QString local = instance.fDir.File(QStringLiteral("news.mp3"));
    const QString port = QString::number(server.Port());
    // Empty user name and password ask for an anonymous login.
    TIdFTPEx::DownloadFileFTP(&instance, "127.0.0.1", port, "news.mp3", local, "", "");
    EXPECT_EQ(ReadFileBytes(local), Pattern(70000));
    // Without this the next comparison could pass on the copy left by the anonymous download.
    QFile::remove(local);
    TIdFTPEx::DownloadFileFTP(
        &instance, "127.0.0.1", port, "news.mp3", local, "news", QStringLiteral("päss"));
    EXPECT_EQ(ReadFileBytes(local), Pattern(70000));
    EXPECT_THROW(
        TIdFTPEx::DownloadFileFTP(&instance, "127.0.0.1", port, "news.mp3", local, "news", "wrong"),
        EFTPError);
    // 70000 is above the highest TCP port, 65535; the bad port must surface as the same exception
    // type as a refused login.
    EXPECT_THROW(
        TIdFTPEx::DownloadFileFTP(&instance, "127.0.0.1", "70000", "news.mp3", local, "", ""),
        EFTPError);
    EXPECT_GE(TIdFTPEx(nullptr, 10000).GetTransferTimeout(), 10000);
}

} // namespace
