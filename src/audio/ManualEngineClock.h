#pragma once

// TManualEngineClock: the engine's manual-clock mode. While one is in place, the time of
// the audio library layer (Clock.h) and the engine's time (TEngineClock: fixed times,
// start times, the item log) are the frames that a manual-clock output has played, from
// an origin: frame f of the output is delivered at origin + f / rate. A run that moves the
// clock and the output on together (Advance, then the output's Advance of as many
// frames) plays one playlist the same way, to the sample, in every run, whatever the
// speed of the machine.
//
// Put it in place before the output's mixer is made (a mixer reads the layer's clock it
// was made with); it puts the real clocks back when it goes.

#include "core/EngineClock.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace audiolib {
class TManualClock;
}

class TManualEngineClock : public TEngineClock {
public:
    explicit TManualEngineClock(std::uint32_t iRate, TDateTime iOrigin = ::Now());
    ~TManualEngineClock() override;
    TManualEngineClock(const TManualEngineClock&) = delete;
    TManualEngineClock& operator=(const TManualEngineClock&) = delete;

    // origin + Frames() / rate. // any thread
    TDateTime Now() override;
    // From the origin and the frames played: no rounding of the time now comes in.
    double SecondsUntil(TDateTime iTime) override;
    // The time of output frame iFrame.
    TDateTime TimeOfFrame(std::int64_t iFrame) const;
    // The output frame that is delivered at iTime (rounded to the nearest).
    std::int64_t FrameAt(TDateTime iTime) const;
    // Moves both clocks on by iFrames frames of the output: call it just before the
    // output plays them. // the one thread that advances the output
    void Advance(std::uint64_t iFrames);
    std::uint64_t Frames() const;

private:
    std::uint32_t fRate;
    TDateTime fOrigin;
    std::shared_ptr<audiolib::TManualClock> fLayerClock;
    std::atomic<std::uint64_t> fFrames { 0 };
};
