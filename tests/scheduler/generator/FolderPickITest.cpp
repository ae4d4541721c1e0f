// Single picks from a folder of the test library: hard conditions and item types, soft
// attribute filters with their retries, penalties and blocked values, and patterns that
// run into their limit.

#include "GeneratorTestLibrary.h"

#include "scheduler/DBPlaylistGenerator.h"

#include "core/StringsIntf.h"
#include "support/TestSupport.h"

#include <QFile>

namespace {

class FolderPickTest : public GeneratorLibraryTest {
protected:
    void SetUp() override
    {
        GeneratorLibraryTest::SetUp();
        if (!fAccess)
            return;
        fGenerator = std::make_unique<TDBPlaylistGenerator>(Instance(), fAccess,
            QStringLiteral("1"), ReferenceSlot(), fDir.File(QStringLiteral("pick.log")), 3);
    }
    // The pick's item (an error item when it failed) and its log lines.
    Ref<IPlaylistItem> Pick(const char* iFolder, const TSoftAttributeFilterArray& iSoft = {},
        const QStringList& iAttributes = {}, TPlaylistItemType iType = pitUnknown,
        bool* oResult = nullptr)
    {
        Ref<IStrings> attributes = CreateStrings();
        for (const QString& a : iAttributes)
            attributes->Add(a);
        Ref<IPlaylistItem> item, opener, closer;
        const bool result = fGenerator->PickFromFolder(Folder(iFolder), false, iType, attributes,
            iSoft, QString(), false, ReferenceSlot(), item, opener, closer, nullptr);
        if (oResult)
            *oResult = result;
        return item;
    }
    QString Log()
    {
        QFile f(fDir.File(QStringLiteral("pick.log")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }
    static TSoftAttributeFilter Filter(
        const char* iName, const char* iValue, int iPriority, int iPenalty, int iMaxCount = 0)
    {
        TSoftAttributeFilter f;
        f.Name = QString::fromLatin1(iName);
        f.Priority = iPriority;
        f.Penalty = iPenalty;
        f.Values.push_back({ QString::fromLatin1(iValue), QString(), iMaxCount, 1 });
        return f;
    }
    static QString Attribute(const Ref<IPlaylistItem>& iItem, const char* iName)
    {
        return iItem->GetAttributes()->GetValue(QString::fromLatin1(iName));
    }

    testsupport::TempDir fDir;
    std::unique_ptr<TDBPlaylistGenerator> fGenerator;
};

TEST_P(FolderPickTest, HardConditionsAndTypes)
{
    bool ok = false;
    Ref<IPlaylistItem> item = Pick("Few", {}, { QStringLiteral("Mood=!Calm") }, pitMusic, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(Attribute(item, "Mood"), "Energetic");
    item = Pick("Few", {}, { QStringLiteral("Mood=~^Ca"), QStringLiteral("Tempo=Slow") });
    EXPECT_EQ(Attribute(item, "Mood"), "Calm");
    // No jingle among the songs; no retry, as no soft filter failed.
    item = Pick("Few", {}, {}, pitJingle, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(Supports<IErrorPlaylistItem>(item));
    EXPECT_EQ(item->GetTitle(), "Did not find any item that matches all filters.");
    const QString log = Log();
    EXPECT_TRUE(log.contains(QStringLiteral("Item type does not match: Jingle vs. Music")));
    EXPECT_FALSE(log.contains(QStringLiteral("retrying")));
}

TEST_P(FolderPickTest, ARunawayPatternMatchesNothingAndIsLogged)
{
    bool ok = true;
    const Ref<IPlaylistItem> item
        = Pick("Few", {}, { QStringLiteral("Code=~^(a+)+$") }, pitUnknown, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(Supports<IErrorPlaylistItem>(item));
    EXPECT_TRUE(Log().contains(QStringLiteral("Pattern \"^(a+)+$\" not matched"))) << "limit";
}

TEST_P(FolderPickTest, SoftFiltersRetryPenalizeAndBlock)
{
    // No calm song is fast: the search goes again without the filter of priority 5.
    Ref<IPlaylistItem> item
        = Pick("Few", { Filter("Tempo", "Fast", 1, 0), Filter("Mood", "Calm", 5, 0) });
    EXPECT_EQ(Attribute(item, "Tempo"), "Fast");
    EXPECT_TRUE(Log().contains(
        QStringLiteral("No matching items found, retrying without soft attribute filter Mood")));

    // With a penalty the songs that do not match stay candidates.
    item = Pick("Few", { Filter("Mood", "Nowhere", 1, 10) });
    EXPECT_FALSE(Supports<IErrorPlaylistItem>(item));
    EXPECT_TRUE(Log().contains(
        QStringLiteral("Soft attribute filter for Mood does not match, penalty 10")));

    // Chosen twice in a row, the value is blocked for the third pick; the filter, without
    // another value, takes no part.
    const TSoftAttributeFilterArray twice { Filter("Tempo", "Slow", 1, 0, 2) };
    EXPECT_EQ(Attribute(Pick("Few", twice), "Tempo"), "Slow");
    EXPECT_EQ(Attribute(Pick("Few", twice), "Tempo"), "Slow");
    Pick("Few", twice);
    const QString log = Log();
    EXPECT_TRUE(log.contains(QStringLiteral(
        "Ignoring soft attribute filter value Slow for Tempo - used too often in a row")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("Skipping soft attribute filter for Tempo - total weight is 0")));
}

INSTANTIATE_TEST_SUITE_P(Engines, FolderPickTest, testing::Values("SQLite", "PG"),
    [](const testing::TestParamInfo<const char*>& iInfo) { return std::string(iInfo.param); });

} // namespace
