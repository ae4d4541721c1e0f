#pragma once

// Region containers of a sub-playlist made to play other regions: a mapping text of one
// number N turns each into a plain container of region N's content; a list "a, b, ..."
// gives region 1 the old region a, region 2 the old b, and leaves the rest empty.
// Advertising containers stay advertising ones and keep the mapping text.

#include "core/Interface.h"

class IFactory;
class IPlaylist;
class QString;

void RemapRegions(
    const Ref<IFactory>& iFactory, const Ref<IPlaylist>& iPlaylist, const QString& iMapping);
