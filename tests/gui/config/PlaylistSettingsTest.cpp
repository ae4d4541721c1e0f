// The playlist and player settings against a real ini store in a folder of the test's own:
// the key vocabulary of the option sets, what saving an untouched configuration writes,
// the defaults of missing keys, texts that round-trip and counts out of range.

#include "gui/config/PlaylistSettings.h"

#include "support/TestSupport.h"

#include "app/IniFileConfiguration.h"

#include "core/ConfigIntf.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {

const QString kGui = QStringLiteral("gui");
const QString kMain = QStringLiteral("Quorvane");

class PlaylistSettingsTest : public ::testing::Test {
protected:
    // The keys of one section as the file on disk holds them, after a flush.
    QStringList Keys(const QString& iCategory, const QString& iSection)
    {
        const Ref<IConfigValues> values = Values(iCategory, iSection);
        QStringList keys;
        for (int i = 0; i < values->GetCount(); ++i)
            keys.append(values->GetName(i));
        return keys;
    }
    Ref<IConfigValues> Values(const QString& iCategory, const QString& iSection)
    {
        fConfig->Flush();
        Ref<TIniFileConfiguration> reread = TIniFileConfiguration::Create(fDir.Path());
        return reread->ReadSectionValues(iCategory, iSection);
    }
    QString Read(const QString& iCategory, const QString& iSection, const QString& iKey)
    {
        return Values(iCategory, iSection)->ReadString(iKey, QStringLiteral("<absent>"));
    }
    TPlaylistSettings Loaded()
    {
        TPlaylistSettings s;
        s.Load(*fConfig);
        return s;
    }
    void SaveDefaults()
    {
        TPlaylistSettings s = Loaded();
        s.Save(*fConfig);
    }

    testsupport::TempDir fDir;
    Ref<TIniFileConfiguration> fConfig = TIniFileConfiguration::Create(fDir.Path());
};

TEST_F(PlaylistSettingsTest, SavingAnEmptyConfigurationWritesOnePlaylistWithTwoFullPlayers)
{
    SaveDefaults();
    EXPECT_EQ(Read(kMain, QStringLiteral("General"), QStringLiteral("PlaylistCount")), "1");
    struct TSection {
        QString Category;
        QString Section;
        int Keys;
    };
    // Counts, options (16) / view options (22), progress bar (4 of 5), time formats (4),
    // the auto comment; control bar (10); name, colour, EOF warning, fade, control options
    // (20), item types / panel options (12 of 13), progress bar (4), waveform (14 of 16),
    // peak meter (2), buttons (8), click command, display mode, time formats (3).
    for (const TSection& s : std::initializer_list<TSection> {
             { kMain, QStringLiteral("Playlist0"), 3 + 16 },
             { kGui, QStringLiteral("Playlist0"), 22 + 4 + 4 + 1 },
             { kGui, QStringLiteral("ControlBar0"), 10 },
             { kMain, QStringLiteral("Player0_0"), 4 + 20 + 1 },
             { kMain, QStringLiteral("Player0_1"), 4 + 20 + 1 },
             { kGui, QStringLiteral("Player0_0"), 12 + 4 + 14 + 2 + 8 + 2 + 3 },
             { kGui, QStringLiteral("Player0_1"), 12 + 4 + 14 + 2 + 8 + 2 + 3 },
             { kMain, QStringLiteral("Playlist1"), 0 },
             { kMain, QStringLiteral("Player0_2"), 0 },
             { kGui, QStringLiteral("ControlBar1"), 0 },
         }) {
        SCOPED_TRACE((s.Category + " " + s.Section).toStdString());
        EXPECT_EQ(Keys(s.Category, s.Section).size(), s.Keys)
            << Keys(s.Category, s.Section).join(",").toStdString();
    }
    // The defaults as written.
    EXPECT_EQ(Read(kMain, "Playlist0", "MaxHistoryCount"), "3");
    EXPECT_EQ(Read(kMain, "Playlist0", "PrebufferCount"), "5");
    EXPECT_EQ(Read(kMain, "Player0_0", "Name"), "A");
    EXPECT_EQ(Read(kMain, "Player0_0", "Color"), "255");
    EXPECT_EQ(Read(kMain, "Player0_1", "Name"), "B");
    EXPECT_EQ(Read(kMain, "Player0_1", "Color"), "15780518");
    EXPECT_EQ(Read(kMain, "Player0_0", "EOFWarning"), "10");
    EXPECT_EQ(Read(kMain, "Player0_0", "FadeDuration"), "0");
    EXPECT_EQ(Read(kMain, "Player0_0", "AutoLoadItemTypes"), "All");
    EXPECT_EQ(Read(kGui, "Player0_0", "ClickCommand"), "None");
    EXPECT_EQ(Read(kGui, "Player0_0", "DisplayMode"), "Remain");
    // A player's progress bar is off by default, a playlist's on.
    EXPECT_EQ(Read(kGui, "Player0_0", "ProgressBarEnabled"), "off");
    EXPECT_EQ(Read(kGui, "Playlist0", "ProgressBarEnabled"), "on");
    EXPECT_EQ(Read(kGui, "Playlist0", "TimeFormatRampOverlay"), "hh:nn:s!s");
}

