// Split streams: independent readers, the slave that never reads ahead, the buffered
// amount, resets with a look-back, channel maps, freeing with the source's end, and a
// split on a real-time output that another split's pull thread and a stream of control
// calls never cost a frame.

#include "DeviceTestTone.h"
#include "MixSignals.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/ManualClockDevice.h"
#include "platform/audiolib/MixerLib.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <thread>

using namespace audiolib;
using audiolibtest::ReadFrames;
using audiolibtest::TSignal;

namespace {
constexpr std::uint32_t kSplitDecode = flags::SampleFloat | flags::StreamDecode;
}

TEST(SplitStreamTest, TwoSplitsReadTheSameDataIndependently)
{
    TSignal s;
    s.Channels = 2;
    const THandle source = s.Create();
    const THandle a = SplitStreamCreate(source, kSplitDecode, nullptr);
    const THandle b = SplitStreamCreate(source, kSplitDecode, nullptr);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_EQ(SplitStreamGetSource(a), source);
    const std::vector<float> ra = ReadFrames(a, 2, 3000, 500);
    const std::vector<float> rb = ReadFrames(b, 2, 3000, 700);
    EXPECT_EQ(ra, rb);
    EXPECT_EQ(s.Read, 3000);
    for (std::int64_t f = 0; f < 3000; ++f)
        ASSERT_EQ(ra[static_cast<std::size_t>(2 * f + 1)], s.Value(f, 1));
    EXPECT_EQ(SplitStreamGetAvailable(source), 3000 * 8);
    EXPECT_EQ(SplitStreamGetAvailable(a), 0);
    FreeChannel(a);
    FreeChannel(b);
    FreeChannel(source);
}

TEST(SplitStreamTest, SlaveNeverReadsAheadOfItsMaster)
{
    TSignal s;
    const THandle source = s.Create();
    const THandle master = SplitStreamCreate(source, kSplitDecode, nullptr);
    const THandle slave = SplitStreamCreate(source, kSplitDecode | split::Slave, nullptr);
    std::vector<float> buffer(4096);
    std::int64_t masterFrames = 0;
    std::int64_t slaveFrames = 0;
    // The slave first: nothing is there yet, and it does not read the source.
    EXPECT_EQ(ReadData(slave, buffer.data(), 4000), 0);
    EXPECT_EQ(s.Read, 0);
    const int masterBlocks[] = { 100, 1, 4096, 333, 2000, 7 };
    const int slaveBlocks[] = { 4096, 50, 4096, 4096, 1, 4096 };
    for (int i = 0; i < 6; ++i) {
        masterFrames
            += ReadData(master, buffer.data(), static_cast<std::uint32_t>(masterBlocks[i] * 4)) / 4;
        for (int k = 0; k < 2; ++k) {
            const std::int32_t got
                = ReadData(slave, buffer.data(), static_cast<std::uint32_t>(slaveBlocks[i] * 4));
            ASSERT_GE(got, 0);
            for (int f = 0; f < got / 4; ++f)
                ASSERT_EQ(buffer[static_cast<std::size_t>(f)], s.Value(slaveFrames + f, 0));
            slaveFrames += got / 4;
            ASSERT_LE(slaveFrames, masterFrames);
            ASSERT_EQ(s.Read, masterFrames);
        }
    }
    EXPECT_EQ(
        slaveFrames, std::min<std::int64_t>(masterFrames, 4096 + 50 + 4096 + 4096 + 1 + 4096));
    FreeChannel(slave);
    FreeChannel(master);
    FreeChannel(source);
}

TEST(SplitStreamTest, SlaveModeSwitchesWhileSplitsRun)
{
    TSignal s;
    const THandle source = s.Create();
    const THandle a = SplitStreamCreate(source, kSplitDecode, nullptr);
    const THandle b = SplitStreamCreate(source, kSplitDecode, nullptr);
    std::vector<float> buffer(1000);
    EXPECT_EQ(ReadData(a, buffer.data(), 400), 400);
    ASSERT_TRUE(SplitStreamSetSlave(a, true));
    EXPECT_EQ(ReadData(a, buffer.data(), 400), 0) << "a slave waits for the other split";
    EXPECT_EQ(ReadData(b, buffer.data(), 800), 800);
    EXPECT_EQ(ReadData(a, buffer.data(), 4000), 400) << "and then reads what it read";
    ASSERT_TRUE(SplitStreamSetSlave(a, false));
    EXPECT_EQ(ReadData(a, buffer.data(), 400), 400);
    EXPECT_EQ(s.Read, 300);
    EXPECT_FALSE(SplitStreamSetSlave(source, true)) << "the source is no split";
    FreeChannel(a);
    FreeChannel(b);
    FreeChannel(source);
}

