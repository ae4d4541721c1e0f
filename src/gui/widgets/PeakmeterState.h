#pragma once

// What a level meter shows per channel and how it moves: a drawn level that rises at once
// to each new peak and falls back at 13.333333 dB per second, and the time of the last
// level above 0 dB for the clipping box. Windows that draw meters themselves (inside the
// rows of a list, say) keep one state per meter and call Update on their own refresh.
//
// Times are milliseconds of a monotonic tick clock (the meter's injected clock); 0 means
// never, so a clock for the meter must not start at 0.
//
// Threads: a plain value owned by one window, updated and drawn on the main thread. The
// levels come from ILevelInfo::GetLevels, which for the audio layer's meters reads the
// per-channel cells the DSP writes on the audio thread, without a lock on either side.

#include "core/Interface.h"

#include <cstdint>
#include <vector>

class ILevelInfo;

// Milliseconds of the steady clock, never 0: the meters' clock when none is injected.
std::int64_t PeakmeterTicks();

struct TChannelInfo {
    // dB; -999 is silence.
    float DrawLevel = -999;
    // Tick of the last level above 0 dB; 0 = never.
    std::int64_t LastOverload = 0;
};

struct TPeakmeterState {
    static constexpr float kFallDBPerSecond = 13.333333f;
    static constexpr float kMaxLevelDB = 10;

    // Tick of the last update; 0 = never updated.
    std::int64_t LastUpdate = 0;
    std::vector<TChannelInfo> ChannelInfo;
    bool Muted = false;

    // One refresh at iNow: takes the source's levels (none without a source or when it
    // raises), follows a change in the channel count (kept channels keep their values,
    // new ones start silent), and from the second call on lets each channel's drawn level
    // fall by the time since the last call and rise to its current level (at most +10 dB).
    void Update(ILevelInfo* iSource, std::int64_t iNow);
    // The same with levels already read (linear factors, 1.0 = full scale).
    void UpdateLevels(const std::vector<float>& iLevels, std::int64_t iNow);
};
