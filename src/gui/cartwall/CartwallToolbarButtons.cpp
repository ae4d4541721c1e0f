/*
 * Supplies two tables that describe the cartwall toolbar: the type info that names and captions
 * the button enum, and the item list that a toolbar is laid out from. The two are tied together by
 * caption text: an item entry such as EnumCaption("PFL") repeats a caption of the type info, in
 * the same order. Both are function-local statics, built on the first call and then returned by
 * reference.
 */
#include "gui/cartwall/CartwallToolbarButtons.h"

// Names and captions are positional and follow the enumerators: ctbOnAir has value 9, so it takes
// entry 9 of both lists, "ctbOnAir" and "ON". Inserting a button means changing the enum and both
// lists at the same position.
template <> const TEnumTypeInfo& EnumTypeInfo<TCartwallToolbarButton>()
{
    static const TEnumTypeInfo kInfo {
        "TCartwallToolbarButtons",
        "ctb",
        { "ctbMenu", "ctbFavorites", "ctbNewPage", "ctbOpenPage", "ctbSavePage", "ctbClosePage",
            "ctbDesignMode", "ctbColor", "ctbWaveform", "ctbOnAir", "ctbPFL", "ctbNext" },
        { "Menu", "Favorites", "New Page", "Open...", "Save...", "Close Page", "Design Mode",
            "Color", "Waveform", "ON", "PFL", "NEXT" },
        {},
    };
    return kInfo;
}

template <> const QList<TToolbarItem>& ToolbarItems<TCartwallToolbarButton>()
{
    // Settings that follow an EnumCaption belong to that button, up to the next caption; the
    // entries before "Menu" precede the buttons. Thus ToolbarButtonNoImage() just above "Waveform"
    // belongs to "Color", and the width 80 at the end belongs to "NEXT".
    static const QList<TToolbarItem> kItems {
        ToolbarImagePrefix("cartwall"),
        ToolbarImageSize(22),
        ToolbarDefaultWidth(40),
        ToolbarFontSize(9),
        ToolbarFullWidth(true),
        ToolbarShowCaptions(true),
        EnumCaption("Menu"),
        ToolbarButtonMarginRight(4),
        EnumCaption("Favorites"),
        ToolbarButtonMarginRight(4),
        EnumCaption("New Page"),
        EnumCaption("Open..."),
        EnumCaption("Save..."),
        EnumCaption("Close Page"),
        ToolbarButtonMarginRight(4),
        EnumCaption("Design Mode"),
        ToolbarButtonMarginRight(4),
        EnumCaption("Color"),
        ToolbarButtonMarginRight(4),
        ToolbarButtonNoImage(),
        EnumCaption("Waveform"),
        ToolbarButtonAlign(baClient),
        ToolbarButtonMarginRight(4),
        ToolbarButtonPanelOnly(),
        ToolbarButtonDoubleBuffered(),
        ToolbarButtonNoImage(),
        EnumCaption("ON"),
        ToolbarButtonAlign(baRight),
        ToolbarButtonWidth(100),
        ToolbarButtonNoImage(),
        ToolbarButtonShowCaption(),
        EnumCaption("PFL"),
        ToolbarButtonAlign(baRight),
        ToolbarButtonWidth(100),
        ToolbarButtonMarginRight(4),
        ToolbarButtonNoImage(),
        ToolbarButtonShowCaption(),
        EnumCaption("NEXT"),
        ToolbarButtonAlign(baRight),
        ToolbarButtonWidth(80),
    };
    return kItems;
}
