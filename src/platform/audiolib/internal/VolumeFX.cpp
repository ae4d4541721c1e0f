/*
 * Multiplies each sample by the overall volume times its channel's own factor. SetParameters
 * changes a copy of the last state under a mutex and hands it over whole; Process takes a new
 * state at the start of a block, works the products out once and keeps them until the next state
 * comes.
 */
#include "platform/audiolib/internal/VolumeFX.h"

#include "platform/audiolib/AudioLib.h"

namespace audiolib {

namespace {
    // -1 selects every channel, otherwise bit n selects channel n: a mask of 5 selects 0 and 2.
    // iChannel has to stay below 32, the width of the mask.
    bool Selected(std::int32_t iMask, int iChannel)
    {
        return iMask == -1 || (static_cast<std::uint32_t>(iMask) & (1u << iChannel)) != 0;
    }
} // namespace

TVolumeFX::TVolumeFX(std::uint32_t iChannels)
    : fChannels(iChannels)
{
    TState initial;
    initial.Own.fill(1.0f);
    fParameters.Set(initial);
    fFactors.fill(1.0f);
}

bool TVolumeFX::SetParameters(const void* iParams)
{
    if (!iParams)
        return false;
    const auto& p = *static_cast<const TVolumeFXParams*>(iParams);
    // NaN fails this comparison and is refused as well; zero is accepted.
    if (!(p.Volume >= 0))
        return false;
    std::lock_guard lock(fSetMutex);
    TState state = fParameters.Get();
    // Channel 0 changes the overall volume alone; the channels' own factors stay and are
    // multiplied in by Process.
    if (p.Channel == 0) {
        state.Volume = p.Volume;
    } else {
        for (int c = 0; c < kMaxChannels; ++c)
            if (Selected(p.Channel, c))
                state.Own[c] = p.Volume;
    }
    return fParameters.Set(state);
}

bool TVolumeFX::GetParameters(void* oParams) const
{
    if (!oParams)
        return false;
    auto& p = *static_cast<TVolumeFXParams*>(oParams);
    const TState state = fParameters.Get();
    if (p.Channel == 0) {
        p.Volume = state.Volume;
        return true;
    }
    // The first selected channel answers for the whole mask; a mask that selects none of the
    // effect's channels fails.
    for (int c = 0; c < kMaxChannels && c < static_cast<int>(fChannels); ++c)
        if (Selected(p.Channel, c)) {
            p.Volume = state.Own[c];
            return true;
        }
    return false;
}

void TVolumeFX::Process(float* ioBuffer, int iFrames, int iChannels)
{
    TState state;
    if (fParameters.Take(state)) {
        fOverall = state.Volume;
        fUnity = true;
        for (int c = 0; c < kMaxChannels; ++c) {
            fFactors[c] = state.Volume * state.Own[c];
            // A factor for a channel the block does not have cannot be heard, so it does not
            // prevent the shortcut.
            if (c < iChannels && fFactors[c] != 1.0f)
                fUnity = false;
        }
        if (iChannels > kMaxChannels && fOverall != 1.0f)
            fUnity = false;
    }
    if (fUnity)
        return;
    const float* f = fFactors.data();
    if (iChannels <= kMaxChannels) {
        for (int i = 0; i < iFrames; ++i)
            for (int c = 0; c < iChannels; ++c)
                *ioBuffer++ *= f[c];
        return;
    }
    for (int i = 0; i < iFrames; ++i)
        for (int c = 0; c < iChannels; ++c)
            *ioBuffer++ *= c < kMaxChannels ? f[c] : fOverall;
}

} // namespace audiolib
