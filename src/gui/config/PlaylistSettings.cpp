/*
 * Holds the settings of a fixed grid of playlists and players in memory and moves them to and from
 * an IConfiguration. The constructor fills the grid with defaults, and Load then overwrites it
 * slot by slot, with the same defaults as fallbacks. Load covers the whole grid, whereas Save
 * writes only the playlists and players within the current counts. The two are mirror images: a
 * value is read back only if category, section, key and group word agree in both, so a new setting
 * has to be added to both.
 */
#include "gui/config/PlaylistSettings.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"

#include <algorithm>

namespace {

const QString kGui = QStringLiteral("gui");
const QString kGeneral = QStringLiteral("General");
// The words from here to kButton are passed along with option sets that share a section with other
// sets. Load and Save must pass the same word for the same set.
const QString kProgressBar = QStringLiteral("ProgressBar");
const QString kWaveform = QStringLiteral("Waveform");
const QString kPeakmeter = QStringLiteral("Peakmeter");
const QString kShow = QStringLiteral("Show");
const QString kButton = QStringLiteral("Button");
const QString kDefaultRemain = QStringLiteral("hh:n!n:ss");
const QString kDefaultRamp = QStringLiteral("hh:nn:s!s");

// Section names use the zero-based index, so the first playlist is "Playlist0". Changing a name
// here would cut off what is already stored under it.
QString PlaylistSection(int iPlaylist)
{
    return QStringLiteral("Playlist%1").arg(iPlaylist);
}

QString ControlBarSection(int iPlaylist)
{
    return QStringLiteral("ControlBar%1").arg(iPlaylist);
}

// The second player of the first playlist gives "Player0_1". The underscore keeps the two numbers
// apart: without it, 1 and 11 would read the same as 11 and 1.
QString PlayerSection(int iPlaylist, int iPlayer)
{
    return QStringLiteral("Player%1_%2").arg(iPlaylist).arg(iPlayer);
}

// The stored form of a multi-line text: each line break the two characters "\n".
QString LinesToKey(const QString& iText)
{
    QString r = iText;
    r.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    return r;
}

// The reverse of LinesToKey, applied by Load. Two lines a and b are stored as the one line a\nb
// and come back joined by a carriage return and a line feed.
QString KeyToLines(const QString& iText)
{
    QString r = iText;
    r.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
    return r;
}

// Default colours by player index. DefaultPlayer wraps the index at 4, so a change in the number
// of entries has to be made there too.
constexpr std::int32_t kPlayerColors[] = { 255, 15780518, 65535, 65280 };

} // namespace

// The set Save passes as filter for the progress bar options of playlists and players alike. The
// options are named one by one, so a new one is not included until it is added here.
TProgressBarOptions TPlaylistSettings::ProgressBarFilter()
{
    return { pboEnabled, pboRamp, pboSplit, pboNearestRamp };
}

// Starts from all values and takes one out, so an option added to the enum is included without a
// change here. Save passes the result as the filter for the players' GUI options.
TPlayerOptions TPlaylistSettings::PlayerOptionsFilter()
{
    TPlayerOptions r = TEnumSet<TPlayerOption>::AllValues();
    r.Exclude(poDragging);
    return r;
}

// Built like PlayerOptionsFilter: a new waveform option belongs to the set unless it is excluded
// here.
TWaveformOptions TPlaylistSettings::WaveformFilter()
{
    TWaveformOptions r = TEnumSet<TWaveformOption>::AllValues();
    r.Exclude(woCueDataTest);
    r.Exclude(woTitles);
    return r;
}

