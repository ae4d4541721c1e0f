#pragma once

// Where a level meter's zones begin, from the main configuration ("Quorvane", section
// "Peakmeter": "Overload", "Headroom", "BottomEnd", in dB). BottomEnd is kept for callers;
// the meter's scale does not consult it. No configuration page writes these keys. A plain
// value type; any thread.

#include "core/Interface.h"

#include <cstdint>

class IInstanceData;

struct TPeakmeterSettings {
    float OverloadThreshold = 0;
    float Headroom = -6;
    float BottomEnd = -40;
    // How long the clipping box stays lit after the last level above 0 dB.
    std::int64_t ClipTimeoutMs = 1000;

    // The configured values; the defaults without an instance or a configuration.
    static TPeakmeterSettings Create(const Ref<IInstanceData>& iInstance);
};
