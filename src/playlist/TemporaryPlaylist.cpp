/*
 * Registers the playlist class that leaves its times alone, with TPlaylist as its base.
 */
#include "playlist/TemporaryPlaylist.h"

const TClassInfo& TTemporaryPlaylist::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TTemporaryPlaylist, TPlaylist>("TTemporaryPlaylist", Attributes());
    return sInfo;
}