// Fields not assigned here, such as MaxHistoryCount and PrebufferCount, keep the values
// TPlaylistConfig gives them itself, and Load uses those as fallbacks.
TPlaylistConfig TPlaylistSettings::DefaultPlaylist()
{
    TPlaylistConfig r;
    r.ControlOptions = DefaultPlaybackControlOptions;
    r.GUIOptions = DefaultPlaylistGUIOptions;
    r.ControlBarOptions = DefaultControlBarOptions;
    r.ProgressBarOptions = { pboEnabled, pboRamp, pboSplit };
    r.TimeFormatDuration = kDefaultRemain;
    r.TimeFormatRamp = kDefaultRamp;
    // By default the overlays show the same formats as the normal displays. Load keeps that link
    // by falling back to the formats it has just read, not to these copies.
    r.TimeFormatRampOverlay = r.TimeFormatRamp;
    r.TimeFormatEOFWarningOverlay = r.TimeFormatDuration;
    return r;
}

TPlayerConfig TPlaylistSettings::DefaultPlayer(int iPlayer)
{
    TPlayerConfig r;
    // Index 0 gives "A", index 2 gives "C".
    r.Name = QString(QChar(u'A' + iPlayer));
    // The double remainder keeps the index within 0 to 3 even for a negative player: -1 % 4 is -1,
    // plus 4 is 3. Player 5 gets entry 1, so colours repeat after four players.
    r.Color = kPlayerColors[((iPlayer % 4) + 4) % 4];
    r.GUIOptions
        = { poTruncateTime, poCueEditor, poFlashEOFWarning, poShowRamp, poCueMode, poVolumeSlider };
    r.ControlOptions = DefaultPlayerControlOptions;
    r.Buttons = TEnumSet<TPlayerButton>::AllValues();
    // Unlike the playlist default, this set leaves out pboEnabled.
    r.ProgressBarOptions = { pboRamp, pboSplit };
    r.WaveformOptions = { woVisible, woCurrentPositionLine, woCurrentPositionColor, woCueData,
        woMouseNavigation };
    r.PeakmeterOptions = { pmoVisible, pmoOverloadIndicator };
    r.TimeFormatRemain = kDefaultRemain;
    r.TimeFormatElapsed = kDefaultRemain;
    r.TimeFormatRamp = kDefaultRamp;
    r.AutoLoadItemTypes = TEnumSet<TPlaylistItemType>::AllValues();
    return r;
}

TPlaylistSettings::TPlaylistSettings()
{
    // Fills the whole grid whatever the playlist count, so raising a count later finds usable
    // records.
    for (int n = 0; n < kMaxPlaylists; ++n) {
        fPlaylists[std::size_t(n)] = DefaultPlaylist();
        for (int m = 0; m < kMaxPlayers; ++m)
            fPlayers[std::size_t(n)][std::size_t(m)] = DefaultPlayer(m);
    }
}

// The count is limited, not rejected: a negative one becomes 0 and one above kMaxPlaylists becomes
// kMaxPlaylists. No playlist at all is allowed. The records themselves are not touched, so
// lowering the count and raising it again brings them back.
void TPlaylistSettings::SetPlaylistCount(int iCount)
{
    fPlaylistCount = std::clamp(iCount, 0, kMaxPlaylists);
}

// The index is checked against the grid, not against the playlist count. at() throws
// std::out_of_range for a bad one, also for a negative one, which the cast turns into a very large
// number. The other accessors work the same way.
TPlaylistConfig& TPlaylistSettings::Playlist(int iPlaylist)
{
    return fPlaylists.at(std::size_t(iPlaylist));
}

const TPlaylistConfig& TPlaylistSettings::Playlist(int iPlaylist) const
{
    return fPlaylists.at(std::size_t(iPlaylist));
}

TPlayerConfig& TPlaylistSettings::Player(int iPlaylist, int iPlayer)
{
    return fPlayers.at(std::size_t(iPlaylist)).at(std::size_t(iPlayer));
}

const TPlayerConfig& TPlaylistSettings::Player(int iPlaylist, int iPlayer) const
{
    return fPlayers.at(std::size_t(iPlaylist)).at(std::size_t(iPlayer));
}

// Limits the count when it is read, because Playlist() hands out a reference through which a
// caller can set PlayerCount to anything. A stored 0 gives 1, so a playlist has at least one
// player here.
int TPlaylistSettings::PlayerCount(int iPlaylist) const
{
    return std::clamp(Playlist(iPlaylist).PlayerCount, 1, kMaxPlayers);
}

