// The advertising page's presenter on a SQLite library made by the test, without widgets:
// the week's preview as the advertising scheduler fills it (captions, counts, spots, the
// focused campaign's cells, regions looked up without scheduling again, import-source
// blocks left out), the campaign texts and the filter tabs against a clock set here,
// deleting every selected campaign after one question, and the stores of an item's
// campaigns that keep what another user stored meanwhile.

#include "DBCampaignTestSupport.h"

#include "../GuiApplication.h"

#include "gui/database/advertising/DBAdvertisingPresenter.h"

#include "scheduler/model/DBAdvertisingConfig.h"
#include "scheduler/model/DBCampaign.h"

#include "core/DateTimeRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

// Monday, 2 March 2026, 12:00.
const TDateTime kAdTestNow = EncodeDateTime(2026, 3, 2, 12);
// Midnight of the same day as kAdTestNow. It is the first day of the week shown, so day 1 in the
// calls below is this Monday.
const TDateTime kAdTestMonday = EncodeDateTime(2026, 3, 2, 0);

// Fixture for the presenter on its own: the clock, the confirmation and the campaign editor are
// callbacks that a test sets. Campaigns and block definitions are stored first, then Open starts
// the presenter and returns it with a computed week. Later changes go through the presenter, or
// straight to the library with Store to play another user.
class DBAdvertisingPresenterTest : public DBCampaignGuiTest {
protected:
    // The presenter works on fAccess and its callbacks point to this fixture, so it goes before
    // the base class tears down.
    void TearDown() override
    {
        fPresenter.reset();
        DBCampaignGuiTest::TearDown();
    }

    // Stores the block definition of station 1, the station Open uses. Call it before Open, so
    // that the presenter starts with it.
    void SetAdConfig(TDBAdvertisingConfig& iConfig)
    {
        fAccess->SetStationConfigValue(
            QStringLiteral("1"), QStringLiteral("AdvertisingConfig"), iConfig.Save()->AsJSon());
    }
    TDBAdvertisingPresenter& Open()
    {
        fPresenter
            = std::make_unique<TDBAdvertisingPresenter>(fGui.Self(), fAccess, QStringLiteral("1"));
        // The clock and the confirmation are in place before Start, so nothing the presenter does
        // from then on uses the real time or a real question. Now reads fNow at each call.
        fPresenter->Now = [this] { return fNow; };
        // Says yes to each question and records its text, so a test can check both the wording and
        // how often it was asked.
        fPresenter->Confirm = [this](const QString& iQuestion) {
            fQuestions.append(iQuestion);
            return true;
        };
        fPresenter->Start();
        // Fixes the week, so the dates do not depend on the day the test is run.
        fPresenter->SetWeek(kAdTestMonday);
        WaitForPreview();
        return *fPresenter;
    }
    // The preview is finished through the event loop, so the loop must be run here although there
    // are no widgets. The limit of 20 seconds turns a hang into a failure.
    void WaitForPreview()
    {
        QElapsedTimer waited;
        waited.start();
        while (fPresenter->PreviewBusy() && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(fPresenter->PreviewBusy());
    }
    // The preview row of the block at the hour; -1 when it has none.
    int Row(int iHour, int iBlock) const
    {
        const auto& rows = fPresenter->PreviewRows();
        // Separator rows are in the same list, so the kind is compared before the hour and the
        // block. The result is a position in PreviewRows, the row number that the other calls
        // take.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].Kind == TDBAdvertisingPresenter::rkBlock && rows[i].Hour == iHour
                && rows[i].Block == iBlock)
                return static_cast<int>(i);
        return -1;
    }
    // Compares the whole description and counts rows hidden by the filter too. Rows change when
    // campaigns are stored or deleted, so tests look them up again after such a step.
    int RowOf(const QString& iDescription) const
    {
        for (int i = 0; i < fPresenter->CampaignCount(); ++i)
            if (fPresenter->Campaign(i).Description == iDescription)
                return i;
        return -1;
    }

    TGuiModuleInstance fGui;
    TDateTime fNow = kAdTestNow;
    QStringList fQuestions;
    // The last member, so it would be destroyed before the clock and the question list that its
    // callbacks use.
    std::unique_ptr<TDBAdvertisingPresenter> fPresenter;
};

