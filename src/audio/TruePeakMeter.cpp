#include "audio/TruePeakMeter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

// The vector helpers below are local to this file, so the way wide vectors are passed
// between them does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

constexpr int kTaps = TTruePeakMeter::kTaps;
constexpr int kHistory = kTaps - 1;
// The taps before the output's own sample: output q reads samples q - kBefore .. q + kTaps
// - 1 - kBefore.
constexpr int kBefore = kTaps / 2 - 1;
// The window's shape: a Kaiser window of beta 9 keeps the images about 90 dB down; with
// 32 taps a phase the interpolation follows a high-quality 192 kHz resampling of the
// signal, full-band noise included, to a few hundredths of a dB.
constexpr double kKaiserBeta = 9.0;

double BesselI0(double iX)
{
    double sum = 1, term = 1;
    for (int k = 1; k < 50; ++k) {
        term *= (iX / (2 * k)) * (iX / (2 * k));
        sum += term;
        if (term < sum * 1e-17)
            break;
    }
    return sum;
}

// The interpolation kernel at a distance of iT samples.
double Kernel(double iT)
{
    const double half = kTaps / 2.0;
    if (std::fabs(iT) >= half)
        return 0;
    const double sinc = iT == 0 ? 1.0 : std::sin(std::numbers::pi * iT) / (std::numbers::pi * iT);
    const double r = iT / half;
    return sinc * BesselI0(kKaiserBeta * std::sqrt(1 - r * r)) / BesselI0(kKaiserBeta);
}

// The largest magnitude of the samples and of the interpolated values between them, for
// iCount outputs starting at iLine (the output's own sample is iLine[kBefore]); iPeak is
// the peak so far; the return value the new one. Stretches of Lanes outputs whose samples
// cannot reach iPeak through the gain bound are skipped. Lanes is the width of the
// processor's vectors, so that the sums stay in registers: a vector wider than the
// registers is split by the compiler through the stack.
// The vectors of each width, with integer vectors of the same shape for the sign bits.
template <int Lanes> struct TLanes;
template <> struct TLanes<4> {
    typedef float TVector __attribute__((vector_size(16)));
    typedef std::int32_t TBits __attribute__((vector_size(16)));
};
template <> struct TLanes<8> {
    typedef float TVector __attribute__((vector_size(32)));
    typedef std::int32_t TBits __attribute__((vector_size(32)));
};
template <> struct TLanes<16> {
    typedef float TVector __attribute__((vector_size(64)));
    typedef std::int32_t TBits __attribute__((vector_size(64)));
};

template <class TVector, class TBits>
inline __attribute__((always_inline)) TVector Abs(const TVector& iX)
{
    return reinterpret_cast<TVector>(reinterpret_cast<TBits>(iX) & 0x7FFFFFFF);
}

template <int Lanes, int Factor>
inline __attribute__((always_inline)) float ScanLanes(const float* iLine, std::size_t iCount,
    const float* iCoefficients, float iGainBound, float iPeak)
{
    constexpr std::uint32_t iFactor = Factor;
    using TVector = typename TLanes<Lanes>::TVector;
    using TBits = typename TLanes<Lanes>::TBits;
    float peak = iPeak;
    std::size_t q = 0;
    for (; q + Lanes <= iCount; q += Lanes) {
        const float* base = iLine + q;
        // Every sample the Lanes outputs read: base[0] .. base[Lanes + kTaps - 2].
        TVector reach = {};
        for (int off = 0;; off += Lanes) {
            const int at = off < kTaps - 1 ? off : kTaps - 1;
            TVector x;
            std::memcpy(&x, base + at, sizeof x);
            x = Abs<TVector, TBits>(x);
            reach = reach > x ? reach : x;
            if (at == kTaps - 1)
                break;
        }
        TVector own;
        std::memcpy(&own, base + kBefore, sizeof own);
        own = Abs<TVector, TBits>(own);
        float reachMax = 0, ownMax = 0;
        for (int i = 0; i < Lanes; ++i) {
            reachMax = reachMax > reach[i] ? reachMax : reach[i];
            ownMax = ownMax > own[i] ? ownMax : own[i];
        }
        peak = peak > ownMax ? peak : ownMax;
        if constexpr (Factor > 1) {
            if (reachMax * iGainBound <= peak)
                continue;
            // Every phase at once: each sample is loaded once for all of them, and the sums
            // (two a phase, even and odd taps) do not wait for each other.
            constexpr int kPhases = Factor - 1;
            TVector even[kPhases] = {};
            TVector odd[kPhases] = {};
            for (int k = 0; k < kTaps; k += 2) {
                TVector x;
                TVector y;
                std::memcpy(&x, base + k, sizeof x);
                std::memcpy(&y, base + k + 1, sizeof y);
                for (int p = 0; p < kPhases; ++p) {
                    even[p] += iCoefficients[(p + 1) * kTaps + k] * x;
                    odd[p] += iCoefficients[(p + 1) * kTaps + k + 1] * y;
                }
            }
            TVector found = {};
            for (int p = 0; p < kPhases; ++p) {
                const TVector v = Abs<TVector, TBits>(even[p] + odd[p]);
                found = found > v ? found : v;
            }
            for (int i = 0; i < Lanes; ++i)
                peak = peak > found[i] ? peak : found[i];
        }
    }
    for (; q < iCount; ++q) {
        const float* base = iLine + q;
        peak = std::max(peak, std::fabs(base[kBefore]));
        for (std::uint32_t p = 1; p < iFactor; ++p) {
            const float* c = iCoefficients + p * kTaps;
            float acc = 0;
            for (int k = 0; k < kTaps; ++k)
                acc += c[k] * base[k];
            peak = std::max(peak, std::fabs(acc));
        }
    }
    return peak;
}

