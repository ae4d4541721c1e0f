// The week of the playlist selection dialog without its widgets, on a SQLite library made
// by the test: hours stored through the access, the week read through the play-list
// route as the dialog reads it, the columns from the database's first day of the week, the
// texts and icons of the views, and the deletes of an hour, a day and the week shown.

#include "gui/database/common/DBSelectPlaylistWeek.h"

#include "db/PlayLogSupport.h"
#include "db/SQLLibraryTest.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/FactoryIntf.h"
#include "core/StringsIntf.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class DBSelectPlaylistWeekTest : public SQLLibraryTest {
protected:
    void SetUp() override
    {
        SQLLibraryTest::SetUp();
        fSong = AddLibraryItem(fAccess, fInstance->Factory(), fDir.File(QStringLiteral("a.wav")),
            QStringLiteral("Song"), QStringLiteral("A"), 1800);
    }
    // An hour of iItems plays of the song.
    void Store(TDateTime iSlot, int iItems)
    {
        Ref<IPlaylist> playlist = fInstance->Factory().CreatePlaylist();
        for (int i = 0; i < iItems; ++i)
            playlist->Add(fAccess->CreatePlaylistItem(fSong, false));
        fAccess->SavePlaylist(fAccess->GetDefaultStation(), iSlot, 0, playlist);
    }
    void Read(TDBSelectPlaylistWeek& ioWeek)
    {
        ioWeek.Load(fAccess->ProcessRequest(QStringLiteral("GET"), QStringLiteral("/playlists"),
            ioWeek.LoadParameters(0), {}, nullptr));
    }
    void Delete(const TDBSelectPlaylistWeek::TRange& iRange)
    {
        fAccess->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/playlists"),
            TDBSelectPlaylistWeek::DeleteParameters(iRange, 0), {}, nullptr);
    }
    // The hours with a playlist, "day/hour" of the week shown.
    static QStringList Stored(const TDBSelectPlaylistWeek& iWeek)
    {
        QStringList hours;
        for (int day = 0; day < TDBSelectPlaylistWeek::kDays; ++day)
            for (int hour = 0; hour < TDBSelectPlaylistWeek::kHours; ++hour)
                if (iWeek.Cell(day, hour).Count > 0)
                    hours << QStringLiteral("%1/%2").arg(day).arg(hour);
        return hours;
    }

    QString fSong;
};

} // namespace

TEST_F(DBSelectPlaylistWeekTest, TheWeekStartsOnTheDatabasesFirstDay)
{
    const TDateTime wednesday = EncodeDateTime(2026, 12, 30, 14, 20);
    struct TCase {
        int FirstDay;
        const char* Start;
        const char* Week;
    };
    const TCase cases[] = {
        { 1, "2026-12-28", "Week 53/2026" },
        { 7, "2026-12-27", "Week 52/2026" },
        { 3, "2026-12-30", "Week 53/2026" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.FirstDay);
        TDBSelectPlaylistWeek week(c.FirstDay);
        week.SetWeek(week.WeekOf(wednesday));
        EXPECT_EQ(DateToISO8601(week.Week()), QString::fromLatin1(c.Start));
        EXPECT_EQ(week.WeekCaption(), QString::fromLatin1(c.Week));
        EXPECT_EQ(week.DayCaption(0), FormatDateTime(QStringLiteral("ddd ddddd"), week.Week()));
        EXPECT_EQ(week.Slot(6, 23), week.Week() + 6 + 23.0 / 24);
    }
    // With Sunday first the columns run Sunday to Saturday.
    TDBSelectPlaylistWeek sunday(7);
    sunday.SetWeek(sunday.WeekOf(wednesday));
    EXPECT_EQ(DecodeDateTime(sunday.Slot(0, 0)).DayOfWeek, 7);
    EXPECT_EQ(DecodeDateTime(sunday.Slot(6, 0)).DayOfWeek, 6);
}

