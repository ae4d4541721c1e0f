// Mixer streams: channel layouts, resampling, start delays and lengths, envelopes,
// syncs at mixer time for every pull block size, nesting, pause and removal.
// Reaches inside the layer (internal/): pulls and inspects channels behind handles.

#include "AudioFixture.h"
#include "MixSignals.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/internal/Channel.h"
#include "platform/audiolib/internal/DecodeStream.h"
#include "platform/audiolib/MixerLib.h"
#include "platform/audiolib/internal/Registry.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace audiolib;
using audiolibtest::ReadAll;
using audiolibtest::ReadFrames;
using audiolibtest::TAudioFiles;
using audiolibtest::THandles;
using audiolibtest::TSignal;
using audiolibtest::TTestFile;

namespace {

// Checks a mixer by pulling it as a decode stream and comparing what comes out with samples
// computed apart from it. Sources are mostly generated signals that can say what any frame should
// hold, and some tests use files with reference samples. A mix-time sync acts inside the pull that
// reaches its frame, so tests can predict the output frame where its effect starts. Positions are
// bytes of float samples: start delays count in the mixer's frame size (8 for stereo), sync and
// source positions in the source's own (4 for mono).
constexpr std::uint32_t kDecode = flags::SampleFloat | flags::StreamDecode;

// Time of each rising zero crossing of channel 0, by linear interpolation.
std::vector<double> RisingCrossings(const std::vector<float>& iSamples, int iChannels, double iRate)
{
    std::vector<double> t;
    for (std::size_t f = 1; f < iSamples.size() / iChannels; ++f) {
        // Looks at each pair of neighbouring frames. A crossing needs a below zero and b at or
        // above it, so a sample of exactly zero counts once and a - b cannot be zero. With a =
        // -0.25 at frame 4 and b = 0.75 at frame 5, a / (a - b) is 0.25, which puts the crossing
        // at frame 4.25.
        const float a = iSamples[(f - 1) * iChannels];
        const float b = iSamples[f * iChannels];
        if (a < 0 && b >= 0)
            t.push_back((static_cast<double>(f - 1) + a / (a - b)) / iRate);
    }
    return t;
}

} // namespace

TEST(MixerTest, MonoSourceInAStereoMixerPlaysOnBothSides)
{
    THandles h;
    TSignal tone;
    tone.Kind = TSignal::TKind::Sine;
    const THandle mixer = h(CreateMixerStream(48000, 2, kDecode));
    const THandle source = h(tone.Create());
    ASSERT_TRUE(MixerAddChannel(mixer, source, 0));
    const std::vector<float> out = ReadFrames(mixer, 2, 48000, 1000);
    ASSERT_EQ(out.size(), 96000u);
    for (std::size_t f = 0; f < 48000; ++f) {
        // Exact comparison works here because Value computes the same float that the procedure
        // delivered, the rates are equal so nothing is resampled, and no other source is added to
        // it.
        ASSERT_EQ(out[2 * f], out[2 * f + 1]) << f;
        ASSERT_EQ(out[2 * f], tone.Value(static_cast<std::int64_t>(f), 0)) << f;
    }
}

TEST(MixerTest, ResampledSourceKeepsItsLengthAndFrequency)
{
    struct TCase {
        std::uint32_t SourceRate;
        std::uint32_t MixerRate;
    };
    for (const TCase c :
        { TCase { 44100, 48000 }, TCase { 48000, 44100 }, TCase { 22050, 48000 } }) {
        SCOPED_TRACE(testing::Message() << c.SourceRate << " -> " << c.MixerRate);
        THandles h;
        TSignal tone;
        tone.Kind = TSignal::TKind::Sine;
        tone.Rate = c.SourceRate;
        tone.Channels = 2;
        tone.Frequency = 1000;
        tone.Level = 0.5f;
        // Ten seconds of source, while the read below asks for twenty. With mixer::End the mixer
        // stops by itself, so the number of frames read measures how long the resampled source
        // became.
        tone.Frames = 10 * static_cast<std::int64_t>(c.SourceRate);
        const THandle mixer = h(CreateMixerStream(c.MixerRate, 2, kDecode | mixer::End));
        // h records handles in the order they are made: the mixer is List[0] and the source
        // created inside this call is List[1], which the position check at the end relies on.
        ASSERT_TRUE(MixerAddChannel(mixer, h(tone.Create()), 0));
        const std::vector<float> out
            = ReadFrames(mixer, 2, 20 * static_cast<std::int64_t>(c.MixerRate), 4096);
        const auto frames = static_cast<std::int64_t>(out.size() / 2);
        EXPECT_LE(std::abs(frames - 10 * static_cast<std::int64_t>(c.MixerRate)), 10);
        EXPECT_EQ(GetActivity(mixer), TActivity::Stopped);

        const std::vector<double> t = RisingCrossings(out, 2, c.MixerRate);
        // Ten seconds of 1 kHz give about 10000 crossings. The bound also keeps the indices below
        // in range: leaving out ten crossings at each end, N crossings span N - 21 periods from
        // t[10] to t[N - 11]. For N = 10000 that is 9979 periods in about 9.979 s, or 1000 Hz.
        ASSERT_GT(t.size(), 9000u);
        // Away from the edges, where the filter sees silence.
        const double measured = static_cast<double>(t.size() - 21) / (t[t.size() - 11] - t[10]);
        EXPECT_NEAR(measured, 1000.0, 0.01);
        float peak = 0;
        // The index counts interleaved samples, so 2000 leaves out 1000 stereo frames at each end,
        // where the filter's edges could overshoot or fall short of the true peak.
        for (std::size_t i = 2000; i < out.size() - 2000; ++i)
            peak = std::max(peak, std::abs(out[i]));
        EXPECT_NEAR(peak, 0.5f, 0.005f);
        // Heard position at the end: the whole source.
        EXPECT_EQ(MixerChannelGetPosition(h.List[1]), tone.Frames * 8);
    }
}

