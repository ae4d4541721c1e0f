#pragma once

// The display options of the playout panels, shared by the panels that follow them and the
// configuration program that writes them: the player panel's options, transport buttons
// and time display modes, the waveform options, the playlist view's options and the
// playlist window's control-bar options. Each is stored as one on/off key per value (or,
// for the display mode, as the value's key); keys are the value names less their prefix.

#include "core/EnumRoutines.h"
#include "core/EnumSet.h"

#include <cstdint>

enum TPlayerOption : std::uint8_t {
    poTruncateTime,
    poCueEditor,
    poPFLSaveButtons,
    poFlashEOFWarning,
    poShowRamp,
    poShowRampWhenIdle,
    poNearestRamp,
    poSwapArtistTitle,
    poItemColor,
    poCueMode,
    poDragging,
    poVolumeSlider,
    poTransparentButtons,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerOption>();
using TPlayerOptions = TSet<TPlayerOption>;

// Left group: PFL, Loop; right group: Close, Reset, Stop, FadeOut, Pause, Start.
enum TPlayerButton : std::uint8_t {
    btnStart,
    btnStop,
    btnPause,
    btnClose,
    btnPFL,
    btnLoop,
    btnFadeOut,
    btnReset,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerButton>();
using TPlayerButtons = TSet<TPlayerButton>;
inline constexpr int kPlayerButtonCount = 8;

enum TPlayerDisplayMode : std::uint8_t { dmElapsed, dmRemain, dmBoth, dmBacktime };
template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerDisplayMode>();

enum TWaveformOption {
    woVisible,
    woLiveUpdate,
    woCurrentPositionLine,
    woCurrentPositionColor,
    woCueData,
    woCueDataLabel,
    woCueDataPosition,
    woCueDataTest,
    woFadeEnvelope,
    woVolumeEnvelope,
    woTimeline,
    woTitles,
    woScrollbar,
    woMouseNavigation,
    woSeeking,
    woReadOnly,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TWaveformOption>();
using TWaveformOptions = TSet<TWaveformOption>;

enum TPlaylistGUIOption : std::uint8_t {
    plgoSaveConfirmation,
    plgoRampOverlay,
    plgoNearestRamp,
    plgoEOFWarningOverlay,
    plgoExpandNewItems,
    plgoIconClickPFL,
    plgoAlwaysShowDuration,
    plgoAlwaysShowRamp,
    plgoTruncateTime,
    plgoScrollIntoView,
    plgoSpacebarAutomationNext,
    plgoEscapeAutomationBreak,
    plgoEscapeAutomationStop,
    plgoColorRibbon,
    plgoItemColorsRibbon,
    plgoItemColorsRow,
    plgoFixedItemColors,
    plgoBreakDuration,
    plgoAlbumArt,
    plgoPlayerState,
    plgoPlayerProgress,
    plgoAutoRecycle,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistGUIOption>();
using TPlaylistGUIOptions = TSet<TPlaylistGUIOption>;
// Save confirmation, ramp overlay, truncate time, scroll into view, colour ribbon, item
// colours for the ribbon, break duration and auto recycle.
inline constexpr TPlaylistGUIOptions DefaultPlaylistGUIOptions
    = TPlaylistGUIOptions::FromBits((1u << plgoSaveConfirmation) | (1u << plgoRampOverlay)
        | (1u << plgoTruncateTime) | (1u << plgoScrollIntoView) | (1u << plgoColorRibbon)
        | (1u << plgoItemColorsRibbon) | (1u << plgoBreakDuration) | (1u << plgoAutoRecycle));

enum TControlBarOption : std::uint8_t {
    cboVisible,
    cboBottom,
    cboSeparateAutomationButtons,
    cboAssistNextButton,
    cboAssistNextButtonAutomation,
    cboAutomationFlash,
    cboShowEvents,
    cboShowDuration,
    cboShowEditButton,
    cboUpDownButtons,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TControlBarOption>();
using TControlBarOptions = TSet<TControlBarOption>;
inline constexpr TControlBarOptions DefaultControlBarOptions
    = TControlBarOptions::FromBits((1u << cboVisible) | (1u << cboSeparateAutomationButtons)
        | (1u << cboAssistNextButton) | (1u << cboAutomationFlash) | (1u << cboShowEvents)
        | (1u << cboShowDuration) | (1u << cboShowEditButton));
