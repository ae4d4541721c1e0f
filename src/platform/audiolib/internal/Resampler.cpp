#include "platform/audiolib/internal/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <numeric>
#include <tuple>

// The vector helpers below are local to this file and always inlined, so the way wide
// vectors are passed between them does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace audiolib {

namespace {

    constexpr std::int64_t kMaxPhases = 4096;

    double BesselI0(double iX)
    {
        double sum = 1.0;
        double term = 1.0;
        for (int k = 1; k < 30; ++k) {
            term *= (iX / (2.0 * k)) * (iX / (2.0 * k));
            sum += term;
        }
        return sum;
    }

    // Where a table's rows start in its storage (floats from its first): on a cache line,
    // so that no load of a row's coefficients (a vector of 32 bytes, rows of a whole
    // number of cache lines) straddles two lines.
    constexpr std::size_t kTableAlign = 64;
    std::size_t TableRows(const std::vector<float>& iStorage)
    {
        const auto address = reinterpret_cast<std::uintptr_t>(iStorage.data());
        return (kTableAlign - address % kTableAlign) % kTableAlign / sizeof(float);
    }

    // The table of a conversion: iPhases rows of iTaps coefficients, from TableRows on.
    std::shared_ptr<const std::vector<float>> BuildTable(
        std::int64_t iL, std::int64_t iM, std::int64_t iPhases, int iTaps)
    {
        const int half = iTaps / 2;
        // Kaiser-windowed sinc for a passband to 0.907 of the lower Nyquist frequency
        // (20 kHz between 44.1 and 48 kHz) and a stopband from the lower Nyquist frequency
        // on: cut off in the middle of that band, a window for about 120 dB. Each phase
        // normalized to a gain of 1.
        const double cutoff
            = 0.9535 * std::min(1.0, static_cast<double>(iL) / static_cast<double>(iM));
        const double beta = 12.0;
        const double i0beta = BesselI0(beta);
        auto table = std::make_shared<std::vector<float>>(
            static_cast<std::size_t>(iPhases * iTaps) + kTableAlign / sizeof(float));
        float* const rows = table->data() + TableRows(*table);
        for (std::int64_t p = 0; p < iPhases; ++p) {
            const double phase = static_cast<double>(p) / static_cast<double>(iPhases);
            float* row = rows + p * iTaps;
            double sum = 0;
            for (int t = 0; t < iTaps; ++t) {
                const double x = (t - half + 1) - phase; // distance of tap t from the output frame
                const double sn = x == 0 ? 1.0 : std::sin(M_PI * cutoff * x) / (M_PI * cutoff * x);
                const double r = x / half;
                const double w
                    = std::abs(r) >= 1 ? 0.0 : BesselI0(beta * std::sqrt(1 - r * r)) / i0beta;
                row[t] = static_cast<float>(sn * w);
                sum += sn * w;
            }
            for (int t = 0; t < iTaps; ++t)
                row[t] = static_cast<float>(row[t] / sum);
        }
        return table;
    }

    // The tables of the conversions in use, one for each, shared by every resampler of
    // that conversion (a mixer makes one for each source it adds: a playlist's items
    // would otherwise build the same table again and again). A table lives as long as a
    // resampler uses it.
    std::shared_ptr<const std::vector<float>> SharedTable(
        std::int64_t iL, std::int64_t iM, std::int64_t iPhases, int iTaps)
    {
        static std::mutex sLock;
        static std::map<std::tuple<std::int64_t, std::int64_t, std::int64_t, int>,
            std::weak_ptr<const std::vector<float>>>
            sTables;
        std::lock_guard guard(sLock);
        auto& cell = sTables[{ iL, iM, iPhases, iTaps }];
        std::shared_ptr<const std::vector<float>> table = cell.lock();
        if (!table) {
            table = BuildTable(iL, iM, iPhases, iTaps);
            cell = table;
        }
        return table;
    }

