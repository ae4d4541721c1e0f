// The mixer's resampler: exact output lengths, a passband flat within 0.15 dB up to 0.68
// of the lower Nyquist frequency (15 kHz between 44.1 and 48 kHz), images
// far down, and a reset that starts over exactly.

#include "platform/audiolib/Resampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using audiolib::TResampler;

namespace {

// Resamples iFrames frames of a mono tone in blocks of iBlock output frames.
std::vector<float> Convert(TResampler& ioResampler, std::uint32_t iRate, double iFrequency,
    std::int64_t iFrames, int iBlock)
{
    std::vector<float> out;
    std::vector<float> block(static_cast<std::size_t>(iBlock));
    std::int64_t fed = 0;
    while (!ioResampler.Drained()) {
        const int made = ioResampler.Produce(block.data(), iBlock);
        out.insert(out.end(), block.begin(), block.begin() + made);
        if (made == iBlock)
            continue;
        if (fed >= iFrames) {
            ioResampler.EndInput();
            continue;
        }
        const int wanted = std::max(1, ioResampler.InputWanted(iBlock - made));
        float* in = ioResampler.InputBuffer(wanted);
        const int n = static_cast<int>(std::min<std::int64_t>(wanted, iFrames - fed));
        for (int i = 0; i < n; ++i)
            in[i] = static_cast<float>(
                std::sin(2 * M_PI * iFrequency * static_cast<double>(fed + i) / iRate));
        ioResampler.Commit(n);
        fed += n;
    }
    return out;
}

// Amplitude of a frequency in the middle of a signal.
double Amplitude(const std::vector<float>& iSignal, std::uint32_t iRate, double iFrequency)
{
    double c = 0;
    double s = 0;
    const std::size_t from = 2000;
    const std::size_t to = iSignal.size() - 2000;
    for (std::size_t i = from; i < to; ++i) {
        const double phase = 2 * M_PI * iFrequency * static_cast<double>(i) / iRate;
        c += iSignal[i] * std::cos(phase);
        s += iSignal[i] * std::sin(phase);
    }
    return 2 * std::sqrt(c * c + s * s) / static_cast<double>(to - from);
}

} // namespace

TEST(ResamplerTest, LengthsPassbandAndImages)
{
    struct TCase {
        std::uint32_t In;
        std::uint32_t Out;
        double Frequency;
    };
    for (const TCase c : { TCase { 44100, 48000, 1000 }, TCase { 44100, 48000, 15000 },
             TCase { 48000, 44100, 15000 }, TCase { 22050, 48000, 7000 },
             TCase { 32000, 48000, 10000 }, TCase { 8000, 44100, 2500 } }) {
        SCOPED_TRACE(testing::Message() << c.In << " -> " << c.Out << " at " << c.Frequency);
        TResampler r(c.In, c.Out, 1, 1024);
        const std::int64_t frames = c.In + 17;
        const std::vector<float> out = Convert(r, c.In, c.Frequency, frames, 333);
        EXPECT_EQ(static_cast<std::int64_t>(out.size()), (frames * c.Out + c.In - 1) / c.In);
        EXPECT_NEAR(20 * std::log10(Amplitude(out, c.Out, c.Frequency)), 0.0, 0.15);
        // The first image of an upsampling, folded back below the output's Nyquist.
        if (c.Out > c.In && c.In - c.Frequency > c.Out / 2.0) {
            const double image = c.Out - (c.In - c.Frequency);
            EXPECT_LT(20 * std::log10(Amplitude(out, c.Out, image) + 1e-12), -60.0);
        }
    }
}

TEST(ResamplerTest, ResetStartsOverExactly)
{
    TResampler r(44100, 48000, 1, 512);
    const std::vector<float> first = Convert(r, 44100, 440, 5000, 100);
    r.Reset();
    const std::vector<float> again = Convert(r, 44100, 440, 5000, 512);
    EXPECT_EQ(first, again);
    EXPECT_EQ(r.InputAt(48000), 44100);
    EXPECT_EQ(r.OutputFor(44100), 48000);
}
