// The advertising scheduler and the advertising tools: which campaigns a block takes and
// in which order, blocks built on a real database (SQLite, and PostgreSQL from
// tests/fixtures) with their decoration and containers, and containers of existing
// playlists refreshed and inserted.

#include "StationDBTest.h"

#include "scheduler/DBAdvertisingScheduler.h"
#include "scheduler/DBAdvertisingTools.h"
#include "scheduler/DBPlaylistGenerator.h"
#include "scheduler/model/AdvertisingDBTemplateItem.h"
#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/DBTemplateIntf.h"
#include "scheduler/model/TemplateItemClasses.h"
#include "scheduler/model/DBCampaign.h"

#include "app/DatabaseList.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceObject.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "db/intf/DBAccessIntf.h"
#include "db/ItemStore.h"
#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/storage/SchedulerImportClasses.h"
#include "support/QtPrinters.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <map>

namespace {

// The message of the failure of iCall, empty when it succeeds.
template <class F> QString FailureOf(F&& iCall)
{
    // Just the program's own Exception is turned into text. Another exception type passes through
    // and fails the test, and an Exception with an empty message would look like success.
    try {
        iCall();
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

// A Monday, 14:00.
TDateTime Slot()
{
    // As a TDateTime this is 46083.5833333333: whole days in front, 14/24 of a day behind. The
    // digests in the ordering test are built from this number.
    return EncodeDateTime(2026, 3, 2, 14);
}

// A campaign that block 1 of Slot() takes on station "1" as it stands, so a test changes just the
// property it is about. Without iRegions the campaign has no region set, which means it plays in
// all of them.
std::unique_ptr<TDBCampaign> Campaign(const char* iItem, TDBCampaignPosition iPosition = cpAnywhere,
    int iPriority = 0, std::initializer_list<int> iRegions = {})
{
    auto c = std::make_unique<TDBCampaign>();
    c->Item = QString::fromLatin1(iItem);
    c->Position = iPosition;
    c->Priority = iPriority;
    c->Stations = CreateStrings();
    c->Stations->Add(QStringLiteral("1"));
    for (int r : iRegions)
        c->Regions.set(static_cast<std::size_t>(r));
    // Day 1 is Monday. Day, hour and block must agree with Slot() and with the block number that
    // Schedule passes, or no test here would get a spot.
    c->SetEntry(1, 14, 1, true);
    return c;
}

// Reminders are result items of their own, so their IDs appear in this list beside those of the
// spots.
QStringList IDs(const TAdScheduleResult::TItems& iItems)
{
    QStringList ids;
    for (const TAdScheduleResultItem& item : iItems)
        ids << item.ID;
    return ids;
}

// Runs the selection without a database. The result is reduced to IDs in playing order, for one
// region; the default region 0 reads the shared list of a block that is not split by region.
QStringList Schedule(const std::vector<std::unique_ptr<TDBCampaign>>& iCampaigns,
    TDateTime iSlot = Slot(), int iRegionCount = 0, int iRegion = 0)
{
    // ScheduleBlock takes plain pointers. The campaigns stay owned by iCampaigns, which outlives
    // the result, and only the ID strings leave this function.
    std::vector<const TDBCampaign*> list;
    for (const auto& c : iCampaigns)
        list.push_back(c.get());
    TAdBlockInfo block;
    block.RegionCount = iRegionCount;
    const TAdScheduleResult r
        = TDBAdvertisingScheduler::ScheduleBlock(block, QStringLiteral("1"), list, iSlot, 1);
    return IDs(r.GetItemsForRegion(iRegion));
}

TEST(AdvertisingSelectionTest, WhichCampaignsABlockTakes)
{
    // The setups below capture this variable by reference, so it has to live until the loop has
    // run them.
    const TDateTime slot = Slot();
    struct TCase {
        const char* Name;
        std::function<void(TDBCampaign&)> Setup;
        bool Taken;
    };
    // Each row starts from a campaign that would be taken and changes it. The date range includes
    // NotBefore and excludes NotAfter: at NotAfter = slot the campaign is already over, while one
    // millisecond (1/86400000 of a day) later it still plays.
    const TCase cases[] = {
        { "weekly booking", [](TDBCampaign&) {}, true },
        { "disabled", [](TDBCampaign& c) { c.Enabled = false; }, false },
        { "other station", [](TDBCampaign& c) { c.Stations->Clear(); }, false },
        { "other hour", [](TDBCampaign& c) { c.SetEntry(1, 14, 1, false); }, false },
        { "NotBefore at the slot", [&](TDBCampaign& c) { c.NotBefore = slot; }, true },
        { "NotAfter at the slot", [&](TDBCampaign& c) { c.NotAfter = slot; }, false },
        { "NotAfter a millisecond on", [&](TDBCampaign& c) { c.NotAfter = slot + 1.0 / 86400000; },
            true },
        { "date booking outside the range",
            [&](TDBCampaign& c) {
                // The weekly entry goes first, so that the dated one alone can bring the campaign
                // in. It does so although NotAfter lies ten days before the slot: the range limits
                // weekly bookings, not dated ones.
                c.SetEntry(1, 14, 1, false);
                c.NotAfter = slot - 10;
                c.SetExtEntries({ { EncodeDateTime(2026, 3, 2), 14, 1 } });
            },
            true },
    };
    // A fresh campaign for each row keeps the change of one case out of the next.
    for (const TCase& c : cases) {
        std::vector<std::unique_ptr<TDBCampaign>> campaigns;
        campaigns.push_back(Campaign("7"));
        c.Setup(*campaigns.back());
        EXPECT_EQ(Schedule(campaigns).size(), c.Taken ? 1 : 0) << c.Name;
    }
}

TEST(AdvertisingSelectionTest, OrderByPositionPriorityThenStableDigestRemindersLast)
{
    // The campaigns are added in an order unlike the expected one, so insertion order cannot pass
    // the test. Position outranks priority: "end" has the lowest number, -5, yet follows "any0"
    // with 0. Within a position the lower number plays first, so "b1" comes before "b5" and
    // "any-3" before "any0".
    std::vector<std::unique_ptr<TDBCampaign>> campaigns;
    campaigns.push_back(Campaign("end", cpEnd, -5));
    campaigns.push_back(Campaign("b5", cpBeginning, 5));
    campaigns.push_back(Campaign("any0", cpAnywhere, 0));
    campaigns.push_back(Campaign("b1", cpBeginning, 1));
    campaigns.back()->Reminder = QStringLiteral("r-b1");
    campaigns.push_back(Campaign("any-3", cpAnywhere, -3));
    // The front campaign is "end", added first. Its reminder still comes after that of "b1",
    // because reminders follow the sorted order of their campaigns, behind all spots.
    campaigns.front()->Reminder = QStringLiteral("r-end");
    EXPECT_EQ(
        Schedule(campaigns), (QStringList { "b1", "b5", "any-3", "any0", "end", "r-b1", "r-end" }));

    // Equal in position and priority: the order of the digests of "<slot> <item>", the
    // slot as a number with "." whatever the locale, the same every time.
    std::vector<std::unique_ptr<TDBCampaign>> equal;
    // The list is filled alongside the campaigns and then sorted by the rule itself, so no digest
    // order has to be written down here.
    QStringList items;
    for (const char* id : { "11", "12", "13", "14", "15", "16" }) {
        equal.push_back(Campaign(id));
        items << QString::fromLatin1(id);
    }
    QStringList expected = items;
    // For item "11" the digested text is "46083.5833333333 11". Both the ten decimals and the
    // lower-case hex matter, since the comparison is one of strings.
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return MD5HexLower(QStringLiteral("46083.5833333333 ") + a)
            < MD5HexLower(QStringLiteral("46083.5833333333 ") + b);
    });
    // Run twice on the same input: the order must come from the slot and the item alone, so a
    // block that is built again does not shuffle its spots.
    EXPECT_EQ(Schedule(equal), expected);
    EXPECT_EQ(Schedule(equal), expected);
    // Another slot of the same weekday and hour draws another order.
    bool other = false;
    // Adding whole weeks keeps Monday 14:00, so the weekly bookings still hold and just the slot
    // number in the digest changes. Several weeks are tried because a single one could happen to
    // give the same order.
    for (int week = 1; week <= 6 && !other; ++week)
        other = Schedule(equal, Slot() + 7 * week) != expected;
    EXPECT_TRUE(other);
}

TEST(AdvertisingSelectionTest, RegionalizedOnlyWhenACampaignLeavesOutARegion)
{
    // "both" names regions 1 and 2, which is every region of a block with two, so nothing differs
    // between regions. Even region 5, beyond the count, then reads the shared list.
    std::vector<std::unique_ptr<TDBCampaign>> shared;
    shared.push_back(Campaign("all"));
    shared.push_back(Campaign("both", cpAnywhere, 1, { 1, 2 }));
    // Not regionalized: every region gets the shared list.
    EXPECT_EQ(Schedule(shared, Slot(), 2, 5), (QStringList { "all", "both" }));

    // "north" leaves out region 2 and "south" leaves out region 1, so the block is split. Region 3
    // of "south" lies beyond the count of two and does not matter for the lists read here.
    std::vector<std::unique_ptr<TDBCampaign>> split;
    split.push_back(Campaign("all"));
    split.push_back(Campaign("north", cpAnywhere, 1, { 1 }));
    split.push_back(Campaign("south", cpAnywhere, 2, { 2, 3 }));
    // A campaign without regions plays in every region of a split block.
    EXPECT_EQ(Schedule(split, Slot(), 2, 1), (QStringList { "all", "north" }));
    EXPECT_EQ(Schedule(split, Slot(), 2, 2), (QStringList { "all", "south" }));
    // Once a block is split, the spots are in the lists of regions 1 and up, and region 0 no
    // longer holds a shared list.
    EXPECT_TRUE(Schedule(split, Slot(), 2, 0).isEmpty());
}

using AdvertisingDBTest = StationDBTest;

TEST_P(AdvertisingDBTest, BlocksAreDecoratedPackedAndTitled)
{
    // The JSON stores item IDs, which ID looks up by title. The same opener, closer and inliner
    // serve blocks 1, 2 and 4.
    const QString decorated
        = QStringLiteral("\"Opener\":\"%1\",\"Closer\":\"%2\",\"Inliner\":\"%3\"")
              .arg(ID("Opener"), ID("Closer"), ID("Inliner"));
    // A block's number is its place in this list, counted from 1. Block 3 sets AlwaysContainer to
    // false, so its items are returned unpacked.
    SetBlocks({ QStringLiteral("{\"Name\":\"Top\",%1}").arg(decorated),
        QStringLiteral("{%1,\"ContainerTitle\":\"Second\"}").arg(decorated),
        // A closer whose item is gone.
        QStringLiteral("{\"AlwaysContainer\":false,\"Closer\":\"99999\"}"),
        QStringLiteral("{%1,\"ContainerArtist\":\"Ads\"}").arg(decorated) });
    // The lists in braces are block numbers: block 1 gets A, block 2 gets A, B and C, block 3 gets
    // A, and block 4 is in none of them and stays empty.
    SetCampaigns("A", { Booking({ 1, 2, 3 }, 1) });
    SetCampaigns("B", { Booking({ 2 }, 2) });
    SetCampaigns("C", { Booking({ 2 }, 3, QStringLiteral(",\"Reminder\":\"%1\"").arg(ID("D"))) });

    TDBAdvertisingScheduler scheduler(Instance(), fAccess, QStringLiteral("1"));
    QStringList log;
    // Set before the first block is built, so that the error line of block 3 is caught further
    // down.
    scheduler.SetOnLog([&](const QString& iLine) { log << iLine; });

    // One spot gets no inliner.
    Ref<IPlaylist> one = scheduler.GetAdBlock(Slot(), 1);
    // A packed block is a playlist with exactly one item, the container; the spots are inside it.
    ASSERT_EQ(one->GetCount(), 1);
    const Ref<IPlaylistItem> top = one->GetItem(0);
    const Ref<IAdContainer> ad = Supports<IAdContainerPlaylistItem>(top);
    ASSERT_TRUE(ad);
    // Database, station, slot and block are stored in the container itself.
    // UpdatePlaylistAdvertising later works from the playlist alone and needs them to find the
    // bookings again.
    EXPECT_EQ(ad->GetAdDatabase(), fAccess->GetDatabaseUniqueID());
    EXPECT_EQ(ad->GetAdStation(), QStringLiteral("1"));
    EXPECT_EQ(ad->GetAdSlot(), Slot());
    EXPECT_EQ(ad->GetAdBlock(), 1);
    // The block's Name becomes the container's title here; block 2 gets its title from
    // ContainerTitle, and block 4, with neither, falls back to its number.
    EXPECT_EQ(top->GetTitle(), QStringLiteral("Top"));
    EXPECT_EQ(top->GetItemType(), pitAdvertising);
    EXPECT_EQ(Titles(ContentOf(top)), (QStringList { "Opener", "A", "Closer" }));

    const Ref<IPlaylistItem> second = scheduler.GetAdBlock(Slot(), 2)->GetItem(0);
    EXPECT_EQ(second->GetTitle(), QStringLiteral("Second"));
    // The reminder D counts as a spot for the inliner too: four spots have three gaps, which makes
    // nine items with opener and closer. No inliner stands next to the opener or the closer.
    EXPECT_EQ(Titles(ContentOf(second)),
        (QStringList { "Opener", "A", "Inliner", "B", "Inliner", "C", "Inliner", "D", "Closer" }));

    // Not packed: the spots themselves; the lost closer is an error item, logged.
    const Ref<IPlaylist> third = scheduler.GetAdBlock(Slot(), 3);
    // One spot and the closer. A lost item does not make the call fail; an error item takes its
    // place in the block.
    ASSERT_EQ(third->GetCount(), 2);
    EXPECT_EQ(third->GetItem(0)->GetTitle(), QStringLiteral("A"));
    EXPECT_TRUE(Supports<IErrorPlaylistItem>(third->GetItem(1)));
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString& l) {
        return l.startsWith(QLatin1String("Error: "));
    })) << log.join(u'\n').toStdString();

    // An empty block: no opener or closer, the generic title.
    const Ref<IPlaylistItem> empty = scheduler.GetAdBlock(Slot(), 4)->GetItem(0);
    EXPECT_EQ(empty->GetTitle(), QStringLiteral("Block 4"));
    EXPECT_EQ(empty->GetArtist(), QStringLiteral("Ads"));
    // The block has an opener and a closer configured, but they are added just when there is a
    // spot to surround.
    EXPECT_EQ(ContentOf(empty)->GetCount(), 0);

    // The numbers right below and above the valid range of 1 to 4. Unlike a lost item, an
    // undefined block is an exception.
    for (int bad : { 0, 5 })
        EXPECT_EQ(FailureOf([&] { scheduler.GetAdBlock(Slot(), bad); }),
            QStringLiteral("Advertising block %1 is not defined").arg(bad));
}

