/*
 * Replaces each frame's channels with sums of its input channels, chosen by bit masks. Setters
 * merge the caller's masks into the last record and publish it; Process takes it at the start of a
 * block and skips the work while the masks map every channel to itself.
 */
#include "platform/audiolib/internal/MixFX.h"

#include <algorithm>

namespace audiolib {

namespace {
    bool IsIdentity(const std::array<std::uint32_t, TMixFX::kMaxChannels>& iMasks, int iChannels)
    {
        for (int k = 0; k < iChannels && k < TMixFX::kMaxChannels; ++k)
            if (iMasks[k] != (1u << k))
                return false;
        return true;
    }
} // namespace

TMixFX::TMixFX(std::uint32_t iChannels)
    : fChannels(iChannels)
{
    for (int k = 0; k < kMaxChannels; ++k)
        fMasks[k] = 1u << k;
    fParameters.Set(fMasks);
}

bool TMixFX::SetParameters(const void* iParams)
{
    if (!iParams)
        return false;
    const auto& p = *static_cast<const TMixFXParams*>(iParams);
    if (!p.Masks)
        return false;
    TMasks masks = fParameters.Get();
    // The caller's array needs one mask per channel, up to 30; entries past that count keep their
    // earlier values.
    const int count = std::min<int>(kMaxChannels, static_cast<int>(fChannels));
    for (int k = 0; k < count; ++k)
        masks[k] = p.Masks[k];
    return fParameters.Set(masks);
}

bool TMixFX::GetParameters(void*) const
{
    // The record only points at the caller's masks; there is nothing to read back into.
    return false;
}

void TMixFX::Process(float* ioBuffer, int iFrames, int iChannels)
{
    if (fParameters.Take(fMasks))
        fIdentity = IsIdentity(fMasks, iChannels);
    if (fIdentity)
        return;
    const int mixed = std::min(iChannels, kMaxChannels);
    std::array<float, kMaxChannels> in;
    for (int i = 0; i < iFrames; ++i, ioBuffer += iChannels) {
        // Outputs overwrite the buffer in place, so sums read from a copy of the frame. Channels
        // from 30 up pass unchanged.
        std::copy(ioBuffer, ioBuffer + mixed, in.begin());
        for (int k = 0; k < mixed; ++k) {
            float sum = 0;
            // Each step clears the lowest set bit: mask 5 adds inputs 0 and 2. Mask 0 gives
            // silence, and bits beyond the mixed channels are ignored.
            for (std::uint32_t m = fMasks[k]; m != 0; m &= m - 1) {
                const int n = __builtin_ctz(m);
                if (n < mixed)
                    sum += in[n];
            }
            ioBuffer[k] = sum;
        }
    }
}

} // namespace audiolib
