// The model of an item's History page: the plays as the library lists them, their order
// by each column, the report of a period with its totals, the period presets, and the
// report written to a private file of its own that the desktop's handler opens.

#include "gui/database/common/DBItemHistory.h"

#include "core/PersistentStorageIntf.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Parses the JSON text in memory, so the model is tested without a database. Loaded passes the
// result to TDBItemHistory::Load, as a caller would pass the library's answer.
Ref<IPersistentStorage> Plays(const QString& iJSON)
{
    return JSONToPersistentStorage(iJSON);
}

TDBItemHistory Loaded(const QString& iJSON)
{
    TDBItemHistory history;
    history.Load(Plays(iJSON));
    return history;
}

// The three literals join into one JSON array, one play per day. The durations are seconds: 36000
// + 0 + 72000 = 108000, which is 30 hours. The second play has no ListenersStart and the third has
// no listener counts, so the cases cover missing keys too. The order here fixes the indexes 0, 1
// and 2 used by the sort cases.
const QString kThreePlays = QStringLiteral(
    R"([{"Time":"2026-05-04T10:00:00","Duration":36000,"Studio":"B","ListenersStart":12},)"
    R"({"Time":"2026-05-05T11:00:00","Duration":0,"Studio":"a","ListenersStop":3},)"
    R"({"Time":"2026-05-06T12:00:00","Duration":72000,"Studio":"A"}])");

TEST(DBItemHistoryTest, TheReportCountsThePlaysOfThePeriodAndWrapsTheTotalIntoDays)
{
    const TDBItemHistory history = Loaded(kThreePlays);
    ASSERT_EQ(history.Entries().size(), 3u);
    // Null dates go with the flag for the entire period, so no play is filtered out. Lines are
    // read with value(), which gives an empty string past the end, so a report that is too short
    // fails a comparison instead of stopping the run.
    const QStringList all = history.ReportLines(
        QStringLiteral("17"), QStringLiteral("Band"), QStringLiteral("Song"), true, {}, {});
    EXPECT_EQ(all.value(0), QStringLiteral("ID:             17"));
    EXPECT_EQ(all.value(4), QStringLiteral("Period:         Entire period"));
    EXPECT_EQ(all.value(7).left(31), QStringLiteral("Day").leftJustified(31, u' '));
    EXPECT_TRUE(all.value(10).mid(47, 20).startsWith(u'?')) << all.value(10).toStdString();
    EXPECT_EQ(all.value(all.size() - 2), QStringLiteral("Total plays:    3"));
    // 30 hours: one day and the 06:00:00 left over.
    EXPECT_EQ(all.last(), QStringLiteral("Total duration: 1 days, 06:00:00"));

    // The first and last day are both inclusive. With the same date twice, the play of 5 May at
    // 11:00 still counts, and its zero duration leaves a total without the days part.
    const QStringList one = history.ReportLines(
        QStringLiteral("17"), {}, {}, false, QDate(2026, 5, 5), QDate(2026, 5, 5));
    EXPECT_EQ(one.value(one.size() - 2), QStringLiteral("Total plays:    1"));
    EXPECT_EQ(one.last(), QStringLiteral("Total duration: 00:00:00"));

    // An empty history still yields a report that ends with both total lines.
    const QStringList none
        = Loaded(QStringLiteral("[]")).ReportLines(QStringLiteral("17"), {}, {}, true, {}, {});
    EXPECT_EQ(none.value(none.size() - 2), QStringLiteral("Total plays:    0"));
    EXPECT_EQ(none.last(), QStringLiteral("Total duration: 00:00:00"));
}

