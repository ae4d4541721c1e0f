// The layer's effects measured on known signals: the echo's delay to the sample, the
// compressors' gain over a table of input levels, the automatic gain control, the
// channel mix and the volume; and that parameters set while a channel is pulled reach
// it without the channel's lock.
// Reaches inside the layer (internal/): the channel behind a handle.

#include "platform/audiolib/AudioLib.h"
#include "AudioFixture.h"
#include "platform/audiolib/internal/Channel.h"
#include "platform/audiolib/internal/Registry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using namespace audiolib;

namespace {

constexpr std::uint32_t kEffectsRate = 44100;

// A procedure stream over given interleaved samples, ending after them.
struct TSamples {
    std::vector<float> Data;
    std::uint32_t Channels = 2;
    std::size_t Read = 0;

    static std::uint32_t Proc(THandle, void* oBuffer, std::uint32_t iLength, void* iUser)
    {
        auto* s = static_cast<TSamples*>(iUser);
        const std::size_t n = std::min<std::size_t>(iLength / 4, s->Data.size() - s->Read);
        std::copy_n(s->Data.begin() + static_cast<std::ptrdiff_t>(s->Read), n,
            static_cast<float*>(oBuffer));
        s->Read += n;
        auto bytes = static_cast<std::uint32_t>(n * 4);
        if (s->Read == s->Data.size())
            bytes |= StreamEnd;
        return bytes;
    }
    THandle Create()
    {
        return CreateProcStream(kEffectsRate, Channels, flags::SampleFloat | flags::StreamDecode,
            &TSamples::Proc, this);
    }
};

// Runs iInput (stereo) through one effect with the parameters; returns the output.
template <class TParams>
std::vector<float> Through(std::uint32_t iType, const TParams& iParams, std::vector<float> iInput,
    std::uint32_t iChannels = 2)
{
    TSamples source { std::move(iInput), iChannels };
    const THandle h = source.Create();
    EXPECT_NE(h, 0u);
    const THandle fx = AddFX(h, iType, 0);
    EXPECT_NE(fx, 0u);
    EXPECT_TRUE(SetFXParameters(fx, &iParams));
    std::vector<float> out = audiolibtest::ReadAll(h, 8000);
    FreeChannel(h);
    return out;
}

// A square wave of that peak level (stereo), frames long: its peak is steady.
std::vector<float> Square(float iLevel, std::size_t iFrames)
{
    std::vector<float> s(iFrames * 2);
    for (std::size_t i = 0; i < iFrames; ++i)
        s[2 * i] = s[2 * i + 1] = (i / 50) % 2 ? iLevel : -iLevel;
    return s;
}

float PeakOfTail(const std::vector<float>& iSamples, std::size_t iFrames)
{
    float peak = 0;
    for (std::size_t i = iSamples.size() - iFrames * 2; i < iSamples.size(); ++i)
        peak = std::max(peak, std::fabs(iSamples[i]));
    return peak;
}

float Db(float iLevel)
{
    return 20.0f * std::log10(iLevel);
}

} // namespace

TEST(EffectsTest, EchoDelaysAnImpulseByExactlyTheDelayInSamples)
{
    struct TCase {
        float Delay;
        std::int32_t Channel;
    };
    for (const TCase c : { TCase { 0.25f, -1 }, TCase { 1.0f, -1 }, TCase { 0.0101f, -1 } }) {
        std::vector<float> in(kEffectsRate * 2 * 2, 0.0f);
        in[2 * 1000] = 1.0f; // left impulse at frame 1000
        in[2 * 3000 + 1] = 0.5f; // right impulse at frame 3000
        TEcho4FXParams p;
        p.DryMix = 0;
        p.WetMix = 1;
        p.Delay = c.Delay;
        p.Channel = c.Channel;
        const std::vector<float> out = Through(fx::Echo4, p, in);
        ASSERT_EQ(out.size(), in.size());
        const auto d = static_cast<std::size_t>(std::llround(c.Delay * kEffectsRate));
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float want = i == 2 * (1000 + d) ? 1.0f : i == 2 * (3000 + d) + 1 ? 0.5f : 0.0f;
            ASSERT_FLOAT_EQ(out[i], want) << "delay " << c.Delay << " sample " << i;
        }
    }
}

