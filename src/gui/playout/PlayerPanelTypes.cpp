#include "gui/playout/PlayerPanelTypes.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerOption>()
{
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
    static const TEnumTypeInfo kInfo { "TPlayerButton", "btn",
        { "btnStart", "btnStop", "btnPause", "btnClose", "btnPFL", "btnLoop", "btnFadeOut",
            "btnReset" },
        { "Show Start button", "Show Stop button", "Show Pause button", "Show Close button",
            "Show PFL button", "Show Loop button", "Show FadeOut button", "Show Reset button" },
        {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerFontCategory>()
{
    static const TEnumTypeInfo kInfo { "TPlayerFontCategory", "pfc",
        { "pfcName", "pfcTime", "pfcTitle", "pfcArtist", "pfcState" }, {}, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerDisplayMode>()
{
    static const TEnumTypeInfo kInfo { "TPlayerDisplayMode", "dm",
        { "dmElapsed", "dmRemain", "dmBoth", "dmBacktime" },
        { "Elapsed time", "Remaining time", "Elapsed and remaining time", "Backtiming mode" }, {} };
    return kInfo;
}