TEST(MixerTest, StartDelayAndLengthPlaceTheSourceExactly)
{
    struct TCase {
        double StartSeconds;
        double LengthSeconds; // 0: all of it
        double PlayedSeconds;
    };
    constexpr std::uint32_t rate = 8000;
    // The source lasts 5 s. A length of 0 plays all of it and a length of 2 s cuts it short; the
    // last case has neither a delay nor a limit.
    for (const TCase c : { TCase { 11, 0, 5 }, TCase { 11, 2, 2 }, TCase { 0, 0, 5 } }) {
        SCOPED_TRACE(testing::Message() << c.StartSeconds << " s, length " << c.LengthSeconds);
        THandles h;
        TSignal pattern;
        pattern.Rate = rate;
        pattern.Frames = 5 * rate;
        const THandle mixer = h(CreateMixerStream(rate, 1, kDecode | mixer::End));
        const THandle source = h(pattern.Create());
        const auto start = static_cast<std::int64_t>(c.StartSeconds * rate);
        const auto length = static_cast<std::int64_t>(c.LengthSeconds * rate);
        const auto played = static_cast<std::int64_t>(c.PlayedSeconds * rate);
        ASSERT_TRUE(MixerAddChannelEx(mixer, source, 0, start * 4, length * 4));
        // Asks for 30 s, more than any case delivers, so the mixer's own end sets the size of out.
        // Blocks of 777 frames do not line up with the start: frame 88000 (11 s) lies 199 frames
        // into the 114th block, so the source has to begin in the middle of a block.
        const std::vector<float> out = ReadFrames(mixer, 1, 30 * rate, 777);
        ASSERT_EQ(static_cast<std::int64_t>(out.size()), start + played);
        for (std::int64_t f = 0; f < start; ++f)
            ASSERT_EQ(out[static_cast<std::size_t>(f)], 0.0f) << f;
        for (std::int64_t f = 0; f < played; ++f)
            ASSERT_EQ(out[static_cast<std::size_t>(start + f)], pattern.Value(f, 0)) << f;
    }
}

TEST(MixerTest, EnvelopeGivesTheExpectedGain)
{
    constexpr std::uint32_t rate = 8000;
    THandles h;
    TSignal one = TSignal::Constant(rate);
    const THandle mixer = h(CreateMixerStream(rate, 1, kDecode));
    const THandle source = h(one.Create());
    // Stalled data before the envelope does not move it: add paused, set, unpause.
    ASSERT_TRUE(MixerAddChannelEx(mixer, source, mixer::ChanPause, 4 * rate * 4, 0));
    // Envelope positions count from the source's first heard frame, not from the mixer's start:
    // with the 4 s delay, the gain falls from second 4 of the mix to second 6 and is back at 1 at
    // second 8.
    const TMixerNode nodes[] = { { 0, 1.0f }, { 2 * rate * 4, 0.0f }, { 4 * rate * 4, 1.0f } };
    ASSERT_TRUE(MixerChannelSetEnvelope(source, mixer::EnvVolume, nodes, 3));
    EXPECT_EQ(MixerChannelFlags(source, 0, mixer::ChanPause), 0u);
    const std::vector<float> out = ReadFrames(mixer, 1, 10 * rate, 1000);
    ASSERT_EQ(out.size(), 10u * rate);
    for (std::uint32_t f = 0; f < 10 * rate; ++f) {
        if (f < 4 * rate) {
            ASSERT_EQ(out[f], 0.0f);
            continue;
        }
        const double t = static_cast<double>(f - 4 * rate) / rate;
        // Straight lines between the nodes, then the last node's value is held: t = 1 gives 0.5, t
        // = 3 gives 0.5, and from t = 4 on the gain stays 1.
        const double expected = t < 2 ? 1 - t / 2 : t < 4 ? (t - 2) / 2 : 1;
        ASSERT_NEAR(out[f], expected, 1e-6) << f;
    }
    float value = 0;
    // The position keeps counting past the last node at 4 s: ten seconds were mixed, of which the
    // first four were delay, so it stands at 6 s.
    EXPECT_EQ(MixerChannelGetEnvelopePos(source, mixer::EnvVolume, &value), 6 * rate * 4);
    EXPECT_EQ(value, 1.0f);
    // Moving the envelope back to 1 s: the gain is 0.5 there and falls.
    ASSERT_TRUE(MixerChannelSetEnvelopePos(source, mixer::EnvVolume, rate * 4));
    const std::vector<float> more = ReadFrames(mixer, 1, 2, 2);
    EXPECT_NEAR(more[0], 0.5, 1e-6);
    EXPECT_LT(more[1], more[0]);
}

namespace {

// Passing no nodes takes the envelope away, which brings the source back to full gain. As a
// mix-time callback it runs inside the pull, so the change applies from the sync's frame onwards.
void Unmute(THandle, THandle iChannel, std::uint32_t, void*)
{
    MixerChannelSetEnvelope(iChannel, mixer::EnvVolume, nullptr, 0);
}

} // namespace