TEST(DBItemHistoryTest, ColumnsSortAsTheirValues)
{
    const TDBItemHistory history = Loaded(kThreePlays);
    const auto& e = history.Entries();
    // A and B are indexes into the entries, and Sign is the expected sign of Compare(A, B). A play
    // without ListenersStart sorts as smaller than one with 12, and an entry compared with itself
    // gives 0.
    struct TCase {
        TDBHistoryColumn Column;
        int A, B;
        int Sign;
    } cases[] = {
        { hcDateTime, 0, 1, -1 },
        { hcDuration, 1, 0, -1 },
        { hcDuration, 2, 0, 1 },
        { hcStudio, 2, 1, -1 }, // "A" before "a": case counts
        { hcStudio, 0, 1, -1 }, // "B" before "a"
        { hcListenersStart, 1, 0, -1 },
        { hcListenersStop, 1, 1, 0 },
    };
    for (const TCase& c : cases) {
        const int result = TDBItemHistory::Compare(e[c.A], e[c.B], c.Column);
        // Compare promises a sign and not a certain size, so the result is reduced to -1, 0 or 1:
        // a result of 5 becomes 1 - 0 = 1.
        EXPECT_EQ((result > 0) - (result < 0), c.Sign) << c.Column << ' ' << c.A << ' ' << c.B;
    }
    // A zero duration shows as an empty cell, while a missing listener count, two lines below,
    // shows as "0".
    EXPECT_EQ(TDBItemHistory::CellText(e[1], hcDuration), QString());
    EXPECT_EQ(TDBItemHistory::CellText(e[0], hcDuration), QStringLiteral("10:00:00.000"));
    EXPECT_EQ(TDBItemHistory::CellText(e[1], hcListenersStart), QStringLiteral("0"));
}

TEST(DBItemHistoryTest, PeriodPresets)
{
    // The day is passed to PeriodRange, so the results do not depend on the clock. Weeks run from
    // Monday to Sunday: Thursday the 14th gives the 11th to the 17th, and last week is the 4th to
    // the 10th.
    const QDate today(2026, 5, 14); // a Thursday
    // The range handed in comes back unchanged for hpAll and hpCustom. It lies years away from
    // today, so a preset that returned it by mistake would be noticed.
    const std::pair<QDate, QDate> kept(QDate(2020, 1, 2), QDate(2020, 1, 3));
    struct TCase {
        TDBHistoryPeriod Period;
        QDate First, Last;
    } cases[] = {
        { hpToday, today, today },
        { hpThisWeek, QDate(2026, 5, 11), QDate(2026, 5, 17) },
        { hpThisMonth, QDate(2026, 5, 1), QDate(2026, 5, 31) },
        { hpThisQuarter, QDate(2026, 4, 1), QDate(2026, 6, 30) },
        { hpThisYear, QDate(2026, 1, 1), QDate(2026, 12, 31) },
        { hpYesterday, QDate(2026, 5, 13), QDate(2026, 5, 13) },
        { hpLastWeek, QDate(2026, 5, 4), QDate(2026, 5, 10) },
        { hpLastMonth, QDate(2026, 4, 1), QDate(2026, 4, 30) },
        { hpLastQuarter, QDate(2026, 1, 1), QDate(2026, 3, 31) },
        { hpLastYear, QDate(2025, 1, 1), QDate(2025, 12, 31) },
        { hpAll, kept.first, kept.second },
        { hpCustom, kept.first, kept.second },
    };
    for (const TCase& c : cases) {
        const auto range = PeriodRange(c.Period, today, kept);
        EXPECT_EQ(range.first, c.First) << c.Period;
        EXPECT_EQ(range.second, c.Last) << c.Period;
    }
}

TEST(DBItemHistoryTest, TheReportGoesToAPrivateFileOfItsOwnAndIsOpened)
{
    QStringList opened;
    // The opener is static and replaces the desktop's handler. It captures a local by reference,
    // so it has to be reset before this test returns.
    TDBItemHistory::SetOpener([&](const QString& iFile) { opened << iFile; });
    const QString first
        = TDBItemHistory::WriteAndOpenReport({ QStringLiteral("a"), QStringLiteral("b") });
    const QString second = TDBItemHistory::WriteAndOpenReport({ QStringLiteral("c") });
    TDBItemHistory::SetOpener({});
    // The path returned is the one given to the opener, once per report and in the order of the
    // calls.
    EXPECT_EQ(opened, QStringList({ first, second }));
    EXPECT_NE(first, second);
    EXPECT_NE(QFileInfo(first).fileName(), QStringLiteral("logexport.txt"));
    // The mask keeps just the read bits of group and others, and an empty set means neither is
    // set. The owner's bits are left out of the comparison.
    EXPECT_EQ(QFileInfo(first).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
        QFileDevice::Permissions());
    // Opened without the Text flag, so the line ends are compared as they are stored: CR LF after
    // each line, including the last.
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("a\r\nb\r\n"));
    QFile::remove(first);
    QFile::remove(second);
}

} // namespace
