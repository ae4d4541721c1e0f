#include "audio/CachedFileData.h"
#include "audio/FileManager.h"
#include "audio/FileManagerCache.h"
#include "audio/FileManagerFileData.h"

#include "FileManagerTestSupport.h"

#include "core/ConfigurationIntf.h"

#include <gtest/gtest.h>

#include <QFile>

#include <future>
#include <thread>

using namespace filedatatest;
using testsupport::WriteFileBytes;

namespace {

class FileManagerTest : public ::testing::Test {
protected:
    void SetUp() override { fInstance.MakeFileManager(); }

    QString MakeFile(const QString& iName, qsizetype iSize, int iSeed = 0)
    {
        const QString path = fInstance.fDir.File(iName);
        WriteFileBytes(path, Pattern(iSize, iSeed));
        return path;
    }
    Ref<IFileData> Open(const QString& iName, bool iMonitor = false)
    {
        return fInstance.fFileManager->CreateFileDataForFile(iName, apOnAir, iMonitor);
    }
    static QString KeyOf(const QString& iPath)
    {
        std::int64_t size = 0;
        TDateTime date = 0;
        TFileManager::ReadFileState(iPath, size, date);
        return TFileManager::CacheKey(iPath, size, date);
    }
    static TCachedFileData* Shared(const Ref<IFileData>& iData)
    {
        auto* wrapper = dynamic_cast<TFileManagerFileData*>(iData.get());
        return wrapper ? dynamic_cast<TCachedFileData*>(wrapper->GetChildFileData().get())
                       : nullptr;
    }
    static std::int32_t RefCount(const QString& iKey)
    {
        return TFileManager::Cache().RefCount(iKey);
    }

    TFileManagerTestInstance fInstance;
};

TEST_F(FileManagerTest, RequestsForOneUnchangedFileShareOneEntry)
{
    const QString path = MakeFile("a.mp3", 5000);
    const QString key = KeyOf(path);
    const std::int32_t before = TFileManager::Cache().Count();
    Ref<IFileData> first = Open(path);
    Ref<IFileData> second = Open(path);
    EXPECT_EQ(TFileManager::Cache().Count(), before + 1);
    EXPECT_EQ(RefCount(key), 2);
    EXPECT_EQ(Shared(first), Shared(second));
    EXPECT_TRUE(first->GetSummary().endsWith(" (cached)"));
    first = nullptr;
    EXPECT_EQ(RefCount(key), 1);
    EXPECT_EQ(ReadAll(second.get()), Pattern(5000));
    second = nullptr;
    EXPECT_EQ(RefCount(key), 0);
    EXPECT_EQ(TFileManager::Cache().Count(), before);
    EXPECT_THROW(TFileManager::Cache().Release(key), Exception);
}

TEST_F(FileManagerTest, ABuildInProgressDoesNotHoldUpAnotherFile)
{
    // One key's build (a download starting, a database address resolving) is held open
    // until the local file has been opened and read: the table's lock must not be held
    // across it.
    const QString local = MakeFile("local.mp3", 3000);
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::thread slow([&] {
        try {
            TFileManager::Cache().Acquire(QStringLiteral("slow-build_0_"), 0, 0, [&] {
                started.set_value();
                released.wait();
                return Ref<IFileData>();
            });
        } catch (const Exception&) {
        }
    });
    started.get_future().wait();
    Ref<IFileData> data = Open(local);
    EXPECT_EQ(ReadAll(data.get()), Pattern(3000));
    release.set_value();
    slow.join();
    EXPECT_EQ(RefCount(QStringLiteral("slow-build_0_")), 0);
}

TEST_F(FileManagerTest, ARewrittenFileGetsAnEntryOfItsOwn)
{
    const QString path = MakeFile("b.mp3", 5000);
    const QString oldKey = KeyOf(path);
    Ref<IFileData> old = Open(path);
    WriteFileBytes(path, Pattern(6000, 3));
    const QString newKey = KeyOf(path);
    ASSERT_NE(oldKey, newKey);
    Ref<IFileData> fresh = Open(path);
    EXPECT_NE(Shared(old), Shared(fresh));
    EXPECT_EQ(RefCount(oldKey), 1);
    EXPECT_EQ(RefCount(newKey), 1);
    EXPECT_EQ(ReadAll(fresh.get()), Pattern(6000, 3));
}

TEST_F(FileManagerTest, SizeAndOptionsChooseMemoryCacheFileOrDirectReading)
{
    struct TCase {
        const char* Name;
        qsizetype Size;
        TFileManagementOptions Options;
        bool Monitor;
        const char* Expected; // "memory", "file" or "direct"
    } cases[] = {
        { "at the limit", 1024000, {}, false, "memory" },
        { "one byte more", 1024001, {}, false, "direct" },
        { "one byte more, all cached", 1024001, { fmoCacheAllFiles }, false, "file" },
        { "local disk, network files cached", 1024001, { fmoCacheNetworkFiles }, false, "direct" },
        { "monitored", 1024001, { fmoLockFiles }, true, "file" },
    };
    fInstance.fFileManager->SetMemoryFileLimit(1000);
    int index = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fInstance.fFileManager->SetOptions(c.Options);
        const QString path = MakeFile(QStringLiteral("size%1.wav").arg(index++), c.Size);
        Ref<IFileData> data = Open(path, c.Monitor);
        TCachedFileData* shared = Shared(data);
        ASSERT_TRUE(shared);
        ASSERT_TRUE(testsupport::WaitFor([&] { return shared->IsCacheFinished(); }));
        const QString kind = !shared->IsCopyInUse() ? "direct"
            : fInstance.TempFiles().isEmpty()       ? "memory"
                                                    : "file";
        EXPECT_EQ(kind, QString::fromLatin1(c.Expected));
        EXPECT_EQ(data->GetSize(), c.Size);
        data = nullptr;
        EXPECT_TRUE(fInstance.TempFiles().isEmpty());
    }
}

