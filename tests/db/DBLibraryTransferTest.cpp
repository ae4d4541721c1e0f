// The line-based export driver: header, footer and the order of the lines, shuffled by a
// seed for the formats that shuffle; an item it cannot write leaves the old file.

#include "SQLMusicDatabases.h"

#include "db/transfer/LineBasedDBLibraryExporter.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "db/intf/DBAccessIntf.h"

#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Writes each item's title between a header and a footer line; shuffles when asked to;
// refuses an item titled "bad".
class TTitlesTestExporter : public TLineBasedDBLibraryExporter {
public:
    // The static local is built on the first call and shared by later ones; it ties the class to
    // its base and gives it the ID "Titles".
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TTitlesTestExporter, TLineBasedDBLibraryExporter>(
                "TTitlesTestExporter", Attributes(ClassIDAttribute("Titles")));
        return sInfo;
    }
    using TLineBasedDBLibraryExporter::TLineBasedDBLibraryExporter;
    // Export sets this on the finished object before ExportItems runs, and GetShuffle passes it on
    // to the base. Left false, the titles keep their order.
    bool Shuffle = false;

protected:
    void DoGenerateHeader(const Ref<IDBAccess>&, const QList<Ref<IPlaylistItem>>& iItems,
        QStringList& ioLines) override
    {
        // The item count in the header shows that the header is told about the whole list: "header
        // 30" for thirty titles, "header 0" for none.
        ioLines << QStringLiteral("header %1").arg(iItems.size());
    }
    QString DoGenerateFooter() override { return QStringLiteral("footer"); }
    QString DoGenerateLine(const Ref<IDBAccess>&, const Ref<IPlaylistItem>& iItem) override
    {
        // Throwing here makes the export fail in the middle of generating lines: with the titles
        // "a" and "bad", the item that can be written comes first.
        if (iItem->GetTitle() == QLatin1String("bad"))
            throw Exception(QStringLiteral("Cannot write bad"));
        return iItem->GetTitle();
    }
    bool GetShuffle() override { return Shuffle; }
};

class DBLibraryTransferTest : public testing::Test {
protected:
    void SetUp() override { fInstance = TSQLMusicInstance::New(fDir.Path() + u'/'); }
    // An explicit release before the members are destroyed, so the instance lets go of its folder
    // while fDir still exists.
    void TearDown() override { fInstance->Release(); }

    // The lines written for items of these titles.
    QStringList Export(
        const QStringList& iTitles, bool iShuffle, std::optional<std::uint64_t> iSeed = {})
    {
        Ref<TTitlesTestExporter> exporter(NewObject<TTitlesTestExporter>(fInstance->Instance()));
        exporter->Shuffle = iShuffle;
        // Without a seed the setter is not called at all, which leaves the choice of a seed to the
        // exporter.
        if (iSeed)
            exporter->SetShuffleSeed(*iSeed);
        // The exporter is handed saved records, not the item objects, so each title has to survive
        // Save() and the reading back before DoGenerateLine sees it.
        const Ref<IPersistentArray> records = CreatePersistentArray();
        for (const QString& title : iTitles) {
            const Ref<IPlaylistItem> item = fInstance->Factory().CreateDummyPlaylistItem();
            item->SetTitle(title);
            records->Add(item->Save());
        }
        const Ref<IStrings> settings = CreateStrings();
        // The name is the same for each call within a test, so a later export replaces the file of
        // an earlier one. The test of the failing item depends on this.
        settings->SetValue(QStringLiteral("Filename"), fDir.File(QStringLiteral("out.txt")));
        // An exception from here leaves Export before the file is read, so it reaches the caller's
        // EXPECT_THROW.
        exporter->ExportItems({}, records, settings, {});
        QString text
            = QString::fromLatin1(testsupport::ReadFileBytes(fDir.File(QStringLiteral("out.txt"))));
        // The last line is terminated too. Its "\r\n" is cut off before the split, or the result
        // would end in an empty string: "header 0\r\nfooter\r\n" must give two entries.
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        text.chop(2);
        return text.split(QStringLiteral("\r\n"));
    }

    // Declared before fInstance and therefore destroyed after it.
    testsupport::TempDir fDir;
    Ref<TSQLMusicInstance> fInstance;
};

TEST_F(DBLibraryTransferTest, TheLinesComeInTheirOrderOrShuffledByTheSeed)
{
    QStringList titles;
    for (int i = 1; i <= 30; ++i)
        titles << QStringLiteral("t%1").arg(i);
    EXPECT_EQ(
        Export({}, false), (QStringList { QStringLiteral("header 0"), QStringLiteral("footer") }));
    const QStringList plain = Export(titles, false);
    // Entry 0 is the header, entries 1 to 30 are the titles and entry 31 is the footer.
    EXPECT_EQ(plain.mid(1, 30), titles);
    EXPECT_EQ(plain.first(), QStringLiteral("header 30"));
    EXPECT_EQ(plain.last(), QStringLiteral("footer"));

    const QStringList seven = Export(titles, true, 7);
    EXPECT_EQ(seven, Export(titles, true, 7)) << "the same seed, the same order";
    EXPECT_NE(seven.mid(1, 30), titles);
    EXPECT_NE(seven, Export(titles, true, 8));
    // A shuffled list can't be compared directly, so both sides are sorted the same way. Sorting
    // goes by text ("t1", "t10", "t11", ... "t2"), which is why the expected titles need it as
    // well. A lost or doubled title would still show.
    QStringList sorted = seven.mid(1, 30);
    std::sort(sorted.begin(), sorted.end());
    QStringList expected = titles;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected) << "every item once";
    EXPECT_EQ(seven.first(), QStringLiteral("header 30"));
    EXPECT_EQ(seven.last(), QStringLiteral("footer"));
    // With thirty titles, a random order that happens to equal the original one is practically
    // impossible, so this holds although the seed isn't known.
    EXPECT_NE(Export(titles, true).mid(1, 30), titles) << "a seed of its own without one";
}

TEST_F(DBLibraryTransferTest, AnItemThatCannotBeWrittenLeavesTheOldFile)
{
    Export({ QStringLiteral("old") }, false);
    EXPECT_THROW(Export({ QStringLiteral("a"), QStringLiteral("bad") }, false), Exception);
    // The file is read directly here, because another call of Export would overwrite the content
    // under test.
    EXPECT_EQ(testsupport::ReadFileBytes(fDir.File(QStringLiteral("out.txt"))),
        QByteArray("header 1\r\nold\r\nfooter\r\n"));
}

} // namespace