// A caller that sets an envelope cannot tell from the clock which round of the mix takes
// it up (one may be in progress): the mix tells where it first delivered the source with
// it. Here the source is also unmuted inside a pull, in the middle of the block.
TEST(MixerTest, TheMixTellsWhereAnEnvelopeTookEffect)
{
    constexpr std::uint32_t rate = 8000;
    THandles h;
    TSignal one = TSignal::Constant(rate);
    // NonStop makes the mixer deliver full blocks of silence while its one source is paused, so
    // the mixer clock moves on and the clock values below can be predicted.
    const THandle mixer = h(CreateMixerStream(rate, 1, kDecode | mixer::NonStop));
    const THandle source = h(one.Create());
    std::int64_t clock = -1;
    std::int64_t bytes = -1;
    // Added paused with a start delay: no frame of it delivered, nothing to tell.
    ASSERT_TRUE(MixerAddChannelEx(mixer, source, mixer::ChanPause, 100 * 4, 0));
    const TMixerNode mute[] = { { 0, 0.0f } };
    ASSERT_TRUE(MixerChannelSetEnvelope(source, mixer::EnvVolume, mute, 1));
    EXPECT_FALSE(MixerChannelGetEnvelopeStart(source, clock, bytes));
    EXPECT_EQ(ReadFrames(mixer, 1, 100, 100).size(), 100u);
    EXPECT_FALSE(MixerChannelGetEnvelopeStart(source, clock, bytes)) << "paused";
    EXPECT_EQ(MixerChannelFlags(source, 0, mixer::ChanPause), 0u);
    EXPECT_EQ(ReadFrames(mixer, 1, 100, 100).size(), 100u);
    EXPECT_FALSE(MixerChannelGetEnvelopeStart(source, clock, bytes)) << "in its delay";
    EXPECT_EQ(ReadFrames(mixer, 1, 100, 100).size(), 100u);
    ASSERT_TRUE(MixerChannelGetEnvelopeStart(source, clock, bytes));
    // The start delay does not run down during the pause: mixer frames 0 to 99 passed while paused
    // and frames 100 to 199 as delay. The source's frame 0 is therefore mixer frame 200, and clock
    // and bytes are 200 * 4 and 0.
    EXPECT_EQ(clock, 200 * 4);
    EXPECT_EQ(bytes, 0);

    // The source has delivered 100 frames and the mixer stands at frame 300. Source frame 150 is
    // thus mixer frame 350, 50 frames into the next block of 100, which is where the output below
    // turns from 0 to 1.
    ASSERT_NE(
        MixerChannelSetSync(source, sync::Pos | sync::MixTime, 150 * 4, &Unmute, nullptr), 0u);
    const std::vector<float> out = ReadFrames(mixer, 1, 100, 100);
    ASSERT_EQ(out.size(), 100u);
    for (std::size_t f = 0; f < out.size(); ++f)
        ASSERT_EQ(out[f], f < 50 ? 0.0f : 1.0f) << f;
    ASSERT_TRUE(MixerChannelGetEnvelopeStart(source, clock, bytes));
    EXPECT_EQ(clock, 350 * 4);
    EXPECT_EQ(bytes, 150 * 4);

    // Set outside a pull: not known until the mix has delivered a frame with it.
    ASSERT_TRUE(MixerChannelSetEnvelope(source, mixer::EnvVolume, mute, 1));
    EXPECT_FALSE(MixerChannelGetEnvelopeStart(source, clock, bytes));
    EXPECT_EQ(ReadFrames(mixer, 1, 10, 10).size(), 10u);
    ASSERT_TRUE(MixerChannelGetEnvelopeStart(source, clock, bytes));
    // The pull before brought the mixer to frame 400 and the source to frame 200; the 200 frames
    // between them are the pause and the delay. The new envelope is first heard at the first of
    // the 10 frames just read.
    EXPECT_EQ(clock, 400 * 4);
    EXPECT_EQ(bytes, 200 * 4);
    EXPECT_FALSE(MixerChannelGetEnvelopeStart(h(one.Create()), clock, bytes)) << "in no mixer";
}

namespace {

// The second argument of MixerChannelFlags holds the new values and the third selects which flags
// change: the same bit in both sets it, while 0 with that bit in the mask clears it and leaves the
// other flags alone.
void PauseSource(THandle, THandle iChannel, std::uint32_t, void*)
{
    MixerChannelFlags(iChannel, mixer::ChanPause, mixer::ChanPause);
}

// Acts on the handle that iUser points to, not on the channel whose sync fired. The handle is read
// when the sync fires, so the variable must still exist then.
void UnpauseOther(THandle, THandle, std::uint32_t, void* iUser)
{
    MixerChannelFlags(*static_cast<THandle*>(iUser), 0, mixer::ChanPause);
}

// iUser may be null, for tests that need a valid callback but do not count its calls.
void Count(THandle, THandle, std::uint32_t, void* iUser)
{
    if (iUser)
        ++*static_cast<std::atomic<int>*>(iUser);
}

} // namespace