// Reads every slot of the grid, including those beyond the counts. Values stored earlier for such
// a slot are therefore back in memory and show up when the count is raised.
void TPlaylistSettings::Load(IConfiguration& iConfig)
{
    const TPlaylistConfig defaults = DefaultPlaylist();
    SetPlaylistCount(
        iConfig.ReadInteger(kQuorvaneCategory, kGeneral, QStringLiteral("PlaylistCount"), 1));
    for (int n = 0; n < kMaxPlaylists; ++n) {
        TPlaylistConfig& p = Playlist(n);
        const QString section = PlaylistSection(n);
        // A missing count gives 2 players, a stored 0 gives 1.
        p.PlayerCount = std::clamp(
            iConfig.ReadInteger(kQuorvaneCategory, section, QStringLiteral("PlayerCount"), 2), 1,
            kMaxPlayers);
        p.ControlOptions = TEnumSet<TPlaybackControlOption>::FromConfig(
            &iConfig, kQuorvaneCategory, section, defaults.ControlOptions);
        p.GUIOptions = TEnumSet<TPlaylistGUIOption>::FromConfig(
            &iConfig, kGui, section, defaults.GUIOptions);
        p.ControlBarOptions = TEnumSet<TControlBarOption>::FromConfig(
            &iConfig, kGui, ControlBarSection(n), defaults.ControlBarOptions);
        // This set shares the section with the playlist's GUI options read above, hence the extra
        // group word.
        p.ProgressBarOptions = TEnumSet<TProgressBarOption>::FromConfig(
            &iConfig, kGui, section, defaults.ProgressBarOptions, kProgressBar);
        p.MaxHistoryCount = iConfig.ReadInteger(kQuorvaneCategory, section,
            QStringLiteral("MaxHistoryCount"), defaults.MaxHistoryCount);
        p.PrebufferCount = iConfig.ReadInteger(
            kQuorvaneCategory, section, QStringLiteral("PrebufferCount"), defaults.PrebufferCount);
        p.TimeFormatDuration = iConfig.ReadStringSafe(
            kGui, section, QStringLiteral("TimeFormatDuration"), defaults.TimeFormatDuration);
        p.TimeFormatRamp = iConfig.ReadStringSafe(
            kGui, section, QStringLiteral("TimeFormatRamp"), defaults.TimeFormatRamp);
        // The fallback is the ramp format just read, so the order of these reads matters. If only
        // TimeFormatRamp is stored, the overlay takes that format instead of the built-in default.
        // The EOF warning overlay follows TimeFormatDuration in the same way.
        p.TimeFormatRampOverlay = iConfig.ReadStringSafe(
            kGui, section, QStringLiteral("TimeFormatRampOverlay"), p.TimeFormatRamp);
        p.TimeFormatEOFWarningOverlay = iConfig.ReadStringSafe(
            kGui, section, QStringLiteral("TimeFormatEOFWarningOverlay"), p.TimeFormatDuration);
        p.AutoCommentFormat = KeyToLines(
            iConfig.ReadString(kGui, section, QStringLiteral("AutoCommentFormat"), QString()));

        for (int m = 0; m < kMaxPlayers; ++m) {
            TPlayerConfig& r = Player(n, m);
            // The defaults are fetched per player because name and colour depend on the index.
            const TPlayerConfig d = DefaultPlayer(m);
            const QString ps = PlayerSection(n, m);
            r.Name = iConfig.ReadString(kQuorvaneCategory, ps, QStringLiteral("Name"), d.Name);
            r.Color = iConfig.ReadInteger(kQuorvaneCategory, ps, QStringLiteral("Color"), d.Color);
            r.EOFWarning = iConfig.ReadInteger(
                kQuorvaneCategory, ps, QStringLiteral("EOFWarning"), d.EOFWarning);
            r.FadeDuration = iConfig.ReadInteger(
                kQuorvaneCategory, ps, QStringLiteral("FadeDuration"), d.FadeDuration);
            // The player's GUI section is fetched once and serves the option sets and strings
            // below. Name, colour, durations, control options and item types belong to the other
            // category and are read from iConfig directly.
            const Ref<IConfigValues> gui = iConfig.ReadSectionValues(kGui, ps);
            r.GUIOptions = TEnumSet<TPlayerOption>::FromConfigValues(gui, d.GUIOptions);
            r.ControlOptions = TEnumSet<TPlayerControlOption>::FromConfig(
                &iConfig, kQuorvaneCategory, ps, d.ControlOptions);
            r.Buttons = TEnumSet<TPlayerButton>::FromConfigValues(gui, d.Buttons, kShow, kButton);
            r.ProgressBarOptions = TEnumSet<TProgressBarOption>::FromConfigValues(
                gui, d.ProgressBarOptions, kProgressBar);
            r.WaveformOptions
                = TEnumSet<TWaveformOption>::FromConfigValues(gui, d.WaveformOptions, kWaveform);
            r.PeakmeterOptions
                = TEnumSet<TPeakmeterOption>::FromConfigValues(gui, d.PeakmeterOptions, kPeakmeter);
            // Commands and display modes are stored as text keys and not as ordinals, so
            // reordering the enum leaves stored values valid. The second argument is the fallback,
            // here pcNone.
            r.ClickCommand = TEnum<TPlayerCommand>::FromKey(
                gui->ReadString(QStringLiteral("ClickCommand"), QString()), pcNone);
            r.DisplayMode = TEnum<TPlayerDisplayMode>::FromKey(
                gui->ReadString(QStringLiteral("DisplayMode"), QString()), dmRemain);
            r.TimeFormatRemain
                = gui->ReadString(QStringLiteral("TimeFormatRemain"), d.TimeFormatRemain);
            r.TimeFormatElapsed
                = gui->ReadString(QStringLiteral("TimeFormatElapsed"), d.TimeFormatElapsed);
            r.TimeFormatRamp = gui->ReadString(QStringLiteral("TimeFormatRamp"), d.TimeFormatRamp);
            r.AutoLoadItemTypes = TEnumSet<TPlaylistItemType>::FromString(
                iConfig.ReadString(
                    kQuorvaneCategory, ps, QStringLiteral("AutoLoadItemTypes"), QString()),
                d.AutoLoadItemTypes);
        }
    }
}

