/*
 * Holds the name tables for the cartwall's enumerations, one EnumTypeInfo specialization per type.
 * Each table carries the type name, the prefix, the value names and the captions, and code that
 * stores or shows a value reaches them through EnumTypeInfo. The lists are matched by position
 * alone, so names, captions and the enum in the header must keep the same order and length. Each
 * table is built on the first call and lives until the program ends, so the returned reference can
 * be kept.
 */
#include "playout/CartwallTypes.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallTriggerCondition>()
{
    static const TEnumTypeInfo kInfo {
        "TCartwallTriggerCondition",
        "tc",
        { "tcOnStart", "tcOnStop", "tcOnStartNext" },
        { "When item is started", "When item is stopped", "When reaching START NEXT marker" },
        {},
    };
    return kInfo;
}

// Position is the link to the enum: taNothing has the value 5, so its name and its caption are the
// sixth in their lists. A caption moved by one place would show the wrong action without any
// compile error.
template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallTriggerAction>()
{
    static const TEnumTypeInfo kInfo {
        "TCartwallTriggerAction",
        "ta",
        { "taStartItem", "taStopItem", "taFadeOutItem", "taStopAllOnThisPage",
            "taFadeOutAllOnThisPage", "taNothing" },
        { "Start another item", "Stop another item", "Fade out another item",
            "Stop all other items on this page", "Fade out all other items on this page",
            "Do nothing (only perform additional actions)" },
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallItemOption>()
{
    static const TEnumTypeInfo kInfo {
        "TCartwallItemOption",
        "cio",
        { "cioLoop", "cioExitLoop", "cioFadeOnStopCommand", "cioNoIcon" },
        { "Enable loop", "Exit loop on click", "Fade out when stopped", "Don't use icon" },
        {},
    };
    return kInfo;
}

// A new option belongs at the end of the enum and of both lists. DefaultCartwallOptionBits counts
// by position: 0x1A1F has bits 0 to 4, 9, 11 and 12 set, which in this order are coLogging to
// coPFLButton, coShowIcons, coFlashEOFWarning and coSaveConfirmation. An option put in the middle
// would shift the later ones onto other bits.
template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallOption>()
{
    static const TEnumTypeInfo kInfo {
        "TCartwallOption",
        "co",
        { "coLogging", "coAlwaysShowGrid", "coAlwaysShowGridNumbers", "coOnAirButton",
            "coPFLButton", "coShowArtist", "coShowRamp", "coShowRampWhenIdle", "coNearestRamp",
            "coShowIcons", "coVolumeSlider", "coFlashEOFWarning", "coSaveConfirmation",
            "coPageCloseConfirmation", "coLockOnAir", "coLockPFL", "coAutoOnAir",
            "coIgnoreMouseClicks", "coDragItems", "coSelectionInterlockColumn",
            "coSelectionInterlockColumnPlaying", "coAutoReloadFavorites" },
        { "Include in logging", "Always show grid", "Always show cart numbers in grid",
            "Show ON button in toolbar", "Show PFL button in toolbar", "Show artist", "Show ramp",
            "Show ramp when idle", "Show only nearest ramp",
            "Show icon instead of title when available", "Show volume slider",
            "Flash during EOF warning", "Show save confirmation",
            "Ask for confirmation when closing pages",
            "Prevent leaving ON mode when players are active",
            "Prevent leaving PFL mode when players are active",
            "Automatically switch to ON mode when player is started in OFF mode",
            "Ignore mouse clicks", "Allow dragging of items to playlist",
            "Only one cart per column can be selected",
            "Selection per column is locked while cart is playing", "Auto-reload Favorites" },
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallNumbering>()
{
    static const TEnumTypeInfo kInfo {
        "TCartwallNumbering",
        "cn",
        { "cnNone", "cnLeftToRight", "cnLeftToRightOccupied", "cnTopToBottom",
            "cnTopToBottomOccupied" },
        { "None", "Left to right", "Left to right (occupied positions only)", "Top to bottom",
            "Top to bottom (occupied positions only)" },
        {},
    };
    return kInfo;
}

// Name and caption differ here: oamOnAir is stored as "OnAir", its name less the prefix, but shown
// as "ON". Changing a caption therefore leaves stored values readable, while changing a name does
// not.
template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallOnAirMode>()
{
    static const TEnumTypeInfo kInfo {
        "TCartwallOnAirMode",
        "oam",
        { "oamOnAir", "oamOffAir", "oamPFL", "oamVT" },
        { "ON", "OFF", "PFL", "VT" },
        {},
    };
    return kInfo;
}
