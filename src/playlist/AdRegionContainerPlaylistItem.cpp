/*
 * Describes the regional variant in the same way: one static record, built on the first call,
 * whose field table comes from the shared binding template.
 */
#include "playlist/AdRegionContainerPlaylistItem.h"

const TClassInfo& TAdRegionContainerPlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TAdRegionContainerPlaylistItem, TRegionContainerPlaylistItem>(
            "TAdRegionContainerPlaylistItem",
            Attributes(ClassIDAttribute("AdRegionContainer"),
                ClassDescriptionAttribute("Advertising Region Container"),
                Fields<TAdRegionContainerPlaylistItem>()));
    return sInfo;
}
