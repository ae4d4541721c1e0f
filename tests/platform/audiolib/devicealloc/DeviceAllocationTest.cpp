// A device's render path allocates nothing: an allocation guard (counting malloc and
// operator new on the guarded thread) around a manual-clock device playing a mixer of
// eight sources, with syncs that fire at mix time during the guarded steps; and the
// same for eight files that play, loop, seek and end through the public API, where the
// lock-wait probe shows that the render waits for no lock either.

#include "../DeviceTestTone.h"
#include "AudioFixture.h"

#include "platform/audiolib/ManualClockDevice.h"
#include "platform/audiolib/MixerLib.h"

#include "../support/AllocationGuard.h"
#include "../support/LockProbe.h"
#include "support/ReadAheadFill.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

using namespace audiolib;
using audiolibtest::TAllocationGuard;
using audiolibtest::TTestSource;

TEST(DeviceAllocationTest, GuardCountsAllocations)
{
    TAllocationGuard guard;
    int* volatile object = new int(1);
    delete object;
    EXPECT_GE(guard.Count(), 1);
}

TEST(DeviceAllocationTest, PlayingAMixerAllocatesNothing)
{
    const THandle mixer
        = CreateMixerStream(44100, 2, mixer::NonStop | flags::SampleFloat | flags::StreamDecode);
    std::vector<std::unique_ptr<TTestSource>> sources;
    for (int i = 0; i < 8; ++i) {
        sources.push_back(std::make_unique<TTestSource>(
            TTestSource::TKind::Tone, 44100, 2, i == 3 ? 44100 : -1, 220.0 * (i + 1), 0.05));
        ASSERT_TRUE(MixerAddChannel(mixer, sources.back()->Handle(), 0));
    }
    std::atomic<int> fired { 0 };
    auto count = [](THandle, THandle, std::uint32_t, void* iUser) {
        ++*static_cast<std::atomic<int>*>(iUser);
    };
    ASSERT_NE(MixerChannelSetSync(
                  sources[0]->Handle(), sync::Pos | sync::MixTime, 30000 * 8, count, &fired),
        0u);
    ASSERT_NE(
        MixerChannelSetSync(sources[3]->Handle(), sync::End | sync::MixTime, 0, count, &fired), 0u);

    TDeviceSettings settings;
    TManualClockDevice device(settings);
    TErrorCode error;
    ASSERT_TRUE(device.SetSource(TRegistry::Instance().FindChannel(mixer), error));
    ASSERT_TRUE(device.Start());
    device.Advance(4410); // first pulls may set up buffers
    {
        TAllocationGuard guard;
        for (int step = 0; step < 100; ++step)
            device.Advance(441);
        EXPECT_EQ(guard.Count(), 0);
    }
    EXPECT_EQ(fired, 2) << "the syncs fired during the guarded steps";
    EXPECT_EQ(device.Underruns(), 0u);
    ASSERT_TRUE(device.SetSource(nullptr, error));
    FreeChannel(mixer);
}

namespace {
void LoopTo(THandle, THandle iChannel, std::uint32_t, void* iUser)
{
    MixerChannelSetPositionInPull(iChannel, *static_cast<std::int64_t*>(iUser));
}
} // namespace

TEST(DeviceAllocationTest, PlayingFilesThatLoopSeekAndEndAllocatesNothing)
{
    // At 44.1 kHz the Opus file (48 kHz) is resampled.
    const THandle mixer
        = CreateMixerStream(44100, 2, mixer::NonStop | flags::SampleFloat | flags::StreamDecode);
    const char* const names[] = { "mp3", "flac", "ogg", "opus", "m4a", "wav", "mp3", "flac" };
    std::vector<THandle> files;
    for (const char* name : names) {
        const THandle h = CreateFileStream(audiolibtest::TAudioFiles::Get().File(name).Path,
            flags::SampleFloat | flags::StreamDecode | flags::StreamPrescan);
        ASSERT_NE(h, 0u) << name;
        ASSERT_TRUE(MixerAddChannel(mixer, h, 0));
        files.push_back(h);
    }
    // Source 0 loops from 1.5 s back to 0.5 s (with a seek hint); source 1 ends 1 s in;
    // source 2 is moved by another thread.
    std::int64_t loopStart = Seconds2Bytes(files[0], 0.5);
    ASSERT_TRUE(SetSeekHint(files[0], loopStart));
    ASSERT_NE(MixerChannelSetSync(files[0], sync::Pos | sync::MixTime, Seconds2Bytes(files[0], 1.5),
                  &LoopTo, &loopStart),
        0u);
    ASSERT_TRUE(SetPosition(files[1], GetLength(files[1]) - Seconds2Bytes(files[1], 1.0)));
    std::atomic<int> ended { 0 };
    ASSERT_NE(MixerChannelSetSync(
                  files[1], sync::End | sync::MixTime, 0,
                  [](THandle, THandle, std::uint32_t, void* iUser) {
                      ++*static_cast<std::atomic<int>*>(iUser);
                  },
                  &ended),
        0u);

    TDeviceSettings settings;
    TManualClockDevice device(settings);
    TErrorCode error;
    ASSERT_TRUE(device.SetSource(TRegistry::Instance().FindChannel(mixer), error));
    ASSERT_TRUE(device.Start());
    // The readers fill their rings before the clock runs.
    ASSERT_TRUE(testsupport::ReadAheadFilled(static_cast<int>(files.size())))
        << ReadAheadFill().Filled << " of " << ReadAheadFill().Streams << " rings filled";
    device.Advance(441);

    std::atomic<int> step { 0 };
    std::atomic<bool> moved { false };
    std::thread mover([&] {
        while (step.load() < 100)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        SetPosition(files[2], Seconds2Bytes(files[2], 10.0));
        moved = true;
    });
    int allocations = 0;
    int locks = 0;
    std::string where;
    bool ahead = true;
    // Three seconds of audio, each block once the readers are ahead, however slowly they
    // run. The look at the rings takes locks: it stays outside the probes.
    for (int i = 0; i < 300 && ahead; ++i) {
        ahead = testsupport::ReadAheadFilled(0);
        {
            audiolibtest::TLockProbe probe;
            TAllocationGuard guard;
            device.Advance(441);
            allocations += guard.Count();
            locks += probe.Count();
            if (probe.Count() > 0 && where.empty())
                where = probe.Where();
        }
        step.store(i);
    }
    step.store(300); // the mover goes whatever happened
    mover.join();
    EXPECT_TRUE(ahead) << ReadAheadFill().Filled << " of " << ReadAheadFill().Streams
                       << " rings filled";
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(locks, 0) << where;
    EXPECT_TRUE(moved);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(GetActivity(files[1]), TActivity::Stopped);
    EXPECT_GE(GetPosition(files[2]), Seconds2Bytes(files[2], 10.0));
    const std::int64_t looped = MixerChannelGetPosition(files[0]);
    EXPECT_GE(looped, loopStart);
    EXPECT_LT(looped, Seconds2Bytes(files[0], 1.5));
    EXPECT_EQ(device.Underruns(), 0u);
    ASSERT_TRUE(device.SetSource(nullptr, error));
    FreeChannel(mixer);
    for (THandle h : files)
        FreeChannel(h);
}
