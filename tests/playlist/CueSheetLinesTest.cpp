// The cue-sheet lines of recordings and mixdowns: index times (minutes past 99, frames
// truncated), the file type, and quoted fields that no text can break out of.

#include "playlist/CueSheetLines.h"

#include <gtest/gtest.h>

namespace {

TEST(CueSheetLinesTest, IndexTimesCountMinutesOnAndTruncateFrames)
{
    // 75 frames make a second. 4530.5 s is 75 minutes and 30 s, and the half second is 37.5
    // frames, cut to 37. A negative time becomes zero.
    struct TCase {
        double Seconds;
        const char* Text;
    };
    // 52.0 / 75 stands exactly on frame 52, yet a floating-point product can end up just below it,
    // where bare truncation would give 51.
    for (const TCase& c : { TCase { 0, "00:00:00" }, TCase { 4530.5, "75:30:37" },
             TCase { 59.9999, "00:59:74" }, TCase { 52.0 / 75, "00:00:52" },
             TCase { 6000, "100:00:00" }, TCase { -3, "00:00:00" } }) {
        SCOPED_TRACE(c.Seconds);
        EXPECT_EQ(CueIndexTime(c.Seconds), QLatin1String(c.Text));
    }
}

TEST(CueSheetLinesTest, FileLineNamesTheTypeByTheExtension)
{
    // The folder name holds a dot too, so the type has to come from the last part of the path.
    EXPECT_EQ(CueSheetFileLine(QStringLiteral("/rec/a.b/Show.mp3")),
        QStringLiteral("FILE \"Show.mp3\" MP3"));
    EXPECT_EQ(CueSheetFileLine(QStringLiteral("C:\\rec\\Show.wav")),
        QStringLiteral("FILE \"Show.wav\" WAVE"));
    EXPECT_EQ(CueSheetFileLine(QStringLiteral("/rec/Show.flac")),
        QStringLiteral("FILE \"Show.flac\" FLAC"));
}

TEST(CueSheetLinesTest, TrackBlocksEscapeQuotesAndLineBreaks)
{
    // The carriage return and the line feed each turn into a space, which with the two spaces
    // already there makes the four before TRACK.
    EXPECT_EQ(CueSheetTrackLines(3, QStringLiteral("Say \"Hi\"\r\n  TRACK 99 AUDIO"),
                  QStringLiteral("A"), pitMusic, 61.5),
        QStringList({ QStringLiteral("  TRACK 03 AUDIO"),
            QStringLiteral("    TITLE \"Say \\\"Hi\\\"    TRACK 99 AUDIO\""),
            QStringLiteral("    PERFORMER \"A\""),
            QStringLiteral("    REM QUORVANE_ITEMTYPE \"Music\""),
            QStringLiteral("    INDEX 01 01:01:37") }));
    EXPECT_EQ(CueSheetTrackLines(12, {}, {}, pitUnknown, 0).size(), 4) << "no REM line";
}

} // namespace
