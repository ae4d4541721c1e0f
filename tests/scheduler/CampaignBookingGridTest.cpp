// The campaign editor's booking grids without widgets: row captions, the columns of the
// first day of the week, the click table of both grids, the statistics and the ad-block
// entries file (checked with xmllint as well).

#include "SchedulerTestSupport.h"

#include "scheduler/model/DBMonthBookingGrid.h"
#include "scheduler/model/DBWeeklyBookingGrid.h"

#include "core/DateTimeRoutines.h"
#include "core/Exception.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

using CampaignBookingGridTest = SchedulerTest;

// Builds a configuration with the given number of blocks and turns the listed ones into import
// blocks by giving them Source 1. The tests declare the result ahead of the grid that refers to
// it, so it is destroyed after the grid.
std::unique_ptr<TDBAdvertisingConfig> Config(
    const Ref<IInstanceData>& iInstance, int iBlocks, std::initializer_list<int> iImported = {})
{
    // The empty text gives the four default blocks, which SetBlockCount then cuts or extends;
    // blocks added this way have Source 0 and are internal.
    auto config = std::make_unique<TDBAdvertisingConfig>(iInstance, QString());
    config->SetBlockCount(iBlocks);
    for (int b : iImported)
        config->Blocks[static_cast<std::size_t>(b)].Source = 1;
    return config;
}

// Rows run through the blocks of one hour before the next hour starts, and blocks count from 1.
// With four blocks, hour 7 block 2 is row 7 * 4 + 2 - 1 = 29.
int RowOf(const TDBBookingGrid& iGrid, int iHour, int iBlock)
{
    return iHour * iGrid.BlockCount() + iBlock - 1;
}

TEST_F(CampaignBookingGridTest, RowCaptionsPadTheBlockToTheDigitsOfTheCount)
{
    // The width follows the block count, not the block shown: block 9 of 9 has one digit, block 1
    // of 10 has two and block 5 of 128 has three. The hour is two digits wide throughout.
    const struct {
        int Blocks, Hour, Block;
        const char* Caption;
    } cases[] = { { 4, 7, 2, "07 / 2" }, { 12, 7, 2, "07 / 02" }, { 9, 7, 9, "07 / 9" },
        { 10, 7, 10, "07 / 10" }, { 10, 7, 1, "07 / 01" }, { 128, 23, 5, "23 / 005" },
        { 1, 0, 1, "00 / 1" } };
    for (const auto& c : cases) {
        const auto config = Config(Instance(), c.Blocks);
        const TDBWeeklyBookingGrid grid(*config, 1);
        const int row = RowOf(grid, c.Hour, c.Block);
        EXPECT_EQ(grid.RowCaption(row), c.Caption) << c.Blocks;
        // The row is turned back into hour and block, which checks the grid's own arithmetic
        // against RowOf.
        EXPECT_EQ(grid.HourOfRow(row), c.Hour);
        EXPECT_EQ(grid.BlockOfRow(row), c.Block);
        EXPECT_EQ(grid.RowCount(), c.Blocks * 24);
    }
}

TEST_F(CampaignBookingGridTest, ImportSourceRowsAreHiddenAndNeverChangedByHeaders)
{
    const auto config = Config(Instance(), 3, { 2 });
    TDBWeeklyBookingGrid grid(*config, 1);
    EXPECT_TRUE(grid.AnyRowVisible());
    EXPECT_TRUE(grid.RowVisible(RowOf(grid, 5, 1)));
    // A hidden row keeps its place in the numbering: block 2 still takes up a row in each hour, so
    // row numbers do not shift with the sources.
    EXPECT_FALSE(grid.RowVisible(RowOf(grid, 5, 2)));
    grid.ClickHeader(0);
    // Header 0 covers the whole week: 7 days * 24 hours * 2 internal blocks = 336 bookings, with
    // import block 2 left out. The second click finds them all set and clears them.
    EXPECT_EQ(grid.BookedCount(), 7 * 24 * 2);
    EXPECT_FALSE(grid.HasEntry(3, 5, 2));
    grid.ClickHeader(0);
    EXPECT_EQ(grid.BookedCount(), 0);

    const auto imported = Config(Instance(), 2, { 1, 2 });
    EXPECT_FALSE(TDBWeeklyBookingGrid(*imported, 1).AnyRowVisible());
    // With no blocks there are no rows either, so a grid must cope with a row count of 0.
    const auto none = Config(Instance(), 0);
    const TDBWeeklyBookingGrid empty(*none, 1);
    EXPECT_FALSE(empty.AnyRowVisible());
    EXPECT_EQ(empty.RowCount(), 0);
}

