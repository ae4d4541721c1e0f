// The database window's status text from what its pages show, and the progress bar's
// position: a table of cases each.

#include "gui/database/DBMainFormProgressIndicator.h"
#include "gui/database/DBMainStatusText.h"

#include <gtest/gtest.h>

namespace {

using S = TDBMainStatusText;

struct TStatusCase {
    const char* Name;
    S Status;
    // Empty: the text stays as it is.
    const char* Text;
};

S Library(int iRows, int iSelected, double iDuration, S::TPage iPage = S::spLibrary)
{
    S s;
    s.Page = iPage;
    // The flag is needed on the playlist page alone, to have the library's rows counted there
    // instead of the playlist's items.
    s.LibraryFocused = iPage == S::spPlaylist;
    s.LibraryRows = iRows;
    s.LibrarySelected = iSelected;
    s.LibrarySelectedDuration = iDuration;
    // What the playlist shows is not counted then.
    s.PlaylistItems = 99;
    s.PlaylistSelected = 9;
    return s;
}

// The library numbers 77 and 7 are there to be ignored: LibraryFocused is left at its default, so
// they would show up in the text if the wrong side were counted.
S Playlist(int iItems, double iTotal, int iSelected, double iDuration)
{
    S s;
    s.Page = S::spPlaylist;
    s.LibraryRows = 77;
    s.LibrarySelected = 7;
    s.PlaylistItems = iItems;
    s.PlaylistDuration = iTotal;
    s.PlaylistSelected = iSelected;
    s.PlaylistSelectedDuration = iDuration;
    return s;
}

S Other()
{
    S s;
    s.Page = S::spOther;
    // The rows must not lead to a text, since this page counts nothing.
    s.LibraryRows = 5;
    return s;
}

TEST(DBMainStatusTextTest, TheTextCountsWhatThePageShowsWithDurationsThatDoNotWrapAtADay)
{
    // Durations are cut to whole seconds: 3725.9 is 1 h, 2 min and 5.9 s, so 01:02:05. 26 * 3600 +
    // 61 is 26:01:01, with the hours running on past 24.
    const TStatusCase cases[] = {
        { "empty library", Library(0, 0, 0), "0 items" },
        { "library rows", Library(12, 0, 0), "12 items" },
        { "library selection", Library(12, 2, 3725.9), "12 items, 2 items selected, 01:02:05" },
        { "selection over a day", Library(3, 3, 26 * 3600 + 61),
            "3 items, 3 items selected, 26:01:01" },
        { "library focused on the playlist page", Library(4, 1, 59, S::spPlaylist),
            "4 items, 1 items selected, 00:00:59" },
        { "playlist", Playlist(3, 600, 0, 0), "3 items, total 00:10:00" },
        { "playlist selection", Playlist(3, 100 * 3600, 2, 90),
            "2 items selected, 00:01:30, total 100:00:00" },
        { "empty playlist", Playlist(0, 0, 0, 0), "0 items, total 00:00:00" },
        { "another page", Other(), "" },
    };
    for (const TStatusCase& c : cases) {
        const std::optional<QString> text = c.Status.Text();
        // An empty expectation means no value at all, which differs from a status text that is
        // empty.
        if (*c.Text == 0)
            EXPECT_FALSE(text.has_value()) << c.Name;
        else
            EXPECT_EQ(text.value_or(QStringLiteral("<none>")), QString::fromUtf8(c.Text)) << c.Name;
    }
}

TEST(DBMainStatusTextTest, DurationsAreWholeSecondsAndNeverNegative)
{
    // 59.999 shows that nothing is rounded up, 360000 / 3600 that hours may take three digits, and
    // -5 that negative input becomes zero.
    const std::pair<double, const char*> cases[] = { { 0, "00:00:00" }, { 59.999, "00:00:59" },
        { 86400, "24:00:00" }, { 360000, "100:00:00" }, { -5, "00:00:00" } };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(S::FormatDuration(seconds), QString::fromUtf8(text)) << seconds;
}

TEST(DBMainStatusTextTest, TheBarPositionIsTruncatedToAThousandthAndKeptInRange)
{
    struct TCase {
        std::int64_t Position;
        std::int64_t Maximum;
        int Bar;
    };
    // 2 of 3 gives 2000 / 3 = 666, not 667. Positions outside the range end at 0 or 1000, a
    // maximum of 0 gives 0 rather than a division by zero, and 3000000000 does not fit into 32
    // bits.
    const TCase cases[] = { { 0, 10, 0 }, { 1, 3, 333 }, { 2, 3, 666 }, { 3, 3, 1000 },
        { 5, 3, 1000 }, { -1, 3, 0 }, { 7, 0, 0 }, { 1, 3000000000LL, 0 } };
    for (const TCase& c : cases)
        EXPECT_EQ(TDBMainFormProgressIndicator::BarPosition(c.Position, c.Maximum), c.Bar)
            << c.Position << "/" << c.Maximum;
}

} // namespace