TEST(EffectsTest, EchoFeedbackRepeatsAndStereoCrossesThePair)
{
    std::vector<float> in(kEffectsRate * 2, 0.0f);
    in[0] = 1.0f; // left impulse at frame 0
    TEcho4FXParams p;
    p.DryMix = 1;
    p.WetMix = 1;
    p.Feedback = 0.5f;
    p.Delay = 0.1f;
    const std::size_t d = 4410;
    std::vector<float> out = Through(fx::Echo4, p, in);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[2 * d], 1.0f);
    EXPECT_FLOAT_EQ(out[2 * 2 * d], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 3 * d], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * d + 1], 0.0f);
    // Stereo: the repeat of the left line comes back on the right and then the left.
    p.Stereo = 1;
    out = Through(fx::Echo4, p, in);
    EXPECT_FLOAT_EQ(out[2 * d], 1.0f);
    EXPECT_FLOAT_EQ(out[2 * 2 * d], 0.0f);
    EXPECT_FLOAT_EQ(out[2 * 2 * d + 1], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 3 * d], 0.25f);
}

TEST(EffectsTest, EchoRefusesADelayBeyondItsLine)
{
    TSamples source { std::vector<float>(100, 0.0f) };
    const THandle h = source.Create();
    const THandle fx = AddFX(h, fx::Echo4, 0);
    TEcho4FXParams p;
    p.Delay = 61;
    EXPECT_FALSE(SetFXParameters(fx, &p));
    EXPECT_EQ(LastError(), TErrorCode::IllegalParam);
    p.Delay = 60;
    EXPECT_TRUE(SetFXParameters(fx, &p));
    TEcho4FXParams back;
    ASSERT_TRUE(GetFXParameters(fx, &back));
    EXPECT_FLOAT_EQ(back.Delay, 60.0f);
    FreeChannel(h);
}

TEST(EffectsTest, CompressorGainFollowsTheInputLevel)
{
    // Steady peak in, steady peak out, after the attack has settled.
    struct TRow {
        float InDb;
        float SimpleOutDb; // threshold -15 dB, infinite ratio
        float AdvancedOutDb; // threshold -15 dB, ratio 3, gain +2 dB
    };
    const TRow table[] = {
        { -40, -40, -38 },
        { -20, -20, -18 },
        { -15, -15, -13 },
        { -9, -15, -11 },
        { -3, -15, -9 },
        { 0, -15, -8 },
    };
    for (const TRow& row : table) {
        const std::vector<float> in = Square(std::pow(10.0f, row.InDb / 20), kEffectsRate);
        TCompressorFXParams simple;
        simple.Threshold = std::pow(10.0f, -15.0f / 20);
        EXPECT_NEAR(Db(PeakOfTail(Through(fx::Compressor, simple, in), kEffectsRate / 4)),
            row.SimpleOutDb, 0.05)
            << row.InDb;
        TCompressor2FXParams advanced;
        advanced.Gain = 2;
        advanced.Threshold = -15;
        advanced.Ratio = 3;
        EXPECT_NEAR(Db(PeakOfTail(Through(fx::Compressor2, advanced, in), kEffectsRate / 4)),
            row.AdvancedOutDb, 0.05)
            << row.InDb;
    }
}

TEST(EffectsTest, CompressorAttackTakesItsTime)
{
    // A step from -40 dB to 0 dB: with 10 ms attack the output is still above the
    // threshold 1 ms after the step and at it 100 ms after.
    std::vector<float> in = Square(0.01f, kEffectsRate / 2);
    const std::vector<float> loud = Square(1.0f, kEffectsRate / 2);
    in.insert(in.end(), loud.begin(), loud.end());
    TCompressorFXParams p;
    p.Threshold = 0.5f;
    const std::vector<float> out = Through(fx::Compressor, p, in);
    const std::size_t step = kEffectsRate / 2;
    EXPECT_GT(std::fabs(out[2 * (step + 44)]), 0.8f);
    EXPECT_NEAR(std::fabs(out[2 * (step + 4410)]), 0.5f, 0.01f);
}

TEST(EffectsTest, DynamicAmplificationHoldsTheTargetAndLiftsQuietMaterial)
{
    TDynamicAmpFXParams p;
    p.Target = 0.5f;
    p.Quiet = 0.01f;
    p.Rate = 0.05f;
    p.Gain = 1.0f;
    p.Delay = 0.1f;
    // Loud material comes down to the target at once.
    std::vector<float> out = Through(fx::DynamicAmp, p, Square(0.9f, kEffectsRate));
    EXPECT_NEAR(PeakOfTail(out, kEffectsRate / 2), 0.5f, 1e-4f);
    EXPECT_LE(PeakOfTail(out, kEffectsRate), 0.5f + 1e-5f);
    // Quiet material (above Quiet) rises towards the target.
    out = Through(fx::DynamicAmp, p, Square(0.1f, kEffectsRate * 3));
    EXPECT_NEAR(PeakOfTail(out, kEffectsRate / 10), 0.5f, 0.02f);
    // Material under Quiet stays where it is.
    out = Through(fx::DynamicAmp, p, Square(0.005f, kEffectsRate * 2));
    EXPECT_NEAR(PeakOfTail(out, kEffectsRate / 10), 0.005f, 1e-6f);
}