    using TVec8 = float __attribute__((vector_size(32)));

    inline __attribute__((always_inline)) TVec8 Load8(const float* iP)
    {
        TVec8 v;
        std::memcpy(&v, iP, sizeof v);
        return v;
    }

    // Pairwise sums of neighbours within each half of 4: [x0+x1, x2+x3, y0+y1, y2+y3] for
    // each half of x and y.
    inline __attribute__((always_inline)) TVec8 PairSums(const TVec8& iX, const TVec8& iY)
    {
        return __builtin_shufflevector(iX, iY, 0, 2, 8, 10, 4, 6, 12, 14)
            + __builtin_shufflevector(iX, iY, 1, 3, 9, 11, 5, 7, 13, 15);
    }

    // The taps of one phase against N (up to 4) rows of input (output frames of the
    // phase, channels of a frame): two accumulators for each row, each coefficient loaded
    // once for all of them, and one reduction for all at the end. Every row is summed in
    // the same order whatever N and its place among them, so the output depends neither
    // on the blocks it is asked in nor on the channels beside it. oOut[i] receives row i.
    template <int N, int Taps>
    inline __attribute__((always_inline)) void DotRows(
        const float* const* iX, const float* iC, float* const* oOut)
    {
        static_assert(N >= 1 && N <= 4, "up to eight accumulators");
        static_assert(Taps % 16 == 0, "16 products a row at a time");
        TVec8 acc[N][2] = {};
        for (int t = 0; t < Taps; t += 16) {
            const TVec8 c0 = Load8(iC + t);
            const TVec8 c1 = Load8(iC + t + 8);
#pragma GCC unroll 4
            for (int i = 0; i < N; ++i) {
                acc[i][0] += Load8(iX[i] + t) * c0;
                acc[i][1] += Load8(iX[i] + t + 8) * c1;
            }
        }
        TVec8 v[4] = {};
#pragma GCC unroll 4
        for (int i = 0; i < N; ++i)
            v[i] = acc[i][0] + acc[i][1];
        // Lanes 0-3 of both halves: each row's sum of the half; then the two halves.
        const TVec8 q = PairSums(PairSums(v[0], v[1]), PairSums(v[2], v[3]));
        const TVec8 sums = q + __builtin_shufflevector(q, q, 4, 5, 6, 7, 0, 1, 2, 3);
#pragma GCC unroll 4
        for (int i = 0; i < N; ++i)
            *oOut[i] = sums[i];
    }

    // DotRows for the first iCount (1 to 4) rows.
    template <int Taps>
    inline __attribute__((always_inline)) void DotRowsUpTo4(
        int iCount, const float* const* iX, const float* iC, float* const* oOut)
    {
        switch (iCount) {
        case 4:
            DotRows<4, Taps>(iX, iC, oOut);
            break;
        case 3:
            DotRows<3, Taps>(iX, iC, oOut);
            break;
        case 2:
            DotRows<2, Taps>(iX, iC, oOut);
            break;
        default:
            DotRows<1, Taps>(iX, iC, oOut);
            break;
        }
    }

} // namespace

TResampler::TResampler(
    std::uint32_t iInRate, std::uint32_t iOutRate, std::uint32_t iChannels, int iMaxOutput)
    : fChannels(static_cast<int>(iChannels))
{
    const std::int64_t g = std::gcd<std::int64_t>(iInRate, iOutRate);
    fL = iOutRate / g;
    fM = iInRate / g;
    fPhases = std::min(fL, kMaxPhases);
    fMaxInput = static_cast<int>(static_cast<std::int64_t>(iMaxOutput) * fM / fL) + 2;

    fTable = SharedTable(fL, fM, fPhases, kTaps);
    fCoefs = fTable->data() + TableRows(*fTable);
    // Room for what one Produce may leave unread plus the most one InputBuffer asks for.
    fCapacity = 2 * static_cast<std::int64_t>(fMaxInput) + 4 * kTaps;
    fBuffer.assign(static_cast<std::size_t>(fCapacity) * fChannels, 0.0f);
    if (fChannels > 1)
        fStaging.assign(static_cast<std::size_t>(fMaxInput) * fChannels, 0.0f);
    Reset();
}

