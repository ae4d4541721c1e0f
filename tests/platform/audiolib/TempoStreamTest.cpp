// Tempo streams measured on a tone: length at another tempo, the tone's frequency with
// and without a pitch change, syncs and seeks on the source's timeline, and a loop from
// inside the pull. Reaches inside the layer (internal/) for the source's lock.

#include "AudioFixture.h"
#include "MixSignals.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/internal/Registry.h"
#include "platform/audiolib/internal/TempoStream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using namespace audiolib;
using audiolibtest::TSignal;

namespace {

constexpr std::uint32_t kTempoDecode = flags::SampleFloat | flags::StreamDecode;

// Reads the stream to its end; the left channel.
std::vector<float> Left(THandle iChannel)
{
    std::vector<float> left;
    std::vector<float> block(2048 * 2);
    for (;;) {
        const std::int32_t got = ReadData(iChannel, block.data(), 2048 * 8);
        if (got <= 0)
            break;
        for (std::int32_t i = 0; i < got / 4; i += 2)
            left.push_back(block[static_cast<std::size_t>(i)]);
    }
    return left;
}

// The frequency of a tone from its rising zero crossings over the middle half.
double Frequency(const std::vector<float>& iSamples, std::uint32_t iRate)
{
    const std::size_t from = iSamples.size() / 4;
    const std::size_t to = iSamples.size() * 3 / 4;
    double first = -1;
    double last = -1;
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (iSamples[i - 1] < 0 && iSamples[i] >= 0) {
            const double at
                = static_cast<double>(i - 1) + iSamples[i - 1] / (iSamples[i - 1] - iSamples[i]);
            if (first < 0)
                first = at;
            last = at;
            ++crossings;
        }
    return crossings > 1 ? (crossings - 1) * iRate / (last - first) : 0;
}

struct TToneStream {
    TSignal Signal;
    THandle Tempo = 0;

    explicit TToneStream(double iSeconds)
    {
        Signal.Kind = TSignal::TKind::Sine;
        Signal.Rate = 44100;
        Signal.Channels = 2;
        Signal.Frequency = 440;
        Signal.Level = 0.5f;
        Signal.Frames = static_cast<std::int64_t>(iSeconds * 44100);
        const THandle source = Signal.Create();
        Tempo = CreateTempoStream(source, kTempoDecode);
    }
    ~TToneStream() { FreeChannel(Tempo); }
};

} // namespace

TEST(TempoStreamTest, TempoChangesTheLengthNotThePitch)
{
    struct TCase {
        float Tempo;
        double Seconds;
    };
    for (const TCase c : { TCase { 10, 10.0 / 1.1 }, TCase { 0, 10.0 }, TCase { -20, 12.5 } }) {
        TToneStream tone(10.0);
        ASSERT_NE(tone.Tempo, 0u);
        ASSERT_TRUE(SetAttribute(tone.Tempo, TAttribute::Tempo, c.Tempo));
        const std::vector<float> left = Left(tone.Tempo);
        EXPECT_NEAR(static_cast<double>(left.size()) / 44100, c.Seconds, 0.020) << c.Tempo;
        EXPECT_NEAR(Frequency(left, 44100), 440.0, 2.0) << c.Tempo;
        // The position ends at the source's end.
        EXPECT_EQ(GetPosition(tone.Tempo), tone.Signal.Frames * 8);
    }
}

TEST(TempoStreamTest, PitchChangesTheToneNotTheLength)
{
    TToneStream tone(5.0);
    ASSERT_TRUE(SetAttribute(tone.Tempo, TAttribute::TempoPitch, 12));
    float pitch = 0;
    ASSERT_TRUE(GetAttribute(tone.Tempo, TAttribute::TempoPitch, pitch));
    EXPECT_FLOAT_EQ(pitch, 12.0f);
    const std::vector<float> left = Left(tone.Tempo);
    EXPECT_NEAR(static_cast<double>(left.size()) / 44100, 5.0, 0.020);
    EXPECT_NEAR(Frequency(left, 44100), 880.0, 4.0);
}