TEST_F(CampaignBookingGridTest, ColumnsStartAtTheFirstDayOfTheWeek)
{
    const auto config = Config(Instance(), 4);
    // Weekdays are numbered from Monday as 1 to Sunday as 7 and wrap round. A week starting on day
    // 3 ends in column 7 with day 2.
    for (const auto& [first, column1, column7] :
        { std::tuple { 1, 1, 7 }, { 7, 7, 6 }, { 3, 3, 2 } }) {
        TDBWeeklyBookingGrid grid(*config, first);
        EXPECT_EQ(grid.WeekdayOfColumn(1), column1) << first;
        EXPECT_EQ(grid.WeekdayOfColumn(7), column7) << first;
        EXPECT_EQ(grid.ColumnCaption(1), first == 7 ? "Sun" : first == 1 ? "Mon" : "Wed");
        // ColumnOfWeekday must undo WeekdayOfColumn for all seven days, whichever day comes first.
        for (int w = 1; w <= 7; ++w)
            EXPECT_EQ(grid.WeekdayOfColumn(grid.ColumnOfWeekday(w)), w);
    }
    // Sunday first: column 1 is Sunday, and the file still writes it as weekday 7.
    TDBWeeklyBookingGrid grid(*config, 7);
    grid.ClickCell(RowOf(grid, 7, 2), 1);
    EXPECT_TRUE(grid.HasEntry(7, 7, 2));
    EXPECT_TRUE(grid.SaveXML().contains(QStringLiteral("Weekday=\"7\" Hour=\"7\" Block=\"2\"")));
}

TEST_F(CampaignBookingGridTest, ClickTableOfTheWeeklyGrid)
{
    // Block 4 is an import block, so the header click further down can book only three blocks per
    // hour.
    const auto config = Config(Instance(), 4, { 4 });
    TDBWeeklyBookingGrid grid(*config, 1);
    const int row = RowOf(grid, 7, 2);
    // A cell toggles.
    grid.ClickCell(row, 3);
    EXPECT_TRUE(grid.HasEntry(3, 7, 2));
    grid.ClickCell(row, 3);
    EXPECT_FALSE(grid.HasEntry(3, 7, 2));
    // The caption: not all set, so all are set; then all are cleared.
    grid.ClickCell(row, 3);
    // One of the seven days is booked, so the row counts as incomplete and is filled, giving 7.
    // Only a complete row is cleared.
    grid.ClickCaption(row, false);
    EXPECT_EQ(grid.BookedCount(), 7);
    grid.ClickCaption(row, false);
    EXPECT_EQ(grid.BookedCount(), 0);
    // With Shift the block at every hour, judged by the focused hour alone.
    grid.SetEntry(1, 3, 2, true);
    // Hour 3 has a booking but the focused hour 7 has none, so block 2 is set at all hours: 7 * 24
    // = 168. Block 1 stays untouched.
    grid.ClickCaption(row, true);
    EXPECT_EQ(grid.BookedCount(), 7 * 24);
    EXPECT_FALSE(grid.HasEntry(1, 3, 1));
    // This leaves 167 bookings with a gap at hour 3. Hour 7 is still complete, so the click clears
    // the block everywhere instead of filling the gap.
    grid.SetEntry(1, 3, 2, false);
    grid.ClickCaption(row, true);
    EXPECT_EQ(grid.BookedCount(), 0);
    // A weekday's header: every internal block of every hour of that day.
    grid.SetEntry(2, 0, 1, true);
    // The week starts on Monday, so column 2 is weekday 2. One of its 72 internal cells is booked,
    // so the click fills the day.
    grid.ClickHeader(2);
    EXPECT_EQ(grid.BookedCount(), 24 * 3);
    EXPECT_FALSE(grid.HasEntry(2, 0, 4));
    EXPECT_FALSE(grid.HasEntry(1, 0, 1));
    grid.ClickHeader(2);
    EXPECT_EQ(grid.BookedCount(), 0);
    // Out of range clicks change nothing.
    grid.ClickCell(-1, 1);
    // Data columns run from 1 to 7, and rows from 0 to RowCount() - 1; the clicks here fall just
    // outside these limits.
    grid.ClickCell(row, 8);
    grid.ClickCaption(grid.RowCount(), false);
    grid.ClickHeader(8);
    EXPECT_EQ(grid.BookedCount(), 0);
}

