#pragma once

// TPlaylistSettings: the settings of up to eight playlists with up to eight players each,
// as the configuration program edits them and the playout program reads them at start-up
// (its playback controls, player controls, playlist windows and player panels).
//
// Load fills every record, whatever the counts, from the main ("Quorvane") and GUI ("gui")
// categories; a missing key takes its default, a stored empty text stays empty, and counts
// out of range are clamped (PlaylistCount 0 to 8, PlayerCount 1 to 8) so that no index past
// the records is used. Save writes "PlaylistCount" and then every key of each playlist
// below the count and of each of its players below its PlayerCount, changed or not; the
// sections past the counts are neither written nor erased, so a record hidden by a smaller
// count keeps its values. The option sets the window does not show (the progress bar's
// AutoHide, the panel's Dragging, the waveform's CueDataTest and Titles) are neither
// written nor read here, so their keys keep what the file holds.
//
// Plain data, main thread.

#include "gui/widgets/PanelOptionTypes.h"
#include "gui/widgets/ProgressBar.h"
#include "gui/widgets/PeakmeterSkin.h"

#include "playout/PlayerControlIntf.h"
#include "playout/PlayoutIntf.h"
#include "playout/PlayoutTypes.h"

#include "core/InstanceTypes.h"
#include "core/QuorvaneTypes.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class IConfiguration;

inline constexpr int kMaxPlaylists = 8;
inline constexpr int kMaxPlayers = 8;

struct TPlaylistConfig {
    std::int32_t PlayerCount = 2;
    TPlaybackControlOptions ControlOptions;
    TPlaylistGUIOptions GUIOptions;
    TControlBarOptions ControlBarOptions;
    TProgressBarOptions ProgressBarOptions;
    std::int32_t MaxHistoryCount = 3;
    std::int32_t PrebufferCount = 5;
    QString TimeFormatDuration;
    QString TimeFormatRamp;
    QString TimeFormatRampOverlay;
    QString TimeFormatEOFWarningOverlay;
    // Lines separated by CR LF.
    QString AutoCommentFormat;
};

struct TPlayerConfig {
    QString Name;
    // 0x00BBGGRR
    std::int32_t Color = 0;
    // Seconds before the end, 0 to 1000.
    std::int32_t EOFWarning = 10;
    // Milliseconds, 0 to 20000; 0: the system's default.
    std::int32_t FadeDuration = 0;
    TPlayerOptions GUIOptions;
    TPlayerControlOptions ControlOptions;
    TPlayerButtons Buttons;
    TProgressBarOptions ProgressBarOptions;
    TWaveformOptions WaveformOptions;
    TPeakmeterOptions PeakmeterOptions;
    TPlayerCommand ClickCommand = pcNone;
    TPlayerDisplayMode DisplayMode = dmRemain;
    QString TimeFormatRemain;
    QString TimeFormatElapsed;
    QString TimeFormatRamp;
    TPlaylistItemTypes AutoLoadItemTypes;
};

class TPlaylistSettings {
public:
    // The values the window lists and writes of each option set.
    static TProgressBarOptions ProgressBarFilter();
    static TPlayerOptions PlayerOptionsFilter();
    static TWaveformOptions WaveformFilter();
    // The defaults of a missing key.
    static TPlaylistConfig DefaultPlaylist();
    static TPlayerConfig DefaultPlayer(int iPlayer);
    // The patterns offered for every time format.

    TPlaylistSettings();

    void Load(IConfiguration& iConfig);
    void Save(IConfiguration& iConfig) const;

    int PlaylistCount() const { return fPlaylistCount; }
    // Clamped to 0 to 8.
    void SetPlaylistCount(int iCount);
    // iPlaylist and iPlayer from 0, each below 8.
    TPlaylistConfig& Playlist(int iPlaylist);
    const TPlaylistConfig& Playlist(int iPlaylist) const;
    TPlayerConfig& Player(int iPlaylist, int iPlayer);
    const TPlayerConfig& Player(int iPlaylist, int iPlayer) const;
    // A playlist's PlayerCount, clamped to 1 to 8.
    int PlayerCount(int iPlaylist) const;

private:
    int fPlaylistCount = 1;
    std::array<TPlaylistConfig, kMaxPlaylists> fPlaylists;
    std::array<std::array<TPlayerConfig, kMaxPlayers>, kMaxPlaylists> fPlayers;
};