void TResampler::Reset()
{
    // kHalf - 1 frames of silence before the first input frame.
    fBufStart = -(kHalf - 1);
    fBufCount = kHalf - 1;
    for (int k = 0; k < fChannels; ++k)
        std::fill(Plane(k), Plane(k) + fBufCount, 0.0f);
    fOutPos = 0;
    fInTotal = 0;
    fOutTotal = 0;
    fEnded = false;
}

// Both in two parts, whole periods of the ratio and the rest, so that no product
// overflows for a frame as far away as a start tied to the end of the data names.
std::int64_t TResampler::OutputFor(std::int64_t iInFrames) const
{
    return iInFrames / fM * fL + (iInFrames % fM * fL + fM - 1) / fM;
}

std::int64_t TResampler::InputAt(std::int64_t iOutFrame) const
{
    return iOutFrame / fL * fM + iOutFrame % fL * fM / fL;
}

int TResampler::InputWanted(int iOutFrames) const
{
    if (fEnded || iOutFrames <= 0)
        return 0;
    const std::int64_t last = fOutPos + iOutFrames - 1;
    const std::int64_t need = InputAt(last) + kHalf + 1 - (fBufStart + fBufCount);
    return static_cast<int>(std::clamp<std::int64_t>(need, 0, fMaxInput));
}

void TResampler::Compact()
{
    const std::int64_t keepFrom = InputAt(fOutPos) - kHalf + 1;
    const std::int64_t drop = std::clamp<std::int64_t>(keepFrom - fBufStart, 0, fBufCount);
    if (drop > 0) {
        for (int k = 0; k < fChannels; ++k)
            std::memmove(Plane(k), Plane(k) + drop,
                static_cast<std::size_t>(fBufCount - drop) * sizeof(float));
        fBufStart += drop;
        fBufCount -= drop;
    }
}

float* TResampler::InputBuffer(int iFrames)
{
    Compact();
    // Callers ask after a Produce that ran out of input, so at most kTaps frames are left.
    if (iFrames > fMaxInput || fBufCount + iFrames > fCapacity)
        return nullptr;
    // One channel is written in place; more are spread over their planes by Commit.
    return fChannels == 1 ? Plane(0) + fBufCount : fStaging.data();
}

void TResampler::Commit(int iFrames)
{
    if (fChannels == 2) {
        float* left = Plane(0) + fBufCount;
        float* right = Plane(1) + fBufCount;
        for (int i = 0; i < iFrames; ++i) {
            left[i] = fStaging[2 * static_cast<std::size_t>(i)];
            right[i] = fStaging[2 * static_cast<std::size_t>(i) + 1];
        }
    } else if (fChannels > 2) {
        for (int k = 0; k < fChannels; ++k) {
            float* plane = Plane(k) + fBufCount;
            for (int i = 0; i < iFrames; ++i)
                plane[i] = fStaging[static_cast<std::size_t>(i) * fChannels + k];
        }
    }
    fBufCount += iFrames;
    fInTotal += iFrames;
}

void TResampler::EndInput()
{
    if (fEnded)
        return;
    Compact();
    for (int k = 0; k < fChannels; ++k)
        std::fill(Plane(k) + fBufCount, Plane(k) + fBufCount + kHalf, 0.0f);
    fBufCount += kHalf;
    fEnded = true;
    fOutTotal = OutputFor(fInTotal);
}