TEST(TempoStreamTest, RefusesWhatItCannotDo)
{
    TToneStream tone(1.0);
    EXPECT_FALSE(SetAttribute(tone.Tempo, TAttribute::Tempo, -96));
    EXPECT_EQ(LastError(), TErrorCode::IllegalParam);
    EXPECT_FALSE(SetAttribute(tone.Tempo, TAttribute::TempoPitch, 61));
    EXPECT_FALSE(SlideAttribute(tone.Tempo, TAttribute::Tempo, 10, 100));
    EXPECT_EQ(LastError(), TErrorCode::IllegalType);
    // A plain stream has no tempo; a stream that is no decoding stream makes no tempo stream.
    TSignal plain;
    const THandle h = plain.Create();
    EXPECT_FALSE(SetAttribute(h, TAttribute::Tempo, 10));
    EXPECT_EQ(LastError(), TErrorCode::IllegalType);
    FreeChannel(h);
    const THandle push = CreatePushStream(44100, 2, flags::SampleFloat);
    EXPECT_EQ(CreateTempoStream(push, 0), 0u);
    EXPECT_EQ(LastError(), TErrorCode::Decode);
    FreeChannel(push);
    // The source's handle went to the tempo stream.
    TSignal taken;
    const THandle source = taken.Create();
    const THandle tempo = CreateTempoStream(source, kTempoDecode);
    ASSERT_NE(tempo, 0u);
    TChannelInfo info;
    EXPECT_FALSE(GetChannelInfo(source, info));
    FreeChannel(tempo);
}

namespace {
struct TSyncSeen {
    std::atomic<std::int64_t> Position { -1 };
    std::atomic<std::int64_t> Delivered { -1 };
    std::int64_t* Counter = nullptr;
};
void Seen(THandle, THandle iChannel, std::uint32_t, void* iUser)
{
    auto* s = static_cast<TSyncSeen*>(iUser);
    s->Position = GetPosition(iChannel);
    s->Delivered = *s->Counter;
}
} // namespace

TEST(TempoStreamTest, SyncsFireAtTheirSourcePosition)
{
    TToneStream tone(4.0);
    ASSERT_TRUE(SetAttribute(tone.Tempo, TAttribute::Tempo, 25));
    std::int64_t delivered = 0;
    TSyncSeen seen;
    seen.Counter = &delivered;
    const std::int64_t at = Seconds2Bytes(tone.Tempo, 2.0);
    ASSERT_NE(AddSync(tone.Tempo, sync::Pos | sync::MixTime, at, &Seen, &seen), 0u);
    std::vector<float> block(1000 * 2);
    for (;;) {
        const std::int32_t got = ReadData(tone.Tempo, block.data(), 8000);
        if (got <= 0)
            break;
        delivered += got / 8;
    }
    EXPECT_EQ(seen.Position.load(), at);
    // 2 s of source at 125 % are 1.6 s of output; the sync fires inside the block.
    EXPECT_NEAR(static_cast<double>(seen.Delivered.load()) / 44100, 1.6, 1000.0 / 44100 + 0.001);
}

TEST(TempoStreamTest, SeeksOnTheSourceTimeline)
{
    const audiolibtest::TTestFile& f = audiolibtest::TAudioFiles::Get().File("wav");
    const THandle source = CreateFileStream(f.Path, kTempoDecode);
    ASSERT_NE(source, 0u);
    const THandle tempo = CreateTempoStream(source, kTempoDecode);
    ASSERT_NE(tempo, 0u);
    ASSERT_TRUE(SetAttribute(tempo, TAttribute::Tempo, 100));
    const std::int64_t frameBytes = 4 * f.Channels;
    EXPECT_EQ(GetLength(tempo), f.Frames() * frameBytes);
    const std::int64_t at = Seconds2Bytes(tempo, 5.0);
    ASSERT_TRUE(SetPosition(tempo, at));
    EXPECT_EQ(GetPosition(tempo), at);
    // 4410 frames delivered at double speed are 8820 source frames on.
    std::vector<float> block(4410 * static_cast<std::size_t>(f.Channels));
    ASSERT_EQ(ReadData(tempo, block.data(), static_cast<std::uint32_t>(4410 * frameBytes)),
        4410 * frameBytes);
    EXPECT_EQ(GetPosition(tempo), at + 8820 * frameBytes);
    // Not beyond the end.
    EXPECT_FALSE(SetPosition(tempo, GetLength(tempo) + frameBytes));
    EXPECT_EQ(LastError(), TErrorCode::Position);
    FreeChannel(tempo);
}