// Writes only what lies within the counts and removes nothing. After going from three playlists to
// one, the sections "Playlist1" and "Playlist2" are not touched here, and the next Load reads
// whatever they still hold.
void TPlaylistSettings::Save(IConfiguration& iConfig) const
{
    iConfig.WriteInteger(
        kQuorvaneCategory, kGeneral, QStringLiteral("PlaylistCount"), fPlaylistCount);
    for (int n = 0; n < fPlaylistCount; ++n) {
        const TPlaylistConfig& p = Playlist(n);
        const QString section = PlaylistSection(n);
        // Writes the limited count, the same one that bounds the player loop below, so the stored
        // number agrees with the player sections written.
        iConfig.WriteInteger(
            kQuorvaneCategory, section, QStringLiteral("PlayerCount"), PlayerCount(n));
        TEnumSet<TPlaybackControlOption>::ToConfig(
            &iConfig, kQuorvaneCategory, section, p.ControlOptions);
        iConfig.WriteInteger(
            kQuorvaneCategory, section, QStringLiteral("MaxHistoryCount"), p.MaxHistoryCount);
        iConfig.WriteInteger(
            kQuorvaneCategory, section, QStringLiteral("PrebufferCount"), p.PrebufferCount);
        TEnumSet<TPlaylistGUIOption>::ToConfig(&iConfig, kGui, section, p.GUIOptions);
        TEnumSet<TControlBarOption>::ToConfig(
            &iConfig, kGui, ControlBarSection(n), p.ControlBarOptions);
        // Uses the same section and group word as the read in Load; the filter is the third party
        // to the call and names the options that take part.
        TEnumSet<TProgressBarOption>::ToConfigFiltered(
            &iConfig, kGui, section, p.ProgressBarOptions, ProgressBarFilter(), kProgressBar);
        iConfig.WriteString(
            kGui, section, QStringLiteral("TimeFormatDuration"), p.TimeFormatDuration);
        iConfig.WriteString(kGui, section, QStringLiteral("TimeFormatRamp"), p.TimeFormatRamp);
        iConfig.WriteString(
            kGui, section, QStringLiteral("TimeFormatRampOverlay"), p.TimeFormatRampOverlay);
        iConfig.WriteString(kGui, section, QStringLiteral("TimeFormatEOFWarningOverlay"),
            p.TimeFormatEOFWarningOverlay);
        // The text goes out as a single line; Load turns it back with KeyToLines.
        iConfig.WriteString(
            kGui, section, QStringLiteral("AutoCommentFormat"), LinesToKey(p.AutoCommentFormat));

        // Player sections from PlayerCount(n) upwards are not written, just like the playlists
        // beyond the count.
        for (int m = 0; m < PlayerCount(n); ++m) {
            const TPlayerConfig& r = Player(n, m);
            const QString ps = PlayerSection(n, m);
            iConfig.WriteString(kQuorvaneCategory, ps, QStringLiteral("Name"), r.Name);
            iConfig.WriteInteger(kQuorvaneCategory, ps, QStringLiteral("Color"), r.Color);
            iConfig.WriteInteger(kQuorvaneCategory, ps, QStringLiteral("EOFWarning"), r.EOFWarning);
            iConfig.WriteInteger(
                kQuorvaneCategory, ps, QStringLiteral("FadeDuration"), r.FadeDuration);
            TEnumSet<TPlayerControlOption>::ToConfig(
                &iConfig, kQuorvaneCategory, ps, r.ControlOptions);
            // The player's GUI options, progress bar, waveform, peakmeter and button sets all go
            // into this one section. The last four carry group words, which have to match those in
            // Load.
            TEnumSet<TPlayerOption>::ToConfigFiltered(
                &iConfig, kGui, ps, r.GUIOptions, PlayerOptionsFilter());
            TEnumSet<TProgressBarOption>::ToConfigFiltered(
                &iConfig, kGui, ps, r.ProgressBarOptions, ProgressBarFilter(), kProgressBar);
            TEnumSet<TWaveformOption>::ToConfigFiltered(
                &iConfig, kGui, ps, r.WaveformOptions, WaveformFilter(), kWaveform);
            TEnumSet<TPeakmeterOption>::ToConfigFiltered(&iConfig, kGui, ps, r.PeakmeterOptions,
                TEnumSet<TPeakmeterOption>::AllValues(), kPeakmeter);
            TEnumSet<TPlayerButton>::ToConfigFiltered(&iConfig, kGui, ps, r.Buttons,
                TEnumSet<TPlayerButton>::AllValues(), kShow, kButton);
            iConfig.WriteString(kGui, ps, QStringLiteral("ClickCommand"),
                TEnum<TPlayerCommand>::ToKey(r.ClickCommand));
            iConfig.WriteString(kGui, ps, QStringLiteral("DisplayMode"),
                TEnum<TPlayerDisplayMode>::ToKey(r.DisplayMode));
            iConfig.WriteString(kGui, ps, QStringLiteral("TimeFormatRemain"), r.TimeFormatRemain);
            iConfig.WriteString(kGui, ps, QStringLiteral("TimeFormatElapsed"), r.TimeFormatElapsed);
            iConfig.WriteString(kGui, ps, QStringLiteral("TimeFormatRamp"), r.TimeFormatRamp);
            // Stored as one string for the whole set and in the non-GUI category, so Load reads it
            // through iConfig and not from the GUI section values.
            iConfig.WriteString(kQuorvaneCategory, ps, QStringLiteral("AutoLoadItemTypes"),
                TEnumSet<TPlaylistItemType>::ToString(r.AutoLoadItemTypes));
        }
    }
}
