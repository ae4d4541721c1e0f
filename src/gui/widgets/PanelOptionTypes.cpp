/*
 * Supplies the name tables of the panel option enumerations: type name, prefix, value names and a
 * readable caption for each value. Each specialisation builds its table on the first call and
 * returns a reference to that same object from then on, so callers can keep the reference. The
 * tables do not depend on each other. Names and captions are parallel lists in the order of the
 * enum declaration, and a new value has to go into the enum and both lists at the same position.
 */
#include "gui/widgets/PanelOptionTypes.h"

// The specialisation is declared beside the enum in the header, so that other units use this
// definition instead of instantiating the primary template.
template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerOption>()
{
    // The key is the name less the prefix: poCueEditor becomes CueEditor. Renaming a value
    // therefore changes its key and orphans stored settings, while the caption can change without
    // touching them.
    static const TEnumTypeInfo kInfo { "TPlayerOption", "po",
        { "poTruncateTime", "poCueEditor", "poPFLSaveButtons", "poFlashEOFWarning", "poShowRamp",
            "poShowRampWhenIdle", "poNearestRamp", "poSwapArtistTitle", "poItemColor", "poCueMode",
            "poDragging", "poVolumeSlider", "poTransparentButtons" },
        { "Auto-truncate time", "Show cue editor during PFL", "Show save buttons in PFL cue dialog",
            "Flash during EOF warning", "Show ramp", "Show ramp when idle",
            "Show only nearest ramp", "Swap artist and title", "Use item color when idle",
            "Use \"stutter\" mode while cueing", "Allow dragging", "Show volume slider",
            "Transparent buttons" },
        {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerButton>()
{
    // Eight entries, which kPlayerButtonCount in the header must match. The order is that of the
    // enum, not the order of the buttons on the panel.
    static const TEnumTypeInfo kInfo { "TPlayerButton", "btn",
        { "btnStart", "btnStop", "btnPause", "btnClose", "btnPFL", "btnLoop", "btnFadeOut",
            "btnReset" },
        { "Show Start button", "Show Stop button", "Show Pause button", "Show Close button",
            "Show PFL button", "Show Loop button", "Show Fade Out button", "Show Reset button" },
        {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerDisplayMode>()
{
    // A single choice, unlike the other types here, which are used as sets: the stored value is
    // itself a key, such as Both for dmBoth.
    static const TEnumTypeInfo kInfo { "TPlayerDisplayMode", "dm",
        { "dmElapsed", "dmRemain", "dmBoth", "dmBacktime" },
        { "Elapsed time", "Remaining time", "Elapsed and remaining time", "Backtiming mode" }, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TWaveformOption>()
{
    // Sixteen values, woVisible at 0 up to woReadOnly at 15. Inserting one in the middle moves the
    // numbers of those behind it, but their keys stay the same.
    static const TEnumTypeInfo kInfo {
        "TWaveformOption",
        "wo",
        { "woVisible", "woLiveUpdate", "woCurrentPositionLine", "woCurrentPositionColor",
            "woCueData", "woCueDataLabel", "woCueDataPosition", "woCueDataTest", "woFadeEnvelope",
            "woVolumeEnvelope", "woTimeline", "woTitles", "woScrollbar", "woMouseNavigation",
            "woSeeking", "woReadOnly" },
        { "Enable waveform display", "Live update", "Show current position as line",
            "Show segment before current position using a different color", "Show cue markers",
            "Show cue marker labels", "Show cue marker position",
            "Immediately test cue markers after modification", "Show fade envelope",
            "Show volume envelope", "Show timeline", "Show item titles", "Show scrollbar",
            "Mouse navigation", "Allow seek on mouse click", "Read only" },
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistGUIOption>()
{
    // The positions are also the bit numbers in DefaultPlaylistGUIOptions: plgoTruncateTime is
    // value 8 and so bit 256, plgoAutoRecycle is value 21. That mask shifts 1u, so a default
    // option must stay below value 32.
    static const TEnumTypeInfo kInfo { "TPlaylistGUIOption", "plgo",
        { "plgoSaveConfirmation", "plgoRampOverlay", "plgoNearestRamp", "plgoEOFWarningOverlay",
            "plgoExpandNewItems", "plgoIconClickPFL", "plgoAlwaysShowDuration",
            "plgoAlwaysShowRamp", "plgoTruncateTime", "plgoScrollIntoView",
            "plgoSpacebarAutomationNext", "plgoEscapeAutomationBreak", "plgoEscapeAutomationStop",
            "plgoColorRibbon", "plgoItemColorsRibbon", "plgoItemColorsRow", "plgoFixedItemColors",
            "plgoBreakDuration", "plgoAlbumArt", "plgoPlayerState", "plgoPlayerProgress",
            "plgoAutoRecycle" },
        { "Show save confirmation", "Show ramp countdown overlay", "Show only nearest ramp",
            "Show EOF warning countdown overlay", "Expand new items by default",
            "Click on playlist icon toggles Extra PFL", "Always show duration", "Always show ramp",
            "Auto-truncate time", "Automatically scroll to playing item",
            "Spacebar triggers AUTOMATION NEXT", "Escape triggers AUTOMATION BREAK",
            "Escape triggers AUTOMATION STOP", "Show color ribbon",
            "Use item colors for color ribbon", "Use item colors for row color",
            "Item-specific colors have priority over skin.ini", "Show break duration",
            "Show album art", "Show player state", "Show player progress as row background",
            "Auto recycle items on move/drop" },
        {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TControlBarOption>()
{
    // DefaultControlBarOptions names bits 0, 2, 3, 5, 6, 7 and 8, a mask of 493; the bar's bottom
    // position, automation for NEXT and the up/down buttons start switched off.
    static const TEnumTypeInfo kInfo { "TControlBarOption", "cbo",
        { "cboVisible", "cboBottom", "cboSeparateAutomationButtons", "cboAssistNextButton",
            "cboAssistNextButtonAutomation", "cboAutomationFlash", "cboShowEvents",
            "cboShowDuration", "cboShowEditButton", "cboUpDownButtons" },
        { "Show control bar", "Position at bottom (default is at top)",
            "Separate ASSIST/AUTO buttons", "Show NEXT button in assist mode",
            "Alwayse use automation for NEXT button", "AUTO button flashes while playing",
            "Show next event time box", "Show item count and duration boxes", "Show Edit button",
            "Always show move up/down buttons" },
        {} };
    return kInfo;
}