// A loop from a mix-time procedure moves the source by a request that the source's next
// pull carries out: the real-time pull goes on while another thread holds the source's
// lock (a control call waiting for the decoder). The in-pull calls refuse any channel but
// the one whose procedure runs.
TEST(TempoStreamTest, ALoopInThePullNeverWaitsForTheSourcesLock)
{
    const audiolibtest::TTestFile& f = audiolibtest::TAudioFiles::Get().File("wav");
    const THandle tempo = CreateTempoStream(CreateFileStream(f.Path, kTempoDecode), kTempoDecode);
    ASSERT_NE(tempo, 0u);
    TSignal other;
    const THandle otherChannel = other.Create();
    EXPECT_FALSE(SetPositionInPull(tempo, 0));
    EXPECT_EQ(LastError(), TErrorCode::Handle);
    EXPECT_EQ(GetPositionInPull(tempo), -1);

    struct TLoop {
        THandle Other = 0;
        std::int64_t Back = 0;
        std::atomic<int> Count { 0 };
        std::atomic<bool> OtherRefused { false };
        std::atomic<std::int64_t> SeenAt { -1 };
    } loop;
    loop.Other = otherChannel;
    loop.Back = Seconds2Bytes(tempo, 1.0);
    const std::int64_t at = Seconds2Bytes(tempo, 2.0);
    ASSERT_NE(AddSync(
                  tempo, sync::Pos | sync::MixTime, at,
                  [](THandle, THandle iChannel, std::uint32_t, void* iUser) {
                      auto* l = static_cast<TLoop*>(iUser);
                      l->OtherRefused
                          = !SetPositionInPull(l->Other, 0) && LastError() == TErrorCode::Handle;
                      l->SeenAt = GetPositionInPull(iChannel);
                      if (SetPositionInPull(iChannel, l->Back))
                          ++l->Count;
                  },
                  &loop),
        0u);
    auto channel = TRegistry::Instance().FindChannel(tempo);
    auto* stream = dynamic_cast<TTempoStream*>(channel.get());
    ASSERT_TRUE(stream);
    std::shared_ptr<TChannel> source = stream->Source();
    channel->PrepareRealTime();
    ASSERT_TRUE(SetPosition(tempo, Seconds2Bytes(tempo, 1.9)));

    std::atomic<bool> held { false };
    std::atomic<bool> done { false };
    std::atomic<int> loopsWhileHeld { -1 };
    std::thread holder([&] {
        auto lock = source->LockGuard();
        held = true;
        testsupport::WaitFor([&] { return done.load(); }, std::chrono::seconds(20));
        loopsWhileHeld = loop.Count.load();
    });
    ASSERT_TRUE(testsupport::WaitFor([&] { return held.load(); }));
    std::vector<float> block(512 * static_cast<std::size_t>(f.Channels));
    for (int i = 0; i < 100 && loop.Count == 0; ++i)
        channel->Pull(block.data(), 512, true);
    done = true;
    holder.join();
    EXPECT_EQ(loopsWhileHeld.load(), 1) << "the loop waited for the source's lock";
    EXPECT_TRUE(loop.OtherRefused.load());
    EXPECT_EQ(loop.SeenAt.load(), at);
    const std::int64_t frameBytes = 4 * f.Channels;
    EXPECT_GE(GetPosition(tempo), loop.Back);
    EXPECT_LT(GetPosition(tempo), loop.Back + 2048 * frameBytes);
    // The source could not be pulled while it was held, and stood still; the request
    // waits for its next pull (once the stretcher has played what it holds), which
    // carries it out before it reads.
    const std::int64_t stood = source->PositionFrames();
    EXPECT_EQ(stood * frameBytes, Seconds2Bytes(tempo, 1.9));
    for (int i = 0; i < 20 && source->PositionFrames() == stood; ++i)
        channel->Pull(block.data(), 512, true);
    // Back at the loop's start, with what the stretcher took in since (a few blocks).
    EXPECT_GE(source->PositionFrames() * frameBytes, loop.Back);
    EXPECT_LT(source->PositionFrames() * frameBytes, loop.Back + Seconds2Bytes(tempo, 0.5));
    channel.reset();
    FreeChannel(tempo);
    FreeChannel(otherChannel);
}