// One option-set key as stored before a load and save, and what it reads as or becomes.
struct TCodecCase {
    const char* Name;
    const char* Category;
    const char* Section;
    const char* Key;
    // Stored before loading; null: absent.
    const char* Stored;
    // After the load and save; null: absent.
    const char* Written;
};

class OptionSetCodecTest : public PlaylistSettingsTest,
                           public ::testing::WithParamInterface<TCodecCase> { };

TEST_P(OptionSetCodecTest, ReadsAndWritesTheKey)
{
    const TCodecCase& c = GetParam();
    if (c.Stored)
        fConfig->WriteString(c.Category, c.Section, c.Key, c.Stored);
    SaveDefaults();
    const QString written = Read(c.Category, c.Section, c.Key);
    EXPECT_EQ(written, c.Written ? QString::fromLatin1(c.Written) : QStringLiteral("<absent>"));
}

INSTANTIATE_TEST_SUITE_P(Keys, OptionSetCodecTest,
    ::testing::Values(
        // The eight buttons, each "on" by default, with prefix and postfix.
        TCodecCase { "StartButton", "gui", "Player0_0", "ShowStartButton", nullptr, "on" },
        TCodecCase { "FadeOutButton", "gui", "Player0_0", "ShowFadeOutButton", nullptr, "on" },
        TCodecCase { "ResetButton", "gui", "Player0_1", "ShowResetButton", "off", "off" },
        // The waveform keys the window does not show stay as the file holds them.
        TCodecCase {
            "CueDataTestKept", "gui", "Player0_0", "WaveformCueDataTest", "maybe", "maybe" },
        TCodecCase { "TitlesAbsent", "gui", "Player0_0", "WaveformTitles", nullptr, nullptr },
        TCodecCase { "WaveformVisible", "gui", "Player0_0", "WaveformVisible", nullptr, "on" },
        TCodecCase { "DraggingKept", "gui", "Player0_0", "Dragging", "on", "on" },
        TCodecCase { "AutoHideKept", "gui", "Playlist0", "ProgressBarAutoHide", nullptr, nullptr },
        // "on" and "true" are set, anything else is not.
        TCodecCase { "TrueIsSet", "Quorvane", "Playlist0", "CleanUpNonPlayables", "true", "on" },
        TCodecCase { "YesIsNot", "Quorvane", "Playlist0", "AllowAutomation", "yes", "off" },
        TCodecCase { "OnIsSet", "gui", "ControlBar0", "Bottom", "on", "on" },
        // Item types: "-", "All", a comma list without blanks; blanks and case read alike.
        TCodecCase { "TypesEmpty", "Quorvane", "Player0_0", "AutoLoadItemTypes", "-", "-" },
        TCodecCase { "TypesAll", "Quorvane", "Player0_0", "AutoLoadItemTypes", "All", "All" },
        TCodecCase { "TypesTwo", "Quorvane", "Player0_0", "AutoLoadItemTypes", "Music,Jingle",
            "Music,Jingle" },
        TCodecCase { "TypesBlankAndCase", "Quorvane", "Player0_0", "AutoLoadItemTypes",
            "music, jingle", "Music,Jingle" },
        TCodecCase { "TypesLowerAll", "Quorvane", "Player0_0", "AutoLoadItemTypes", "all", "-" },
        TCodecCase { "TypesUnknownIgnored", "Quorvane", "Player0_0", "AutoLoadItemTypes",
            "Music,Nothing", "Music" },
        TCodecCase { "TypesEmptyText", "Quorvane", "Player0_0", "AutoLoadItemTypes", "", "All" },
        // Single enumerations by key, case ignored, unknown keys to the default.
        TCodecCase { "DisplayModeFoo", "gui", "Player0_0", "DisplayMode", "Foo", "Remain" },
        TCodecCase {
            "DisplayModeLower", "gui", "Player0_0", "DisplayMode", "backtime", "Backtime" },
        TCodecCase { "ClickPausePauseStop", "gui", "Player0_0", "ClickCommand", "PausePauseStop",
            "PausePauseStop" }),
    [](const ::testing::TestParamInfo<TCodecCase>& iInfo) { return iInfo.param.Name; });