// Pos syncs that start another source at a delayed source's first frame and pause it
// later, and an End sync that starts another source, act at their exact frames,
// whatever the block size the mixer is pulled with.
TEST(MixerTest, MixerChannelSyncsFireAtTheirFrameForEveryBlockSize)
{
    constexpr std::uint32_t rate = 8000;
    constexpr std::int64_t delay = 100;
    constexpr std::int64_t pausedAt = 1234; // source frame
    constexpr std::int64_t endOfC = 3000;
    constexpr std::int64_t total = 8000;
    // With blocks of 1 each sync falls on a block boundary. With 10000, more than the 8000 frames
    // wanted, ReadFrames asks for everything at once and all the syncs have to act inside a single
    // pull.
    for (const int block : { 1, 7, 64, 441, 1000, 1024, 1025, 4096, 10000 }) {
        SCOPED_TRACE(testing::Message() << "block " << block);
        THandles h;
        TSignal a, c, e;
        a.Rate = c.Rate = e.Rate = rate;
        c.Frames = endOfC;
        c.Kind = TSignal::TKind::Constant;
        c.Level = 0.25f;
        const THandle mixer = h(CreateMixerStream(rate, 2, kDecode | mixer::NonStop));
        const THandle ha = h(a.Create());
        const THandle hc = h(c.Create());
        THandle he = h(e.Create());
        TSignal g;
        g.Rate = rate;
        g.Kind = TSignal::TKind::Constant;
        g.Level = 0.125f;
        THandle hg = h(g.Create());
        // The delay is in bytes of the stereo mixer, 8 per frame, while the sync positions set on
        // this mono source below use 4 per frame.
        ASSERT_TRUE(MixerAddChannelEx(mixer, ha, mixer::ChanMatrix, delay * 8, 0));
        ASSERT_TRUE(MixerAddChannel(mixer, hc, mixer::ChanMatrix));
        ASSERT_TRUE(MixerAddChannel(mixer, he, mixer::ChanMatrix | mixer::ChanPause));
        ASSERT_TRUE(MixerAddChannel(mixer, hg, mixer::ChanMatrix | mixer::ChanPause));
        // For a mono source the matrix holds one gain per mixer channel. Sources a and g go left,
        // c and e go right, so each side of the output can be checked against just two sources.
        const float left[] = { 1, 0 };
        const float right[] = { 0, 1 };
        ASSERT_TRUE(MixerChannelSetMatrix(ha, left));
        ASSERT_TRUE(MixerChannelSetMatrix(hc, right));
        ASSERT_TRUE(MixerChannelSetMatrix(he, right));
        ASSERT_TRUE(MixerChannelSetMatrix(hg, left));
        // The sync at the source's first frame fires when that frame is mixed (after
        // the delay) and starts another source there.
        ASSERT_NE(MixerChannelSetSync(ha, sync::Pos | sync::MixTime, 0, &UnpauseOther, &hg), 0u);
        ASSERT_NE(
            MixerChannelSetSync(ha, sync::Pos | sync::MixTime, pausedAt * 4, &PauseSource, nullptr),
            0u);
        // Two End syncs sit on the same source. This one has MixTime and starts e at the very
        // frame where c ends; the one below, without MixTime, is checked by its count and not by
        // its frame.
        ASSERT_NE(MixerChannelSetSync(hc, sync::End | sync::MixTime, 0, &UnpauseOther, &he), 0u);
        std::atomic<int> queued { 0 };
        ASSERT_NE(MixerChannelSetSync(hc, sync::End, 0, &Count, &queued), 0u);

        const std::vector<float> out = ReadFrames(mixer, 2, total, block);
        ASSERT_EQ(out.size(), 2u * total);
        for (std::int64_t f = 0; f < total; ++f) {
            // Source a is heard from frame 100 to 1333, since its sync at source frame 1234 pauses
            // it at mixer frame 1334. From there the left side holds just g's 0.125, which started
            // together with a at frame 100. On the right, frame 2999 is the last of c and frame
            // 3000 is e's frame 0.
            const float fromA = f < delay || f >= delay + pausedAt ? 0.0f : a.Value(f - delay, 0);
            const float l = f < delay ? 0.0f : fromA + 0.125f;
            const float r = f < endOfC ? 0.25f : e.Value(f - endOfC, 0);
            ASSERT_EQ(out[static_cast<std::size_t>(2 * f)], l) << f;
            ASSERT_EQ(out[static_cast<std::size_t>(2 * f + 1)], r) << f;
        }
        // A paused source's position stands still while the mixer runs on to frame 8000, and a
        // source added paused counts from where it was started: e has played 8000 - 3000 = 5000
        // frames.
        EXPECT_EQ(MixerChannelGetPosition(ha), pausedAt * 4);
        EXPECT_EQ(MixerChannelGetPosition(he), (total - endOfC) * 4);
        // Lets the queued End callback run before its count is read.
        TRegistry::Instance().DrainSyncs();
        EXPECT_EQ(queued.load(), 1);
    }
}

TEST(MixerTest, SyncOfAResampledSourceFiresAtItsMixerFrame)
{
    THandles h;
    TSignal a = TSignal::Constant(44100);
    const THandle mixer = h(CreateMixerStream(48000, 1, kDecode | mixer::NonStop));
    const THandle source = h(a.Create());
    ASSERT_TRUE(MixerAddChannel(mixer, source, 0));
    // Source frame 44100 is heard at mixer frame 48000.
    ASSERT_NE(
        MixerChannelSetSync(source, sync::Pos | sync::MixTime, 44100 * 4, &PauseSource, nullptr),
        0u);
    // Blocks of 333 put mixer frame 48000 in the middle of a block, 48 frames after its start at
    // 47952, so the pause has to cut the resampled output inside a pull.
    const std::vector<float> out = ReadFrames(mixer, 1, 50000, 333);
    ASSERT_EQ(out.size(), 50000u);
    EXPECT_NEAR(out[47990], 1.0f, 1e-3);
    EXPECT_NE(out[47999], 0.0f);
    // Exact zeros from the sync's frame on: no tail of the resampling filter may sound after the
    // pause.
    for (std::size_t f = 48000; f < out.size(); ++f)
        ASSERT_EQ(out[f], 0.0f) << f;
    EXPECT_EQ(MixerChannelGetPosition(source), 44100 * 4);
}