TEST(SplitStreamTest, ResetWithALookBackRepeatsTheLastData)
{
    TSignal s;
    s.Channels = 2;
    const THandle source = s.Create();
    const THandle master = SplitStreamCreate(source, kSplitDecode, nullptr);
    const std::vector<float> first = ReadFrames(master, 2, 48000, 1024);
    ASSERT_EQ(first.size(), 96000u);
    const THandle late = SplitStreamCreate(source, kSplitDecode | split::Slave, nullptr);
    EXPECT_EQ(SplitStreamGetAvailable(late), 0);
    const std::int64_t back = Seconds2Bytes(source, 0.020);
    ASSERT_EQ(back, 960 * 8);
    ASSERT_TRUE(SplitStreamResetEx(late, back));
    EXPECT_EQ(SplitStreamGetAvailable(late), back);
    const std::vector<float> repeated = ReadFrames(late, 2, 2000, 256);
    ASSERT_EQ(repeated.size(), 960u * 2); // a slave: only what the master has read
    EXPECT_TRUE(std::equal(repeated.begin(), repeated.end(), first.end() - 960 * 2));
    // Then both go on with the same new data.
    const std::vector<float> next = ReadFrames(master, 2, 100, 100);
    const std::vector<float> nextLate = ReadFrames(late, 2, 100, 100);
    EXPECT_EQ(next, nextLate);
    // A look-back beyond the buffer reaches back as far as the buffer does.
    ASSERT_TRUE(SplitStreamResetEx(late, Seconds2Bytes(source, 60)));
    EXPECT_EQ(SplitStreamGetAvailable(late), SplitStreamGetAvailable(source));
    ASSERT_TRUE(SplitStreamReset(late));
    EXPECT_EQ(SplitStreamGetAvailable(late), 0);
    FreeChannel(late);
    FreeChannel(master);
    FreeChannel(source);
}

TEST(SplitStreamTest, ChannelMapPicksSourceChannels)
{
    TSignal s;
    s.Channels = 4;
    const THandle source = s.Create();
    const int map[] = { 3, 1, -1 };
    const THandle split = SplitStreamCreate(source, kSplitDecode, map);
    TChannelInfo info;
    ASSERT_TRUE(GetChannelInfo(split, info));
    EXPECT_EQ(info.Channels, 2u);
    const std::vector<float> out = ReadFrames(split, 2, 100, 30);
    ASSERT_EQ(out.size(), 200u);
    for (int f = 0; f < 100; ++f) {
        EXPECT_EQ(out[2 * f], s.Value(f, 3));
        EXPECT_EQ(out[2 * f + 1], s.Value(f, 1));
    }
    const int bad[] = { 4, -1 };
    EXPECT_EQ(SplitStreamCreate(source, kSplitDecode, bad), 0u);
    EXPECT_EQ(LastError(), TErrorCode::IllegalParam);
    EXPECT_EQ(SplitStreamCreate(split, kSplitDecode, nullptr), 0u);
    FreeChannel(split);
    FreeChannel(source);
}

TEST(SplitStreamTest, AutoFreeSplitGoesWhenTheSourceEnds)
{
    const THandle push = CreatePushStream(48000, 1, kSplitDecode, 1.0);
    const THandle split = SplitStreamCreate(push, kSplitDecode, nullptr);
    const THandle mixer = CreateMixerStream(48000, 1, kSplitDecode | mixer::NonStop);
    ASSERT_TRUE(MixerAddChannel(mixer, split, mixer::ChanAutoFree));
    std::vector<float> data(1000, 0.25f);
    ASSERT_GE(PushData(push, data.data(), 4000 | StreamEnd), 0);
    const std::vector<float> out = ReadFrames(mixer, 1, 2000, 512);
    ASSERT_EQ(out.size(), 2000u);
    EXPECT_EQ(out[999], 0.25f);
    EXPECT_EQ(out[1000], 0.0f);
    TChannelInfo info;
    EXPECT_TRUE(testsupport::WaitFor([&] { return !GetChannelInfo(split, info); }));
    EXPECT_EQ(MixerChannelGetMixer(split), 0u);
    FreeChannel(mixer);
    FreeChannel(push);
}

namespace {

// A mix of tones split twice: the output's split plays on a manual-clock device in blocks
// of 20 ms (one pull a block, so that a volume set holds for a block), the encoder's split is left
// to a reader of the test's own.
struct TSplitOutput {
    static constexpr std::uint32_t kRate = 48000;
    static constexpr int kBlock = 960;