TEST_P(AdvertisingDBTest, RegionalBlockBecomesARegionContainer)
{
    // The fill method and the filler item are settings of the block that must reach the region
    // container; they are read back at the end.
    SetBlocks({ QStringLiteral("{\"RegionCount\":2,\"ContainerAutoFillMethod\":\"Silence\","
                               "\"ContainerFiller\":\"%1\"}")
                    .arg(ID("Closer")) });
    SetCampaigns("A", { Booking({ 1 }, 1) });
    // B plays in region 2 alone and so leaves out region 1, which is what splits the block. A
    // names no region and appears in both contents.
    SetCampaigns("B", { Booking({ 1 }, 2, QStringLiteral(",\"Regions\":[2]")) });
    TDBAdvertisingScheduler scheduler(Instance(), fAccess, QStringLiteral("1"));
    const Ref<IPlaylist> block = scheduler.GetAdBlock(Slot(), 1);
    ASSERT_EQ(block->GetCount(), 1);
    const auto regions = Supports<IAdRegionContainerPlaylistItem>(block->GetItem(0));
    ASSERT_TRUE(regions);
    EXPECT_EQ(regions->GetAdBlock(), 1);
    EXPECT_EQ(Titles(regions->GetContent(1)), (QStringList { "A" }));
    EXPECT_EQ(Titles(regions->GetContent(2)), (QStringList { "A", "B" }));
    // Contents exist for the block's RegionCount of two, not beyond it.
    EXPECT_FALSE(regions->HasContent(3));
    EXPECT_EQ(regions->GetAutoFillMethod(), afmSilence);
    ASSERT_TRUE(regions->GetFiller());
    EXPECT_EQ(regions->GetFiller()->GetTitle(), QStringLiteral("Closer"));
}

