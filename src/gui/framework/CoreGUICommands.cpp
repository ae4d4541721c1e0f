/*
 * Builds the list of GUI command words from constant tables and the playout configuration. The
 * fixed words come first, then for each playlist its own words followed by those of its players,
 * and the browser words last. TWords collects them, keeps the order of first insertion and drops
 * repeats.
 */
#include "gui/framework/CoreGUICommands.h"

#include "gui/framework/BrowserCommands.h"

#include <QSet>

#include <algorithm>

// The length stands in the header too. A list with fewer names than the length still compiles and
// leaves null entries, which would turn into words with an empty key.
const char* const kPlaylistGUIOptionKeys[22] = { "SaveConfirmation", "RampOverlay", "NearestRamp",
    "EOFWarningOverlay", "ExpandNewItems", "IconClickPFL", "AlwaysShowDuration", "AlwaysShowRamp",
    "TruncateTime", "ScrollIntoView", "SpacebarAutomationNext", "EscapeAutomationBreak",
    "EscapeAutomationStop", "ColorRibbon", "ItemColorsRibbon", "ItemColorsRow", "FixedItemColors",
    "BreakDuration", "AlbumArt", "PlayerState", "PlayerProgress", "AutoRecycle" };
const char* const kProgressBarCommandKeys[4] = { "Enabled", "Ramp", "Split", "NearestRamp" };
const char* const kPlayerOptionKeys[13] = { "TruncateTime", "CueEditor", "PFLSaveButtons",
    "FlashEOFWarning", "ShowRamp", "ShowRampWhenIdle", "NearestRamp", "SwapArtistTitle",
    "ItemColor", "CueMode", "Dragging", "VolumeSlider", "TransparentButtons" };

namespace {

const char* const kFixedWords[] = { "CUEEDITOR ZOOM IN", "CUEEDITOR ZOOM OUT",
    "CUEEDITOR ZOOM OUT FULL", "MIXEDITOR ZOOM IN", "MIXEDITOR ZOOM OUT", "MIXEDITOR ZOOM OUT FULL",
    "MIXEDITOR PLAY", "MIXEDITOR PAUSE", "MIXEDITOR PREVIOUS", "MIXEDITOR NEXT", "MIXEDITOR REDO",
    "MIXEDITOR UNDO", "MIXEDITOR CLOSE", "MIXEDITOR CANCEL", "DARKMODE ON", "DARKMODE OFF",
    "DARKMODE ON/OFF", "EVENTSCHEDULER SHOW" };

const char* const kPlaylistWords[] = { "LOAD", "INSERT", "APPEND", "INSERTFILE", "ADDFILE",
    "INSERTID", "ADDID", "CLEAR", "SAVE", "LINK", "UNLINK", "LINK/UNLINK", "EXPAND", "COLLAPSE",
    "EXPAND/COLLAPSE", "EXPAND ALL", "COLLAPSE ALL", "HOOKSTOCARTWALL", "MIXEDITOR SELECTION",
    "MIXEDITOR PREVIOUS", "MIXEDITOR NEXT", "SETOVERLAY", "SETOVERLAYTIMEOUT", "CLEAROVERLAY" };

const char* const kTimingKeys[] = { "Normal", "Hard", "Soft", "Backtimed", "Fixed", "Excluded" };

// The set answers whether a word is already there without a search through the list. Both change
// together in Add, so a word appended to fList directly would escape the duplicate test.
class TWords {
public:
    void Add(const QString& iWord)
    {
        // The comparison is case-sensitive, and keys go in as spelled in the tables: "PLAYLIST 1
        // TIMING Normal".
        if (!fSeen.contains(iWord)) {
            fSeen.insert(iWord);
            fList.append(iWord);
        }
    }
    // "<prefix> <key> ON", "... OFF", "... ON/OFF".
    void AddSwitch(const QString& iPrefix, const char* iKey)
    {
        // With prefix "PLAYLIST 1 GUIOPTION" and key "AlbumArt" the first word is "PLAYLIST 1
        // GUIOPTION AlbumArt ON".
        for (const char* state : { "ON", "OFF", "ON/OFF" })
            Add(QStringLiteral("%1 %2 %3")
                    .arg(iPrefix, QString::fromLatin1(iKey), QString::fromLatin1(state)));
    }
    QStringList fList;

private:
    QSet<QString> fSeen;
};

} // namespace

QStringList CoreGUICommandWords(const TPlayoutConfig& iConfig)
{
    TWords words;
    for (const char* word : kFixedWords)
        words.Add(QString::fromLatin1(word));
    // A negative count gives no playlists, and the upper limit also bounds the index n - 1 into
    // PlayerCount below.
    const int playlists = std::clamp(iConfig.PlaybackControlCount, 0, MaxPlaybackControls);
    for (int n = 1; n <= playlists; ++n) {
        const QString playlist = QStringLiteral("PLAYLIST %1").arg(n);
        for (const char* word : kPlaylistWords)
            words.Add(playlist + QLatin1Char(' ') + QString::fromLatin1(word));
        for (const char* key : kPlaylistGUIOptionKeys)
            words.AddSwitch(playlist + QStringLiteral(" GUIOPTION"), key);
        for (const char* key : kProgressBarCommandKeys)
            words.AddSwitch(playlist + QStringLiteral(" PROGRESSBAR"), key);
        for (const char* key : kTimingKeys)
            words.Add(playlist + QStringLiteral(" TIMING ") + QString::fromLatin1(key));
        // Playlists are numbered from 1 but the array from 0: playlist 2 reads PlayerCount[1], and
        // a count of 3 there gives the players 2-1, 2-2 and 2-3.
        const int players
            = std::clamp(iConfig.PlayerCount[static_cast<size_t>(n - 1)], 0, MaxPlayersPerPlaylist);
        for (int m = 1; m <= players; ++m) {
            const QString player = QStringLiteral("PLAYER %1-%2").arg(n).arg(m);
            words.Add(player + QStringLiteral(" LOAD"));
            words.AddSwitch(player, "EXTRAPFL");
            for (const char* key : kPlayerOptionKeys)
                words.AddSwitch(player + QStringLiteral(" GUIOPTION"), key);
            for (const char* key : kProgressBarCommandKeys)
                words.AddSwitch(player + QStringLiteral(" PROGRESSBAR"), key);
        }
    }
    // The cast relies on the browser commands being numbered from 0 without gaps.
    for (int c = 0; c < BrowserCommandCount; ++c)
        words.Add(
            QStringLiteral("BROWSER ") + GetNavigationCommandName(static_cast<TBrowserCommand>(c)));
    return words.fList;
}
