/*
 * Builds the tables that turn the button enumerations of the control bar and the edit bar into
 * names and toolbar settings. Each function keeps its table in a local static, built on the first
 * call and handed out by reference from then on. The tables carry no explicit index, so their
 * entries have to stand in the order in which the header declares the enumerators.
 */
#include "gui/playout/PlaybackFormTypes.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TControlBarButton2>()
{
    // The names run parallel to the enumerators, from cbbAssistAuto at 0 to cbbMoveDown at 11,
    // twelve in all like kControlBarButtonCount. A new button needs the same place in the
    // enumeration, in this list and in the toolbar items below.
    static const TEnumTypeInfo kInfo { "TControlBarButton2", "cbb",
        { "cbbAssistAuto", "cbbAssist", "cbbAuto", "cbbStop", "cbbPlay", "cbbNext", "cbbEvent",
            "cbbEndTime", "cbbAutoFloat", "cbbEditBar", "cbbMoveUp", "cbbMoveDown" },
        {}, {} };
    return kInfo;
}

template <> const QList<TToolbarItem>& ToolbarItems<TControlBarButton2>()
{
    // The settings before the first caption are for the whole bar. Each EnumCaption then starts
    // the next button, so a button without text still has its empty caption to hold its place.
    static const QList<TToolbarItem> kItems { ToolbarImagePrefix("controlbar"),
        ToolbarImageSize(22), ToolbarDefaultWidth(40), ToolbarFontSize(14),
        ToolbarShowCaptions(false), ToolbarFullWidth(false),
        // AssistAuto, Assist, Auto: text buttons.
        EnumCaption("ASSIST"), ToolbarButtonWidth(100), ToolbarButtonMarginRight(3),
        ToolbarButtonNoImage(), ToolbarButtonShowCaption(), EnumCaption("ASSIST"),
        ToolbarButtonWidth(100), ToolbarButtonNoImage(), ToolbarButtonShowCaption(),
        EnumCaption("AUTO"), ToolbarButtonWidth(100), ToolbarButtonMarginRight(3),
        ToolbarButtonNoImage(), ToolbarButtonShowCaption(),
        // Stop, Play, Next.
        EnumCaption(""), ToolbarButtonWidth(50), EnumCaption(""), ToolbarButtonWidth(50),
        EnumCaption(""), ToolbarButtonWidth(50),
        // Event and EndTime: texts set at run time.
        EnumCaption(""), ToolbarButtonWidth(140), ToolbarButtonAlign(baRight),
        ToolbarButtonMarginLeft(1), ToolbarButtonNoImage(), ToolbarButtonShowCaption(),
        EnumCaption(""), ToolbarButtonWidth(170), ToolbarButtonAlign(baRight),
        ToolbarButtonMarginLeft(1), ToolbarButtonNoImage(), ToolbarButtonShowCaption(),
        // AutoFloat, EditBar, MoveUp, MoveDown.
        EnumCaption(""), ToolbarButtonWidth(50), ToolbarButtonAlign(baRight),
        ToolbarButtonMarginLeft(1), EnumCaption(""), ToolbarButtonWidth(50),
        ToolbarButtonAlign(baRight), ToolbarButtonMarginLeft(1), EnumCaption(""),
        ToolbarButtonWidth(50), ToolbarButtonAlign(baRight), ToolbarButtonMarginLeft(1),
        EnumCaption(""), ToolbarButtonWidth(50), ToolbarButtonAlign(baRight) };
    return kItems;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TEditBarButton>()
{
    static const TEnumTypeInfo kInfo { "TEditBarButton", "ebb",
        { "ebbEditTiming", "ebbEditHourlyFixTime", "ebbEditMoveUp", "ebbEditMoveDown" }, {}, {} };
    return kInfo;
}
