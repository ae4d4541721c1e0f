/*
 * Builds the module's class info once, on the first call, tying the ID "PlaylistImportPro" and its
 * description to the class.
 */
#include "playlist/storage/PlaylistImportProModule.h"

#include "core/ClassAttributes.h"

const TClassInfo& TPlaylistImportProModule::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TPlaylistImportProModule, TModule>("TPlaylistImportProModule",
            Attributes(ClassIDAttribute("PlaylistImportPro"),
                ClassDescriptionAttribute("Professional 3rd party product import/export")));
    return sInfo;
}
