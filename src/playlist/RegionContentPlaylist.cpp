/*
 * Registers the region content list under its base class, with "RegionContent" as its XML element
 * name.
 */
#include "playlist/RegionContentPlaylist.h"

#include "core/PersistentAttributes.h"

const TClassInfo& TRegionContentPlaylist::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TRegionContentPlaylist, TOnlyCueablePlaylist>(
        "TRegionContentPlaylist", Attributes(PersistentXMLNodeNameAttribute("RegionContent")));
    return sInfo;
}
