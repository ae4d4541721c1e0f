/*
 * Limits the selected channels by scaling each frame whose followed peak exceeds the threshold.
 * Process first takes up parameters that SetParameters has accepted, then keeps that threshold for
 * the whole block.
 */
#include "platform/audiolib/internal/CompressorFX.h"

namespace audiolib {

TCompressorFX::TCompressorFX(std::uint32_t iRate, std::uint32_t iChannels)
    : fRate(iRate)
    , fChannels(iChannels)
{
    fParameters.Set(fCurrent);
    fSelection.Set(fCurrent.Channel, static_cast<int>(fChannels));
    fFollower.SetTimes(fCurrent.Attack, fCurrent.Release, fRate);
}

bool TCompressorFX::SetParameters(const void* iParams)
{
    if (!iParams)
        return false;
    const auto& p = *static_cast<const TCompressorFXParams*>(iParams);
    // Written as negations so that NaN fails too. A positive threshold also keeps the divisor in
    // Process above zero.
    if (!(p.Threshold > 0) || !(p.Attack >= 0) || !(p.Release >= 0))
        return false;
    return fParameters.Set(p);
}

bool TCompressorFX::GetParameters(void* oParams) const
{
    if (!oParams)
        return false;
    *static_cast<TCompressorFXParams*>(oParams) = fParameters.Get();
    return true;
}

void TCompressorFX::Process(float* ioBuffer, int iFrames, int iChannels)
{
    if (fParameters.Take(fCurrent)) {
        fSelection.Set(fCurrent.Channel, iChannels);
        fFollower.SetTimes(fCurrent.Attack, fCurrent.Release, fRate);
    }
    const float threshold = fCurrent.Threshold;
    for (int i = 0; i < iFrames; ++i, ioBuffer += iChannels) {
        const float level = fFollower.Next(fSelection.Peak(ioBuffer));
        // Threshold 0.5 and level 0.8 give a factor of 0.625. At the threshold the factor would be
        // 1, so the gain has no jump there.
        if (level > threshold)
            fSelection.Scale(ioBuffer, threshold / level);
    }
}

} // namespace audiolib
