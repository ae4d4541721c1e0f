// The advertising configuration and campaigns: defaults, the tolerant JSON readers, the
// booking grid and the date bookings.

#include "SchedulerTestSupport.h"

#include "scheduler/model/DBAdvertisingConfig.h"
#include "scheduler/model/DBCampaign.h"

#include "playlist/storage/PlaylistImportSettings.h"

#include "core/DateTimeRoutines.h"
#include "core/StringsIntf.h"

#include <QFile>

#include <tuple>

namespace {

using AdvertisingDataTest = SchedulerTest;

// Two kinds of input are told apart here. Text that does not yield a JSON object, whether it is
// empty, broken or an array, gives four default blocks, while a readable object without a Blocks
// array gives none.
TEST_F(AdvertisingDataTest, EmptyOrBrokenConfigurationGivesFourDefaultBlocks)
{
    for (const char* text : { "", "{not json", "[1,2]" }) {
        SCOPED_TRACE(text);
        TDBAdvertisingConfig config(Instance(), QString::fromUtf8(text));
        // A fatal check, because the loop below indexes Blocks up to 4. Blocks is indexed by block
        // number, so counting starts at 1.
        ASSERT_EQ(config.GetBlockCount(), 4);
        for (int b = 1; b <= 4; ++b) {
            const TAdBlockInfo& block = config.Blocks[static_cast<std::size_t>(b)];
            EXPECT_EQ(config.GetBlockName(b, false), QStringLiteral("Block %1").arg(b));
            EXPECT_EQ(block.Source, 0);
            EXPECT_TRUE(block.AlwaysContainer);
            EXPECT_EQ(block.ContainerArtist, "Advertising");
            EXPECT_EQ(block.ContainerItemType, pitAdvertising);
            EXPECT_EQ(block.ContainerColor, clNone);
            EXPECT_EQ(block.ImportBlockNumber, b);
        }
        EXPECT_EQ(config.GetInternalBlockCount(), 4);
        // A number above the count still gets a name: with four blocks, 7 gives "Block 7", and the
        // true argument puts "7: " in front.
        EXPECT_EQ(config.GetBlockName(7, true), "7: Block 7");
    }
    TDBAdvertisingConfig noBlocks(Instance(), QStringLiteral("{\"ImportSources\":[]}"));
    EXPECT_EQ(noBlocks.GetBlockCount(), 0);
}

TEST_F(AdvertisingDataTest, BlocksAndImportSourcesRoundTrip)
{
    // Each block tests a different fallback. An alias of 0 counts as no alias, the unknown item
    // type becomes pitAdvertising, and the short colour doubles its digits, so #F80 is FF, 88, 00.
    TDBAdvertisingConfig config(Instance(),
        QStringLiteral(
            "{\"Blocks\":[{\"Name\":\"Top\",\"Source\":2,\"AliasNumber\":0,"
            "\"ContainerColor\":\"#F80\",\"ContainerItemType\":\"Bogus\","
            "\"ContainerAutoFillMethod\":\"FillerFadeIn\",\"ProjectedTime\":\"00:29:30\"},"
            "{\"ImportBlockNumber\":9,\"ProjectedTime\":\"1:00:00\"},{\"AliasNumber\":4}],"
            "\"ImportSources\":[{\"SourceFolder\":\"/traffic\"}]}"));
    ASSERT_EQ(config.GetBlockCount(), 3);
    const TAdBlockInfo& top = config.Blocks[1];
    EXPECT_EQ(config.GetBlockName(1, false), "Top");
    EXPECT_EQ(top.ImportBlockNumber, 1); // no alias, no number: its own
    EXPECT_EQ(top.ContainerColor, RGBColor(0xFF, 0x88, 0x00));
    EXPECT_EQ(top.ContainerItemType, pitAdvertising);
    EXPECT_EQ(top.ContainerAutoFillMethod, afmFillerFadeIn);
    // Times are fractions of a day: 00:29:30 is 29 * 60 + 30 = 1770 seconds, hence the factor
    // 86400 and the tolerance.
    EXPECT_NEAR(top.ProjectedTime * 86400, 1770, 1e-6);
    EXPECT_TRUE(top.AlwaysContainer);
    EXPECT_EQ(config.Blocks[2].ImportBlockNumber, 9);
    EXPECT_EQ(config.Blocks[2].ProjectedTime, 0); // a one-digit hour reads as midnight
    // A non-zero AliasNumber takes the place of the block's own number, so the third block imports
    // as 4.
    EXPECT_EQ(config.Blocks[3].ImportBlockNumber, 4);
    // Block 1 has Source 2; the other two keep Source 0 and are the internal ones.
    EXPECT_EQ(config.GetInternalBlockCount(), 2);
    EXPECT_EQ(config.ImportSource(1)->GetSourceFolder(), "/traffic");

    const QString json = config.Save()->AsJSon(true);
    // jq reads the saved text independently of the program's own JSON reader. It sees the colour
    // in its six-digit form and eight import sources, although the input named one.
    const TToolResult jq = RunTool(QStringLiteral("jq"),
        { "-r", ".Blocks[0].ContainerColor, .Blocks[0].ProjectedTime, (.ImportSources | length)",
            [&] {
                const QString path = fDir.File(QStringLiteral("ads.json"));
                // The QFile lives inside the lambda, so it is closed and flushed when the lambda
                // returns, which is before RunTool gets its arguments and starts jq.
                QFile file(path);
                EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(json.toUtf8());
                return path;
            }() });
    EXPECT_EQ(jq.Output, "#FF8800\n00:29:30\n8\n");
    TDBAdvertisingConfig again(Instance(), json);
    ASSERT_EQ(again.GetBlockCount(), 3);
    EXPECT_EQ(again.Blocks[1].ContainerColor, top.ContainerColor);
    EXPECT_EQ(again.Blocks[2].ImportBlockNumber, 9);
    EXPECT_EQ(again.ImportSource(1)->GetSourceFolder(), "/traffic");
}

TEST_F(AdvertisingDataTest, CampaignRoundTripsWithItsBookings)
{
    TDBCampaign campaign;
    campaign.Item = QStringLiteral("77");
    campaign.Description = QStringLiteral("Spring sale");
    campaign.Position = cpEnd;
    campaign.Priority = 3;
    campaign.NotBefore = EncodeDateTime(2026, 3, 1);
    // The time of day makes this a fractional value, which is why the copy is compared with
    // EXPECT_DOUBLE_EQ below.
    campaign.NotAfter = EncodeDateTime(2026, 4, 1, 6, 30);
    campaign.Stations->Add(QStringLiteral("North"));
    campaign.Regions.set(2);
    campaign.SetEntry(1, 7, 1, true);
    // Weekday 7, hour 23 and block 128 are the upper corner of the weekly grid, so an index that
    // is off by one would show here.
    campaign.SetEntry(7, 23, 128, true);
    const double day = EncodeDateTime(2026, 3, 14);
    campaign.SetExtEntries({ { day, 8, 2 } });

    Ref<IPersistentObject> saved = campaign.Save(true);
    // Region 0 is slipped into the saved array beside region 2, so that Load meets a number it has
    // to drop.
    saved->AsObject()->FindArrayOrEmpty(QStringLiteral("Regions"))->AddNumber(0);
    TDBCampaign copy;
    copy.Load(saved);
    EXPECT_EQ(copy.Item, "77");
    EXPECT_EQ(copy.Position, cpEnd);
    EXPECT_EQ(copy.Priority, 3);
    EXPECT_EQ(copy.NotBefore, campaign.NotBefore);
    EXPECT_DOUBLE_EQ(copy.NotAfter, campaign.NotAfter);
    EXPECT_EQ(copy.Stations->GetItem(0), "North");
    EXPECT_EQ(copy.Regions.count(), 1u); // region 0 is dropped
    EXPECT_EQ(copy.Entries, campaign.Entries);
    EXPECT_TRUE(copy.HasEntry(7, 23, 128));
    EXPECT_TRUE(copy.HasExtEntry(day, 8, 2));
    EXPECT_FALSE(copy.HasExtEntry(day, 8, 3));
    // Save(false) leaves the item out; Save(true) above wrote it.
    EXPECT_FALSE(campaign.Save(false)->HasName(QStringLiteral("Item")));
    // One step outside the grid in each direction: weekday 8, hour 24, weekday 0 and block 129
    // must answer false.
    for (auto [d, h, b] : { std::tuple { 8, 10, 1 }, { 1, 24, 1 }, { 0, 0, 1 }, { 1, 0, 129 } })
        EXPECT_FALSE(copy.HasEntry(d, h, b));

    // Assign makes the same campaign, with stations of its own.
    TDBCampaign assigned;
    assigned.Assign(campaign);
    EXPECT_EQ(assigned.Save(true)->AsJSon(), campaign.Save(true)->AsJSon());
    EXPECT_TRUE(assigned.HasExtEntry(day, 8, 2));
    // Comparing the pointers proves a separate list; adding to the copy then has to leave the
    // source with its single station.
    EXPECT_NE(assigned.Stations.get(), campaign.Stations.get());
    assigned.Stations->Add(QStringLiteral("South"));
    EXPECT_EQ(campaign.Stations->GetCount(), 1);

    // Weekday 0 is a date booking on the first day of the calendar, not a weekly one.
    TDBCampaign dated;
    dated.Load(JSONToPersistentStorage(
        QStringLiteral(
            "{\"Entries\":[{\"Weekday\":0,\"Hour\":5,\"Block\":1},{\"Hour\":6,\"Block\":2},"
            "{\"Weekday\":1,\"Hour\":24,\"Block\":1},7],\"NotBefore\":\"2026-13-01T00:00:00\"}"))
                   ->AsObject());
    EXPECT_TRUE(dated.HasExtEntry(0, 5, 1));
    // A missing Weekday reads as -1 and, like 0, becomes a date booking on that day number. The
    // entry with hour 24 and the bare 7 are skipped, so no weekly flag is set.
    EXPECT_TRUE(dated.HasExtEntry(-1, 6, 2));
    EXPECT_FALSE(dated.Entries.any());
    // Month 13 cannot be read, which leaves the date at 0 instead of failing the load.
    EXPECT_EQ(dated.NotBefore, 0);
    EXPECT_TRUE(dated.Enabled);
}

} // namespace