TEST_F(PlaylistSettingsTest, MissingKeysTakeTheirDefaultsAndEmptyTextsStayEmpty)
{
    fConfig->WriteString(kGui, "Playlist0", "TimeFormatRamp", "nn:s!s");
    fConfig->WriteString(kGui, "Playlist0", "TimeFormatDuration", "");
    fConfig->WriteString(kMain, "Player0_4", "EOFWarning", "");
    const TPlaylistSettings s = Loaded();
    EXPECT_EQ(s.Playlist(0).TimeFormatRampOverlay, "nn:s!s");
    EXPECT_EQ(s.Playlist(0).TimeFormatDuration, "");
    EXPECT_EQ(s.Playlist(0).TimeFormatEOFWarningOverlay, "");
    // Player index 4 is red again and named E.
    EXPECT_EQ(s.Player(0, 4).Name, "E");
    EXPECT_EQ(s.Player(0, 4).Color, 255);
    EXPECT_EQ(s.Player(0, 4).EOFWarning, 10);
    EXPECT_TRUE(s.Player(0, 4).GUIOptions.Contains(poTruncateTime));
    EXPECT_FALSE(s.Player(0, 4).GUIOptions.Contains(poDragging));
}

TEST_F(PlaylistSettingsTest, TheAutoCommentKeepsItsLinesAsBackslashN)
{
    TPlaylistSettings s = Loaded();
    s.Playlist(0).AutoCommentFormat = QStringLiteral("a\r\nb");
    s.Save(*fConfig);
    EXPECT_EQ(Read(kGui, "Playlist0", "AutoCommentFormat"), "a\\nb");
    EXPECT_EQ(Loaded().Playlist(0).AutoCommentFormat, "a\r\nb");
}

TEST_F(PlaylistSettingsTest, CountsOutOfRangeAreClamped)
{
    fConfig->WriteInteger(kMain, "General", "PlaylistCount", 12);
    fConfig->WriteInteger(kMain, "Playlist0", "PlayerCount", 12);
    fConfig->WriteInteger(kMain, "Playlist1", "PlayerCount", -3);
    TPlaylistSettings s = Loaded();
    EXPECT_EQ(s.PlaylistCount(), 8);
    EXPECT_EQ(s.PlayerCount(0), 8);
    EXPECT_EQ(s.PlayerCount(1), 1);
    s.Save(*fConfig);
    EXPECT_EQ(Read(kMain, "General", "PlaylistCount"), "8");
    EXPECT_EQ(Read(kMain, "Playlist0", "PlayerCount"), "8");
    EXPECT_EQ(Read(kMain, "Player0_7", "Name"), "H");
    EXPECT_EQ(Read(kMain, "Player0_8", "Name"), "<absent>");
    fConfig->WriteInteger(kMain, "General", "PlaylistCount", -1);
    EXPECT_EQ(Loaded().PlaylistCount(), 0);
}

TEST_F(PlaylistSettingsTest, SectionsPastTheCountsStayInTheFile)
{
    fConfig->WriteInteger(kMain, "Playlist0", "PlayerCount", 4);
    fConfig->WriteInteger(kMain, "General", "PlaylistCount", 2);
    SaveDefaults();
    TPlaylistSettings s = Loaded();
    s.Playlist(0).PlayerCount = 2;
    s.Player(0, 0).Name = QStringLiteral("Left");
    s.SetPlaylistCount(0);
    s.Save(*fConfig);
    // Nothing of the playlists is written with a count of 0, nothing is erased either.
    EXPECT_EQ(Read(kMain, "General", "PlaylistCount"), "0");
    EXPECT_EQ(Read(kMain, "Player0_0", "Name"), "A");
    s.SetPlaylistCount(1);
    s.Save(*fConfig);
    EXPECT_EQ(Read(kMain, "Player0_0", "Name"), "Left");
    EXPECT_EQ(Read(kMain, "Playlist0", "PlayerCount"), "2");
    EXPECT_EQ(Read(kMain, "Player0_3", "Name"), "D");
    EXPECT_EQ(Read(kMain, "Playlist1", "PlayerCount"), "2");
}

} // namespace
