/*
 * Turns the followed peak into a decibel gain and applies it as a factor that ramps from frame to
 * frame. SetParameters checks and stores a set; Process takes it up at the start of a block, so
 * settings never change within one.
 */
#include "platform/audiolib/internal/Compressor2FX.h"

#include <cmath>

namespace audiolib {

TCompressor2FX::TCompressor2FX(std::uint32_t iRate, std::uint32_t iChannels)
    : fRate(iRate)
    , fChannels(iChannels)
{
    fParameters.Set(fCurrent);
    fSelection.Set(fCurrent.Channel, static_cast<int>(fChannels));
    fFollower.SetTimes(fCurrent.Attack, fCurrent.Release, fRate);
    fGain = fTarget = GainFor(fCurrent, 0);
}

// With Gain 0, Threshold -20 and Ratio 4, a level of 1.0 (0 dB) gives -20 × 0.75 = -15 dB, a
// factor of about 0.18. Level 0 skips the logarithm, which would be infinite.
float TCompressor2FX::GainFor(const TCompressor2FXParams& iParams, float iLevel)
{
    double db = iParams.Gain;
    if (iLevel > 0) {
        const double level = 20.0 * std::log10(static_cast<double>(iLevel));
        if (level > iParams.Threshold)
            db += (iParams.Threshold - level) * (1.0 - 1.0 / iParams.Ratio);
    }
    return static_cast<float>(std::pow(10.0, db / 20.0));
}

bool TCompressor2FX::SetParameters(const void* iParams)
{
    if (!iParams)
        return false;
    const auto& p = *static_cast<const TCompressor2FXParams*>(iParams);
    // The negated comparisons also reject NaN.
    if (!(p.Ratio >= 1) || !(p.Attack >= 0) || !(p.Release >= 0) || !std::isfinite(p.Gain)
        || !std::isfinite(p.Threshold))
        return false;
    return fParameters.Set(p);
}

bool TCompressor2FX::GetParameters(void* oParams) const
{
    if (!oParams)
        return false;
    *static_cast<TCompressor2FXParams*>(oParams) = fParameters.Get();
    return true;
}

void TCompressor2FX::Process(float* ioBuffer, int iFrames, int iChannels)
{
    if (fParameters.Take(fCurrent)) {
        fSelection.Set(fCurrent.Channel, iChannels);
        fFollower.SetTimes(fCurrent.Attack, fCurrent.Release, fRate);
        // Ends the running step, so the next frame aims at a target from the new settings.
        fLeft = 0;
    }
    for (int i = 0; i < iFrames; ++i, ioBuffer += iChannels) {
        const float level = fFollower.Next(fSelection.Peak(ioBuffer));
        if (fLeft == 0) {
            fTarget = GainFor(fCurrent, level);
            fIncrement = (fTarget - fGain) / kStep;
            fLeft = kStep;
        }
        --fLeft;
        // The last frame takes the target itself, so rounding in the increments does not build up.
        fGain = fLeft == 0 ? fTarget : fGain + fIncrement;
        fSelection.Scale(ioBuffer, fGain);
    }
}

} // namespace audiolib