// The filter loop is built twice: for processors with AVX2 and FMA, and for any x86-64.
// The output frames are made phase by phase: frames j and j + L share their phase, so
// the row of coefficients of a phase serves every one of them while it is in the cache.
// One build under the thread sanitizer, which is not running yet when the loader chooses,
// and with clang before 16, whose chooser does not carry the function's own name.
#if !defined(__SANITIZE_THREAD__) && !(defined(__clang__) && __clang_major__ < 16)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
int TResampler::Produce(float* oOutput, int iFrames)
{
    const int ch = fChannels;
    // The last output frame whose taps are all in: InputAt(j) + kHalf < the buffer's end.
    const std::int64_t lastIn = fBufStart + fBufCount - kHalf - 1;
    std::int64_t count = lastIn < 0 ? 0 : ((lastIn + 1) * fL - 1) / fM - fOutPos + 1;
    count = std::clamp<std::int64_t>(count, 0, std::max(iFrames, 0));
    if (fEnded)
        count = std::min(count, std::max<std::int64_t>(0, fOutTotal - fOutPos));
    const bool exact = fPhases == fL;
    const std::int64_t period = std::min(fL, count);
    const std::int64_t outStep = fL * ch;
    // Phase s makes frames s, s + L, ... below count: `each` of them, one more for the
    // first `extra` phases. From one frame to the next the input moves on by M ÷ L
    // frames: the input frame `at` of frame j and its remainder r step along without a
    // division.
    const std::int64_t each = count / fL;
    const std::int64_t extra = count % fL;
    const std::int64_t stepWhole = fM / fL;
    const std::int64_t stepRest = fM % fL;
    std::int64_t r = fOutPos % fL * fM % fL;
    std::int64_t at = InputAt(fOutPos);
    for (std::int64_t s = 0; s < period; ++s) {
        const std::int64_t p = exact ? r : (r * fPhases) / fL;
        const float* c = fCoefs + p * kTaps;
        const std::int64_t from = at - kHalf + 1 - fBufStart;
        float* out = oOutput + s * ch;
        const std::int64_t frames = each + (s < extra ? 1 : 0);
        if (ch == 1) {
            // Four frames of the phase at a time.
            const float* x = Plane(0) + from;
            for (std::int64_t k = 0; k < frames; k += 4, x += 4 * fM, out += 4 * outStep) {
                const float* rows[4] = { x, x + fM, x + 2 * fM, x + 3 * fM };
                float* outs[4] = { out, out + outStep, out + 2 * outStep, out + 3 * outStep };
                DotRowsUpTo4<kTaps>(
                    static_cast<int>(std::min<std::int64_t>(4, frames - k)), rows, c, outs);
            }
        } else if (ch == 2) {
            // Both channels of two frames of the phase at a time.
            const float* x = Plane(0) + from;
            const float* y = Plane(1) + from;
            for (std::int64_t k = 0; k < frames;
                 k += 2, x += 2 * fM, y += 2 * fM, out += 2 * outStep) {
                const float* rows[4] = { x, y, x + fM, y + fM };
                float* outs[4] = { out, out + 1, out + outStep, out + outStep + 1 };
                DotRowsUpTo4<kTaps>(frames - k > 1 ? 4 : 2, rows, c, outs);
            }
        } else {
            // Every channel of every frame of the phase, four at a time.
            const float* rows[4] = {};
            float* outs[4] = {};
            int n = 0;
            for (std::int64_t k = 0; k < frames; ++k)
                for (int m = 0; m < ch; ++m) {
                    rows[n] = Plane(m) + from + k * fM;
                    outs[n] = out + k * outStep + m;
                    if (++n == 4) {
                        DotRows<4, kTaps>(rows, c, outs);
                        n = 0;
                    }
                }
            if (n > 0)
                DotRowsUpTo4<kTaps>(n, rows, c, outs);
        }
        at += stepWhole;
        r += stepRest;
        if (r >= fL) {
            r -= fL;
            ++at;
        }
    }
    fOutPos += count;
    return static_cast<int>(count);
}

} // namespace audiolib