TEST_F(DBSelectPlaylistWeekTest, StoredHoursFillTheirCellsWithTextsAndIcons)
{
    TDBSelectPlaylistWeek week(7);
    week.SetWeek(EncodeDateTime(2026, 3, 1));
    Store(EncodeDateTime(2026, 3, 1, 0), 2);
    Store(EncodeDateTime(2026, 3, 7, 23), 1);
    Read(week);
    EXPECT_EQ(Stored(week), QStringList({ QStringLiteral("0/0"), QStringLiteral("6/23") }));
    EXPECT_EQ(week.Text(0, 0, 0), QStringLiteral("1:00:00"));
    EXPECT_EQ(week.Text(0, 6, 23), QStringLiteral("0:30:00"));
    EXPECT_EQ(week.Text(0, 3, 3), QString());
    // Shorter than the target: the error icon; as long or longer: ok.
    EXPECT_EQ(week.Icon(0, 6, 23, 3600), TSelectPlaylistIcon::Error);
    EXPECT_EQ(week.Icon(0, 0, 0, 3600), TSelectPlaylistIcon::Ok);
    EXPECT_EQ(week.Icon(0, 3, 3, 3600), TSelectPlaylistIcon::None);
    // Not yet checked, checked clean, checked with messages.
    EXPECT_EQ(week.Icon(1, 0, 0, 0), TSelectPlaylistIcon::QuestionMark);
    EXPECT_EQ(week.Text(1, 0, 0), QString());
    week.Cell(0, 0).Errors = CreateStrings();
    EXPECT_EQ(week.Text(1, 0, 0), QStringLiteral("OK"));
    week.Cell(0, 0).Errors->Add(QStringLiteral("gap"));
    week.Cell(0, 0).Errors->Add(QStringLiteral("overlap"));
    EXPECT_EQ(week.Text(1, 0, 0), QStringLiteral("2 errors"));
    EXPECT_EQ(week.Icon(1, 0, 0, 0), TSelectPlaylistIcon::Error);
    // A check-box attribute shows its name where it is set.
    week.Cell(0, 0).Attributes->SetValue(QStringLiteral("Live"), QStringLiteral("on"));
    EXPECT_EQ(week.Text(2, 0, 0, QStringLiteral("Live"), true), QStringLiteral("Live"));
    EXPECT_EQ(week.Text(2, 6, 23, QStringLiteral("Live"), true), QString());
    EXPECT_EQ(week.Icon(2, 0, 0, 0, QStringLiteral("Live"), true), TSelectPlaylistIcon::Ok);

    // A reply of another week is refused.
    TDBSelectPlaylistWeek other(7);
    other.SetWeek(EncodeDateTime(2026, 3, 8));
    const Ref<IPersistentStorage> reply = fAccess->ProcessRequest(
        QStringLiteral("GET"), QStringLiteral("/playlists"), week.LoadParameters(0), {}, nullptr);
    EXPECT_ANY_THROW(other.Load(reply));
}

TEST_F(DBSelectPlaylistWeekTest, DeletesTakeExactlyTheHourTheDayOrTheWeekShown)
{
    // A week from Sunday 1 March; hours on the Saturday before, on each edge of the week and
    // on the Monday after it (which a Monday-based week would take).
    for (const TDateTime slot : { EncodeDateTime(2026, 2, 28, 23), EncodeDateTime(2026, 3, 1, 0),
             EncodeDateTime(2026, 3, 2, 10), EncodeDateTime(2026, 3, 2, 11),
             EncodeDateTime(2026, 3, 7, 23), EncodeDateTime(2026, 3, 8, 0) })
        Store(slot, 1);
    TDBSelectPlaylistWeek week(7);
    week.SetWeek(week.WeekOf(EncodeDateTime(2026, 3, 4, 12)));
    Read(week);
    EXPECT_EQ(Stored(week),
        QStringList({ QStringLiteral("0/0"), QStringLiteral("1/10"), QStringLiteral("1/11"),
            QStringLiteral("6/23") }));

    Delete(TDBSelectPlaylistWeek::HourRange(EncodeDateTime(2026, 3, 2, 10, 30)));
    week.SetWeek(week.Week());
    Read(week);
    EXPECT_EQ(Stored(week),
        QStringList({ QStringLiteral("0/0"), QStringLiteral("1/11"), QStringLiteral("6/23") }));

    Delete(TDBSelectPlaylistWeek::DayRange(EncodeDateTime(2026, 3, 2, 15)));
    week.SetWeek(week.Week());
    Read(week);
    EXPECT_EQ(Stored(week), QStringList({ QStringLiteral("0/0"), QStringLiteral("6/23") }));

    Delete(week.WeekRange());
    week.SetWeek(week.Week());
    Read(week);
    EXPECT_TRUE(Stored(week).isEmpty());
    // The hours beside the week are kept.
    for (const TDateTime day : { EncodeDateTime(2026, 2, 22), EncodeDateTime(2026, 3, 8) }) {
        TDBSelectPlaylistWeek beside(7);
        beside.SetWeek(day);
        Read(beside);
        EXPECT_EQ(Stored(beside).size(), 1) << DateToISO8601(day).toStdString();
    }
}
