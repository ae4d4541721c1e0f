/*
 * Holds one anchor, the frame and time of a pull that was on time, and projects later pulls from
 * it at the nominal rate plus a slow creep. Mark either moves the anchor to the new pull or
 * measures the pull against it.
 */
#include "platform/audiolib/internal/PullTimeline.h"

namespace audiolib {

TPullTimeline::TPullTimeline(std::uint32_t iRate)
    : fRate(iRate == 0 ? 1 : iRate)
{
}

std::int64_t TPullTimeline::FramesToNanoseconds(std::int64_t iFrames) const
{
    // In two parts, so that no product overflows however long the timeline runs.
    return iFrames / fRate * 1'000'000'000 + iFrames % fRate * 1'000'000'000 / fRate;
}

void TPullTimeline::Anchor(std::int64_t iFrame, std::int64_t iTime)
{
    fFrame = iFrame;
    fTime = iTime;
}

std::int64_t TPullTimeline::Mark(std::int64_t iFrame, std::int64_t iTime)
{
    const std::int64_t sinceLast = iTime - fLastTime;
    fLastTime = iTime;
    if (fFrame < 0 || iFrame < fFrame || iTime < fTime || sinceLast > kRestart) {
        Anchor(iFrame, iTime);
        return iTime;
    }
    const std::int64_t elapsed = iTime - fTime;
    // Creep is split like the frame product: 2,500,000 ns elapsed give 2 * 500 + 500,000 * 500 /
    // 1,000,000 = 1250 ns.
    const std::int64_t onTimeline = fTime + FramesToNanoseconds(iFrame - fFrame)
        + elapsed / 1'000'000 * kCreepPerMillion
        + elapsed % 1'000'000 * kCreepPerMillion / 1'000'000;
    const std::int64_t late = iTime - onTimeline;
    // Re-anchoring early pulls here is what keeps the result from exceeding iTime.
    if (late <= 0 || late > kRestart) {
        Anchor(iFrame, iTime);
        return iTime;
    }
    return late <= kJitter ? iTime : onTimeline;
}

} // namespace audiolib