TEST_P(AdvertisingDBTest, ImportedBlocksTakeTheirSpotsFromTheTrafficLog)
{
    // Registered before the scheduler reads a source, whose FileFormat names the kind of log to
    // import.
    RegisterSchedulerImportClasses(*Factory());
    // The traffic system's logs of the day, one a region (0: the whole station); a block is
    // named by its start minute.
    const QByteArray station = "\"20\",\"14:00\"\r\n\"11\",\"101\",\"\",\"\",\"Spot 101\"\r\n"
                               "\"21\"\r\n\"20\",\"14:30\"\r\n"
                               "\"11\",\"201\",\"\",\"\",\"Spot 201\"\r\n"
                               "\"11\",\"202\",\"\",\"\",\"Spot 202\"\r\n\"21\"\r\n"
                               "\"20\",\"15:30\"\r\n\"11\",\"301\",\"\",\"\",\"Spot 301\"\r\n";
    // With the pattern %Y%M%D-%N the name stands for 2 March 2026 and region 0. There is a second
    // log for region 1 and none for region 2, which block 2 needs for its error case.
    testsupport::WriteFileBytes(fFolder.File("20260302-0.log"), station);
    testsupport::WriteFileBytes(fFolder.File("20260302-1.log"),
        "\"20\",\"14:30\"\r\n\"11\",\"211\",\"\",\"\",\"North 211\"\r\n");
    // QString::arg replaces numbered places such as %1 and leaves %Y, %M, %D and %N alone, so the
    // file name pattern reaches the configuration unchanged.
    const QString source = QStringLiteral(
        "{\"FileFormat\":\"RAMCOMM\",\"SourceFolder\":\"%1\",\"FilenameFormat\":"
        "\"%Y%M%D-%N.log\",\"HourSplitMode\":\"Automatic\",\"BlockSplitMode\":\"Automatic\","
        "\"FileImportTasks\":\"-\"}")
                               .arg(fFolder.Path());
    // All three arguments go in with one arg call, so the percent signs inside the inserted source
    // are not searched again. Source counts from 1 in ImportSources: blocks 1 and 2 use the single
    // source, and 9 names one that does not exist.
    fAccess->SetStationConfigValue(QStringLiteral("1"), QStringLiteral("AdvertisingConfig"),
        QStringLiteral("{\"Blocks\":[{\"Source\":1,\"ImportBlockNumber\":30,\"Opener\":\"%1\","
                       "\"Inliner\":\"%2\"},{\"Source\":1,\"ImportBlockNumber\":30,"
                       "\"RegionCount\":2,\"Opener\":\"%1\"},{\"Source\":9}],"
                       "\"ImportSources\":[%3]}")
            .arg(ID("Opener"), ID("Inliner"), source));

    TDBAdvertisingScheduler scheduler(Instance(), fAccess, QStringLiteral("1"));
    QStringList log;
    scheduler.SetOnLog([&](const QString& iLine) { log << iLine; });
    const Ref<IPlaylistItem> plain = scheduler.GetAdBlock(Slot(), 1)->GetItem(0);
    // ImportBlockNumber 30 together with the slot's hour selects the block at 14:30. The spot at
    // 14:00 has the wrong minute and the one at 15:30 the wrong hour, so both stay out.
    EXPECT_EQ(
        Titles(ContentOf(plain)), (QStringList { "Opener", "Spot 201", "Inliner", "Spot 202" }));
    // Index 0 is the opener, so this is the first imported spot.
    const Ref<IPlaylistItem> spot = ContentOf(plain)->GetItem(1);
    EXPECT_EQ(spot->GetItemType(), pitAdvertising);
    // The file comes from the log's item number: "201" gives 201.mp3, in the folder of the source.
    EXPECT_EQ(Supports<IFilePlaylistItem>(spot)->GetFilename(), fFolder.File("201.mp3"));

    // A region whose log is missing holds the error alone, undecorated; the other region
    // plays its own spots.
    const auto regions
        = Supports<IAdRegionContainerPlaylistItem>(scheduler.GetAdBlock(Slot(), 2)->GetItem(0));
    ASSERT_TRUE(regions);
    EXPECT_EQ(regions->GetAdSlot(), Slot());
    // Region 1 reads its own log, not the station's: spots 201 and 202 at the same time do not
    // appear. This block configures an opener but no inliner or closer.
    EXPECT_EQ(Titles(regions->GetContent(1)), (QStringList { "Opener", "North 211" }));
    ASSERT_EQ(regions->GetContent(2)->GetCount(), 1);
    EXPECT_TRUE(Supports<IErrorPlaylistItem>(regions->GetContent(2)->GetItem(0)));
    // The log line is built from the title of the error item, so the log and the playlist report
    // the same text.
    EXPECT_TRUE(
        log.contains(QStringLiteral("Error: ") + regions->GetContent(2)->GetItem(0)->GetTitle()))
        << log.join(u'\n').toStdString();

    // A wrong source number does not throw either: the block is still a container, with the error
    // as its one item.
    EXPECT_EQ(Titles(ContentOf(scheduler.GetAdBlock(Slot(), 3)->GetItem(0))),
        (QStringList { "Invalid import source: 9" }));
}

