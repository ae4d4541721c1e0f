/*
 * Describes the class to the persistence layer: the record is built once, on the first call, with
 * the binding's five fields instantiated for this class.
 */
#include "playlist/AdContainerPlaylistItem.h"

const TClassInfo& TAdContainerPlaylistItem::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TAdContainerPlaylistItem, TContainerPlaylistItem>(
            "TAdContainerPlaylistItem",
            Attributes(ClassIDAttribute("AdContainer"),
                ClassDescriptionAttribute("Advertising Container"),
                Fields<TAdContainerPlaylistItem>()));
    return sInfo;
}
