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
constexpr int kLanes = 16;
// The window's shape: a Kaiser window of beta 9 keeps the images about 90 dB down; with
// 32 taps a phase the interpolation follows a high-quality 192 kHz resampling of the
// signal, full-band noise included, to a few hundredths of a dB.
constexpr double kKaiserBeta = 9.0;

using TVector = float __attribute__((vector_size(kLanes * sizeof(float))));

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
// the peak so far; the return value the new one. Stretches of kLanes outputs whose samples
// cannot reach iPeak through the gain bound are skipped.
// The body stays free of calls, so that every clone keeps its own instruction set
// throughout.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#endif
float Scan(const float* iLine, std::size_t iCount, const float* iCoefficients,
    std::uint32_t iFactor, float iGainBound, float iPeak)
{
    float peak = iPeak;
    std::size_t q = 0;
    for (; q + kLanes <= iCount; q += kLanes) {
        const float* base = iLine + q;
        // Every sample the kLanes outputs read: base[0] .. base[kLanes + kTaps - 2].
        TVector reach = {};
        for (int off = 0;; off += kLanes) {
            const int at = off < kTaps - 1 ? off : kTaps - 1;
            TVector x;
            std::memcpy(&x, base + at, sizeof x);
            x = x < 0 ? -x : x;
            reach = reach > x ? reach : x;
            if (at == kTaps - 1)
                break;
        }
        TVector own;
        std::memcpy(&own, base + kBefore, sizeof own);
        own = own < 0 ? -own : own;
        float reachMax = 0, ownMax = 0;
        for (int i = 0; i < kLanes; ++i) {
            reachMax = reachMax > reach[i] ? reachMax : reach[i];
            ownMax = ownMax > own[i] ? ownMax : own[i];
        }
        peak = peak > ownMax ? peak : ownMax;
        if (reachMax * iGainBound <= peak || iFactor == 1)
            continue;
        TVector found = {};
        for (std::uint32_t p = 1; p < iFactor; ++p) {
            const float* c = iCoefficients + p * kTaps;
            TVector acc = {};
            for (int k = 0; k < kTaps; ++k) {
                TVector x;
                std::memcpy(&x, base + k, sizeof x);
                acc += c[k] * x;
            }
            acc = acc < 0 ? -acc : acc;
            found = found > acc ? found : acc;
        }
        for (int i = 0; i < kLanes; ++i)
            peak = peak > found[i] ? peak : found[i];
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
