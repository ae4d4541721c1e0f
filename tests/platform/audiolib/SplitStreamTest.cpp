// Split streams: independent readers, the slave that never reads ahead, the buffered
// amount, resets with a look-back, channel maps, and freeing with the source's end.

#include "MixSignals.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/MixerLib.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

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
