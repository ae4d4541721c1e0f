#pragma once

// The imaging roles of a news bulletin, in the order the bulletin stores and walks them:
// the opener before the news, the music bed under them, the bumper between two news
// items, the bumper between the items of a container among the news, and the closer.

#include "core/EnumRoutines.h"

enum TNewsContainerItemRole {
    ncirOpener,
    ncirMusicBed,
    ncirBumper,
    ncirContainerContentBumper,
    ncirCloser
};
inline constexpr int kNewsContainerItemRoleCount = ncirCloser + 1;
template <> const TEnumTypeInfo& EnumTypeInfo<TNewsContainerItemRole>();
