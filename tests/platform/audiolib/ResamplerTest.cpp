// The mixer's resampler: exact output lengths, a passband flat within 0.01 dB up to
// 20 kHz between 44.1 and 48 kHz, images and aliases below -125 dBc, measured beside
// sox's best rate conversion of the same tone; and a reset that starts over exactly.
// Reaches inside the layer (internal/): the resampler itself.

#include "AudioFixture.h"

#include "platform/audiolib/internal/Resampler.h"

#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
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

// A tone fitted to the middle of a signal (least squares at the known frequency): its
// level in dB and what is left besides it (images, aliases, noise) in dB below it.
struct TToneFit {
    double LevelDb;
    double ResidualDbc;
};
TToneFit FitTone(const std::vector<float>& iSignal, std::uint32_t iRate, double iFrequency)
{
    const std::size_t from = 4000;
    const std::size_t to = iSignal.size() - 4000;
    double cc = 0, ss = 0, cs = 0, xc = 0, xs = 0;
    for (std::size_t i = from; i < to; ++i) {
        const double phase = 2 * M_PI * iFrequency * static_cast<double>(i) / iRate;
        const double c = std::cos(phase);
        const double sn = std::sin(phase);
        cc += c * c;
        ss += sn * sn;
        cs += c * sn;
        xc += iSignal[i] * c;
        xs += iSignal[i] * sn;
    }
    const double det = cc * ss - cs * cs;
    const double a = (xc * ss - xs * cs) / det;
    const double b = (xs * cc - xc * cs) / det;
    double tone = 0;
    double rest = 0;
    for (std::size_t i = from; i < to; ++i) {
        const double phase = 2 * M_PI * iFrequency * static_cast<double>(i) / iRate;
        const double t = a * std::cos(phase) + b * std::sin(phase);
        tone += t * t;
        rest += (iSignal[i] - t) * (iSignal[i] - t);
    }
    return { 20 * std::log10(std::hypot(a, b)), 10 * std::log10(rest / tone + 1e-30) };
}

// sox's very high quality rate conversion of a mono tone of iFrames frames.
std::vector<float> SoxConvert(
    std::uint32_t iIn, std::uint32_t iOut, double iFrequency, std::int64_t iFrames)
{
    testsupport::TempDir dir;
    const QString in = dir.File("in.f32");
    const QString out = dir.File("out.f32");
    QByteArray data(static_cast<qsizetype>(iFrames * 4), Qt::Uninitialized);
    for (std::int64_t i = 0; i < iFrames; ++i) {
        const float v
            = static_cast<float>(std::sin(2 * M_PI * iFrequency * static_cast<double>(i) / iIn));
        std::memcpy(data.data() + i * 4, &v, 4);
    }
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        return {};
    f.close();
    if (!audiolibtest::Run("sox",
            { "-D", "-t", "f32", "-r", QString::number(iIn), "-c", "1", in, "-t", "f32", "-r",
                QString::number(iOut), out, "rate", "-v" }))
        return {};
    const QByteArray result = testsupport::ReadFileBytes(out);
    std::vector<float> samples(static_cast<std::size_t>(result.size()) / 4);
    std::memcpy(samples.data(), result.constData(), samples.size() * 4);
    return samples;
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
             TCase { 44100, 48000, 18000 }, TCase { 44100, 48000, 20000 },
             TCase { 48000, 44100, 15000 }, TCase { 48000, 44100, 18000 },
             TCase { 48000, 44100, 20000 }, TCase { 22050, 48000, 7000 },
             TCase { 32000, 48000, 10000 }, TCase { 8000, 44100, 2500 } }) {
        SCOPED_TRACE(testing::Message() << c.In << " -> " << c.Out << " at " << c.Frequency);
        TResampler r(c.In, c.Out, 1, 1024);
        const std::int64_t frames = c.In + 17;
        const std::vector<float> out = Convert(r, c.In, c.Frequency, frames, 333);
        EXPECT_EQ(static_cast<std::int64_t>(out.size()), (frames * c.Out + c.In - 1) / c.In);
        const TToneFit fit = FitTone(out, c.Out, c.Frequency);
        EXPECT_NEAR(fit.LevelDb, 0.0, 0.01);
        EXPECT_LT(fit.ResidualDbc, -125.0) << "images and aliases";
    }
}

