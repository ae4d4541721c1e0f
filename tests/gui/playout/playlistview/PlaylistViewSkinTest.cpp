// The playlist view's skin without a window: the qualifier grammar of conditional keys,
// the lookup in the entry lists (the last match wins, defaults can be skipped), the value
// types of the lists, and the view-wide keys read from the built-in defaults and a skin.

#include "gui/playout/playlistview/NodeSkinLists.h"
#include "gui/playout/playlistview/PlaylistViewSkin.h"
#include "gui/playout/playlistview/SkinSelector.h"

#include "core/ConfigIntf.h"
#include "core/StringsIntf.h"

#include <gtest/gtest.h>

namespace {

Ref<IConfigValues> Values(const QString& iText)
{
    Ref<IConfigValues> values = CreateConfigValues();
    values->SetText(iText);
    return values;
}

// The built-in defaults with the lines of a skin merged over them.
Ref<IConfigValues> SkinOver(const QString& iSkin)
{
    Ref<IConfigValues> values = Values(QString::fromLatin1(TPlaylistViewSkin::DefaultResource()));
    values->MergeValues(Ref<IStrings>(Values(iSkin).get()));
    return values;
}

TSkinSelector ItemRow(std::int32_t iPlayer = -1, TPlayerState iState = psEmpty,
    TPlaylistItemType iType = pitMusic, bool iAlternate = false)
{
    return TSkinSelector::Create(iAlternate, ntItem, iPlayer, iState, iType, picFile, plfcTitle);
}

TSkinSelector UnderrunRow()
{
    return TSkinSelector::Create(false, ntUnderrun, -1, psEmpty, pitUnknown, picOther, plfcTitle);
}

} // namespace

TEST(PlaylistViewSkinTest, QualifiersAreReadInTheirFixedOrder)
{
    struct TCase {
        const char* Text;
        bool Valid;
        std::uint32_t Mask;
        std::int32_t Player;
        TPlayerState State;
        TPlaylistItemType Type;
        TPlaylistFontCategory Font;
    };
    const std::uint32_t alt = 1u << scAlternate, node = 1u << scNodeType,
                        player = 1u << scPlayerIndex, state = 1u << scPlayerState,
                        type = 1u << scItemType, font = 1u << scFontCategory;
    const TCase cases[] = {
        { "", true, 0, -1, psEmpty, pitUnknown, plfcTitle },
        { "Alternate", true, alt, -1, psEmpty, pitUnknown, plfcTitle },
        { "Underrun", true, node, -1, psEmpty, pitUnknown, plfcTitle },
        { "Player0", true, player, 0, psEmpty, pitUnknown, plfcTitle },
        { "Player-1", true, player, -1, psEmpty, pitUnknown, plfcTitle },
        { "Player1Playing", true, player | state, 1, psPlaying, pitUnknown, plfcTitle },
        // A bare Player is the font category.
        { "Player", true, font, -1, psEmpty, pitUnknown, plfcPlayer },
        // A key of two groups belongs to the earlier one unless written twice.
        { "Error", true, state, -1, psError, pitUnknown, plfcTitle },
        { "ErrorError", true, state | type, -1, psError, pitError, plfcTitle },
        { "Stream", true, type, -1, psEmpty, pitStream, plfcTitle },
        { "PlayedMusic", true, state | type, -1, psPlayed, pitMusic, plfcTitle },
        { "AlternateItemPlayer2PFLJingleContent", true, alt | node | player | state | type | font,
            2, psPFL, pitJingle, plfcContent },
        // Two states, a lower-case key, an unknown word: invalid.
        { "PlayedSkipped", false, 0, -1, psEmpty, pitUnknown, plfcTitle },
        { "played", false, 0, -1, psEmpty, pitUnknown, plfcTitle },
        { "Selected", false, 0, -1, psEmpty, pitUnknown, plfcTitle },
        { "Timing", false, 0, -1, psEmpty, pitUnknown, plfcTitle },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TSkinQualifiers q;
        ASSERT_EQ(ParseSkinEntryQualifiers(QString::fromLatin1(c.Text), q), c.Valid);
        if (!c.Valid)
            continue;
        EXPECT_EQ(q.Mask.Bits() & ~(1u << scItemCategory), c.Mask);
        if (q.Mask.Contains(scPlayerIndex)) {
            EXPECT_EQ(q.Values.PlayerIndex, c.Player);
        }
        if (q.Mask.Contains(scPlayerState)) {
            EXPECT_EQ(q.Values.PlayerState, c.State);
        }
        if (q.Mask.Contains(scItemType)) {
            EXPECT_EQ(q.Values.ItemType, c.Type);
        }
        if (q.Mask.Contains(scFontCategory)) {
            EXPECT_EQ(q.Values.FontCategory, c.Font);
        }
    }
}

