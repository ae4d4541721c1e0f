#include "gui/playout/playlistview/PlaylistViewTypes.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistGUIOption>()
{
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

template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistContentCommand>()
{
    static const TEnumTypeInfo kInfo { "TPlaylistContentCommand", "pcc",
        { "pccNew", "pccOpen", "pccOpenDefault", "pccSave", "pccSaveAs", "pccSaveDefault",
            "pccInsert", "pccAppend" },
        { "New", "Open...", "Open Default", "Save", "Save As...", "Save Default", "Insert...",
            "Append..." },
        {} };
    return kInfo;
}
