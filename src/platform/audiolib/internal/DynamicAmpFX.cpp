/*
 * Automatic gain that cuts at once and recovers gradually. Process lowers the gain on the very
 * frame that would exceed the target, while EndWindow raises it from the peak of each finished
 * window. Parameter changes wait for the next Process call to take them.
 */
#include "platform/audiolib/internal/DynamicAmpFX.h"

#include <algorithm>
#include <cmath>

namespace audiolib {

// A window is 10 ms, 441 frames at 44100 Hz.
TDynamicAmpFX::TDynamicAmpFX(std::uint32_t iRate, std::uint32_t iChannels)
    : fRate(iRate)
    , fChannels(iChannels)
    , fWindow(std::max(1, static_cast<int>(iRate / 100)))
{
    fParameters.Set(fCurrent);
    fSelection.Set(fCurrent.Channel, static_cast<int>(fChannels));
    fGain = fCurrent.Gain;
}

bool TDynamicAmpFX::SetParameters(const void* iParams)
{
    if (!iParams)
        return false;
    const auto& p = *static_cast<const TDynamicAmpFXParams*>(iParams);
    // The negated comparisons also reject NaN.
    if (!(p.Target > 0) || !(p.Quiet >= 0) || !(p.Rate >= 0) || !(p.Gain >= 0) || !(p.Delay >= 0))
        return false;
    return fParameters.Set(p);
}

bool TDynamicAmpFX::GetParameters(void* oParams) const
{
    if (!oParams)
        return false;
    *static_cast<TDynamicAmpFXParams*>(oParams) = fParameters.Get();
    return true;
}

void TDynamicAmpFX::EndWindow()
{
    // The hold, in frames, blocks only raising.
    if (fHold > 0) {
        fHold = std::max<std::int64_t>(0, fHold - fWindow);
    } else if (fWindowPeak > fCurrent.Quiet && fWindowPeak > 0) {
        // Peaks are taken before scaling, so aim is an absolute gain: target 0.8 over peak 0.4
        // gives 2, and Rate 0.1 moves the gain from 1 to 1.1.
        const float aim = fCurrent.Target / fWindowPeak;
        if (aim > fGain)
            fGain += std::min(1.0f, fCurrent.Rate) * (aim - fGain);
    }
    fInWindow = 0;
    fWindowPeak = 0;
}

void TDynamicAmpFX::Process(float* ioBuffer, int iFrames, int iChannels)
{
    const float oldGain = fCurrent.Gain;
    if (fParameters.Take(fCurrent)) {
        fSelection.Set(fCurrent.Channel, iChannels);
        // A new amplification level starts the control from there.
        if (fCurrent.Gain != oldGain)
            fGain = fCurrent.Gain;
    }
    const float target = fCurrent.Target;
    const auto hold = static_cast<std::int64_t>(std::llround(fCurrent.Delay * fRate));
    for (int i = 0; i < iFrames; ++i, ioBuffer += iChannels) {
        const float peak = fSelection.Peak(ioBuffer);
        if (peak * fGain > target) {
            fGain = target / peak;
            fHold = hold;
        }
        fWindowPeak = std::max(fWindowPeak, peak);
        fSelection.Scale(ioBuffer, fGain);
        // The count carries over between calls, so windows may span buffers.
        if (++fInWindow == fWindow)
            EndWindow();
    }
}

} // namespace audiolib
