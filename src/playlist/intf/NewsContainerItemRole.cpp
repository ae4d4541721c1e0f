/*
 * Describes the news roles for TEnum: keys and captions are matched by position and must follow
 * the order of the enum.
 */
#include "playlist/intf/NewsContainerItemRole.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TNewsContainerItemRole>()
{
    static const TEnumTypeInfo kInfo {
        "TNewsContainerItemRole",
        "ncir",
        { "ncirOpener", "ncirMusicBed", "ncirBumper", "ncirContainerContentBumper", "ncirCloser" },
        { "Opener", "Music Bed", "Bumper", "Container content bumper", "Closer" },
        {},
    };
    return kInfo;
}