// A source whose matrix is all zeros (a channel kept moving without being heard) adds
// nothing to the mix and still moves on with it: given a matrix that is heard, it goes on
// from where the mix stands, not from where it went silent.
TEST(MixerTest, ASourceWithASilentMatrixAddsNothingAndMovesOn)
{
    THandles h;
    TSignal a = TSignal::Constant(48000, 0.25f);
    TSignal b;
    b.Channels = 2;
    const THandle mixer = h(CreateMixerStream(48000, 2, kDecode | mixer::NonStop));
    const THandle ha = h(a.Create());
    const THandle hb = h(b.Create());
    ASSERT_TRUE(MixerAddChannel(mixer, ha, 0));
    ASSERT_TRUE(MixerAddChannel(mixer, hb, mixer::ChanMatrix));
    const float silent[] = { 0, 0, 0, 0 };
    ASSERT_TRUE(MixerChannelSetMatrix(hb, silent));
    const std::vector<float> quiet = ReadFrames(mixer, 2, 1500, 441);
    ASSERT_EQ(quiet.size(), 3000u);
    for (std::size_t i = 0; i < quiet.size(); ++i)
        ASSERT_EQ(quiet[i], 0.25f) << i;
    EXPECT_EQ(MixerChannelGetPosition(hb), 1500 * 8);

    const float swapped[] = { 0, 1, 1, 0 };
    ASSERT_TRUE(MixerChannelSetMatrix(hb, swapped));
    const std::vector<float> heard = ReadFrames(mixer, 2, 500, 441);
    ASSERT_EQ(heard.size(), 1000u);
    for (std::int64_t f = 0; f < 500; ++f) {
        // The 1500 silent frames count as played, so the source goes on at its frame 1500. The
        // swapped matrix sends source channel 1 to the left: for f = 0 that is (10500 + 301) %
        // 1000 + 1 = 802, so 802 / 1001 is added to the constant 0.25.
        ASSERT_EQ(heard[static_cast<std::size_t>(2 * f)], 0.25f + b.Value(1500 + f, 1)) << f;
        ASSERT_EQ(heard[static_cast<std::size_t>(2 * f + 1)], 0.25f + b.Value(1500 + f, 0)) << f;
    }
}

TEST(MixerTest, MixerPlaysIntoAChannelRangeOfAnotherMixer)
{
    THandles h;
    TSignal a;
    a.Channels = 2;
    const THandle parent = h(CreateMixerStream(48000, 8, kDecode | mixer::NonStop));
    const THandle sub = h(CreateMixerStream(48000, 2, kDecode | mixer::NonStop));
    const THandle source = h(a.Create());
    ASSERT_TRUE(MixerAddChannel(sub, source, 0));
    ASSERT_TRUE(MixerAddChannel(parent, sub, mixer::ChanMatrix | mixer::ChanPause));
    // One row per parent channel and one column per sub channel, 8 * 2 = 16 gains, with the index
    // being output * 2 + input. The two gains set below land at 4 and 7, and the rest stay silent.
    std::vector<float> matrix(16, 0.0f);
    matrix[(2 + 0) * 2 + 0] = 1.0f; // sub channel 0 to parent channel 2
    matrix[(2 + 1) * 2 + 1] = 1.0f; // sub channel 1 to parent channel 3
    ASSERT_TRUE(MixerChannelSetMatrix(sub, matrix.data()));
    // Filled with -1, a value that is not in the matrix, so an entry that the getter left
    // unwritten would show in the comparison.
    std::vector<float> back(16, -1.0f);
    ASSERT_TRUE(MixerChannelGetMatrix(sub, back.data()));
    EXPECT_EQ(back, matrix);
    // The call returns the flags as they are after the change: the pause is cleared, and
    // ChanMatrix, outside the mask, is kept.
    EXPECT_EQ(MixerChannelFlags(sub, 0, mixer::ChanPause), mixer::ChanMatrix);
    EXPECT_EQ(MixerChannelGetMixer(sub), parent);
    EXPECT_EQ(MixerChannelGetMixer(source), sub);

    const std::vector<float> out = ReadFrames(parent, 8, 2000, 256);
    ASSERT_EQ(out.size(), 16000u);
    for (std::int64_t f = 0; f < 2000; ++f)
        for (int c = 0; c < 8; ++c) {
            const float expected = c == 2 ? a.Value(f, 0) : c == 3 ? a.Value(f, 1) : 0.0f;
            ASSERT_EQ(out[static_cast<std::size_t>(f * 8 + c)], expected) << f << " " << c;
        }
}