// One block with two spots on day 1 and one on day 2 covers the counts, the durations, the empty
// cells and the highlighting; then the week is moved on by one.
TEST_F(DBAdvertisingPresenterTest, TheWeekShowsWhereTheSchedulerPutsEachSpot)
{
    auto a = Booked(fSpot, QStringLiteral("a"), 1, 1);
    auto b = Booked(fOther, QStringLiteral("b"), 1, 1);
    // Both campaigns are booked on day 1 only. This adds day 2, hour 7, block 2 to "b", so that
    // the two days differ.
    b->SetEntry(2, 7, 2, true);
    Store(fSpot, { a.get() });
    Store(fOther, { b.get() });
    TDBAdvertisingPresenter& p = Open();

    // Four default blocks: a separator and four block rows an hour.
    EXPECT_EQ(p.PreviewRows().size(), 24u * 5);
    EXPECT_TRUE(p.RegionTabs().isEmpty());
    // Without regions there are no tabs, and the current region is 0, not 1.
    EXPECT_EQ(p.CurrentRegion(), 0);
    const int row = Row(7, 2);
    ASSERT_GE(row, 0);
    EXPECT_EQ(p.BlockCaption(row), QStringLiteral("07:00 - Block 2"));
    // The count of the fullest day, not of the week: day 1 has 2 spots and day 2 has 1, which
    // gives 2 and not 3. It is the number of spot rows the block needs.
    EXPECT_EQ(p.PreviewRows()[static_cast<std::size_t>(row)].Spots, 2);
    // Position -1 is the block's own row, which sums up the day: 0:30 for Spot A and 0:20 for Spot
    // B make 0:50.
    EXPECT_EQ(p.CellText(row, -1, 1), QStringLiteral("2 (0:50)"));
    EXPECT_EQ(p.CellText(row, -1, 2), QStringLiteral("1 (0:20)"));
    // A day without spots has an empty text, not "0 (0:00)".
    EXPECT_EQ(p.CellText(row, -1, 3), QString());
    QStringList monday { p.CellText(row, 0, 1), p.CellText(row, 1, 1) };
    // Sorted because the order of the spots within a block is not what this test checks.
    monday.sort();
    EXPECT_EQ(monday,
        (QStringList {
            QStringLiteral("Spot A (%1)").arg(fSpot), QStringLiteral("Spot B (%1)").arg(fOther) }));
    EXPECT_EQ(p.CellText(row, 0, 2), QStringLiteral("Spot B (%1)").arg(fOther));
    // The block has two spot rows because of day 1; on day 2 the second one is left empty.
    EXPECT_EQ(p.CellText(row, 1, 2), QString());
    EXPECT_EQ(p.PreviewRows()[static_cast<std::size_t>(Row(8, 2))].Spots, 0);

    // The focused campaign's cells, and the campaign of a spot cell.
    const int rowB = RowOf(QStringLiteral("b"));
    // The first argument is the selected rows, the second the focused one, whose cells are
    // highlighted.
    p.SetSelection({ rowB }, rowB);
    // "b" is booked in this block on day 2 but not on day 3; the block's row and the spot's row
    // are both highlighted.
    EXPECT_TRUE(p.CellHighlighted(row, -1, 2));
    EXPECT_FALSE(p.CellHighlighted(row, -1, 3));
    EXPECT_TRUE(p.CellHighlighted(row, 0, 2));
    EXPECT_EQ(p.CampaignOfCell(row, 0, 2), rowB);
    // An empty spot cell belongs to no campaign and gives -1.
    EXPECT_EQ(p.CampaignOfCell(row, 1, 2), -1);

    // The next week is the same weekly booking on other dates.
    p.NextWeek();
    // Another week is scheduled anew, so the rows must not be read before it is done.
    WaitForPreview();
    // A date counts days, so adding 7 gives the Monday after.
    EXPECT_EQ(p.Week(), kAdTestMonday + 7);
    EXPECT_EQ(p.CellText(row, -1, 2), QStringLiteral("1 (0:20)"));
    EXPECT_EQ(p.DayCaption(1), FormatDateTime(QStringLiteral("ddd, ddddd"), kAdTestMonday + 7));
}

