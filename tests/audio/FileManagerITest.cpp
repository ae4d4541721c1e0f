#include "audio/FileManager.h"
#include "audio/FileManagerCache.h"
#include "playlist/FilePlaylistItem.h"

#include "FileManagerTestSupport.h"

#include "support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace filedatatest;
using testsupport::WriteFileBytes;

namespace {

class FileManagerHTTPTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(fServer.Port(), 0) << fServer.ErrorOutput().toStdString();
        fInstance.MakeFileManager();
    }
    QString URL(const QString& iPath) const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(fServer.Port()) + iPath;
    }
    Ref<IFileData> Open(const QString& iName)
    {
        return fInstance.fFileManager->CreateFileDataForFile(iName, apOnAir, false);
    }
    // The requests the server saw for paths starting with iPrefix.
    int Requests(const QString& iPrefix)
    {
        int count = 0;
        for (const QByteArray& line : fServer.Lines())
            if (line.contains(("\"path\": \"" + iPrefix).toUtf8()))
                ++count;
        return count;
    }

    TFileManagerTestInstance fInstance;
    testsupport::TLoopbackServer fServer { QStringLiteral("http-test-server.py") };
};

TEST_F(FileManagerHTTPTest, RequestsForOneAddressShareOneDownload)
{
    const QString url = URL("/stall?ms=1500&size=1");
    Ref<IFileData> first;
    std::thread other([&] { first = Open(url); });
    ASSERT_TRUE(testsupport::WaitFor([&] { return Requests("/stall") == 1; }));
    // Waits for the download in progress instead of starting a second one.
    Ref<IFileData> second = Open(url);
    other.join();
    ASSERT_TRUE(first);
    EXPECT_EQ(Requests("/stall"), 1);
    const QString key = TFileManager::CacheKey(url, 0, 0);
    EXPECT_EQ(key, url + "_0_");
    EXPECT_EQ(TFileManager::Cache().RefCount(key), 2);
    ASSERT_TRUE(testsupport::WaitFor([&] { return !second->IsIncomplete(); }));
    EXPECT_EQ(ReadAll(second.get()), QByteArray("late"));
}

TEST_F(FileManagerHTTPTest, AFailedDownloadIsNotKept)
{
    const std::int32_t before = TFileManager::Cache().Count();
    for (int round = 0; round < 2; ++round) {
        // The failure shows at creation or, when the answer comes later, on reading.
        try {
            Ref<IFileData> data = Open(URL("/status?code=404"));
            ASSERT_TRUE(testsupport::WaitFor([&] { return !data->IsIncomplete(); }));
            EXPECT_THROW(data->GetSize(), Exception);
        } catch (const Exception&) {
        }
        EXPECT_EQ(TFileManager::Cache().Count(), before);
    }
    // The next request tries again.
    EXPECT_EQ(Requests("/status"), 2);
}

// A file item on an address that never ends gives up once the data has been arriving for
// the limit, instead of holding its caller for ever; a finite address opens as before.
TEST_F(FileManagerHTTPTest, AFileItemOnAnEndlessAddressGivesUpAtTheLimit)
{
    auto& limit = TFilePlaylistItem::MaxArrivalWaitMs();
    const std::int64_t before = limit.exchange(300);
    auto item = [&](const QString& iURL) {
        Ref<IFilePlaylistItem> file(
            static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(&fInstance)));
        file->SetFilename(iURL);
        return file;
    };
    QString error;
    try {
        item(URL("/live"))->CreateFileData(apOnAir);
    } catch (const Exception& e) {
        error = e.Message();
    }
    Ref<IFileData> finite = item(URL("/body?size=5000"))->CreateFileData(apOnAir);
    limit = before;
    EXPECT_TRUE(error.contains(QStringLiteral("never ends"))) << error.toStdString();
    ASSERT_TRUE(finite);
    EXPECT_EQ(finite->GetSize(), 5000);
}

TEST(FileManagerFTPTest, AnFTPAddressIsDownloadedIntoATemporaryFileThatGoesWithIt)
{
    testsupport::TempDir root;
    WriteFileBytes(root.File(QStringLiteral("news.mp3")), Pattern(70000));
    testsupport::TLoopbackServer server(QStringLiteral("ftp-test-server.py"),
        { root.Path(), QStringLiteral("news"), QStringLiteral("secret") });
    ASSERT_GT(server.Port(), 0) << server.ErrorOutput().toStdString();
    TFileManagerTestInstance instance;
    TFileManager& manager = instance.MakeFileManager();
    const QString url
        = QStringLiteral("ftp://news:secret@127.0.0.1:%1/news.mp3").arg(server.Port());
    Ref<IFileData> data = manager.CreateFileDataForFile(url, apOnAir, false);
    EXPECT_EQ(ReadAll(data.get()), Pattern(70000));
    EXPECT_EQ(instance.TempFiles().size(), 1);
    data = nullptr;
    EXPECT_TRUE(instance.TempFiles().isEmpty());
    const QString wrong
        = QStringLiteral("ftp://news:wrong@127.0.0.1:%1/news.mp3").arg(server.Port());
    const std::int32_t before = TFileManager::Cache().Count();
    EXPECT_THROW(manager.CreateFileDataForFile(wrong, apOnAir, false), Exception);
    EXPECT_EQ(TFileManager::Cache().Count(), before);
    EXPECT_TRUE(instance.TempFiles().isEmpty());
}

} // namespace