TEST(MixerTest, DownmixAndDefaultRouting)
{
    THandles h;
    TSignal six;
    six.Channels = 6;
    six.Kind = TSignal::TKind::Pattern;
    // A copy of its own for the second mixer: Read moves on as a signal is pulled, so sharing one
    // signal would start the second source at frame 10 instead of 0.
    TSignal six2 = six;
    const THandle stereo = h(CreateMixerStream(48000, 2, kDecode));
    const THandle s1 = h(six.Create());
    ASSERT_TRUE(MixerAddChannel(stereo, s1, mixer::ChanDownmix));
    const std::vector<float> down = ReadFrames(stereo, 2, 10, 10);
    ASSERT_EQ(down.size(), 20u);
    // The ratio a / b is about 0.7071, so channel 2 and the channel 4 or 5 of each side come in
    // about 3 dB below channels 0, 1 and 3. Each side's four gains add up to 2, so the downmix can
    // exceed full scale.
    const float a = 0.41421357f, b = 0.58578646f;
    for (int f = 0; f < 10; ++f) {
        auto v = [&](int c) { return six.Value(f, c); };
        EXPECT_NEAR(down[2 * f], b * v(0) + a * v(2) + b * v(3) + a * v(4), 1e-6);
        EXPECT_NEAR(down[2 * f + 1], b * v(1) + a * v(2) + b * v(3) + a * v(5), 1e-6);
    }
    // Without the flag the first two channels are kept.
    const THandle plain = h(CreateMixerStream(48000, 2, kDecode));
    ASSERT_TRUE(MixerAddChannel(plain, h(six2.Create()), 0));
    const std::vector<float> kept = ReadFrames(plain, 2, 10, 10);
    for (int f = 0; f < 10; ++f) {
        EXPECT_EQ(kept[2 * f], six2.Value(f, 0));
        EXPECT_EQ(kept[2 * f + 1], six2.Value(f, 1));
    }
}

TEST(MixerTest, SourcesLeaveAndRestart)
{
    THandles h;
    TSignal a, b;
    a.Frames = 100;
    b.Kind = TSignal::TKind::Constant;
    b.Level = 0.5f;
    const THandle mixer = h(CreateMixerStream(48000, 1, kDecode));
    const THandle ha = h(a.Create());
    const THandle hb = h(b.Create());
    const THandle other = h(CreateMixerStream(48000, 1, kDecode));
    ASSERT_TRUE(MixerAddChannel(mixer, ha, 0));
    EXPECT_FALSE(MixerAddChannel(other, ha, 0)); // in one mixer at a time
    EXPECT_EQ(LastError(), TErrorCode::IllegalParam);
    EXPECT_FALSE(MixerAddChannel(mixer, mixer, 0));
    ASSERT_TRUE(MixerAddChannel(mixer, hb, 0));
    // Source a ends at frame 100, 36 frames into the second block of 64. Frame 99 still holds both
    // sources and frame 100 just the constant, so the end must not be rounded to a block.
    std::vector<float> out = ReadFrames(mixer, 1, 200, 64);
    ASSERT_EQ(out.size(), 200u);
    EXPECT_EQ(out[99], a.Value(99, 0) + 0.5f);
    EXPECT_EQ(out[100], 0.5f);
    EXPECT_EQ(MixerChannelGetPosition(ha), 400);

    // A mixer without sources and without NonStop delivers nothing (a stall).
    ASSERT_TRUE(MixerChannelRemove(hb));
    EXPECT_EQ(MixerChannelGetMixer(hb), 0u);
    EXPECT_EQ(LastError(), TErrorCode::Handle);
    out = ReadFrames(mixer, 1, 10, 10);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(GetActivity(mixer), TActivity::Stalled);

    // The removed source can join another mixer.
    EXPECT_TRUE(MixerAddChannel(other, hb, 0));
    EXPECT_FALSE(MixerChannelRemove(hb + 1000));
    // Failure is reported as all bits set, since 0 is a valid result for a source without flags.
    EXPECT_EQ(MixerChannelFlags(0, 0, 0), 0xFFFFFFFFu);
}

TEST(MixerTest, ErrorsOfTheMixerFunctions)
{
    THandles h;
    TSignal a;
    EXPECT_EQ(CreateMixerStream(0, 2, kDecode), 0u);
    EXPECT_EQ(LastError(), TErrorCode::IllegalParam);
    const THandle mixer = h(CreateMixerStream(48000, 2, kDecode));
    const THandle source = h(a.Create());
    EXPECT_FALSE(MixerAddChannel(source, mixer, 0)); // not a mixer
    EXPECT_EQ(LastError(), TErrorCode::Handle);
    EXPECT_FALSE(MixerAddChannelEx(mixer, source, 0, -4, 0));
    EXPECT_EQ(LastError(), TErrorCode::IllegalParam);
    ASSERT_TRUE(MixerAddChannel(mixer, source, 0));
    EXPECT_EQ(MixerChannelSetSync(source, sync::Meta, 0, &Count, nullptr), 0u);
    EXPECT_EQ(LastError(), TErrorCode::IllegalType);
    // The node positions go backwards, from 400 to 0, which the call refuses. The source is left
    // without an envelope, and that is why setting an envelope position next gives NotAvailable.
    const TMixerNode falling[] = { { 400, 1.0f }, { 0, 0.0f } };
    EXPECT_FALSE(MixerChannelSetEnvelope(source, mixer::EnvVolume, falling, 2));
    EXPECT_EQ(LastError(), TErrorCode::IllegalParam);
    EXPECT_FALSE(MixerChannelSetEnvelopePos(source, mixer::EnvVolume, 0));
    EXPECT_EQ(LastError(), TErrorCode::NotAvailable);
    EXPECT_EQ(MixerChannelGetEnvelopePos(source, 1, nullptr), -1);
    EXPECT_EQ(LastError(), TErrorCode::IllegalType);
}