    explicit TSplitOutput(std::initializer_list<THandle> iSources)
        : Mix(CreateMixerStream(kRate, 2, kSplitDecode | mixer::NonStop))
    {
        for (THandle source : iSources)
            EXPECT_TRUE(MixerAddChannel(Mix, source, 0));
        Local = SplitStreamCreate(Mix, kSplitDecode, nullptr);
        Encoder = SplitStreamCreate(Mix, kSplitDecode, nullptr);
        Out = CreateMixerStream(kRate, 2, kSplitDecode | mixer::NonStop);
        EXPECT_TRUE(MixerAddChannel(Out, Local, 0));
        TDeviceSettings settings;
        settings.Rate = kRate;
        settings.Channels = 2;
        settings.PeriodMs = 20;
        Device = std::make_unique<TManualClockDevice>(settings);
        TErrorCode error;
        EXPECT_TRUE(Device->SetSource(TRegistry::Instance().FindChannel(Out), error));
        EXPECT_TRUE(Device->Start());
    }
    ~TSplitOutput()
    {
        Device->Stop();
        TErrorCode error;
        Device->SetSource(nullptr, error);
        FreeChannel(Out);
        FreeChannel(Local);
        FreeChannel(Encoder);
        FreeChannel(Mix);
    }
    TSplitOutput(const TSplitOutput&) = delete;
    TSplitOutput& operator=(const TSplitOutput&) = delete;

    THandle Mix;
    THandle Local = 0;
    THandle Encoder = 0;
    THandle Out = 0;
    std::unique_ptr<TManualClockDevice> Device;
};

} // namespace