TEST_P(AdvertisingDBTest, UpdateRefreshesOnlyContainersWhoseBookingsChanged)
{
    SetBlocks({ QStringLiteral("{}"), QStringLiteral("{\"RegionCount\":2}") });
    SetCampaigns("A", { Booking({ 1, 2 }, 1) });
    SetCampaigns("B", { Booking({ 2 }, 2, QStringLiteral(",\"Regions\":[1]")) });
    const Ref<IPlaylist> hour = Factory()->CreatePlaylist();
    {
        // The scheduler is gone before the first update, so the refresh can rely on nothing but
        // what the containers carry.
        TDBAdvertisingScheduler scheduler(Instance(), fAccess, QStringLiteral("1"));
        // A plain item at index 0 that must not be counted: the playlist has four items and the
        // updates inspect three.
        hour->Add(Factory()->CreateDummyPlaylistItem());
        hour->Add(scheduler.GetAdBlock(Slot(), 1)->GetItem(0));
        hour->Add(scheduler.GetAdBlock(Slot(), 2)->GetItem(0));
        // The same block of the next week: another hour of the same scheduler.
        hour->Add(scheduler.GetAdBlock(Slot() + 7, 1)->GetItem(0));
    }
    // The counters start at -1 and the list holds an old entry, which proves that the update sets
    // both numbers and clears the errors of an earlier run.
    const auto update = [&] {
        std::int32_t inspected = -1, changed = -1;
        QStringList errors { QStringLiteral("old") };
        UpdatePlaylistAdvertising(Instance(), hour, inspected, changed, errors, nullptr);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        return std::make_pair(inspected, changed);
    };
    // Nothing was booked in between, so every container is looked at and none is touched.
    EXPECT_EQ(update(), std::make_pair(3, 0));

    // C joins block 1 of this hour; region 2 gains B.
    SetCampaigns("C", { Booking({ 1 }, 3) });
    // With regions 1 and 2 B leaves out no region of block 2 any more, so scheduling that block
    // now gives a shared list instead of a split one.
    SetCampaigns("B", { Booking({ 2 }, 2, QStringLiteral(",\"Regions\":[1,2]")) });
    EXPECT_EQ(update(), std::make_pair(3, 2));
    // Refreshing neither adds nor removes playlist items; the containers keep their places.
    EXPECT_EQ(hour->GetCount(), 4);
    EXPECT_EQ(Titles(ContentOf(hour->GetItem(1))), (QStringList { "A", "C" }));
    // Regionalized no more: the new block is a plain container, the old one stays.
    const auto regions = Supports<IAdRegionContainerPlaylistItem>(hour->GetItem(2));
    ASSERT_TRUE(regions);
    // B is missing although it is now booked for region 2: a region container is not filled from a
    // block that is no longer split.
    EXPECT_EQ(Titles(regions->GetContent(2)), (QStringList { "A" }));

    // B leaves region 1 again, and A goes: region 2 loses its only spot.
    SetCampaigns("B", { Booking({ 2 }, 2, QStringLiteral(",\"Regions\":[1]")) });
    // A stays in block 1 and leaves block 2, so of the three containers just the one of block 2
    // has different bookings now.
    SetCampaigns("A", { Booking({ 1 }, 1) });
    EXPECT_EQ(update(), std::make_pair(3, 1));
    // The reference was taken before this update and shows the new spots, so the container object
    // is changed in place and not replaced.
    EXPECT_EQ(Titles(regions->GetContent(1)), (QStringList { "B" }));
    // A region without spots loses its content altogether; it does not keep an empty playlist.
    EXPECT_FALSE(regions->HasContent(2));

    const Ref<IPlaylist> none = Factory()->CreatePlaylist();
    none->Add(Factory()->CreateDummyPlaylistItem());
    std::int32_t inspected = -1, changed = -1;
    QStringList errors;
    UpdatePlaylistAdvertising(Instance(), none, inspected, changed, errors, nullptr);
    // A playlist without containers is no error, and the counters are still set, to 0.
    EXPECT_EQ(std::make_pair(inspected, changed), std::make_pair(0, 0));

    const Ref<IPlaylistItem> lost = Factory()->CreateAdContainerPlaylistItem();
    none->Add(lost);
    // A container that names no database stops the whole update with an exception; the errors list
    // is not used for this.
    EXPECT_EQ(FailureOf([&] {
        UpdatePlaylistAdvertising(Instance(), none, inspected, changed, errors, nullptr);
    }),
        QStringLiteral("Database information missing"));
    // Changing the container here also changes the one in the playlist, as both references point
    // to the same object. The ID is now present but matches no known database.
    Supports<IAdContainer>(lost)->SetAdDatabase(QStringLiteral("nowhere"));
    EXPECT_EQ(FailureOf([&] {
        UpdatePlaylistAdvertising(Instance(), none, inspected, changed, errors, nullptr);
    }),
        QStringLiteral("Unknown database: nowhere"));
}