// A block with two regions shows a different set of spots for each, taken from one scheduling run.
// An imported block has no rows at all.
TEST_F(DBAdvertisingPresenterTest, RegionsAreLookedUpWithoutSchedulingAgainAndImportsHaveNoRows)
{
    TDBAdvertisingConfig config(fGui.Self(), QString());
    config.Blocks[2].RegionCount = 2;
    config.Blocks[2].Name = QStringLiteral("Morning");
    // A time is a fraction of a day, so this is 15 minutes. It moves the caption of the block at
    // hour 7 from 07:00 to 07:15.
    config.Blocks[2].ProjectedTime = 15.0 / (24 * 60);
    config.Blocks[3].Source = 1;
    SetAdConfig(config);
    auto everywhere = Booked(fSpot, QStringLiteral("everywhere"), 1, 1);
    auto second = Booked(fOther, QStringLiteral("second"), 1, 1);
    // Limits this campaign to region 2. The other one has no region set and so runs in both.
    second->Regions.set(2);
    Store(fSpot, { everywhere.get() });
    Store(fOther, { second.get() });
    TDBAdvertisingPresenter& p = Open();

    // An hour now has its separator and three blocks, 4 rows, because block 3 is imported: 96 rows
    // in all.
    EXPECT_EQ(p.PreviewRows().size(), 24u * 4);
    EXPECT_EQ(Row(7, 3), -1);
    EXPECT_EQ(p.RegionTabs(), (QStringList { "Region 1", "Region 2" }));
    EXPECT_EQ(p.CurrentRegion(), 1);
    const int row = Row(7, 2);
    EXPECT_EQ(p.BlockCaption(row), QStringLiteral("07:15 - Morning"));
    // Region 1 has only "everywhere", with its 0:30.
    EXPECT_EQ(p.CellText(row, -1, 1), QStringLiteral("1 (0:30)"));
    EXPECT_EQ(p.PreviewRows()[static_cast<std::size_t>(row)].Spots, 1);

    // Tabs are counted from 0 and regions from 1, so tab 1 is region 2.
    p.SetRegionTab(1);
    // Checked straight after the switch, without running the event loop: the texts below are ready
    // because nothing was scheduled again.
    EXPECT_FALSE(p.PreviewBusy());
    EXPECT_EQ(p.CurrentRegion(), 2);
    // Region 2 has both spots, 0:30 and 0:20. The block's row keeps its number, but its spot count
    // follows the region.
    EXPECT_EQ(p.CellText(row, -1, 1), QStringLiteral("2 (0:50)"));
    EXPECT_EQ(p.PreviewRows()[static_cast<std::size_t>(row)].Spots, 2);
}

