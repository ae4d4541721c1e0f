// A device's render path allocates nothing: an allocation guard (counting malloc and
// operator new on the guarded thread) around a manual-clock device playing a mixer of
// eight sources, with syncs that fire at mix time during the guarded steps.

#include "../DeviceTestTone.h"

#include "platform/audiolib/ManualClockDevice.h"
#include "platform/audiolib/MixerLib.h"

#include "../support/AllocationGuard.h"

#include <gtest/gtest.h>

#include <atomic>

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
