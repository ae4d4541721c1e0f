#pragma once

// The vocabulary of the playlist view's skin: the columns, areas, per-row colours,
// dimensions and font categories, the title display modes and the kinds of rows; and the
// two value records the view keeps per row, the resolved skin (TNodeSkin) and the layout
// (TNodeLayout). A skin key is a value name less its prefix; values read from a skin are
// matched without regard to the case of ASCII letters.

#include "core/EnumRoutines.h"
#include "core/FontData.h"
#include "core/TextRoutines.h"

#include <QRect>
#include <QString>

#include <array>
#include <cstdint>

enum TLayoutColumn : std::uint8_t {
    lcPlayer,
    lcPeakmeter,
    lcTiming,
    lcTime,
    lcExpand,
    lcIcon,
    lcTitle,
    lcAttribute1,
    lcAttribute2,
    lcAttribute3,
    lcAttribute4,
    lcAttribute5,
    lcAttribute6,
    lcAttribute7,
    lcAttribute8,
    lcDynamic1,
    lcDynamic2,
    lcDynamic3,
    lcDynamic4,
    lcDynamic5,
    lcDynamic6,
    lcDynamic7,
    lcDynamic8,
    lcRamp,
    lcDuration,
    lcEndType,
    lcLink,
};
inline constexpr int kLayoutColumnCount = 27;
template <> const TEnumTypeInfo& EnumTypeInfo<TLayoutColumn>();
using TLayoutColumns = TSet<TLayoutColumn>;
// Attribute1 ... Attribute8 and Dynamic1 ... Dynamic8: columns with a mapping.
inline constexpr bool IsCustomColumn(TLayoutColumn iColumn)
{
    return iColumn >= lcAttribute1 && iColumn <= lcDynamic8;
}

enum TLayoutColumnAlignment : std::uint8_t { lcaLeft, lcaRight, lcaCenter };
template <> const TEnumTypeInfo& EnumTypeInfo<TLayoutColumnAlignment>();

enum TLayoutArea : std::uint8_t { laProgressBar, laContent, laComment };
inline constexpr int kLayoutAreaCount = 3;
template <> const TEnumTypeInfo& EnumTypeInfo<TLayoutArea>();
using TLayoutAreas = TSet<TLayoutArea>;

enum TNodeSkinColorType : std::uint8_t {
    ctRow,
    ctElapsed,
    ctRemaining,
    ctRibbon,
    ctPlayerBorder,
    ctDebug
};
inline constexpr int kNodeSkinColorTypeCount = 6;
template <> const TEnumTypeInfo& EnumTypeInfo<TNodeSkinColorType>();

enum TNodeSkinDimensionType : std::uint8_t {
    dtRowHeight,
    dtRowPadding,
    dtMarginLeft,
    dtMarginRight,
    dtRibbonWidth,
    dtRibbonPadding,
    dtPlayerNameHeight,
    dtExpandIconSize,
    dtTimingIconSize,
    dtIconSize,
    dtLinkIconSize,
    dtProgressBarHeight,
    dtProgressBarPadding,
    dtContentPadding,
    dtCommentPadding,
};
inline constexpr int kNodeSkinDimensionTypeCount = 15;
template <> const TEnumTypeInfo& EnumTypeInfo<TNodeSkinDimensionType>();

enum TPlaylistFontCategory : std::uint8_t {
    plfcPlayer,
    plfcTime,
    plfcTitle,
    plfcAttribute1,
    plfcAttribute2,
    plfcAttribute3,
    plfcAttribute4,
    plfcAttribute5,
    plfcAttribute6,
    plfcAttribute7,
    plfcAttribute8,
    plfcDynamic1,
    plfcDynamic2,
    plfcDynamic3,
    plfcDynamic4,
    plfcDynamic5,
    plfcDynamic6,
    plfcDynamic7,
    plfcDynamic8,
    plfcRamp,
    plfcDuration,
    plfcEndType,
    plfcContent,
    plfcComment,
    plfcArtist,
    plfcWarning,
    plfcDebug,
};
inline constexpr int kPlaylistFontCategoryCount = 27;
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistFontCategory>();

enum TTitleDisplayMode : std::uint8_t {
    tdmTitle,
    tdmJoinTitleArtist,
    tdmJoinArtistTitle,
    tdmVSplitTitleArtist,
    tdmVSplitArtistTitle,
    tdmHSplitTitleArtist,
    tdmHSplitArtistTitle,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TTitleDisplayMode>();

enum TPlaylistNodeType : std::uint8_t { ntItem, ntUnderrun };
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistNodeType>();

// One font of a row, resolved: the colour is already the effective colour of the mode.
struct TNodeSkinFont {
    QString Name;
    int Size = 0;
    TFontStyles Style = 0;
    TColor Color = clNone;
    // The skin gives the colour itself (a fixed value or pair, a named colour), rather than
    // one that follows the mode: text over a colour of the engine (a player's) keeps it.
    bool ColorFixed = false;
};

// The resolved skin of one row.
struct TNodeSkin {
    std::array<TColor, kNodeSkinColorTypeCount> Colors {};
    std::array<std::int32_t, kNodeSkinDimensionTypeCount> Dimensions {};
    std::array<TNodeSkinFont, kPlaylistFontCategoryCount> Fonts;
    TTitleDisplayMode TitleDisplayMode = tdmTitle;

    std::int32_t Dimension(TNodeSkinDimensionType iType) const { return Dimensions[iType]; }
    TColor Color(TNodeSkinColorType iType) const { return Colors[iType]; }
};

// The layout of one row relative to its content area: the column rectangles, the text
// areas laid out in it and the title and artist halves of the split display modes
// ((-1, -1, -1, -1) otherwise). Rectangles hold left, top, right and bottom as given
// (right and bottom exclusive).
struct TNodeLayout {
    struct TRect {
        int Left = 0;
        int Top = 0;
        int Right = 0;
        int Bottom = 0;

        int Width() const { return Right - Left; }
        int Height() const { return Bottom - Top; }
        QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
        TRect Moved(int iX, int iY) const
        {
            return { Left + iX, Top + iY, Right + iX, Bottom + iY };
        }
        friend bool operator==(const TRect&, const TRect&) = default;
    };
    static constexpr TRect kNoRect { -1, -1, -1, -1 };

    int TotalHeight = 0;
    std::array<TRect, kLayoutColumnCount> ColumnRect {};
    std::array<TRect, kLayoutAreaCount> AreaRect {};
    TLayoutAreas VisibleAreas;
    TRect SplitTitleRect = kNoRect;
    TRect SplitArtistRect = kNoRect;
};
