/*
 * Supplies the text side of the skin enums: every specialisation hands out one table with the type
 * name, the value prefix and the value names. Each table is a function-local static, built on the
 * first call and shared by later callers, so the returned reference stays valid until static
 * destruction. Position carries the meaning: a name belongs to the enumerator with the same
 * ordinal, so a change to an enum needs the same change at the same place in its table.
 */
#include "gui/playout/playlistview/PlaylistViewSkinTypes.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TLayoutColumn>()
{
    // lcTitle is the seventh enumerator, ordinal 6, and so must stay the seventh name; swapping
    // two names would silently exchange the skin keys of two columns.
    static const TEnumTypeInfo kInfo { "TLayoutColumn", "lc",
        { "lcPlayer", "lcPeakmeter", "lcTiming", "lcTime", "lcExpand", "lcIcon", "lcTitle",
            "lcAttribute1", "lcAttribute2", "lcAttribute3", "lcAttribute4", "lcAttribute5",
            "lcAttribute6", "lcAttribute7", "lcAttribute8", "lcDynamic1", "lcDynamic2",
            "lcDynamic3", "lcDynamic4", "lcDynamic5", "lcDynamic6", "lcDynamic7", "lcDynamic8",
            "lcRamp", "lcDuration", "lcEndType", "lcLink" },
        {}, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TLayoutColumnAlignment>()
{
    static const TEnumTypeInfo kInfo { "TLayoutColumnAlignment", "lca",
        { "lcaLeft", "lcaRight", "lcaCenter" }, {}, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TLayoutArea>()
{
    static const TEnumTypeInfo kInfo { "TLayoutArea", "la",
        { "laProgressBar", "laContent", "laComment" }, {}, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TNodeSkinColorType>()
{
    static const TEnumTypeInfo kInfo { "TNodeSkinColorType", "ct",
        { "ctRow", "ctElapsed", "ctRemaining", "ctRibbon", "ctPlayerBorder", "ctDebug" }, {}, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TNodeSkinDimensionType>()
{
    // These ordinals also index TNodeSkin::Dimensions, so a new name needs its enumerator and a
    // larger kNodeSkinDimensionTypeCount.
    static const TEnumTypeInfo kInfo { "TNodeSkinDimensionType", "dt",
        { "dtRowHeight", "dtRowPadding", "dtMarginLeft", "dtMarginRight", "dtRibbonWidth",
            "dtRibbonPadding", "dtPlayerNameHeight", "dtExpandIconSize", "dtTimingIconSize",
            "dtIconSize", "dtLinkIconSize", "dtProgressBarHeight", "dtProgressBarPadding",
            "dtContentPadding", "dtCommentPadding" },
        {}, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistFontCategory>()
{
    // Qualifier parsing takes the first key that the text starts with. A later "plfcAttribute10"
    // would lose to Attribute1, which leaves "0" unread, so no key should begin with an earlier
    // one.
    static const TEnumTypeInfo kInfo { "TPlaylistFontCategory", "plfc",
        { "plfcPlayer", "plfcTime", "plfcTitle", "plfcAttribute1", "plfcAttribute2",
            "plfcAttribute3", "plfcAttribute4", "plfcAttribute5", "plfcAttribute6",
            "plfcAttribute7", "plfcAttribute8", "plfcDynamic1", "plfcDynamic2", "plfcDynamic3",
            "plfcDynamic4", "plfcDynamic5", "plfcDynamic6", "plfcDynamic7", "plfcDynamic8",
            "plfcRamp", "plfcDuration", "plfcEndType", "plfcContent", "plfcComment", "plfcArtist",
            "plfcWarning", "plfcDebug" },
        {}, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TTitleDisplayMode>()
{
    static const TEnumTypeInfo kInfo { "TTitleDisplayMode", "tdm",
        { "tdmTitle", "tdmJoinTitleArtist", "tdmJoinArtistTitle", "tdmVSplitTitleArtist",
            "tdmVSplitArtistTitle", "tdmHSplitTitleArtist", "tdmHSplitArtistTitle" },
        {}, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistNodeType>()
{
    static const TEnumTypeInfo kInfo { "TPlaylistNodeType", "nt", { "ntItem", "ntUnderrun" }, {},
        {} };
    return kInfo;
}
