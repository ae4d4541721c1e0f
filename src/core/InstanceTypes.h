#pragma once

// The instance-wide types: the run mode and configuration parts an instance serves, the
// global options, the enabled user-interface features, the file-import options and tasks,
// the item types, the repository items, the audio device kinds and the playout
// configuration. Each enumeration has its key table for the enumeration routines.

#include "core/EnumRoutines.h"
#include "core/EnumSet.h"

#include <array>
#include <cstdint>

enum TInstanceRunMode { rmPlayout, rmOther };

enum TInstanceConfigPart { icpAudio = 0x1, icpEncoder = 0x2, icpRemotes = 0x4 };
// A set of TInstanceConfigPart.
using TInstanceConfigParts = unsigned;
inline constexpr TInstanceConfigParts AllInstanceConfigParts = icpAudio | icpEncoder | icpRemotes;
inline constexpr TInstanceConfigParts NoInstanceConfigParts = 0;

enum TGlobalOption {
    goStartNextEffectiveEnd,
    goFadeOutEffectiveEnd,
    goFadeOutToCueOut,
    goOutroEOFWarning,
    goStartOnAir,
    goOnAirConfirmation,
    goRemotesForTagging,
    goDebugMode,
    goSimulationMode,
    goFailsafeContainers,
    goReverseHookContainers,
    goControlPanelAutoSave,
    goSinglePropertiesDialog,
    goNoEventsDuringTimeSwitch,
    goHandleGrowingFiles,
    goRTLText,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TGlobalOption>();
using TGlobalOptions = TSet<TGlobalOption>;
inline constexpr TGlobalOptions DefaultGlobalOptions { goFadeOutEffectiveEnd, goOutroEOFWarning,
    goStartOnAir, goControlPanelAutoSave };

enum TQuorvaneFeature {
    mfExtraPFL,
    mfProperties,
    mfSaveToTag,
    mfSaveToQMD,
    mfSaveToDatabase,
    mfMixdown,
    mfAttributeEditing,
    mfDirectoryContextMenu,
    mfRuntimePlaylistOptions,
    mfRuntimePlayerOptions,
    mfPadding,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TQuorvaneFeature>();
using TQuorvaneFeatures = TSet<TQuorvaneFeature>;
// Every feature but the folder browsers' context menus.
inline constexpr TQuorvaneFeatures DefaultQuorvaneFeatures
    = TQuorvaneFeatures::FromBits(0x7FF) - TQuorvaneFeatures { mfDirectoryContextMenu };

enum TFileImportOption {
    fioImportComment,
    fioImportTags,
    fioImportArtwork,
    fioVorbisDateAsYear,
    fioMP2OutroAsFadeOut,
    fioTildeAsStartNext,
    fioTildeAsOutro,
    fioTildeAsFadeOut,
    fioStripWhitespace,
    fioImportReplayGain,
    fioReplayGainAlbum,
    fioReplayGainPreventClipping,
    fioArtistTitleFromFilename,
    fioFilenameAsExternalID,
    fioExtractExternalID,
    fioUkimediaText,
    fioZenonText,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TFileImportOption>();
using TFileImportOptions = TSet<TFileImportOption>;
// Bit mask 7043.
inline constexpr TFileImportOptions DefaultFileImportOptions { fioImportComment, fioImportTags,
    fioTildeAsFadeOut, fioStripWhitespace, fioImportReplayGain, fioReplayGainPreventClipping,
    fioArtistTitleFromFilename };

enum TFileImportTask {
    fitQMD,
    fitTags,
    fitNativeTags,
    fitDuration,
    fitTilde,
    fitAutoCue,
    fitLoudness,
    fitNormalize,
    fitDatabaseLookup,
    fitUnpackPlaylists,
    fitAutoSaveQMD,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TFileImportTask>();
using TFileImportTasks = TSet<TFileImportTask>;
// Bit mask 831.
inline constexpr TFileImportTasks DefaultFileImportTasks { fitQMD, fitTags, fitNativeTags,
    fitDuration, fitTilde, fitAutoCue, fitDatabaseLookup, fitUnpackPlaylists };

enum TPlaylistItemType {
    pitUnknown,
    pitMusic,
    pitVoice,
    pitNews,
    pitWeather,
    pitTraffic,
    pitAdvertising,
    pitPackage,
    pitJingle,
    pitSound,
    pitTrailer,
    pitPromo,
    pitSponsorship,
    pitSweeper,
    pitDrop,
    pitStationID,
    pitBed,
    pitInstrumental,
    pitShow,
    pitStream,
    pitContainer,
    pitPlaylist,
    pitCommand,
    pitCartwallPage,
    pitBreak,
    pitDummy,
    pitSilence,
    pitError,
    pitOther,
    pitCustom1,
    pitCustom2,
    pitCustom3,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistItemType>();
using TPlaylistItemTypes = TSet<TPlaylistItemType>;

enum TRepositoryItem { riHookOpener, riHookSweeper, riHookCloser };
template <> const TEnumTypeInfo& EnumTypeInfo<TRepositoryItem>();

enum TAudioDeviceType { adtPlayback, adtRecording };
template <> const TEnumTypeInfo& EnumTypeInfo<TAudioDeviceType>();

inline constexpr int MaxPlaybackControls = 8;
inline constexpr int MaxPlayersPerPlaylist = 8;
inline constexpr int MaxCartwallColumnsOrRows = 32;

// The numbers of playlists and players of the playout engine; copied by value.
struct TPlayoutConfig {
    // Playlists, 0 to 8.
    std::int32_t PlaybackControlCount = 0;
    // Players of playlist i, 1 to 8; 0 at and beyond PlaybackControlCount.
    std::array<std::int32_t, MaxPlaybackControls> PlayerCount {};
    // Cartwall players: 0 when the cartwall is off, else 1 to 1024.
    std::int32_t CartPlayerCount = 0;

    friend bool operator==(const TPlayoutConfig&, const TPlayoutConfig&) = default;
};