// The same tones through sox (rate -v): ours is as clean, at the same level, and sample
// by sample the same signal (no delay between them; what differs is the two filters'
// last thousandths of a dB near the band edge).
TEST(ResamplerTest, MatchesSoxWithinItsOwnFloor)
{
    struct TCase {
        std::uint32_t In;
        std::uint32_t Out;
        double Frequency;
    };
    for (const TCase c : { TCase { 44100, 48000, 15000 }, TCase { 48000, 44100, 15000 },
             TCase { 48000, 44100, 19000 } }) {
        SCOPED_TRACE(testing::Message() << c.In << " -> " << c.Out << " at " << c.Frequency);
        const std::int64_t frames = c.In;
        const std::vector<float> sox = SoxConvert(c.In, c.Out, c.Frequency, frames);
        ASSERT_FALSE(sox.empty()) << "sox ran";
        TResampler r(c.In, c.Out, 1, 1024);
        const std::vector<float> ours = Convert(r, c.In, c.Frequency, frames, 512);
        const TToneFit soxFit = FitTone(sox, c.Out, c.Frequency);
        const TToneFit ourFit = FitTone(ours, c.Out, c.Frequency);
        RecordProperty("sox_dbc", static_cast<int>(soxFit.ResidualDbc));
        RecordProperty("ours_dbc", static_cast<int>(ourFit.ResidualDbc));
        EXPECT_LT(ourFit.ResidualDbc, -125.0);
        EXPECT_NEAR(ourFit.LevelDb, soxFit.LevelDb, 0.05);
        // Sample by sample, in the middle: the same signal, far below the tone.
        double diff = 0;
        double power = 0;
        const std::size_t n = std::min(sox.size(), ours.size());
        for (std::size_t i = 4000; i + 4000 < n; ++i) {
            diff += (ours[i] - sox[i]) * (ours[i] - sox[i]);
            power += sox[i] * sox[i];
        }
        const double apart = 10 * std::log10(diff / power);
        RecordProperty("apart_db", static_cast<int>(apart));
        EXPECT_LT(apart, -75.0) << "ours against sox, sample by sample";
    }
}

TEST(ResamplerTest, ResetStartsOverExactly)
{
    TResampler r(44100, 48000, 1, 512);
    const std::vector<float> first = Convert(r, 44100, 440, 5000, 100);
    r.Reset();
    const std::vector<float> again = Convert(r, 44100, 440, 5000, 512);
    EXPECT_EQ(first, again);
    // A resampler of the same rates beside it shares its filter; one of rates that no
    // other uses any more gets the same filter again.
    TResampler beside(44100, 48000, 1, 512);
    EXPECT_EQ(Convert(beside, 44100, 440, 5000, 512), first);
    std::vector<float> once;
    {
        TResampler alone(32000, 44100, 1, 512);
        once = Convert(alone, 32000, 440, 5000, 512);
    }
    TResampler again32(32000, 44100, 1, 512);
    EXPECT_EQ(Convert(again32, 32000, 440, 5000, 512), once);
    EXPECT_EQ(r.InputAt(48000), 44100);
    EXPECT_EQ(r.OutputFor(44100), 48000);
}

// Interleaved channels, each a tone of its own: every channel comes out as the same tone
// resampled alone, sample for sample, whatever block sizes the output is asked in; down,
// up, and between rates of more phases than the filter has.
TEST(ResamplerTest, ChannelsAreResampledAsOne)
{
    constexpr std::int64_t frames = 6000;
    const double tones[] = { 440, 1000, 15000, 3000, 7000, 19000 };
    const std::pair<std::uint32_t, std::uint32_t> rates[]
        = { { 48000, 44100 }, { 44100, 48000 }, { 44100, 48001 } };
    for (const auto& [in, out] : rates)
        for (const int channels : { 2, 3, 6 }) {
            SCOPED_TRACE(
                testing::Message() << in << " -> " << out << ", " << channels << " channels");
            TResampler r(in, out, static_cast<std::uint32_t>(channels), 1024);
            std::vector<float> mixed;
            std::vector<float> block(1024 * static_cast<std::size_t>(channels));
            std::int64_t fed = 0;
            int size = 1;
            while (!r.Drained()) {
                const int ask = std::min(1024, size);
                size = size * 3 + 1; // blocks of odd sizes, below and above a period
                if (size > 1024)
                    size = 7;
                const int made = r.Produce(block.data(), ask);
                mixed.insert(mixed.end(), block.begin(), block.begin() + made * channels);
                if (made == ask)
                    continue;
                if (fed >= frames) {
                    r.EndInput();
                    continue;
                }
                const int wanted = std::max(1, r.InputWanted(ask - made));
                float* buffer = r.InputBuffer(wanted);
                ASSERT_NE(buffer, nullptr);
                const int n = static_cast<int>(std::min<std::int64_t>(wanted, frames - fed));
                for (int i = 0; i < n; ++i)
                    for (int k = 0; k < channels; ++k)
                        buffer[i * channels + k] = static_cast<float>(
                            std::sin(2 * M_PI * tones[k] * static_cast<double>(fed + i) / in));
                r.Commit(n);
                fed += n;
            }
            for (int k = 0; k < channels; ++k) {
                TResampler alone(in, out, 1, 1024);
                const std::vector<float> mono = Convert(alone, in, tones[k], frames, 512);
                ASSERT_EQ(mixed.size(), mono.size() * static_cast<std::size_t>(channels));
                std::size_t differ = 0;
                for (std::size_t i = 0; i < mono.size(); ++i)
                    differ += mixed[i * channels + k] != mono[i] ? 1 : 0;
                EXPECT_EQ(differ, 0u) << "channel " << k;
            }
        }
}
