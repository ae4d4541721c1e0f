#pragma once

// How a region container fills a region whose content ends before the longest one:
// not at all, with silence, or with its filler item (faded out at the end, or faded in
// and played to its end).

#include "core/EnumRoutines.h"

enum TAutoFillMethod { afmNone, afmSilence, afmFillerFadeOut, afmFillerFadeIn };
template <> const TEnumTypeInfo& EnumTypeInfo<TAutoFillMethod>();