TEST_P(AdvertisingDBTest, ABlockWithErrorsIsRefusedWhenTheDatabaseSaysSo)
{
    SetBlocks({ QStringLiteral("{}") });
    SetCampaigns("A", { Booking({ 1 }) });
    const Ref<IPlaylist> hour = Factory()->CreatePlaylist();
    {
        TDBAdvertisingScheduler scheduler(Instance(), fAccess, QStringLiteral("1"));
        hour->Add(scheduler.GetAdBlock(Slot(), 1)->GetItem(0));
    }
    // B joins the block, whose closer is now an item the database does not have.
    SetCampaigns("B", { Booking({ 1 }, 1) });
    // Both changes are needed: B makes the container differ from its bookings, so that a new block
    // is built, and the lost closer puts an error into that block.
    SetBlocks({ QStringLiteral("{\"Closer\":\"99999\"}") });
    TDBOptions options = fConnection->GetOptions();
    // Include adds the flag to the options already set on the connection, so the others stay as
    // they were.
    fConnection->SetOptions(options.Include(dboUpdateAdvertisingRefuseOnError));
    std::int32_t inspected = -1, changed = -1;
    QStringList errors;
    UpdatePlaylistAdvertising(Instance(), hour, inspected, changed, errors, nullptr);
    // The refused container counts as inspected but not as changed.
    EXPECT_EQ(std::make_pair(inspected, changed), std::make_pair(1, 0));
    ASSERT_FALSE(errors.isEmpty());
    // The refusal is the last entry. It names the time and the block, so the container can be
    // found in the hour.
    EXPECT_EQ(errors.back(),
        QStringLiteral("%1, block 1 has errors, refusing to update")
            .arg(FormatDateTime(QStringLiteral("ttttt"), Slot())));
    // The old content stays whole: B is not added, even though B itself could be loaded.
    EXPECT_EQ(Titles(ContentOf(hour->GetItem(0))), QStringList { "A" });
}