TEST_F(FileManagerTest, NamesThatCannotBeHadRaiseAndLeaveNoEntry)
{
    struct TCase {
        QString Name;
        const char* Message;
    } cases[] = {
        { "ram:news", "Cannot access RAM data from here." },
        { "RAM:news", "Cannot access RAM data from here." },
        { "", "No filename given" },
        { "dbserver:Main:music:a.mp3", "Cannot resolve URL: dbserver:Main:music:a.mp3" },
        { fInstance.fDir.File("missing.mp3"), "missing.mp3" },
    };
    const std::int32_t before = TFileManager::Cache().Count();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        try {
            Open(c.Name);
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.Message)))
                << e.Message().toStdString();
        }
        EXPECT_EQ(TFileManager::Cache().Count(), before);
    }
}

TEST_F(FileManagerTest, SettingsComeFromTheFileManagementSection)
{
    EXPECT_TRUE(fInstance.fFileManager->GetEnabled());
    EXPECT_EQ(fInstance.fFileManager->GetMemoryFileLimit(), 0);
    EXPECT_EQ(
        fInstance.fFileManager->GetOptions(), TFileManagementOptions { fmoCacheNetworkFiles });
    Ref<IConfiguration> config = fInstance.GetConfig();
    config->WriteOnOff("Quorvane", "FileManagement", "Enabled", false);
    config->WriteInteger("Quorvane", "FileManagement", "MemoryFileLimit", 1000);
    config->WriteOnOff("Quorvane", "FileManagement", "CacheNetworkFiles", false);
    config->WriteOnOff("Quorvane", "FileManagement", "LockFiles", true);
    TFileManager& manager = fInstance.MakeFileManager();
    EXPECT_FALSE(manager.GetEnabled());
    EXPECT_EQ(manager.GetMemoryFileLimit(), 1000);
    EXPECT_EQ(manager.GetOptions(), TFileManagementOptions { fmoLockFiles });
}

TEST_F(FileManagerTest, AMonitoredFileReportsASettledChangeOnce)
{
    fInstance.fFileManager->SetMonitorInterval(50);
    const QString path = MakeFile("monitored.mp3", 4000);
    Ref<IFileData> data = Open(path, true);
    Ref<TMessageRecorder> recorder(NewObject<TMessageRecorder>(&fInstance));
    data->AddObserver(recorder->GetMessageHandle());
    // A wrapper that does not monitor never reports.
    Ref<IFileData> plain = Open(path, false);
    plain->AddObserver(recorder->GetMessageHandle());

    WriteFileBytes(path, Pattern(4500, 1));
    const QString type = QStringLiteral("FILEDATA_FILECHANGE");
    ASSERT_TRUE(testsupport::WaitFor([&] { return !recorder->Received(type).empty(); }));
    const auto received = recorder->Received(type);
    ASSERT_EQ(received.size(), 1u);
    ASSERT_EQ(received[0].Data.size(), 3);
    EXPECT_EQ(received[0].Data[0].toString(), path);
    EXPECT_EQ(received[0].Data[1].toLongLong(), 4500);
    // Ten more intervals: no second report, even after another change.
    WriteFileBytes(path, Pattern(100, 2));
    EXPECT_FALSE(testsupport::WaitFor(
        [&] { return recorder->Received(type).size() > 1; }, std::chrono::milliseconds(500)));
    data->RemoveObserver(recorder->GetMessageHandle());
    plain->RemoveObserver(recorder->GetMessageHandle());
}

TEST_F(FileManagerTest, TheCrashReportListsTheTable)
{
    const QString path = MakeFile("report.mp3", 1234);
    Ref<IFileData> data = Open(path);
    const QString report = TFileManager::Cache().Report();
    EXPECT_TRUE(report.startsWith("File Manager Cache: \n\n"));
    EXPECT_TRUE(report.contains(QRegularExpression(
        "Created \\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d for .*report\\.mp3.*, size 1234, date "
        "\\d{4}-")))
        << report.toStdString();
}

TEST_F(FileManagerTest, ADatabaseServerAddressOpensTheFileItResolvesTo)
{
    TStandInDBClient& client = fInstance.AddDBClient();
    const QString path = fInstance.fDir.File("music/a.mp3");
    WriteFileBytes(path, Pattern(2500));
    const std::int32_t before = TFileManager::Cache().Count();
    Ref<IFileData> data
        = fInstance.fFileManager->CreateFileDataForFile("dbserver:Main:music:a.mp3", apPFL, false);
    EXPECT_EQ(client.LastPurpose, apPFL);
    EXPECT_EQ(ReadAll(data.get()), Pattern(2500));
    // One entry, for the resolved file.
    EXPECT_EQ(TFileManager::Cache().Count(), before + 1);
    EXPECT_EQ(RefCount(KeyOf(path)), 1);
    EXPECT_THROW(Open("dbserver:Other:music:a.mp3"), Exception);
}

} // namespace
