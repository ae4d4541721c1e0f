/*
 * Builds the named entry lists, loads them all from one value list and works out a row's skin from
 * them. Resolve writes into the caller's skin: colours are set in full, while dimensions, fonts
 * and the title mode change only where an entry matches.
 */
#include "gui/playout/playlistview/NodeSkinLists.h"

#include "gui/framework/SkinManagerIntf.h"

namespace {

// With a skin manager the manager decides. Without one, a colour pair gives its light half and
// modes other than the two fixed ones give 0.
TColor Effective(ISkinManager* iSkinManager, const TColorConfig& iColor)
{
    if (iSkinManager)
        return iSkinManager->GetEffectiveColor(iColor);
    if (iColor.Mode == cmFixed)
        return iColor.FixedColor;
    if (iColor.Mode == cmFixedPair)
        return iColor.FixedColorPair[smLight];
    return 0;
}

} // namespace

TNodeSkinLists::TNodeSkinLists()
{
    for (int c = 0; c < kNodeSkinColorTypeCount; ++c)
        fColors[c] = std::make_unique<TColorSkinEntryList>(
            TEnum<TNodeSkinColorType>::ToKey(static_cast<TNodeSkinColorType>(c))
            + QStringLiteral("Color"));
    for (int d = 0; d < kNodeSkinDimensionTypeCount; ++d)
        fDimensions[d] = std::make_unique<TIntegerSkinEntryList>(
            TEnum<TNodeSkinDimensionType>::ToKey(static_cast<TNodeSkinDimensionType>(d)));
}

void TNodeSkinLists::LoadSkin(const Ref<IConfigValues>& iSkin)
{
    for (auto& list : fColors)
        list->LoadSkin(iSkin);
    for (auto& list : fDimensions)
        list->LoadSkin(iSkin);
    fFontName.LoadSkin(iSkin);
    fFontSize.LoadSkin(iSkin);
    fFontColor.LoadSkin(iSkin);
    fFontStyle.LoadSkin(iSkin);
    fTitleDisplayMode.LoadSkin(iSkin);
}

void TNodeSkinLists::Resolve(const TSkinSelector& iSelector, const TRowColors& iColors,
    ISkinManager* iSkinManager, TNodeSkin& ioSkin) const
{
    // A copy, because the font category is changed below for the font lookups.
    TSkinSelector selector = iSelector;
    selector.FontCategory = plfcTitle;
    for (TNodeSkinColorType type :
        { ctRow, ctRibbon, ctElapsed, ctRemaining, ctPlayerBorder, ctDebug }) {
        const bool useItemColors = (type == ctRow && iColors.ItemColorsRow)
            || (type == ctRibbon && iColors.ItemColorsRibbon);
        // The default is the starting point, so the lookup below skips default entries; otherwise
        // a default would replace an item colour.
        TColorConfig color = fColors[type]->DefaultValue();
        bool itemColor = false;
        if (useItemColors && iColors.IsItemRow) {
            if (iColors.ItemColor != clNone) {
                color = TColorConfig::Fixed(iColors.ItemColor);
                itemColor = true;
            } else if (iColors.ItemTypeColor != clNone) {
                color = TColorConfig::Fixed(iColors.ItemTypeColor);
                itemColor = true;
            }
        }
        // With FixedItemColors an item colour is final. Without it a matching qualified entry, say
        // one for a playing row, still replaces the item colour.
        if (!itemColor || !iColors.FixedItemColors)
            fColors[type]->GetValue(selector, color, true);
        ioSkin.Colors[type] = Effective(iSkinManager, color);
    }
    // Where no entry matches, the value that ioSkin held on entry stays.
    for (int d = 0; d < kNodeSkinDimensionTypeCount; ++d)
        fDimensions[d]->GetValue(selector, ioSkin.Dimensions[d], false);
    for (int f = 0; f < kPlaylistFontCategoryCount; ++f) {
        selector.FontCategory = static_cast<TPlaylistFontCategory>(f);
        TNodeSkinFont& font = ioSkin.Fonts[f];
        fFontName.GetValue(selector, font.Name, false);
        fFontSize.GetValue(selector, font.Size, false);
        fFontStyle.GetValue(selector, font.Style, false);
        TColorConfig color;
        if (fFontColor.GetValue(selector, color, false)) {
            font.Color = Effective(iSkinManager, color);
            // Tells a colour named outright by the skin from one of another mode.
            font.ColorFixed = color.Mode == cmFixed || color.Mode == cmFixedPair
                || color.Mode == cmPredefinedColor;
        }
    }
    // The loop leaves the last font category in the selector, so the title category is set again.
    selector.FontCategory = plfcTitle;
    fTitleDisplayMode.GetValue(selector, ioSkin.TitleDisplayMode, false);
}