TEST(EffectsTest, MixMasksRouteAndSumChannels)
{
    std::vector<float> in;
    for (int i = 0; i < 100; ++i) {
        in.push_back(0.25f); // left
        in.push_back(0.5f); // right
    }
    struct TCase {
        std::uint32_t Masks[2];
        float Left;
        float Right;
    };
    for (const TCase& c : { TCase { { 3, 3 }, 0.75f, 0.75f }, TCase { { 1, 1 }, 0.25f, 0.25f },
             TCase { { 2, 2 }, 0.5f, 0.5f }, TCase { { 2, 1 }, 0.5f, 0.25f },
             TCase { { 0, 2 }, 0.0f, 0.5f } }) {
        const TMixFXParams p { c.Masks };
        const std::vector<float> out = Through(fx::Mix, p, in);
        ASSERT_EQ(out.size(), in.size());
        EXPECT_FLOAT_EQ(out[10], c.Left) << c.Masks[0] << "," << c.Masks[1];
        EXPECT_FLOAT_EQ(out[11], c.Right) << c.Masks[0] << "," << c.Masks[1];
    }
}

TEST(EffectsTest, VolumeSetsEveryChannelOrOne)
{
    std::vector<float> in(200, 1.0f);
    TVolumeFXParams all { -1, 0.5f };
    std::vector<float> out = Through(fx::Volume, all, in);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    TVolumeFXParams right { 2, 0.25f };
    out = Through(fx::Volume, right, in);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_FLOAT_EQ(out[1], 0.25f);
}

TEST(EffectsTest, ParametersReachAnEffectWhileTheChannelIsLocked)
{
    // The channel's lock is held (a seek, closing): setting the echo's, the compressors'
    // and the volume's parameters still goes through at once and takes effect at the
    // next block.
    TSamples source { std::vector<float>(kEffectsRate * 2, 1.0f) };
    const THandle h = source.Create();
    const THandle volume = AddFX(h, fx::Volume, 0);
    const THandle echo = AddFX(h, fx::Echo4, -1);
    std::shared_ptr<TChannel> channel = TRegistry::Instance().FindChannel(h);
    {
        auto lock = channel->LockGuard();
        std::atomic<bool> done { false };
        std::thread setter([&] {
            const TVolumeFXParams v { -1, 0.5f };
            EXPECT_TRUE(SetFXParameters(volume, &v));
            TEcho4FXParams e;
            e.DryMix = 1;
            e.WetMix = 0;
            EXPECT_TRUE(SetFXParameters(echo, &e));
            done = true;
        });
        setter.join();
        EXPECT_TRUE(done);
    }
    std::vector<float> block(200);
    ASSERT_EQ(ReadData(h, block.data(), 800), 800);
    EXPECT_FLOAT_EQ(block[0], 0.5f);
    EXPECT_FLOAT_EQ(block[199], 0.5f);
    // Many changes while nobody pulls (a stopped output): every one is taken, the last wins.
    for (int i = 1; i <= 100; ++i) {
        const TVolumeFXParams v { -1, 0.01f * static_cast<float>(i) };
        ASSERT_TRUE(SetFXParameters(volume, &v)) << i;
    }
    ASSERT_EQ(ReadData(h, block.data(), 800), 800);
    EXPECT_FLOAT_EQ(block[0], 1.0f);
    FreeChannel(h);
}

// Every effect handle goes with its channel, whether removed on its own (as an effect or as
// a DSP) or with the channel: a handle left mapped kept the freed channel's memory for the
// rest of the run (a played item's stream, every time).
TEST(EffectsTest, AnEffectsHandleGoesWithItsChannel)
{
    TRegistry& registry = TRegistry::Instance();
    const std::size_t before = registry.EffectCount();
    TSamples source { std::vector<float>(2000, 0.25f) };
    const THandle h = source.Create();
    ASSERT_NE(h, 0u);
    const THandle volume = AddFX(h, fx::Volume, 0);
    const THandle echo = AddFX(h, fx::Echo4, -1);
    const THandle mix = AddFX(h, fx::Mix, -2);
    ASSERT_NE(volume, 0u);
    EXPECT_EQ(registry.EffectCount(), before + 3);
    EXPECT_TRUE(RemoveFX(h, echo));
    EXPECT_TRUE(RemoveDSP(h, mix));
    EXPECT_EQ(registry.EffectCount(), before + 1);
    std::weak_ptr<TChannel> channel = registry.FindChannel(h);
    ASSERT_TRUE(FreeChannel(h));
    EXPECT_EQ(registry.EffectCount(), before);
    EXPECT_TRUE(channel.expired());
    const TVolumeFXParams v { -1, 0.5f };
    EXPECT_FALSE(SetFXParameters(volume, &v));
    EXPECT_EQ(TRegistry::Error(), TErrorCode::Handle);
}
