#pragma once

// TPullTimeline: when the frames of a mixer's pulls count as delivered. A device plays
// what it pulled at its steady rate, so its frame f sounds at A + f / rate, a fixed
// latency after the pull that was on time. A pull that ends late (its thread kept
// waiting on a busy machine) finds the device's buffer lower, and its frames sound no
// later for that: they count as delivered on the timeline of the earliest pulls.
//
// The timeline is the one of the latest pull that ended on it or before, and it creeps
// later by kCreep of the time since that pull, so that a device clock slower than ours,
// or the gap that an underrun leaves, is followed. A pull later than that by up to
// kJitter counts at its own end; one later by more than kRestart, or one after a pause
// of the pulls as long, starts the timeline anew at itself.

#include <cstdint>

namespace audiolib {

class TPullTimeline {
public:
    explicit TPullTimeline(std::uint32_t iRate);

    // A pull ended at iTime (nanoseconds of the layer's clock) with the clock at frame
    // iFrame: the time at which that frame counts as delivered, never after iTime.
    // // the one thread that pulls
    std::int64_t Mark(std::int64_t iFrame, std::int64_t iTime);

    static constexpr std::int64_t kCreepPerMillion = 500; // 0.5 ms a second
    static constexpr std::int64_t kJitter = 1'000'000;
    static constexpr std::int64_t kRestart = 250'000'000;

private:
    std::int64_t FramesToNanoseconds(std::int64_t iFrames) const;
    void Anchor(std::int64_t iFrame, std::int64_t iTime);

    std::int64_t fRate;
    // The latest pull that ended on the timeline (-1: none yet).
    std::int64_t fFrame = -1;
    std::int64_t fTime = 0;
    std::int64_t fLastTime = 0; // the end of the latest pull
};

} // namespace audiolib
