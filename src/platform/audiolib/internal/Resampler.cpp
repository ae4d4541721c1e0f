#include "platform/audiolib/internal/Resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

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

    using TVec4 = float __attribute__((vector_size(16)));

    using TVec8 = float __attribute__((vector_size(32)));

    // Multiplies eight floats of each (by reference: a 32-byte vector by value would change
    // the calling convention between the clones).
    inline void MulAdd8(TVec8& ioSum, const float* iA, const float* iB)
    {
        TVec8 a;
        TVec8 b;
        std::memcpy(&a, iA, sizeof a);
        std::memcpy(&b, iB, sizeof b);
        ioSum += a * b;
    }

    inline TVec4 Load4(const float* iP)
    {
        TVec4 v;
        std::memcpy(&v, iP, sizeof v);
        return v;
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

    // Kaiser-windowed sinc for a passband to 0.907 of the lower Nyquist frequency
    // (20 kHz between 44.1 and 48 kHz) and a stopband from the lower Nyquist frequency
    // on: cut off in the middle of that band, a window for about 110 dB. Each phase
    // normalized to a gain of 1.
    const double cutoff = 0.9535 * std::min(1.0, static_cast<double>(fL) / static_cast<double>(fM));
    const double beta = 11.0;
    const double i0beta = BesselI0(beta);
    fCoefs.resize(static_cast<std::size_t>(fPhases * kTaps));
    for (std::int64_t p = 0; p < fPhases; ++p) {
        const double phase = static_cast<double>(p) / static_cast<double>(fPhases);
        double sum = 0;
        for (int t = 0; t < kTaps; ++t) {
            const double x = (t - kHalf + 1) - phase; // distance of tap t from the output frame
            const double s = x == 0 ? 1.0 : std::sin(M_PI * cutoff * x) / (M_PI * cutoff * x);
            const double r = x / kHalf;
            const double w
                = std::abs(r) >= 1 ? 0.0 : BesselI0(beta * std::sqrt(1 - r * r)) / i0beta;
            fCoefs[static_cast<std::size_t>(p * kTaps + t)] = static_cast<float>(s * w);
            sum += s * w;
        }
        for (int t = 0; t < kTaps; ++t)
            fCoefs[static_cast<std::size_t>(p * kTaps + t)]
                = static_cast<float>(fCoefs[static_cast<std::size_t>(p * kTaps + t)] / sum);
    }
    if (fChannels == 2) {
        fCoefs2.resize(fCoefs.size() * 2);
        for (std::size_t i = 0; i < fCoefs.size(); ++i)
            fCoefs2[2 * i] = fCoefs2[2 * i + 1] = fCoefs[i];
    }
    // Room for what one Produce may leave unread plus the most one InputBuffer asks for.
    fBuffer.assign(static_cast<std::size_t>(2 * fMaxInput + 4 * kTaps) * fChannels, 0.0f);
    Reset();
}

void TResampler::Reset()
{
    // kHalf - 1 frames of silence before the first input frame.
    fBufStart = -(kHalf - 1);
    fBufCount = kHalf - 1;
    std::fill(fBuffer.begin(), fBuffer.begin() + fBufCount * fChannels, 0.0f);
    fOutPos = 0;
    fInTotal = 0;
    fOutTotal = 0;
    fEnded = false;
}

std::int64_t TResampler::OutputFor(std::int64_t iInFrames) const
{
    return (iInFrames * fL + fM - 1) / fM;
}

std::int64_t TResampler::InputAt(std::int64_t iOutFrame) const
{
    return iOutFrame * fM / fL;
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
        std::memmove(fBuffer.data(), fBuffer.data() + drop * fChannels,
            static_cast<std::size_t>((fBufCount - drop) * fChannels) * sizeof(float));
        fBufStart += drop;
        fBufCount -= drop;
    }
}

float* TResampler::InputBuffer(int iFrames)
{
    Compact();
    // Callers ask after a Produce that ran out of input, so at most kTaps frames are left.
    if (fBufCount + iFrames > static_cast<std::int64_t>(fBuffer.size()) / fChannels)
        return nullptr;
    return fBuffer.data() + fBufCount * fChannels;
}

void TResampler::Commit(int iFrames)
{
    fBufCount += iFrames;
    fInTotal += iFrames;
}

void TResampler::EndInput()
{
    if (fEnded)
        return;
    Compact();
    std::fill(fBuffer.begin() + fBufCount * fChannels,
        fBuffer.begin() + (fBufCount + kHalf) * fChannels, 0.0f);
    fBufCount += kHalf;
    fEnded = true;
    fOutTotal = OutputFor(fInTotal);
}

// The filter loop is built twice: for processors with AVX2 and FMA, and for any x86-64.
__attribute__((target_clones("arch=x86-64-v3", "default"))) int TResampler::Produce(
    float* oOutput, int iFrames)
{
    const int ch = fChannels;
    const std::int64_t bufEnd = fBufStart + fBufCount;
    int done = 0;
    std::int64_t j = fOutPos;
    std::int64_t n = InputAt(j);
    std::int64_t r = (j * fM) % fL;
    const std::int64_t stepN = fM / fL;
    const std::int64_t stepR = fM % fL;
    const bool exact = fPhases == fL;
    while (done < iFrames) {
        if (fEnded && j >= fOutTotal)
            break;
        if (n + kHalf >= bufEnd)
            break;
        const std::int64_t p = exact ? r : (r * fPhases) / fL;
        const float* x = fBuffer.data() + (n - kHalf + 1 - fBufStart) * ch;
        float* out = oOutput + static_cast<std::size_t>(done) * ch;
        if (ch == 2) {
            const float* c = fCoefs2.data() + p * kTaps * 2;
            // Four independent sums of eight lanes (left and right taps interleaved),
            // so that the additions do not wait for each other.
            TVec8 a = {};
            TVec8 b = {};
            TVec8 d = {};
            TVec8 e = {};
            static_assert(kTaps % 16 == 0, "the stereo path sums 32 products at a time");
            for (int t = 0; t < kTaps * 2; t += 32) {
                MulAdd8(a, x + t, c + t);
                MulAdd8(b, x + t + 8, c + t + 8);
                MulAdd8(d, x + t + 16, c + t + 16);
                MulAdd8(e, x + t + 24, c + t + 24);
            }
            a = (a + b) + (d + e);
            out[0] = (a[0] + a[2]) + (a[4] + a[6]);
            out[1] = (a[1] + a[3]) + (a[5] + a[7]);
        } else if (ch == 1) {
            const float* c = fCoefs.data() + p * kTaps;
            TVec4 a = { 0, 0, 0, 0 };
            for (int t = 0; t < kTaps; t += 4)
                a += Load4(x + t) * Load4(c + t);
            out[0] = (a[0] + a[1]) + (a[2] + a[3]);
        } else {
            const float* c = fCoefs.data() + p * kTaps;
            for (int k = 0; k < ch; ++k) {
                float s = 0;
                for (int t = 0; t < kTaps; ++t)
                    s += x[t * ch + k] * c[t];
                out[k] = s;
            }
        }
        ++done;
        ++j;
        n += stepN;
        r += stepR;
        if (r >= fL) {
            r -= fL;
            ++n;
        }
    }
    fOutPos = j;
    return done;
}

} // namespace audiolib