TEST(PlaylistViewSkinTest, TheLastMatchingEntryWinsAndRowsAreSelectedByTheirKind)
{
    TNodeSkinLists lists;
    lists.LoadSkin(SkinOver(QStringLiteral("Player0RowColor=#00ff00\r\n"
                                           "Player-1RowColor=#cccccc\r\n"
                                           "AlternateRowColor=#f8f8f8\r\n"
                                           "EmptyRowColor=#111111\r\n"
                                           "PlayingRowColor=#222222\r\n"
                                           "Player1FontColor=#0000ff\r\n"
                                           "PlayedSkippedFontColor=#333333\r\n"
                                           "TitleDisplayMode=jointitleartist\r\n"
                                           "UnderrunTitleDisplayMode=Nonsense\r\n")));
    TNodeSkinLists::TRowColors colors;
    colors.IsItemRow = true;
    struct TCase {
        const char* Name;
        TSkinSelector Row;
        TColor RowColor;
    };
    const TCase cases[] = {
        // EmptyRowColor follows Player-1RowColor: rows in no player with the state Empty.
        { "in no player", ItemRow(-1, psEmpty), 0x111111 },
        { "in no player, overflow", ItemRow(-1, psOverflow), 0xCCCCCC },
        { "first player, loaded", ItemRow(0, psLoaded), 0x00FF00 },
        { "first player, playing", ItemRow(0, psPlaying), 0x222222 },
        { "alternate, second player", ItemRow(1, psLoaded, pitMusic, true), 0xF8F8F8 },
        // Underrun rows have the state Empty, the type Unknown and the category Other.
        { "underrun", UnderrunRow(), 0x111111 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNodeSkin skin;
        colors.IsItemRow = c.Row.NodeType == ntItem;
        lists.Resolve(c.Row, colors, nullptr, skin);
        // Fixed colours are BGR words: #00ff00 is 0x00FF00, #f8f8f8 0xF8F8F8.
        EXPECT_EQ(skin.Colors[ctRow], c.RowColor);
    }
    TNodeSkin skin;
    lists.Resolve(ItemRow(1, psLoaded), colors, nullptr, skin);
    EXPECT_EQ(skin.Fonts[plfcTitle].Color, 0xFF0000u) << "Player1FontColor in BGR";
    EXPECT_EQ(skin.TitleDisplayMode, tdmJoinTitleArtist) << "values ignore letter case";
    lists.Resolve(UnderrunRow(), colors, nullptr, skin);
    EXPECT_EQ(skin.TitleDisplayMode, tdmJoinTitleArtist) << "Nonsense is skipped";
    lists.Resolve(ItemRow(-1, psPlayed), colors, nullptr, skin);
    // The invalid key is ignored: a played row keeps the built-in colour.
    TNodeSkinLists builtIn;
    builtIn.LoadSkin(SkinOver(QString()));
    TNodeSkin played;
    builtIn.Resolve(ItemRow(-1, psPlayed), colors, nullptr, played);
    EXPECT_NE(skin.Fonts[plfcTitle].Color, 0x333333u);
    EXPECT_EQ(skin.Fonts[plfcTitle].Color, played.Fonts[plfcTitle].Color);
}

TEST(PlaylistViewSkinTest, BuiltInDimensionsAndTheMovedRowHeight)
{
    struct TCase {
        const char* Name;
        const char* Skin;
        int Item;
        int Underrun;
    };
    const TCase cases[] = {
        { "built in", "", 32, 64 },
        // The skin's RowHeight moves behind UnderrunRowHeight.
        { "RowHeight=40", "RowHeight=40\r\n", 40, 40 },
        { "and UnderrunRowHeight again", "RowHeight=40\r\nUnderrunRowHeight=64\r\n", 40, 64 },
        // An invalid value still replaces the default line when merged: no default entry is
        // left, and the row keeps the height it had (none in a fresh skin).
        { "invalid value", "RowHeight=tall\r\n", 0, 64 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNodeSkinLists lists;
        lists.LoadSkin(SkinOver(QString::fromLatin1(c.Skin)));
        TNodeSkin item;
        TNodeSkin underrun;
        lists.Resolve(ItemRow(), {}, nullptr, item);
        lists.Resolve(UnderrunRow(), {}, nullptr, underrun);
        EXPECT_EQ(item.Dimensions[dtRowHeight], c.Item);
        EXPECT_EQ(underrun.Dimensions[dtRowHeight], c.Underrun);
        EXPECT_EQ(item.Dimensions[dtRowPadding], 8);
        EXPECT_EQ(item.Dimensions[dtIconSize], 32) << "TimingIconSize is no qualified IconSize";
        EXPECT_EQ(item.Dimensions[dtMarginLeft], 2)
            << "ContentMarginLeft is for the Content font only";
    }
    // A lower-case rowcolor replaces RowColor=Window when merged, but is no entry itself.
    TNodeSkinLists lists;
    lists.LoadSkin(SkinOver(QStringLiteral("rowcolor=#ff0000\r\n")));
    EXPECT_TRUE(lists.Colors(ctRow).Entries().empty());
}

TEST(PlaylistViewSkinTest, ItemColoursAndTheFixedColourOption)
{
    TNodeSkinLists lists;
    lists.LoadSkin(SkinOver(QStringLiteral("PlayingRowColor=#222222\r\n")));
    TNodeSkinLists::TRowColors colors;
    colors.IsItemRow = true;
    colors.ItemColor = 0x0000AA;
    colors.ItemColorsRow = true;
    TNodeSkin skin;
    lists.Resolve(ItemRow(0, psPlaying), colors, nullptr, skin);
    EXPECT_EQ(skin.Colors[ctRow], 0x222222u) << "the skin's entry outranks the item colour";
    lists.Resolve(ItemRow(0, psLoaded), colors, nullptr, skin);
    EXPECT_EQ(skin.Colors[ctRow], 0x0000AAu);
    colors.FixedItemColors = true;
    lists.Resolve(ItemRow(0, psPlaying), colors, nullptr, skin);
    EXPECT_EQ(skin.Colors[ctRow], 0x0000AAu) << "with fixed item colours the item keeps its own";
    colors.ItemColor = clNone;
    colors.ItemTypeColor = 0x00AA00;
    colors.FixedItemColors = false;
    lists.Resolve(ItemRow(0, psLoaded), colors, nullptr, skin);
    EXPECT_EQ(skin.Colors[ctRow], 0x00AA00u) << "the item type's colour stands in";
}

TEST(PlaylistViewSkinTest, ViewWideColumnsAndSettings)
{
    struct TCase {
        const char* Name;
        const char* Skin;
        std::vector<TLayoutColumn> Order;
        TLayoutColumn AutoSize;
    };
    const std::vector<TLayoutColumn> standard { lcPlayer, lcPeakmeter, lcTiming, lcTime, lcExpand,
        lcIcon, lcTitle, lcRamp, lcDuration, lcEndType, lcLink };
    const TCase cases[] = {
        { "defaults", "", standard, lcTitle },
        { "a repeated column is dropped", "Columns=Title, Duration ,Title", { lcTitle, lcDuration },
            lcTitle },
        { "no column key at all", "Columns=Nonsense", standard, lcTitle },
        { "an auto-size column not shown", "Columns=Time,Duration\r\nAutoSizeColumn=Title",
            { lcTime, lcDuration }, lcTime },
        { "an attribute column needs its name", "Attribute1=Genre\r\nDynamic2=",
            { lcPlayer, lcPeakmeter, lcTiming, lcTime, lcExpand, lcIcon, lcTitle, lcAttribute1,
                lcRamp, lcDuration, lcEndType, lcLink },
            lcTitle },
        { "a hidden column", "PeakmeterColumnVisible=off",
            { lcPlayer, lcTiming, lcTime, lcExpand, lcIcon, lcTitle, lcRamp, lcDuration, lcEndType,
                lcLink },
            lcTitle },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPlaylistViewSkin skin;
        skin.Load(SkinOver(QString::fromLatin1(c.Skin)), nullptr, false);
        EXPECT_EQ(skin.ColumnOrder, c.Order);
        EXPECT_EQ(skin.AutoSizeColumn, c.AutoSize);
    }
    TPlaylistViewSkin skin;
    skin.Load(
        SkinOver(QStringLiteral("Attribute1=Genre\r\nGridLines=off\r\nContentSeparator=;\\n\r\n")),
        nullptr, true);
    EXPECT_EQ(skin.ColumnInfo[lcAttribute1].Width, 150);
    EXPECT_EQ(skin.ColumnInfo[lcAttribute1].Alignment, lcaLeft);
    EXPECT_EQ(skin.ColumnInfo[lcPlayer].Width, 120) << "player states shown";
    EXPECT_EQ(skin.ColumnInfo[lcDuration].Alignment, lcaRight);
    EXPECT_EQ(skin.ColumnInfo[lcIcon].Width, 48);
    EXPECT_EQ(skin.ColumnInfo[lcTitle].Width, 100);
    EXPECT_EQ(skin.AreaInfo[laContent].MarginLeft, -1);
    EXPECT_EQ(skin.ContentSeparator, QStringLiteral(";\r"));
    EXPECT_EQ(skin.TitleSeparator, QString(QChar(0x00B7)));
    EXPECT_FALSE(skin.GridLines);
    // Grid lines only ever switch one way.
    skin.Load(SkinOver(QStringLiteral("GridLines=on")), nullptr, false);
    EXPECT_FALSE(skin.GridLines);
    EXPECT_EQ(skin.ColumnInfo[lcPlayer].Width, 48);
}