template <int Lanes>
inline __attribute__((always_inline)) float ScanFactor(const float* iLine, std::size_t iCount,
    const float* iCoefficients, std::uint32_t iFactor, float iGainBound, float iPeak)
{
    switch (iFactor) {
    case 4:
        return ScanLanes<Lanes, 4>(iLine, iCount, iCoefficients, iGainBound, iPeak);
    case 2:
        return ScanLanes<Lanes, 2>(iLine, iCount, iCoefficients, iGainBound, iPeak);
    default:
        return ScanLanes<Lanes, 1>(iLine, iCount, iCoefficients, iGainBound, iPeak);
    }
}

// One version for each instruction set, chosen when the program loads: AVX-512 with
// vectors of 16, AVX2 with 8, the baseline with 4. Not under the thread sanitizer, which
// is not running yet when the loader chooses.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
__attribute__((target("arch=x86-64-v4"))) float Scan(const float* iLine, std::size_t iCount,
    const float* iCoefficients, std::uint32_t iFactor, float iGainBound, float iPeak)
{
    return ScanFactor<16>(iLine, iCount, iCoefficients, iFactor, iGainBound, iPeak);
}
__attribute__((target("arch=x86-64-v3"))) float Scan(const float* iLine, std::size_t iCount,
    const float* iCoefficients, std::uint32_t iFactor, float iGainBound, float iPeak)
{
    return ScanFactor<8>(iLine, iCount, iCoefficients, iFactor, iGainBound, iPeak);
}
__attribute__((target("default")))
#endif
float Scan(const float* iLine, std::size_t iCount, const float* iCoefficients,
    std::uint32_t iFactor, float iGainBound, float iPeak)
{
    return ScanFactor<4>(iLine, iCount, iCoefficients, iFactor, iGainBound, iPeak);
}

} // namespace

TTruePeakMeter::TTruePeakMeter(std::uint32_t iRate, std::uint32_t iChannels)
    : fChannels(std::max<std::uint32_t>(1, iChannels))
    , fFactor(iRate < 96000    ? 4
              : iRate < 192000 ? 2
                               : 1)
    , fLines(fChannels, std::vector<float>(kHistory, 0.0f))
{
    // Phase p is the value 1/fFactor × p of a sample after output sample q; tap k reads
    // sample q - kBefore + k.
    fCoefficients.assign(static_cast<std::size_t>(fFactor) * kTaps, 0.0f);
    for (std::uint32_t p = 0; p < fFactor; ++p) {
        double sum = 0;
        for (int k = 0; k < kTaps; ++k) {
            const double t = double(p) / fFactor + kBefore - k;
            const float c = static_cast<float>(Kernel(t));
            fCoefficients[p * kTaps + k] = c;
            sum += std::fabs(c);
        }
        fGainBound = std::max(fGainBound, static_cast<float>(sum));
    }
    // Room for the rounding of the sums.
    fGainBound *= 1.0001f;
}

void TTruePeakMeter::AddFrames(const float* iSamples, std::size_t iFrames)
{
    if (iFrames == 0)
        return;
    for (std::uint32_t ch = 0; ch < fChannels; ++ch) {
        std::vector<float>& line = fLines[ch];
        line.resize(kHistory + iFrames);
        float* to = line.data() + kHistory;
        const float* from = iSamples + ch;
        for (std::size_t i = 0; i < iFrames; ++i)
            to[i] = from[i * fChannels];
        AddChannel(ch, line.data(), iFrames);
    }
}

void TTruePeakMeter::AddChannel(std::uint32_t iChannel, const float* iLine, std::size_t iFrames)
{
    // The outputs whose samples are all there: the line's samples kBefore .. end - (kTaps -
    // kBefore); the newest samples are measured with the next block.
    fPeak = Scan(iLine, iFrames, fCoefficients.data(), fFactor, fGainBound, fPeak);
    std::vector<float>& line = fLines[iChannel];
    std::memmove(line.data(), line.data() + iFrames, kHistory * sizeof(float));
    line.resize(kHistory);
}

double TTruePeakMeter::TruePeak() const
{
    // The newest samples wait in the lines for the values after them; they count as
    // samples.
    float peak = fPeak;
    for (const std::vector<float>& line : fLines)
        for (float s : line)
            peak = std::max(peak, std::fabs(s));
    return peak;
}
