/*
 * Holds the state of a colour choice: the current setting, the open tab with its rows, and the
 * link between the light and the dark colour. Changing the tab only rebuilds the rows, while
 * choosing a row, text or colour replaces the setting and then calls Changed, which works out the
 * link anew from the resolved faces. The tab does not follow the setting, so the current colour
 * may have no row on the open tab.
 */
#include "gui/framework/ColorSelection.h"

#include "gui/framework/StyleColors.h"

#include "core/Translate.h"

namespace {

bool IsCustomName(const QList<TCustomColor>& iColors, const TColorConfig& iColor)
{
    if (iColor.Mode != cmUnknown)
        return false;
    for (const TCustomColor& c : iColors)
        if (c.Name == iColor.UnknownValue)
            return true;
    return false;
}

// Fixed colours and pairs have no tab of their own and open the palette tab, where FocusedRow
// finds no row for them.
TColorTab TabOfMode(TColorMode iMode)
{
    switch (iMode) {
    case cmPredefinedColor:
        return ctFixed;
    case cmSkinColor:
        return ctDynamic;
    case cmStyleColor:
        return ctTheme;
    case cmStyleFont:
        return ctThemeFont;
    case cmSystemColor:
        return ctSystem;
    case cmUnknown:
        return ctCustom;
    case cmFixed:
    case cmFixedPair:
        break;
    }
    return ctFixed;
}

} // namespace

TColorSelection::TColorSelection(const Ref<ISkinManager>& iSkinManager, const TColorConfig& iColor)
    : fSkinManager(iSkinManager)
    , fConfig(iColor)
{
    // Fetched once and before FillRows, which lists these colours on the custom tab. Without a
    // skin manager the list stays empty.
    if (fSkinManager)
        fCustomColors = fSkinManager->GetCustomColors();
    fTab = IsCustomName(fCustomColors, fConfig) ? ctCustom : TabOfMode(fConfig.Mode);
    FillRows();
    Changed();
}

QString TColorSelection::TabCaption(TColorTab iTab)
{
    switch (iTab) {
    case ctFixed:
        return _("Fixed");
    case ctDynamic:
        return _("Dynamic");
    case ctTheme:
        return _("Theme");
    case ctThemeFont:
        return _("Theme Font");
    case ctSystem:
        return _("System");
    case ctCustom:
        return _("Custom");
    }
    return {};
}

void TColorSelection::SetTab(TColorTab iTab)
{
    fTab = iTab;
    FillRows();
}

void TColorSelection::FillRows()
{
    fRows.clear();
    switch (fTab) {
    case ctFixed:
        for (int i = 0; i < kPredefinedColorCount; ++i)
            fRows.append(TColorConfig::Predefined(static_cast<TPredefinedColor>(i)));
        break;
    case ctDynamic:
        for (int i = 0; i < kSkinColorCount; ++i)
            fRows.append(TColorConfig::Skin(static_cast<TSkinColor>(i)));
        break;
    case ctTheme:
        for (int i = 0; i < kStyleColorCount; ++i)
            fRows.append(TColorConfig::Style(static_cast<std::uint8_t>(i)));
        break;
    case ctThemeFont:
        for (int i = 0; i < kStyleFontCount; ++i)
            fRows.append(TColorConfig::StyleFontColor(static_cast<std::uint8_t>(i)));
        break;
    case ctSystem:
        // Numbers without a key are left out, so a row's index here need not be its system colour
        // number; take the colour from the row.
        for (int i = 0; i < kSystemColorCount; ++i)
            if (!SystemColorKey(static_cast<std::uint8_t>(i)).isEmpty())
                fRows.append(TColorConfig::System(static_cast<std::uint8_t>(i)));
        break;
    case ctCustom:
        // Parse gives a name that no other form claims as cmUnknown, just as typing it would, so
        // FocusedRow can match the two.
        for (const TCustomColor& c : fCustomColors)
            fRows.append(TColorConfig::Parse(c.Name));
        break;
    }
}

int TColorSelection::FocusedRow() const
{
    if (fConfig.Mode == cmFixed || fConfig.Mode == cmFixedPair || TabOfMode(fConfig.Mode) != fTab)
        return -1;
    // Uses the comparison of TColorConfig and gives -1 too for a custom name that the skin does
    // not list.
    return static_cast<int>(fRows.indexOf(fConfig));
}

void TColorSelection::FocusRow(int iRow)
{
    if (iRow < 0 || iRow >= RowCount())
        return;
    fConfig = fRows[iRow];
    Changed();
}

void TColorSelection::SetText(const QString& iText)
{
    if (iText.isEmpty())
        return;
    TColorConfig parsed;
    // Cannot fail, as the empty text was sent back above; an unrecognised text becomes the current
    // colour as a name.
    parsed.FromString(iText);
    fConfig = parsed;
    Changed();
}

TColorPair TColorSelection::EffectiveOf(const TColorConfig& iColor) const
{
    if (!fSkinManager)
        return { clNone, clNone };
    return fSkinManager->GetEffectiveColors(iColor);
}

TColorPair TColorSelection::Effective() const
{
    return EffectiveOf(fConfig);
}

bool TColorSelection::HasTwoFaces(const TColorConfig& iColor)
{
    // Goes by the kind and not by the resolved colours: a pair of two equal colours still counts
    // as two faces.
    return iColor.Mode != cmFixed && iColor.Mode != cmPredefinedColor;
}

void TColorSelection::SetLinked(bool iDown)
{
    // Returns without Changed, which would press the button again at once while both faces are
    // equal.
    if (!iDown) {
        fLinked = false;
        return;
    }
    const TColorPair faces = Effective();
    // With equal faces the setting is kept, so a skin colour that looks the same in both modes
    // stays a skin colour and is not frozen to a fixed value.
    if (faces[smLight] != faces[smDark])
        fConfig = TColorConfig::Fixed(faces[smLight]);
    Changed();
}

void TColorSelection::PickLight(TColor iColor)
{
    if (fLinked)
        fConfig = TColorConfig::Fixed(iColor);
    else
        fConfig = TColorConfig::Pair(iColor, Effective()[smDark]);
    Changed();
}

void TColorSelection::PickDark(TColor iColor)
{
    fConfig = TColorConfig::Pair(Effective()[smLight], iColor);
    fLinked = false;
    Changed();
}

void TColorSelection::Changed()
{
    // Must run after each change of fConfig, or the link would describe the former colour. Without
    // a skin manager both faces are clNone and count as linked.
    const TColorPair faces = Effective();
    fLinked = faces[smLight] == faces[smDark];
}
