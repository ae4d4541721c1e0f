#pragma once

// Helpers the layer's effects share: which channels a Channel selector picks, the peak
// of the picked channels in a frame, and a peak follower with attack and release.
// Everything here runs in the audio thread and allocates nothing.

#include <array>
#include <cmath>
#include <cstdint>

namespace audiolib::fxchannels {

inline constexpr int kMaxChannels = 32;

// Whether channel iChannel (from 0) is among the selected: -1 selects every channel.
inline bool Selected(std::int32_t iMask, int iChannel)
{
    if (iMask == -1)
        return true;
    return iChannel < kMaxChannels && (static_cast<std::uint32_t>(iMask) & (1u << iChannel)) != 0;
}

// The selected channels of a frame layout, as indexes.
struct TSelection {
    std::array<int, kMaxChannels> Index {};
    int Count = 0;
    bool All = true;

    void Set(std::int32_t iMask, int iChannels)
    {
        Count = 0;
        All = true;
        for (int c = 0; c < iChannels && Count < kMaxChannels; ++c) {
            if (Selected(iMask, c))
                Index[Count++] = c;
            else
                All = false;
        }
        if (iChannels > kMaxChannels)
            All = iMask == -1 && iChannels == Count;
    }

    float Peak(const float* iFrame) const
    {
        float peak = 0;
        for (int i = 0; i < Count; ++i)
            peak = std::fmax(peak, std::fabs(iFrame[Index[i]]));
        return peak;
    }

    void Scale(float* ioFrame, float iGain) const
    {
        for (int i = 0; i < Count; ++i)
            ioFrame[Index[i]] *= iGain;
    }
};

// A peak follower: rises towards a higher level with the attack time constant and falls
// towards a lower one with the release time constant (0 ms follows at once).
class TPeakFollower {
public:
    void SetTimes(float iAttackMs, float iReleaseMs, std::uint32_t iRate)
    {
        fAttack = Coefficient(iAttackMs, iRate);
        fRelease = Coefficient(iReleaseMs, iRate);
    }
    float Next(float iLevel)
    {
        const float c = iLevel > fLevel ? fAttack : fRelease;
        fLevel = iLevel + c * (fLevel - iLevel);
        return fLevel;
    }
    float Level() const { return fLevel; }

private:
    static float Coefficient(float iMs, std::uint32_t iRate)
    {
        if (!(iMs > 0) || iRate == 0)
            return 0;
        return static_cast<float>(std::exp(-1000.0 / (static_cast<double>(iMs) * iRate)));
    }
    float fAttack = 0;
    float fRelease = 0;
    float fLevel = 0;
};

} // namespace audiolib::fxchannels