TEST(MixerTest, SettingTheSourcePositionDropsWhatWasReadAhead)
{
    const audiolibtest::TTestFile& wav = audiolibtest::TAudioFiles::Get().File("wav");
    THandles h;
    const THandle mixer = h(CreateMixerStream(44100, 2, kDecode | mixer::End));
    const THandle file = h(CreateFileStream(wav.Path, flags::StreamDecode | flags::SampleFloat));
    ASSERT_TRUE(MixerAddChannel(mixer, file, 0));
    std::vector<float> out = ReadFrames(mixer, 2, 1000, 300);
    ASSERT_EQ(out.size(), 2000u);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), wav.Reference.begin()));
    EXPECT_EQ(MixerChannelGetPosition(file), 1000 * 8);

    ASSERT_TRUE(MixerChannelSetPosition(file, 500 * 8));
    EXPECT_EQ(MixerChannelGetPosition(file), 500 * 8);
    out = ReadFrames(mixer, 2, 1000, 256);
    // Reference holds interleaved stereo samples, so an offset of 1000 samples is frame 500, the
    // position set above.
    EXPECT_TRUE(std::equal(out.begin(), out.end(), wav.Reference.begin() + 1000));

    // An ended source plays again from where it is put.
    const std::int64_t frames = wav.Frames();
    ASSERT_TRUE(MixerChannelSetPosition(file, (frames - 100) * 8));
    out = ReadFrames(mixer, 2, 1000, 64);
    EXPECT_EQ(out.size(), 200u);
    EXPECT_EQ(GetActivity(mixer), TActivity::Stopped);
    // The mixer has stopped at its end, so both have to be put back: the mixer itself and,
    // separately, its source.
    ASSERT_TRUE(SetPosition(mixer, 0)); // the mixer starts over
    ASSERT_TRUE(MixerChannelSetPosition(file, 0));
    out = ReadFrames(mixer, 2, 10, 10);
    ASSERT_EQ(out.size(), 20u);
    EXPECT_TRUE(std::equal(out.begin(), out.end(), wav.Reference.begin()));
}