TEST(SplitStreamTest, ARealTimeSplitLosesNoFrameBesideAPullThreadAndControlCalls)
{
    // A mix of two tones, split twice: one split plays on a manual-clock output in blocks
    // of 20 ms, the other is read in pieces of 100 ms by a thread of its own (an encoder),
    // while a third thread sets the volume of one tone and polls the splits 10,000 times a
    // second. Ten minutes of the output: every block is tone b plus tone a at one of the
    // volumes set, at the phase of the output's frame (a block missed, cut short or
    // shifted would leave a residue), and the split never lags behind the mix.
    constexpr std::uint32_t kRate = TSplitOutput::kRate;
    constexpr double kA = 997.0;
    constexpr double kB = 1499.0;
    constexpr double kAmplitude = 0.4;
    constexpr int kBlock = TSplitOutput::kBlock;
    audiolibtest::TTestSource a(
        audiolibtest::TTestSource::TKind::Tone, kRate, 2, -1, kA, kAmplitude);
    audiolibtest::TTestSource b(
        audiolibtest::TTestSource::TKind::Tone, kRate, 2, -1, kB, kAmplitude);
    TSplitOutput split({ a.Handle(), b.Handle() });
    TManualClockDevice& device = *split.Device;
    const THandle local = split.Local;
    const THandle encoder = split.Encoder;
    std::vector<float> block(kBlock * 2);
    ASSERT_EQ(device.Advance(kBlock, block.data()), std::uint64_t(kBlock));

    std::atomic<bool> stop { false };
    std::atomic<int> calls { 0 };
    std::thread reader([&] {
        std::vector<float> piece(4800 * 2);
        while (!stop.load()) {
            ReadData(encoder, piece.data(), static_cast<std::uint32_t>(piece.size() * 4));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::thread control([&] {
        float volume = 0;
        auto next = std::chrono::steady_clock::now();
        for (int round = 0; !stop.load(); ++round) {
            next += std::chrono::microseconds(100);
            while (std::chrono::steady_clock::now() < next)
                std::this_thread::yield();
            SetAttribute(a.Handle(), TAttribute::Volume, 0.25f * static_cast<float>(1 + round % 4));
            GetAttribute(local, TAttribute::Volume, volume);
            SplitStreamGetAvailable(local);
            GetPosition(local);
            MixerChannelGetPosition(local);
            calls.fetch_add(1);
        }
    });
    auto tone = [](double iFrequency, std::int64_t iFrame) {
        return kAmplitude
            * std::sin(2 * std::numbers::pi * iFrequency * static_cast<double>(iFrame) / kRate);
    };
    std::int64_t frame = kBlock;
    std::int64_t faulty = 0;
    std::int64_t firstFaulty = -1;
    std::int64_t worstLag = 0;
    for (int n = 1; n < 10 * 60 * static_cast<int>(kRate) / kBlock; ++n) {
        ASSERT_EQ(device.Advance(kBlock, block.data()), std::uint64_t(kBlock));
        double dot = 0;
        double norm = 0;
        for (int f = 0; f < kBlock; ++f) {
            dot += (block[2 * f] - tone(kB, frame + f)) * tone(kA, frame + f);
            norm += tone(kA, frame + f) * tone(kA, frame + f);
        }
        const double volume = dot / norm;
        double worst = std::abs(volume * 4 - std::round(volume * 4)) > 1e-3 ? 1 : 0;
        for (int f = 0; f < kBlock; ++f)
            for (int c = 0; c < 2; ++c)
                worst = std::max(worst,
                    std::abs(
                        block[2 * f + c] - tone(kB, frame + f) - volume * tone(kA, frame + f)));
        if (worst > 1e-5) {
            ++faulty;
            if (firstFaulty < 0)
                firstFaulty = frame;
        }
        worstLag = std::max(worstLag, SplitStreamGetAvailable(local) / 8);
        frame += kBlock;
    }
    stop = true;
    reader.join();
    control.join();
    EXPECT_EQ(faulty, 0) << "blocks with a gap or out of phase, the first at frame " << firstFaulty;
    EXPECT_LE(worstLag, kBlock) << "frames the output's split lagged behind the mix";
    EXPECT_GT(calls.load(), 0);
}

TEST(SplitStreamTest, AfterTheOutputStoodStillTheReaderWaitsForItAgain)
{
    // The output's split is the buffer's clock. While its device stands still, the other
    // split (an encoder's) reads the source itself, ahead of the output; once the device
    // plays again, the reader waits for the output's reads again: the output plays on with
    // no more than the one jump it made to the data still buffered, and catches up.
    constexpr std::uint32_t kRate = TSplitOutput::kRate;
    constexpr double kHertz = 997.0;
    constexpr int kBlock = TSplitOutput::kBlock;
    audiolibtest::TTestSource tone(
        audiolibtest::TTestSource::TKind::Tone, kRate, 2, -1, kHertz, 0.4);
    TSplitOutput split({ tone.Handle() });
    TManualClockDevice& device = *split.Device;
    const THandle local = split.Local;
    const THandle encoder = split.Encoder;

    std::atomic<bool> stop { false };
    std::atomic<std::int64_t> read { 0 }; // frames the encoder read
    std::thread reader([&] {
        std::vector<float> piece(4800 * 2);
        while (!stop.load()) {
            const int got
                = ReadData(encoder, piece.data(), static_cast<std::uint32_t>(piece.size() * 4));
            read.fetch_add(std::max(got, 0) / 8);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // A sine's samples follow x[n+1] = 2 cos(w) x[n] - x[n-1]: each jump breaks that.
    std::vector<float> played;
    auto play = [&](int iBlocks) {
        std::vector<float> block(kBlock * 2);
        for (int n = 0; n < iBlocks; ++n) {
            ASSERT_EQ(device.Advance(kBlock, block.data()), std::uint64_t(kBlock));
            for (int f = 0; f < kBlock; ++f)
                played.push_back(block[2 * f]);
        }
    };
    auto jumps = [&](std::size_t iFrom) {
        const double c = 2 * std::cos(2 * std::numbers::pi * kHertz / kRate);
        int count = 0;
        for (std::size_t n = std::max<std::size_t>(iFrom, 1); n + 1 < played.size(); ++n)
            count += std::abs(played[n + 1] - c * played[n] + played[n - 1]) > 1e-4 ? 1 : 0;
        return count;
    };
    play(50);
    EXPECT_EQ(jumps(0), 0);
    EXPECT_LE(read.load(), std::int64_t(played.size())) << "the reader waits for the output";

    // The device stands still: the reader goes on alone, a second ahead and more.
    const std::int64_t before = read.load();
    ASSERT_TRUE(testsupport::WaitFor([&] { return read.load() > before + kRate; }));
    // It plays again, a block every 20 ms as a device would: one jump at most, then the
    // data in order; the output catches up, and from then on the reader keeps behind it.
    // That holds while the output reads at least every half second, which a loaded
    // machine may not keep to: a longer pause lets the reader go on alone again.
    const std::size_t resumed = played.size();
    auto last = std::chrono::steady_clock::now();
    auto longest = std::chrono::steady_clock::duration::zero();
    std::int64_t readAtHalf = 0;
    std::size_t playedAtHalf = 0;
    for (int n = 0; n < 2 * 50; ++n) {
        if (n == 50) {
            readAtHalf = read.load();
            playedAtHalf = played.size();
        }
        play(1);
        const auto now = std::chrono::steady_clock::now();
        longest = std::max(longest, now - last);
        last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_LE(jumps(resumed), 1);
    if (longest < std::chrono::milliseconds(400)) {
        EXPECT_LE(SplitStreamGetAvailable(local) / 8, kBlock) << "frames the output lagged behind";
        EXPECT_LE(read.load() - readAtHalf, std::int64_t(played.size() - playedAtHalf) + 4800)
            << "frames the reader read while the output played one second";
    }

    stop = true;
    reader.join();
}