TEST_P(AdvertisingDBTest, InsertPlacesBlocksAtTheirProjectedTimesOnce)
{
    // The blocks are not in order of time: 2 belongs at the start of the hour, 1 and 3 share the
    // half hour. Placing them by number alone would give a wrong playlist.
    SetBlocks({ QStringLiteral("{\"ProjectedTime\":\"00:30:00\"}"),
        QStringLiteral("{\"ProjectedTime\":\"00:00:00\"}"),
        QStringLiteral("{\"ProjectedTime\":\"00:30:00\"}") });
    SetCampaigns("A", { Booking({ 1, 2, 3 }) });
    const Ref<IPlaylist> hour = Factory()->CreatePlaylist();
    hour->SetBaseTime(Slot());
    for (const char* title : { "0:00", "0:15", "0:30", "0:45" }) {
        const Ref<IPlaylistItem> song = Factory()->CreateDummyPlaylistItem();
        song->SetTitle(QString::fromLatin1(title));
        // Four items of 900 seconds fill the hour and start at the minutes their titles give,
        // which lets the expected order below be read as times.
        song->SetDuration(900);
        hour->Add(song);
    }
    // A container of block 2 of another station does not count.
    const Ref<IPlaylistItem> foreign = Factory()->CreateAdContainerPlaylistItem();
    // Database, slot and block are the same as for the real block 2, so the station is the one
    // thing that tells this container apart.
    Supports<IAdContainer>(foreign)->SetAdDatabase(fAccess->GetDatabaseUniqueID());
    Supports<IAdContainer>(foreign)->SetAdStation(QStringLiteral("2"));
    Supports<IAdContainer>(foreign)->SetAdSlot(Slot());
    Supports<IAdContainer>(foreign)->SetAdBlock(2);
    foreign->SetTitle(QStringLiteral("foreign"));
    hour->Add(foreign);

    InsertAdvertising(Instance(), hour, fAccess, QStringLiteral("1"), Slot());
    // A block goes in front of the item that starts at its projected time: the half-hour blocks
    // stand before "0:30", and with equal times block 1 comes before block 3.
    const QStringList expected { "Block 2", "0:00", "0:15", "Block 1", "Block 3", "0:30", "0:45",
        "foreign" };
    EXPECT_EQ(Titles(hour), expected);
    // The second run finds a container for each block and adds nothing, so inserting can be
    // repeated on the same hour.
    InsertAdvertising(Instance(), hour, fAccess, QStringLiteral("1"), Slot());
    EXPECT_EQ(Titles(hour), expected);

    // Block 1 could be inserted, block 2 could not. The playlist must stay empty: the settings of
    // all blocks are checked before the first one is added.
    SetBlocks({ QStringLiteral("{}"), QStringLiteral("{\"AlwaysContainer\":false}") });
    const Ref<IPlaylist> other = Factory()->CreatePlaylist();
    EXPECT_EQ(FailureOf([&] {
        InsertAdvertising(Instance(), other, fAccess, QStringLiteral("1"), Slot());
    }),
        QStringLiteral(
            "Cannot execute Insert Advertising because block 2 is not configured as container"));
    EXPECT_EQ(other->GetCount(), 0);
}

