#pragma once

// TBassLiveAnchor: the part of IBassScheduledStart that a source without a timeline of its
// own shares (a live stream, the item clock that conducts one): a next item's start may be
// tied to it and its end armed in the mix, but its own start is never armed (it joins the
// mix with the next frame), and no position of it lies ahead on the mixer's clock.

#include "audio/BassAudioSourceIntf.h"

class TBassLiveAnchor : public virtual IBassScheduledStart {
public:
    bool ScheduleStart(std::uint32_t, std::uint32_t, std::int64_t, double = -1) override
    {
        return false;
    }
    void CancelScheduledStart() override { }
    std::int64_t GetScheduledStart() override { return -1; }
    bool IsScheduledStartTakenUp() override { return false; }
    double GetPositionAtClock(std::int64_t) override { return -1; }
};