TEST_F(CampaignBookingGridTest, StatisticsCountBlocksAndPlaysOverThePeriod)
{
    const auto config = Config(Instance(), 2);
    TDBWeeklyBookingGrid grid(*config, 1);
    // Monday 2027-01-04 07:00 and 08:00, block 1 and 2; a flag beyond N is not counted.
    grid.SetEntry(1, 7, 1, true);
    grid.SetEntry(1, 7, 2, true);
    grid.SetEntry(1, 8, 1, true);
    // Block 3 can be set although the configuration has two blocks. The flag is kept but left out
    // of both the booked count and the plays.
    grid.SetEntry(1, 7, 3, true);
    EXPECT_EQ(grid.BookedCount(), 3);
    const TDateTime monday = EncodeDateTime(2027, 1, 4);
    // The period is walked in steps of one hour from its start, and each step adds the bookings of
    // its weekday and hour. A Monday gives 2 at hour 7 and 1 at hour 8, so two weeks give 6. A
    // start at 08:30 misses hour 7 and counts 1.
    const struct {
        TDateTime Start, End;
        int Plays;
    } cases[] = {
        { monday, monday + 1, 3 },
        { monday, monday + 7, 3 },
        { monday, monday + 14, 6 },
        { monday + 7.5 / 24, monday + 1, 3 }, // 07:30: the steps are 07:30, 08:30, ...
        { monday + 8.5 / 24, monday + 1, 1 },
        { monday + 7.0 / 24, monday + 8.0 / 24, 2 }, // the end is exclusive
        { monday + 1, monday, 0 }, // a start after the end
        { monday + 1, monday + 7, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.PlayCount(c.Start, c.End), c.Plays) << c.Start << " " << c.End;
    // Without a period the text leaves out the plays, and the two dates do not matter.
    EXPECT_EQ(grid.StatisticsText(false, 0, 0), "3 blocks selected");
    EXPECT_EQ(grid.StatisticsText(true, monday + 1, monday), "3 blocks selected, 0 plays total");
    EXPECT_EQ(grid.StatisticsText(true, monday, monday + 1), "3 blocks selected, 3 plays total");
}

TEST_F(CampaignBookingGridTest, EntriesFileRoundTripsPassesXmllintAndSkipsWhatIsOutOfRange)
{
    const auto config = Config(Instance(), 4);
    TDBWeeklyBookingGrid grid(*config, 1);
    grid.SetEntry(1, 0, 1, true);
    // Block 128 lies beyond the four configured blocks but within the range a booking can hold, so
    // the file has to carry it. It is set before weekday 3 to show that the file is ordered by
    // weekday, not by the order of the calls.
    grid.SetEntry(7, 23, 128, true);
    grid.SetEntry(3, 12, 2, true);
    const QString xml = grid.SaveXML();
    EXPECT_LT(
        xml.indexOf(QStringLiteral("Weekday=\"3\"")), xml.indexOf(QStringLiteral("Weekday=\"7\"")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<Entry Weekday=\"1\" Hour=\"0\" Block=\"1\"")));

    testsupport::TempDir dir;
    const QString file = dir.File(QStringLiteral("entries.xml"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(xml.toUtf8());
    // The file has to be closed first, so that xmllint, a separate process, finds the whole text
    // on disk.
    out.close();
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) {
        // A missing xmllint fails the test instead of skipping the check, but the round trip below
        // still runs.
        ADD_FAILURE() << "xmllint is not installed";
    } else {
        QProcess lint;
        lint.start(xmllint, { QStringLiteral("--noout"), file });
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    }

    // This grid starts its week on Sunday and already holds a booking. Equal entries afterwards
    // show that the file does not depend on the first day and that loading replaces what was
    // there.
    TDBWeeklyBookingGrid loaded(*config, 7);
    loaded.SetEntry(2, 2, 2, true);
    loaded.LoadXML(xml);
    EXPECT_EQ(loaded.Entries, grid.Entries);
    EXPECT_EQ(loaded.SaveXML(), xml);

    // Out of range, missing or unreadable attributes are skipped; the root's name is not
    // checked; an empty booking writes the root alone and loading it clears the booking.
    loaded.LoadXML(QStringLiteral(
        "<Other><Entry Weekday=\"0\" Hour=\"1\" Block=\"1\"/><Entry Weekday=\"1\" Hour=\"24\" "
        "Block=\"1\"/><Entry Weekday=\"1\" Hour=\"1\" Block=\"129\"/><Entry Hour=\"1\" "
        "Block=\"1\"/><Entry Weekday=\"x\" Hour=\"1\" Block=\"1\"/><Entry Weekday=\"8\" "
        "Hour=\"1\" Block=\"1\"/><Entry Weekday=\"2\" Hour=\"5\" Block=\"6\"/></Other>"));
    // Only weekday 2, hour 5, block 6 remains. Entries are checked against the limit of 128
    // blocks, not against the four configured here.
    EXPECT_EQ(loaded.Entries.count(), 1u);
    EXPECT_TRUE(loaded.HasEntry(2, 5, 6));
    TDBWeeklyBookingGrid empty(*config, 1);
    EXPECT_FALSE(empty.SaveXML().contains(QStringLiteral("<Entry")));
    loaded.LoadXML(empty.SaveXML());
    EXPECT_EQ(loaded.Entries.count(), 0u);
    // An unreadable file raises before the booking is touched.
    loaded.SetEntry(1, 1, 1, true);
    // The text breaks off inside an element, so parsing fails and the booking set just before must
    // still be there.
    EXPECT_THROW(loaded.LoadXML(QStringLiteral("<Entries><Entry")), std::exception);
    EXPECT_TRUE(loaded.HasEntry(1, 1, 1));
}

TEST_F(CampaignBookingGridTest, MonthGridClicksAndCaptions)
{
    const auto config = Config(Instance(), 2);
    // The day and time given are reduced to the first of the month, and column numbers are days of
    // that month. February 2027 has 28 days and begins on a Monday.
    TDBMonthBookingGrid grid(*config, EncodeDateTime(2027, 2, 17, 15));
    EXPECT_EQ(grid.Month(), EncodeDateTime(2027, 2, 1));
    EXPECT_EQ(grid.ColumnCount(), 28);
    EXPECT_EQ(grid.ColumnCaption(1), "1 - Mon");
    EXPECT_EQ(grid.MonthCaption(), "February 2027");
    const int row = RowOf(grid, 9, 2);
    grid.ClickCell(row, 3);
    EXPECT_TRUE(grid.Entries.HasEntry(EncodeDateTime(2027, 2, 3), 9, 2));
    // One of the 28 days is booked, so the click fills the row. The next click, with Shift, finds
    // this hour complete and clears the block at all hours.
    grid.ClickCaption(row, false);
    EXPECT_EQ(grid.Entries.GetEntries().size(), 28u);
    grid.ClickCaption(row, true);
    EXPECT_EQ(grid.Entries.GetEntries().size(), 0u);
    grid.ClickHeader(5);
    // A day's header books 24 hours * 2 blocks = 48 plays. Header 0 then completes the month with
    // 28 * 48 = 1344.
    EXPECT_EQ(grid.StatisticsText(), "48 plays total");
    grid.ClickHeader(0);
    EXPECT_EQ(grid.Entries.GetEntries().size(), 28u * 48);
    grid.MoveMonth(1);
    EXPECT_EQ(grid.ColumnCount(), 31);
    // Bookings belong to dates, not to columns, so the first of March is free although the same
    // cell was booked in February.
    EXPECT_FALSE(grid.CellBooked(row, 1));
    grid.MoveMonth(-2);
    EXPECT_EQ(grid.MonthCaption(), "January 2027");
    // The statistics count the bookings of all dates: January shows none of its own, yet
    // February's 1344 are still reported.
    EXPECT_EQ(grid.StatisticsText(), "1344 plays total");
}

} // namespace