TEST_P(AdvertisingDBTest, AnAdvertisingPositionFillsItsBlockOfTheHour)
{
    RegisterTemplateItemClasses(Factory());
    // Makes the advertising position a class of the factory, where the helper below looks classes
    // up by interface and class ID.
    Factory()->RegisterClass(IDBTemplateItem::IID,
        TInstanceObject::CreateAdapter(TAdvertisingDBTemplateItem::ClassInfo()), 0);
    SetBlocks({ QStringLiteral("{\"Name\":\"News break\"}"), QStringLiteral("{}") });
    SetCampaigns("A", { Booking({ 1 }, 1) });
    SetCampaigns("B", { Booking({ 1 }, 2) });

    Ref<IDBTemplate> hour(static_cast<IDBTemplate*>(NewObject<TDBTemplate>(Instance())));
    hour->SetName(QStringLiteral("Ads"));
    // Creates a position by its class ID and adds it to the template. The returned reference is
    // the same object, so its settings can still be changed after it was added, as long as that
    // happens before Save.
    const auto position = [&](const char* iClassID) {
        for (const Ref<IFactoryClass>& c : Factory()->GetClasses(IDBTemplateItem::IID))
            if (c->SupportsClassID(QString::fromLatin1(iClassID))) {
                const Ref<IDBTemplateItem> item
                    = Supports<IDBTemplateItem>(c->CreateInstance(Instance()));
                hour->Add(item);
                return item;
            }
        // Records the failure and goes on, since an ASSERT cannot be used in a function that
        // returns a value. The caller then gets an empty reference.
        ADD_FAILURE() << iClassID;
        return Ref<IDBTemplateItem>();
    };
    Supports<ISpecificDBTemplateItem>(position("Specific"))->SetItem(ID("C"));
    // Block 1 is the default, which the stored template leaves out.
    position("Advertising");
    Supports<IAdvertisingDBTemplateItem>(position("Advertising"))->SetBlock(9);
    // The template takes the same way as in use: saved, posted to the database and read again by
    // the generator under the ID from the reply. This also covers a default that is absent from
    // the stored form.
    const QString id = fAccess
                           ->ProcessRequest(QStringLiteral("POST"),
                               QStringLiteral("/templates/hour/items"), {}, hour->Save(0), nullptr)
                           ->AsObject()
                           ->FindString(QStringLiteral("ID"), QString());

    TDBPlaylistGenerator generator(Instance(), fAccess, QStringLiteral("1"), Slot(), QString(), 7);
    const Ref<IPlaylist> result
        = generator.GenerateSinglePlaylist(id, QString(), QString(), Slot(), 3600, nullptr);
    // Each of the three positions gives one item, the failing one included, so the items can be
    // matched to the positions by index.
    ASSERT_EQ(result->GetCount(), 3);
    EXPECT_EQ(result->GetItem(0)->GetTitle(), QStringLiteral("C"));
    const Ref<IPlaylistItem> block = result->GetItem(1);
    ASSERT_TRUE(Supports<IAdContainerPlaylistItem>(block));
    EXPECT_EQ(block->GetTitle(), QStringLiteral("News break"));
    EXPECT_EQ(Titles(ContentOf(block)), (QStringList { "A", "B" }));
    // A block the station does not have fails its position alone.
    EXPECT_TRUE(Supports<IErrorPlaylistItem>(result->GetItem(2)));
    // The text is the one GetAdBlock throws for an undefined block; the generator turns it into an
    // error item, and the positions before it are kept.
    EXPECT_EQ(result->GetItem(2)->GetTitle(), QStringLiteral("Advertising block 9 is not defined"));
}

// Runs each TEST_P above once for each engine; the selection tests are plain TESTs, need no
// database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, AdvertisingDBTest, testing::Values("SQLite", "PG"));

} // namespace
