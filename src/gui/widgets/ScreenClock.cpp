/*
 * Builds the clock that windows use by default.
 */
#include "gui/widgets/ScreenClock.h"

#include "core/InstanceDataIntf.h"

#include <chrono>

TScreenClock InstanceScreenClock(const Ref<IInstanceData>& iInstance)
{
    TScreenClock clock;
    // The lambda holds its own Ref to the instance because the clock outlives this call.
    clock.Now = [iInstance] { return iInstance->FakeNow(); };
    clock.Ticks = [] {
        return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch())
                                             .count());
    };
    return clock;
}