// One thread mixes while another adds, pauses, routes, moves and removes sources:
// every source is a constant 0.25, so every mixed sample is a whole multiple of it.
TEST(MixerTest, EditsWhileMixingKeepTheMixConsistent)
{
    const THandle mixer = CreateMixerStream(48000, 2, kDecode | mixer::NonStop);
    // The mixing thread pulls the channel object directly, and this pointer keeps it alive until
    // the thread has been joined.
    auto channel = TRegistry::Instance().FindChannel(mixer);
    std::atomic<bool> stop { false };
    std::atomic<int> bad { 0 };
    std::atomic<std::int64_t> mixed { 0 };
    std::thread mixing([&] {
        std::vector<float> block(2 * 512);
        while (!stop.load()) {
            const int got = channel->Pull(block.data(), 512, true);
            for (int i = 0; i < 2 * std::max(got, 0); ++i) {
                const float q = block[static_cast<std::size_t>(i)] / 0.25f;
                // At most six sources play at once with gains of 0 or 1, so q should be a whole
                // number from 0 to 6, and the limit of 8 leaves some room. Sums of 0.25 are exact
                // in float, so any fraction means a source was mixed in a half-changed state.
                if (q != std::round(q) || q < 0 || q > 8)
                    ++bad;
            }
            mixed += std::max(got, 0);
        }
    });
    // Each stream holds a raw pointer to its signal, so the signals live on the heap, where growth
    // of the vector does not move them. They are kept until the test ends, even after their handle
    // is freed, because the mixing thread may be reading one at that moment.
    std::vector<std::unique_ptr<TSignal>> sources;
    std::vector<THandle> handles;
    for (int round = 0; round < 300; ++round) {
        // An empty list also gets a source here, so the modulo by handles.size() below never
        // divides by zero.
        if (handles.size() < 6) {
            auto s = std::make_unique<TSignal>();
            s->Kind = TSignal::TKind::Constant;
            s->Level = 0.25f;
            s->Rate = 48000;
            const THandle hs = s->Create();
            MixerAddChannelEx(mixer, hs, round % 3 ? 0 : mixer::ChanPause, (round % 5) * 800, 0);
            sources.push_back(std::move(s));
            handles.push_back(hs);
        }
        const THandle hs = handles[static_cast<std::size_t>(round) % handles.size()];
        switch (round % 4) {
        case 0:
            // Of the rounds that come here, those divisible by 8 (0, 8, 16) pause the source and
            // the others (4, 12, 20) let it play again.
            MixerChannelFlags(hs, round % 8 ? 0 : mixer::ChanPause, mixer::ChanPause);
            break;
        case 1: {
            const float swap[] = { 0, 1, 1, 0 };
            MixerChannelSetMatrix(hs, swap);
            break;
        }
        case 2:
            MixerChannelSetSync(hs, sync::Pos | sync::MixTime, 4 * (round * 100), &Count, nullptr);
            break;
        default:
            MixerChannelRemove(hs);
            FreeChannel(hs);
            handles.erase(std::find(handles.begin(), handles.end(), hs));
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // Let the mix run past every change.
    const std::int64_t target = mixed.load() + 4096;
    EXPECT_TRUE(testsupport::WaitFor([&] { return mixed.load() > target; }));
    stop = true;
    // The thread must be finished before bad is read for the last time and before the channel
    // pointer and the handles are released.
    mixing.join();
    EXPECT_EQ(bad.load(), 0);
    channel.reset();
    FreeChannel(mixer);
    for (THandle hs : handles)
        FreeChannel(hs);
}

TEST(MixerTest, FreeingASourceTakesItOutOfItsMixer)
{
    THandles h;
    TSignal a;
    TSignal b;
    const THandle mixer = h(CreateMixerStream(48000, 1, kDecode | mixer::NonStop));
    const THandle ha = a.Create();
    ASSERT_TRUE(MixerAddChannel(mixer, ha, 0));
    // The split's handle is not recorded in h, so List.back() below is the handle of b's stream;
    // the split itself is freed by hand at the end.
    const THandle split = SplitStreamCreate(h(b.Create()), kDecode, nullptr);
    ASSERT_TRUE(MixerAddChannel(mixer, split, 0));
    ReadFrames(mixer, 1, 100, 100);
    ASSERT_TRUE(FreeChannel(ha));
    FreeChannel(h.List.back()); // the split's source: the split ends, nothing more is read
    // The counts are taken after both sources were freed. If they are unchanged after another
    // pull, the mixer no longer reads from either signal.
    const std::int64_t readA = a.Read;
    const std::int64_t readB = b.Read;
    EXPECT_EQ(MixerChannelGetMixer(ha), 0u);
    const std::vector<float> out = ReadFrames(mixer, 1, 100, 100);
    ASSERT_EQ(out.size(), 100u);
    EXPECT_EQ(out[50], 0.0f);
    EXPECT_EQ(a.Read, readA);
    EXPECT_EQ(b.Read, readB);
    FreeChannel(split);
}

namespace {
// iUser points to the loop start in bytes of the source. Moving the source from inside the
// mix-time callback makes the rest of the same block continue from there.
void LoopBack(THandle, THandle iChannel, std::uint32_t, void* iUser)
{
    MixerChannelSetPosition(iChannel, *static_cast<std::int64_t*>(iUser));
}
} // namespace

// A mix-time Pos sync that moves its source back makes a seamless loop at the frame.
TEST(MixerTest, MixTimeSyncLoopsTheSourceSeamlessly)
{
    const audiolibtest::TTestFile& wav = audiolibtest::TAudioFiles::Get().File("wav");
    for (const int block : { 1, 100, 1024, 5000 }) {
        SCOPED_TRACE(testing::Message() << "block " << block);
        THandles h;
        const THandle mixer = h(CreateMixerStream(44100, 2, kDecode));
        const THandle file = h(CreateFileStream(wav.Path, kDecode));
        ASSERT_TRUE(MixerAddChannel(mixer, file, 0));
        std::int64_t loopStart = 500 * 8;
        ASSERT_NE(
            MixerChannelSetSync(file, sync::Pos | sync::MixTime, 2000 * 8, &LoopBack, &loopStart),
            0u);
        const std::vector<float> out = ReadFrames(mixer, 2, 5000, block);
        ASSERT_EQ(out.size(), 10000u);
        for (std::int64_t f = 0; f < 5000; ++f) {
            // The sync fires again on each pass, so after the first 2000 frames the source repeats
            // frames 500 to 1999, 1500 at a time: f = 2000 gives 500, f = 3499 gives 1999 and f =
            // 3500 gives 500 again.
            const std::int64_t from = f < 2000 ? f : 500 + (f - 2000) % 1500;
            ASSERT_EQ(out[static_cast<std::size_t>(2 * f)],
                wav.Reference[static_cast<std::size_t>(2 * from)])
                << f;
        }
    }
}

TEST(MixerTest, AnOfflineMixerDecodesItsFileSourcesInItsOwnPullToTheSameSamples)
{
    const TTestFile& f = TAudioFiles::Get().File("flac");
    const auto ch = static_cast<std::size_t>(f.Channels);
    constexpr std::int64_t delay = 1000;
    std::vector<float> mixes[2];
    for (const bool offline : { false, true }) {
        SCOPED_TRACE(offline ? "offline" : "real-time capable");
        THandles h;
        const THandle mixer = h(CreateMixerStream(static_cast<std::uint32_t>(f.Rate),
            static_cast<std::uint32_t>(f.Channels),
            kDecode | mixer::End | (offline ? mixer::Offline : 0)));
        const THandle source = h(CreateFileStream(f.Path, kDecode));
        ASSERT_TRUE(
            MixerAddChannelEx(mixer, source, 0, delay * 4 * static_cast<std::int64_t>(ch), 0));
        {
            // Both runs create the file stream with the same flags, so whether it reads ahead
            // depends on the mixer it was added to. The inner scope drops this extra reference
            // before the mix is read.
            auto stream = std::dynamic_pointer_cast<TDecodeStream>(
                TRegistry::Instance().FindChannel(source));
            ASSERT_TRUE(stream);
            EXPECT_EQ(stream->IsReadAhead(), !offline);
        }
        mixes[offline ? 1 : 0] = ReadAll(mixer, 777 * 4 * f.Channels);
    }
    ASSERT_EQ(mixes[1].size(), static_cast<std::size_t>(delay + f.Frames()) * ch);
    EXPECT_TRUE(mixes[0] == mixes[1]);
    double worst = 0;
    // The two mixes must match bit for bit, but the decoder may differ from the reference by up to
    // 1e-4. The offset delay * ch skips the silent start of the mix.
    for (std::size_t i = 0; i < f.Reference.size(); ++i)
        worst = std::max(
            worst, static_cast<double>(std::fabs(mixes[1][delay * ch + i] - f.Reference[i])));
    EXPECT_LT(worst, 1e-4);
}
