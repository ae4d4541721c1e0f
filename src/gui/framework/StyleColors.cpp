/*
 * Translates between number, name and palette colour for the three colour families, all from one
 * constant table. The public functions only pick the family; KeyOf, FromKey and ColorOf do the
 * work by walking the table until a row fits. A setting read by name takes two steps: its key
 * gives a number, and the number with a palette gives the colour. Nothing is cached, so another
 * palette gives its own colours at the next call. What is not found is answered with an empty
 * string, no value or 0, without an exception.
 */
#include "gui/framework/StyleColors.h"

#include "gui/framework/GUITypes.h"

#include <QPalette>

namespace {

// The family is part of every lookup because the numbers start again at 0 in each one: number 0 is
// "scBorder", "sfButtonTextDisabled" or "ScrollBar", depending on the family. A number passed
// around without its family is therefore ambiguous.
enum TFamily : std::uint8_t { fmStyleColor, fmStyleFont, fmSystemColor };

// One name and where its colour comes from. Family and Number together identify a row and must
// stay unique, since the lookups stop at the first hit. Name is a plain C string so that the table
// can be constexpr; it is read as Latin-1. Group and Role need not be unique: "scButtonNormal" and
// "scCategoryButtons" both lead to the active Button colour, so a name cannot be found back from a
// colour.
struct TStyleRow {
    TFamily Family;
    std::uint8_t Number;
    const char* Name;
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// Every colour name of the style with the palette colour it stands for. The style font
// names keep the spelling stored skin files use ("sfCatgeoryButtons..."). System colour
// number 25 has no name.
constexpr TStyleRow kRows[] = {
    { fmStyleColor, 0, "scBorder", QPalette::Active, QPalette::Mid },
    { fmStyleColor, 1, "scButtonDisabled", QPalette::Disabled, QPalette::Button },
    { fmStyleColor, 2, "scButtonFocused", QPalette::Active, QPalette::Midlight },
    { fmStyleColor, 3, "scButtonHot", QPalette::Active, QPalette::Light },
    { fmStyleColor, 4, "scButtonNormal", QPalette::Active, QPalette::Button },
    { fmStyleColor, 5, "scButtonPressed", QPalette::Active, QPalette::Dark },
    { fmStyleColor, 6, "scCategoryButtons", QPalette::Active, QPalette::Button },
    { fmStyleColor, 7, "scCategoryButtonsGradientBase", QPalette::Active, QPalette::Button },
    { fmStyleColor, 8, "scCategoryButtonsGradientEnd", QPalette::Active, QPalette::Midlight },
    { fmStyleColor, 9, "scCategoryPanelGroup", QPalette::Active, QPalette::Window },
    { fmStyleColor, 10, "scComboBox", QPalette::Active, QPalette::Base },
    { fmStyleColor, 11, "scComboBoxDisabled", QPalette::Disabled, QPalette::Base },
    { fmStyleColor, 12, "scEdit", QPalette::Active, QPalette::Base },
    { fmStyleColor, 13, "scEditDisabled", QPalette::Disabled, QPalette::Base },
    { fmStyleColor, 14, "scGrid", QPalette::Active, QPalette::Base },
    { fmStyleColor, 15, "scGenericBackground", QPalette::Active, QPalette::Window },
    { fmStyleColor, 16, "scGenericGradientBase", QPalette::Active, QPalette::Window },
    { fmStyleColor, 17, "scGenericGradientEnd", QPalette::Active, QPalette::Midlight },
    { fmStyleColor, 18, "scHintGradientBase", QPalette::Active, QPalette::ToolTipBase },
    { fmStyleColor, 19, "scHintGradientEnd", QPalette::Active, QPalette::ToolTipBase },
    { fmStyleColor, 20, "scListBox", QPalette::Active, QPalette::Base },
    { fmStyleColor, 21, "scListBoxDisabled", QPalette::Disabled, QPalette::Base },
    { fmStyleColor, 22, "scListView", QPalette::Active, QPalette::Base },
    { fmStyleColor, 23, "scPanel", QPalette::Active, QPalette::Window },
    { fmStyleColor, 24, "scPanelDisabled", QPalette::Disabled, QPalette::Window },
    { fmStyleColor, 25, "scSplitter", QPalette::Active, QPalette::Window },
    { fmStyleColor, 26, "scToolBarGradientBase", QPalette::Active, QPalette::Button },
    { fmStyleColor, 27, "scToolBarGradientEnd", QPalette::Active, QPalette::Midlight },
    { fmStyleColor, 28, "scTreeView", QPalette::Active, QPalette::Base },
    { fmStyleColor, 29, "scWindow", QPalette::Active, QPalette::Window },
    { fmStyleFont, 0, "sfButtonTextDisabled", QPalette::Disabled, QPalette::ButtonText },
    { fmStyleFont, 1, "sfButtonTextFocused", QPalette::Active, QPalette::ButtonText },
    { fmStyleFont, 2, "sfButtonTextHot", QPalette::Active, QPalette::ButtonText },
    { fmStyleFont, 3, "sfButtonTextNormal", QPalette::Active, QPalette::ButtonText },
    { fmStyleFont, 4, "sfButtonTextPressed", QPalette::Active, QPalette::ButtonText },
    { fmStyleFont, 5, "sfCaptionTextInactive", QPalette::Inactive, QPalette::WindowText },
    { fmStyleFont, 6, "sfCaptionTextNormal", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 7, "sfCategoryPanelGroupHeaderHot", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 8, "sfCategoryPanelGroupHeaderNormal", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 9, "sfCatgeoryButtonsCategoryNormal", QPalette::Active, QPalette::ButtonText },
    { fmStyleFont, 10, "sfCatgeoryButtonsCategorySelected", QPalette::Active,
        QPalette::HighlightedText },
    { fmStyleFont, 11, "sfCatgeoryButtonsHot", QPalette::Active, QPalette::ButtonText },
    { fmStyleFont, 12, "sfCatgeoryButtonsNormal", QPalette::Active, QPalette::ButtonText },
    { fmStyleFont, 13, "sfCatgeoryButtonsSelected", QPalette::Active, QPalette::HighlightedText },
    { fmStyleFont, 14, "sfCheckBoxTextDisabled", QPalette::Disabled, QPalette::WindowText },
    { fmStyleFont, 15, "sfCheckBoxTextFocused", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 16, "sfCheckBoxTextHot", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 17, "sfCheckBoxTextNormal", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 18, "sfCheckBoxTextPressed", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 19, "sfComboBoxItemDisabled", QPalette::Disabled, QPalette::Text },
    { fmStyleFont, 20, "sfComboBoxItemFocused", QPalette::Active, QPalette::Text },
    { fmStyleFont, 21, "sfComboBoxItemHot", QPalette::Active, QPalette::Text },
    { fmStyleFont, 22, "sfComboBoxItemNormal", QPalette::Active, QPalette::Text },
    { fmStyleFont, 23, "sfComboBoxItemSelected", QPalette::Active, QPalette::HighlightedText },
    { fmStyleFont, 24, "sfEditBoxTextDisabled", QPalette::Disabled, QPalette::Text },
    { fmStyleFont, 25, "sfEditBoxTextFocused", QPalette::Active, QPalette::Text },
    { fmStyleFont, 26, "sfEditBoxTextHot", QPalette::Active, QPalette::Text },
    { fmStyleFont, 27, "sfEditBoxTextNormal", QPalette::Active, QPalette::Text },
    { fmStyleFont, 28, "sfEditBoxTextSelected", QPalette::Active, QPalette::HighlightedText },
    { fmStyleFont, 29, "sfGridItemFixedHot", QPalette::Active, QPalette::Text },
    { fmStyleFont, 30, "sfGridItemFixedNormal", QPalette::Active, QPalette::Text },
    { fmStyleFont, 31, "sfGridItemFixedPressed", QPalette::Active, QPalette::Text },
    { fmStyleFont, 32, "sfGridItemNormal", QPalette::Active, QPalette::Text },
    { fmStyleFont, 33, "sfGridItemSelected", QPalette::Active, QPalette::HighlightedText },
    { fmStyleFont, 34, "sfGroupBoxTextDisabled", QPalette::Disabled, QPalette::WindowText },
    { fmStyleFont, 35, "sfGroupBoxTextNormal", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 36, "sfHeaderSectionTextDisabled", QPalette::Disabled, QPalette::ButtonText },
    { fmStyleFont, 37, "sfHeaderSectionTextHot", QPalette::Active, QPalette::ButtonText },
    { fmStyleFont, 38, "sfHeaderSectionTextNormal", QPalette::Active, QPalette::ButtonText },
    { fmStyleFont, 39, "sfHeaderSectionTextPressed", QPalette::Active, QPalette::ButtonText },
    { fmStyleFont, 40, "sfListItemTextDisabled", QPalette::Disabled, QPalette::Text },
    { fmStyleFont, 41, "sfListItemTextFocused", QPalette::Active, QPalette::Text },
    { fmStyleFont, 42, "sfListItemTextHot", QPalette::Active, QPalette::Text },
    { fmStyleFont, 43, "sfListItemTextNormal", QPalette::Active, QPalette::Text },
    { fmStyleFont, 44, "sfListItemTextSelected", QPalette::Active, QPalette::HighlightedText },
    { fmStyleFont, 45, "sfMenuItemTextDisabled", QPalette::Disabled, QPalette::WindowText },
    { fmStyleFont, 46, "sfMenuItemTextHot", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 47, "sfMenuItemTextNormal", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 48, "sfMenuItemTextSelected", QPalette::Active, QPalette::HighlightedText },
    { fmStyleFont, 49, "sfPanelTextDisabled", QPalette::Disabled, QPalette::WindowText },
    { fmStyleFont, 50, "sfPanelTextNormal", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 51, "sfPopupMenuItemTextDisabled", QPalette::Disabled, QPalette::WindowText },
    { fmStyleFont, 52, "sfPopupMenuItemTextHot", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 53, "sfPopupMenuItemTextNormal", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 54, "sfPopupMenuItemTextSelected", QPalette::Active, QPalette::HighlightedText },
    { fmStyleFont, 55, "sfRadioButtonTextDisabled", QPalette::Disabled, QPalette::WindowText },
    { fmStyleFont, 56, "sfRadioButtonTextFocused", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 57, "sfRadioButtonTextHot", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 58, "sfRadioButtonTextNormal", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 59, "sfRadioButtonTextPressed", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 60, "sfSmCaptionTextInactive", QPalette::Inactive, QPalette::WindowText },
    { fmStyleFont, 61, "sfSmCaptionTextNormal", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 62, "sfStatusPanelTextDisabled", QPalette::Disabled, QPalette::WindowText },
    { fmStyleFont, 63, "sfStatusPanelTextNormal", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 64, "sfTabTextActiveDisabled", QPalette::Disabled, QPalette::WindowText },
    { fmStyleFont, 65, "sfTabTextActiveHot", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 66, "sfTabTextActiveNormal", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 67, "sfTabTextInactiveDisabled", QPalette::Disabled, QPalette::WindowText },
    { fmStyleFont, 68, "sfTabTextInactiveHot", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 69, "sfTabTextInactiveNormal", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 70, "sfTextLabelDisabled", QPalette::Disabled, QPalette::WindowText },
    { fmStyleFont, 71, "sfTextLabelFocused", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 72, "sfTextLabelHot", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 73, "sfTextLabelNormal", QPalette::Active, QPalette::WindowText },
    { fmStyleFont, 74, "sfToolItemTextDisabled", QPalette::Disabled, QPalette::ButtonText },
    { fmStyleFont, 75, "sfToolItemTextHot", QPalette::Active, QPalette::ButtonText },
    { fmStyleFont, 76, "sfToolItemTextNormal", QPalette::Active, QPalette::ButtonText },
    { fmStyleFont, 77, "sfToolItemTextSelected", QPalette::Active, QPalette::HighlightedText },
    { fmStyleFont, 78, "sfTreeItemTextDisabled", QPalette::Disabled, QPalette::Text },
    { fmStyleFont, 79, "sfTreeItemTextFocused", QPalette::Active, QPalette::Text },
    { fmStyleFont, 80, "sfTreeItemTextHot", QPalette::Active, QPalette::Text },
    { fmStyleFont, 81, "sfTreeItemTextNormal", QPalette::Active, QPalette::Text },
    { fmStyleFont, 82, "sfTreeItemTextSelected", QPalette::Active, QPalette::HighlightedText },
    { fmStyleFont, 83, "sfWindowTextDisabled", QPalette::Disabled, QPalette::WindowText },
    { fmStyleFont, 84, "sfWindowTextNormal", QPalette::Active, QPalette::WindowText },
    { fmSystemColor, 0, "ScrollBar", QPalette::Active, QPalette::Mid },
    { fmSystemColor, 1, "Background", QPalette::Active, QPalette::Window },
    { fmSystemColor, 2, "ActiveCaption", QPalette::Active, QPalette::Highlight },
    { fmSystemColor, 3, "InactiveCaption", QPalette::Active, QPalette::Mid },
    { fmSystemColor, 4, "Menu", QPalette::Active, QPalette::Window },
    { fmSystemColor, 5, "Window", QPalette::Active, QPalette::Base },
    { fmSystemColor, 6, "WindowFrame", QPalette::Active, QPalette::Shadow },
    { fmSystemColor, 7, "MenuText", QPalette::Active, QPalette::WindowText },
    { fmSystemColor, 8, "WindowText", QPalette::Active, QPalette::Text },
    { fmSystemColor, 9, "CaptionText", QPalette::Active, QPalette::HighlightedText },
    { fmSystemColor, 10, "ActiveBorder", QPalette::Active, QPalette::Button },
    { fmSystemColor, 11, "InactiveBorder", QPalette::Active, QPalette::Button },
    { fmSystemColor, 12, "AppWorkSpace", QPalette::Active, QPalette::Dark },
    { fmSystemColor, 13, "Highlight", QPalette::Active, QPalette::Highlight },
    { fmSystemColor, 14, "HighlightText", QPalette::Active, QPalette::HighlightedText },
    { fmSystemColor, 15, "BtnFace", QPalette::Active, QPalette::Button },
    { fmSystemColor, 16, "BtnShadow", QPalette::Active, QPalette::Dark },
    { fmSystemColor, 17, "GrayText", QPalette::Disabled, QPalette::Text },
    { fmSystemColor, 18, "BtnText", QPalette::Active, QPalette::ButtonText },
    { fmSystemColor, 19, "InactiveCaptionText", QPalette::Active, QPalette::WindowText },
    { fmSystemColor, 20, "BtnHighlight", QPalette::Active, QPalette::Light },
    { fmSystemColor, 21, "3DDkShadow", QPalette::Active, QPalette::Shadow },
    { fmSystemColor, 22, "3DLight", QPalette::Active, QPalette::Midlight },
    { fmSystemColor, 23, "InfoText", QPalette::Active, QPalette::ToolTipText },
    { fmSystemColor, 24, "InfoBk", QPalette::Active, QPalette::ToolTipBase },
    { fmSystemColor, 26, "HotLight", QPalette::Active, QPalette::Link },
    { fmSystemColor, 27, "GradientActiveCaption", QPalette::Active, QPalette::Highlight },
    { fmSystemColor, 28, "GradientInactiveCaption", QPalette::Active, QPalette::Midlight },
    { fmSystemColor, 29, "MenuHighlight", QPalette::Active, QPalette::Highlight },
    { fmSystemColor, 30, "MenuBar", QPalette::Active, QPalette::Window },
};

// Number to name within one family. The row is searched by its Number and not taken by position,
// because position and number differ: the table holds 30 style colours, 85 style fonts and 30
// system colours, and "HotLight", system colour 26, is only the 26th row of its family, which
// would be number 25 if counted by position.
QString KeyOf(TFamily iFamily, std::uint8_t iNumber)
{
    // A linear walk over at most 145 short rows; the order of the rows does not matter for the
    // result.
    for (const TStyleRow& row : kRows)
        if (row.Family == iFamily && row.Number == iNumber)
            return QLatin1String(row.Name);
    // Reached for a number beyond the family's last one and for the gap at system colour 25. The
    // empty string can serve as the sign for "no such colour", since no row has an empty name.
    return {};
}

// Name to number, the reverse of KeyOf. The result is optional because 0 is a valid number in each
// family: callers must test whether there is a value, not whether it is nonzero. The whole name
// has to match, prefix included, and only within the given family, so "scGrid" looked up among the
// style fonts gives nothing.
std::optional<std::uint8_t> FromKey(TFamily iFamily, const QString& iKey)
{
    // Comparing the family first also skips the string comparison for the rows of the other two
    // families.
    for (const TStyleRow& row : kRows)
        if (row.Family == iFamily
            && iKey.compare(QLatin1String(row.Name), Qt::CaseInsensitive) == 0)
            return row.Number;
    // An empty key ends here as well, as does one with blanks around it: the key is not trimmed.
    return std::nullopt;
}

// Number to colour. The row supplies the colour group explicitly, so the answer does not depend on
// the palette's current group: "scButtonDisabled" reads the disabled Button colour even while the
// palette is set to active. For number 1 of the style colours the walk stops at the second row and
// reads Disabled and Button from the palette.
TColor ColorOf(const QPalette& iPalette, TFamily iFamily, std::uint8_t iNumber)
{
    for (const TStyleRow& row : kRows) {
        if (row.Family == iFamily && row.Number == iNumber) {
            // The colour is read from the palette passed in, not from the application's, so the
            // colours of a style that is not in use can be asked for too.
            const QColor c = iPalette.color(row.Group, row.Role);
            // Only red, green and blue go into the TColor; the alpha of a translucent palette
            // colour is dropped. Each part is in the range 0 to 255.
            return RGBColor(c.red(), c.green(), c.blue());
        }
    }
    // The same value as a palette colour that really is black, so a caller that must tell the two
    // apart has to check the number first, for example by an empty key.
    return 0;
}

} // namespace

// Numbers 0 to 29 have a name: 29 gives "scWindow", 30 an empty string. A row added to this family
// must go together with kStyleColorCount in the header, which is a separate constant and is not
// derived from the table.
QString StyleColorKey(std::uint8_t iNumber)
{
    return KeyOf(fmStyleColor, iNumber);
}

// "SCBORDER" gives 0 and "scwindow" gives 29; a name without its "sc" gives no value.
std::optional<std::uint8_t> StyleColorFromKey(const QString& iKey)
{
    return FromKey(fmStyleColor, iKey);
}

// Numbers 0 to 84 have a name, and kStyleFontCount has to follow any row added. Number 11 gives
// "sfCatgeoryButtonsHot", letter for letter as the table has it; text written with it can be read
// back by StyleFontFromKey.
QString StyleFontKey(std::uint8_t iNumber)
{
    return KeyOf(fmStyleFont, iNumber);
}

// Only the table's spelling is found: "sfCategoryButtonsHot" gives no value, while
// "sfCatgeoryButtonsHot" gives 11. Correcting a name in the table would make stored files with the
// old one unreadable here.
std::optional<std::uint8_t> StyleFontFromKey(const QString& iKey)
{
    return FromKey(fmStyleFont, iKey);
}

// A loop over the system colours must run up to 30 and skip the empty name at 25; stopping at the
// first empty one would lose "HotLight" to "MenuBar".
QString SystemColorKey(std::uint8_t iNumber)
{
    return KeyOf(fmSystemColor, iNumber);
}

// System colour names carry no prefix: "btnface" gives 15, "clBtnFace" no value. No key ever gives
// 25.
std::optional<std::uint8_t> SystemColorFromKey(const QString& iKey)
{
    return FromKey(fmSystemColor, iKey);
}

// Several numbers can give the same colour, as 10 ("scComboBox") and 12 ("scEdit") both read the
// active Base.
TColor StyleColorOf(const QPalette& iPalette, std::uint8_t iNumber)
{
    return ColorOf(iPalette, fmStyleColor, iNumber);
}

// Gives the text colour that belongs to a font name, not a font. Numbers 5 and 60, the inactive
// captions, are the only rows that read the palette's inactive group.
TColor StyleFontOf(const QPalette& iPalette, std::uint8_t iNumber)
{
    return ColorOf(iPalette, fmStyleFont, iNumber);
}

// The names do not always match Qt's roles: number 5, "Window", reads Base, the background of
// entry fields, whereas the style colour "scWindow" reads the Window role. Likewise 8,
// "WindowText", reads Text and 7, "MenuText", reads WindowText.
TColor SystemColorOf(const QPalette& iPalette, std::uint8_t iNumber)
{
    return ColorOf(iPalette, fmSystemColor, iNumber);
}