// Each case is checked under all four filters, with the clock fixed at kAdTestNow so that the
// limits can be tested to the millisecond.
TEST_F(DBAdvertisingPresenterTest, CampaignTextsAndTheFilterTabs)
{
    const TDateTime day = 1.0;
    // One millisecond as a fraction of a day: a day has 86,400,000 of them.
    const TDateTime ms = 1.0 / 86400000.0;
    struct TCase {
        const char* Name;
        // 0 in either date means that the campaign has no limit on that side.
        TDateTime NotBefore;
        TDateTime NotAfter;
        bool Enabled;
        const char* Station;
        // One character for each filter in the order of the tabs: the tab's letter where the
        // campaign shows, a blank where it does not.
        const char* Tabs; // C F E A
    };
    // Current needs a start before now and future a start after now, so a campaign starting at
    // this very moment is under neither and shows only in the last tab. So do a disabled campaign
    // and one for another station.
    const TCase cases[] = {
        { "permanent", 0, 0, true, "1", "C  A" },
        { "running", kAdTestNow - day, kAdTestNow + day, true, "1", "C  A" },
        { "starts now", kAdTestNow, 0, true, "1", "   A" },
        { "started a ms ago", kAdTestNow - ms, 0, true, "1", "C  A" },
        { "to come", kAdTestNow + day, 0, true, "1", " F A" },
        { "over", 0, kAdTestNow - day, true, "1", "  EA" },
        { "disabled", 0, 0, false, "1", "   A" },
        { "elsewhere", 0, 0, true, "2", "   A" },
    };
    // A second station for the "elsewhere" case, whose campaign names station 2 while the
    // presenter is opened for station 1.
    Ref<IPersistentObject> station = CreatePersistentObject();
    station->SetString(QStringLiteral("Name"), QStringLiteral("Second"));
    fAccess->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/stations"), nullptr,
        Ref<IPersistentStorage>(station), nullptr);
    std::vector<std::unique_ptr<TDBCampaign>> campaigns;
    std::vector<const TDBCampaign*> stored;
    for (const TCase& c : cases) {
        auto campaign = std::make_unique<TDBCampaign>();
        campaign->Item = fSpot;
        campaign->Description = QLatin1String(c.Name);
        campaign->NotBefore = c.NotBefore;
        campaign->NotAfter = c.NotAfter;
        campaign->Enabled = c.Enabled;
        campaign->Stations->Add(QLatin1String(c.Station));
        // Store takes plain pointers, while the campaigns vector owns the objects. Moving the
        // unique_ptr on the next line does not move the campaign, so the pointer stays valid as
        // the vector grows.
        stored.push_back(campaign.get());
        campaigns.push_back(std::move(campaign));
    }
    Store(fSpot, stored);
    TDBAdvertisingPresenter& p = Open();
    // Disabled campaigns and those of other stations are loaded too; the filter only decides what
    // is visible.
    ASSERT_EQ(p.CampaignCount(), static_cast<int>(std::size(cases)));

    const char kTabs[] = "CFEA";
    // The filter's value is the index into both strings. For "to come", " F A", index 1 has F in
    // both and is visible; index 0 has a blank against C and is not.
    for (int f = cfCurrent; f <= cfAll; ++f) {
        p.SetFilter(static_cast<TCampaignFilter>(f));
        for (const TCase& c : cases) {
            const int row = RowOf(QLatin1String(c.Name));
            ASSERT_GE(row, 0);
            EXPECT_EQ(p.CampaignVisible(row), c.Tabs[f] == kTabs[f])
                << c.Name << " under " << kTabs[f];
        }
    }

    // One day before now: the start of "running" and the end of "over". The other moment, a day
    // after now, ends "running" and starts "to come".
    const QString moment = FormatDateTime(QStringLiteral("ddddd t"), kAdTestNow - day);
    const QString end = FormatDateTime(QStringLiteral("ddddd t"), kAdTestNow + day);
    EXPECT_EQ(p.CampaignText(RowOf(QStringLiteral("permanent"))),
        QStringLiteral("Spot A (%1) - permanent\n    permanent").arg(fSpot));
    EXPECT_EQ(p.CampaignText(RowOf(QStringLiteral("running"))),
        QStringLiteral("Spot A (%1) - running\n    %2 -\n    %3").arg(fSpot, moment, end));
    // The dash shows which limit is missing: it stands before an end without a start, and after a
    // start without an end.
    EXPECT_EQ(p.CampaignText(RowOf(QStringLiteral("over"))),
        QStringLiteral("Spot A (%1) - over\n    - %2").arg(fSpot, moment));
    EXPECT_EQ(p.CampaignText(RowOf(QStringLiteral("to come"))),
        QStringLiteral("Spot A (%1) - to come\n    %2 -").arg(fSpot, end));
    EXPECT_EQ(p.CampaignText(RowOf(QStringLiteral("disabled"))),
        QStringLiteral("Spot A (%1) - disabled - (disabled)\n    permanent").arg(fSpot));
}

// The selection spans two items, one that keeps a campaign and one that loses its last, so both
// kinds of list are stored by a single delete.
TEST_F(DBAdvertisingPresenterTest, EverySelectedCampaignIsDeletedAfterOneQuestion)
{
    auto a1 = Booked(fSpot, QStringLiteral("a1"), 1, 1);
    auto a2 = Booked(fSpot, QStringLiteral("a2"), 1, 1);
    auto b = Booked(fOther, QStringLiteral("b"), 1, 1);
    Store(fSpot, { a1.get(), a2.get() });
    Store(fOther, { b.get() });
    TDBAdvertisingPresenter& p = Open();
    ASSERT_EQ(p.CampaignCount(), 3);

    const int rowA2 = RowOf(QStringLiteral("a2"));
    const int rowB = RowOf(QStringLiteral("b"));
    // Both rows are looked up before the delete, since the remaining campaign gets a new row
    // afterwards.
    p.SetSelection({ rowA2, rowB }, rowB);
    // Editing takes exactly one campaign; deleting takes several.
    EXPECT_FALSE(p.ActionStates().Edit);
    EXPECT_TRUE(p.ActionStates().Delete);
    p.DeleteSelectedCampaigns();

    EXPECT_EQ(fQuestions,
        (QStringList {
            QStringLiteral("Delete the 2 selected campaigns? This cannot be undone.") }));
    EXPECT_EQ(StoredDescriptions(fSpot), (QStringList { "a1" }));
    // The last campaign of an item: its list is stored empty.
    EXPECT_EQ(StoredDescriptions(fOther), QStringList());
    ASSERT_EQ(p.CampaignCount(), 1);
    EXPECT_EQ(p.Campaign(0).Description, QStringLiteral("a1"));

    p.SetSelection({ 0 }, 0);
    p.DeleteSelectedCampaigns();
    // For a single campaign the question has its own wording, without a number.
    EXPECT_EQ(
        fQuestions.last(), QStringLiteral("Delete selected campaign? This cannot be undone."));
    EXPECT_EQ(StoredDescriptions(fSpot), QStringList());
}

