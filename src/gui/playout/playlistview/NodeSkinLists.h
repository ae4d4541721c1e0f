#pragma once

// TNodeSkinLists: the conditional entry lists of every per-row property of the playlist
// view's skin (six colours, fifteen dimensions, font name, size, colour and style, title
// display mode) and the resolution of one row's skin from them. Main thread.

#include "gui/playout/playlistview/NodeSkinEntryList.h"

#include <array>
#include <memory>

class ISkinManager;

class TNodeSkinLists {
public:
    // What the colour resolution needs to know of a row besides its selector.
    struct TRowColors {
        bool IsItemRow = false;
        // The item's own colour and the view's colour of its item type; clNone for none.
        TColor ItemColor = clNone;
        TColor ItemTypeColor = clNone;
        bool ItemColorsRow = false;
        bool ItemColorsRibbon = false;
        bool FixedItemColors = false;
    };

    TNodeSkinLists();

    // Replaces every entry by those of the value list.
    void LoadSkin(const Ref<IConfigValues>& iSkin);
    // The row's skin: iSelector describes the row (its font category is varied here).
    // Without a skin manager, fixed colours are taken as they are and others as black.
    void Resolve(const TSkinSelector& iSelector, const TRowColors& iColors,
        ISkinManager* iSkinManager, TNodeSkin& ioSkin) const;

    const TColorSkinEntryList& Colors(TNodeSkinColorType iType) const { return *fColors[iType]; }
    const TIntegerSkinEntryList& Dimensions(TNodeSkinDimensionType iType) const
    {
        return *fDimensions[iType];
    }
    const TStringSkinEntryList& FontName() const { return fFontName; }
    const TIntegerSkinEntryList& FontSize() const { return fFontSize; }
    const TColorSkinEntryList& FontColor() const { return fFontColor; }
    const TFontStylesSkinEntryList& FontStyle() const { return fFontStyle; }
    const TTitleDisplayModeSkinEntryList& TitleDisplayMode() const { return fTitleDisplayMode; }

private:
    std::array<std::unique_ptr<TColorSkinEntryList>, kNodeSkinColorTypeCount> fColors;
    std::array<std::unique_ptr<TIntegerSkinEntryList>, kNodeSkinDimensionTypeCount> fDimensions;
    TStringSkinEntryList fFontName { QStringLiteral("FontName") };
    TIntegerSkinEntryList fFontSize { QStringLiteral("FontSize") };
    TColorSkinEntryList fFontColor { QStringLiteral("FontColor") };
    TFontStylesSkinEntryList fFontStyle { QStringLiteral("FontStyle") };
    TTitleDisplayModeSkinEntryList fTitleDisplayMode { QStringLiteral("TitleDisplayMode") };
};
