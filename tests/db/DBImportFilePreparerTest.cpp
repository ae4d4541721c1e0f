// The files of an import read ahead on a pool of workers: each item comes back at its own
// index whatever worker read it and when, a file that cannot be read raises its own error
// at its index only, tasks that bring their item are skipped, the files read are offered
// as they come while a slow one is still read, and a preparer given up half-way stops its
// workers.

#include "db/intf/DBImportFilePreparer.h"

#include "playlist/FilePlaylistItem.h"

#include "support/FactoryStub.h"
#include "support/InstanceStub.h"
#include "support/TestSupport.h"

#include "core/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Makes a file item titled by the file's name, after a pause that varies by name so that
// the workers finish out of order; a name with "bad" cannot be read.
class TReadingFactory : public TFactoryStub {
public:
    explicit TReadingFactory(const Ref<IInstanceData>* iInstance)
        : fInstance(iInstance)
    {
    }
    Ref<IPlaylistItem> CreatePlaylistItemFromFile(
        const QString& iFilename, TFileImportTasks iTasks, const Ref<IItemLookup>&) override
    {
        ++fReads;
        fTasks = iTasks;
        while (iFilename.contains(QStringLiteral("slow")) && !fSlowMayEnd)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds(50 * (qHash(iFilename) % 20)));
        if (iFilename.contains(QStringLiteral("bad")))
            throw Exception(QStringLiteral("Cannot read %1").arg(iFilename));
        Ref<IFilePlaylistItem> item(
            static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(*fInstance)));
        item->SetFilename(iFilename);
        item->SetTitle(iFilename);
        return Ref<IPlaylistItem>(item.get());
    }

    std::atomic<int> fReads { 0 };
    std::atomic<bool> fSlowMayEnd { false };
    TFileImportTasks fTasks;

private:
    const Ref<IInstanceData>* fInstance;
};

class DBImportFilePreparerTest : public ::testing::Test {
protected:
    DBImportFilePreparerTest() { fInstance.UseFactory(&fFactory); }

    TInstanceStub<> fInstance;
    TReadingFactory fFactory { &fInstance.Instance() };
};

TEST_F(DBImportFilePreparerTest, ItemsComeBackInListOrderWithTheirOwnErrors)
{
    QStringList files;
    for (int i = 0; i < 300; ++i)
        files << (i % 7 == 3  ? QStringLiteral("bad%1.mp3").arg(i)
                : i % 11 == 5 ? QString()
                              : QStringLiteral("file%1.flac").arg(i));
    TDBImportFilePreparer preparer(fInstance.Instance(), files, { fitTags, fitLoudness }, 8);
    EXPECT_EQ(preparer.Workers(), 8);
    int skipped = 0;
    for (int i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        if (files[i].isEmpty()) {
            EXPECT_FALSE(preparer.Take(i));
            ++skipped;
        } else if (files[i].startsWith(QStringLiteral("bad"))) {
            try {
                preparer.Take(i);
                ADD_FAILURE() << "no error";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Cannot read ") + files[i]);
            }
        } else {
            const Ref<IPlaylistItem> item = preparer.Take(i);
            ASSERT_TRUE(item);
            EXPECT_EQ(item->GetTitle(), files[i]);
        }
    }
    EXPECT_EQ(fFactory.fReads, files.size() - skipped);
    EXPECT_EQ(fFactory.fTasks, (TFileImportTasks { fitTags, fitLoudness }));
}

TEST_F(DBImportFilePreparerTest, FilesReadAreOfferedWhileASlowOneIsStillRead)
{
    const QStringList files = { QStringLiteral("slow0.mp3"), QStringLiteral("file1.mp3"), QString(),
        QStringLiteral("bad3.mp3"), QStringLiteral("file4.mp3") };
    TDBImportFilePreparer preparer(fInstance.Instance(), files, {}, 2);
    QList<int> offered;
    for (int n = 0; n < 4; ++n) {
        const int i = preparer.NextReady(std::chrono::seconds(30));
        ASSERT_GT(i, 0) << "offered " << n;
        offered << i;
        try {
            EXPECT_EQ(static_cast<bool>(preparer.Take(i)), !files[i].isEmpty()) << i;
        } catch (const Exception&) {
            EXPECT_EQ(i, 3);
        }
    }
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (QList<int> { 1, 2, 3, 4 }));
    // Nothing else is ready until the slow one ends; each file is offered once.
    EXPECT_EQ(preparer.NextReady(std::chrono::milliseconds(20)), -1);
    fFactory.fSlowMayEnd = true;
    EXPECT_EQ(preparer.NextReady(std::chrono::seconds(30)), 0);
    EXPECT_TRUE(preparer.Take(0));
    EXPECT_EQ(preparer.NextReady(std::chrono::milliseconds(0)), -1);
}

TEST_F(DBImportFilePreparerTest, WorkersStayAFewFilesAheadAndStopWhenGivenUp)
{
    QStringList files;
    for (int i = 0; i < 1000; ++i)
        files << QStringLiteral("file%1.mp3").arg(i);
    {
        TDBImportFilePreparer preparer(fInstance.Instance(), files, {}, 2);
        EXPECT_TRUE(preparer.Take(0));
        // Nothing waits for the rest: two workers read twenty files from the one taken on
        // (two each and sixteen more to read on while the import waits for its disk).
        EXPECT_TRUE(
            testsupport::WaitFor([&] { return fFactory.fReads == 20; }, std::chrono::seconds(30)));
    }
    // Given up: the workers are gone, and they read nothing more.
    EXPECT_EQ(fFactory.fReads, 20);
    TDBImportFilePreparer none(fInstance.Instance(), {}, {}, 0);
    EXPECT_EQ(none.Workers(), 0);
}

} // namespace