// The presenter holds the campaigns it loaded, while the library changes behind its back. A store
// has to put the one change into the list as it is now and not write back the loaded list.
TEST_F(DBAdvertisingPresenterTest, StoringAnItemKeepsWhatAnotherUserStoredMeanwhile)
{
    auto a = Booked(fSpot, QStringLiteral("a"), 1, 1);
    auto gone = Booked(fSpot, QStringLiteral("gone"), 1, 1);
    Store(fSpot, { a.get(), gone.get() });
    TDBAdvertisingPresenter& p = Open();
    ASSERT_EQ(p.CampaignCount(), 2);

    // Meanwhile another user adds a campaign to the item and deletes one.
    auto theirs = Booked(fSpot, QStringLiteral("theirs"), 1, 1);
    // Replaces the item's stored list. The presenter still knows "a" and "gone", while the library
    // now has "a" and "theirs".
    Store(fSpot, { a.get(), theirs.get() });

    // An edit here: the other user's campaign stays, the edited one takes its place.
    p.EditCampaign = [](TDBCampaign& ioCampaign, bool iIsNew) {
        EXPECT_FALSE(iIsNew);
        ioCampaign.Description = QStringLiteral("a edited");
        return true;
    };
    const int rowA = RowOf(QStringLiteral("a"));
    p.SetSelection({ rowA }, rowA);
    p.EditSelectedCampaign();
    // Writing back the loaded list would have given "a edited" and "gone": the other user's
    // campaign lost and the deleted one back again.
    EXPECT_EQ(StoredDescriptions(fSpot), (QStringList { "a edited", "theirs" }));

    // A new campaign is added to what is stored, and the page shows it all again.
    p.EditCampaign = [](TDBCampaign& ioCampaign, bool iIsNew) {
        EXPECT_TRUE(iIsNew);
        ioCampaign.Description = QStringLiteral("new");
        return true;
    };
    // The new campaign goes to the end of the item's stored list.
    p.CreateCampaignForItem(fSpot);
    EXPECT_EQ(StoredDescriptions(fSpot), (QStringList { "a edited", "theirs", "new" }));
    // "a edited", "theirs" and "new": the presenter has loaded the list again, so "gone" is no
    // longer counted.
    EXPECT_EQ(p.CampaignCount(), 3);

    // A spot changed in the editor stores both items' lists.
    p.EditCampaign = [this](TDBCampaign& ioCampaign, bool) {
        // Moves the campaign to the other item, so it must leave one list and enter the other;
        // storing only one of them would lose it or leave it in both.
        ioCampaign.Item = fOther;
        return true;
    };
    const int rowNew = RowOf(QStringLiteral("new"));
    p.SetSelection({ rowNew }, rowNew);
    p.EditSelectedCampaign();
    EXPECT_EQ(StoredDescriptions(fSpot), (QStringList { "a edited", "theirs" }));
    EXPECT_EQ(StoredDescriptions(fOther), (QStringList { "new" }));

    // Cancel in the editor stores nothing.
    auto later = Booked(fOther, QStringLiteral("later"), 1, 1);
    // Overwrites the other item's list, dropping "new" from it. The presenter has not seen this,
    // so a store after Cancel would show up in the check below.
    Store(fOther, { later.get() });
    p.EditCampaign = [](TDBCampaign&, bool) { return false; };
    p.CreateCampaignForItem(fOther);
    EXPECT_EQ(StoredDescriptions(fOther), (QStringList { "later" }));
}

} // namespace
