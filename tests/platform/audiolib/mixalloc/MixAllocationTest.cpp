// The steady-state mix allocates nothing and waits for no lock: an allocation guard
// (counting malloc and operator new on the guarded thread) and the lock-wait probe around
// real-time pulls of a mixer with eight sources (four resampled) with envelopes,
// matrices, a nested mixer, split streams and syncs at mixer time that fire during the
// guarded pulls (one pauses its source from inside the pull).
// Reaches inside the layer (internal/): pulls the mixer's channel in real time.

#include "../MixSignals.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/internal/Channel.h"
#include "platform/audiolib/MixerLib.h"
#include "platform/audiolib/internal/Registry.h"

#include "../support/AllocationGuard.h"
#include "../support/LockProbe.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace audiolib;
using audiolibtest::TAllocationGuard;
using audiolibtest::TLockProbe;
using audiolibtest::TSignal;

namespace {

constexpr std::uint32_t kDecode = flags::SampleFloat | flags::StreamDecode;

void Pause(THandle, THandle iChannel, std::uint32_t, void*)
{
    MixerChannelFlagsInPull(iChannel, mixer::ChanPause, mixer::ChanPause);
}

void Count(THandle, THandle, std::uint32_t, void* iUser)
{
    ++*static_cast<std::atomic<int>*>(iUser);
}

} // namespace

TEST(MixAllocationTest, GuardCountsAllocations)
{
    TAllocationGuard guard;
    int* volatile object = new int(1);
    delete object;
    EXPECT_GE(guard.Count(), 1);
}

TEST(MixAllocationTest, SteadyStateMixAllocatesNothing)
{
    std::vector<THandle> handles;
    const THandle mixer = CreateMixerStream(48000, 2, kDecode | mixer::NonStop);
    const THandle sub = CreateMixerStream(48000, 2, kDecode | mixer::NonStop);
    handles.push_back(sub);
    ASSERT_TRUE(MixerAddChannel(mixer, sub, mixer::ChanMatrix));
    std::vector<std::unique_ptr<TSignal>> generators;
    for (int i = 0; i < 8; ++i) {
        auto s = std::make_unique<TSignal>();
        s->Kind = TSignal::TKind::Sine;
        s->Rate = i < 4 ? 44100 : 48000;
        s->Channels = i == 7 ? 6 : 2;
        s->Level = 0.1f;
        s->Frames = i == 5 ? 48000 : -1; // one source ends during the guarded pulls
        const THandle h = s->Create();
        handles.push_back(h);
        ASSERT_TRUE(MixerAddChannel(i == 6 ? sub : mixer, h, i == 7 ? mixer::ChanDownmix : 0));
        const TMixerNode nodes[] = { { 0, 0.0f }, { 48000 * 8, 1.0f }, { 48000 * 8 * 3, 0.25f } };
        ASSERT_TRUE(MixerChannelSetEnvelope(h, mixer::EnvVolume, nodes, 3));
        generators.push_back(std::move(s));
    }
    std::atomic<int> ends { 0 };
    ASSERT_NE(MixerChannelSetSync(handles[6], sync::End | sync::MixTime, 0, &Count, &ends), 0u);
    ASSERT_NE(MixerChannelSetSync(handles[6], sync::End, 0, &Count, &ends), 0u);
    ASSERT_NE(
        MixerChannelSetSync(handles[2], sync::Pos | sync::MixTime, 44100 * 8 * 2, &Pause, nullptr),
        0u);
    // Two splits of one of the sources' neighbours: a master in the mixer, a slave read
    // beside it.
    TSignal shared;
    shared.Channels = 2;
    const THandle splitSource = shared.Create();
    const THandle master = SplitStreamCreate(splitSource, kDecode, nullptr);
    const THandle slave = SplitStreamCreate(splitSource, kDecode | split::Slave, nullptr);
    ASSERT_TRUE(MixerAddChannel(mixer, master, 0));

    auto channel = TRegistry::Instance().FindChannel(mixer);
    auto slaveChannel = TRegistry::Instance().FindChannel(slave);
    ASSERT_TRUE(channel && slaveChannel);
    std::vector<float> block(2 * 4096);
    for (int i = 0; i < 8; ++i) // warm up
        channel->Pull(block.data(), 512, true);
    // Outside a mixer-time procedure the in-pull call refuses.
    EXPECT_EQ(MixerChannelFlagsInPull(handles[2], mixer::ChanPause, mixer::ChanPause), 0xFFFFFFFFu);
    EXPECT_EQ(LastError(), TErrorCode::Handle);
    {
        TLockProbe probe;
        TAllocationGuard guard;
        std::int64_t frames = 0;
        for (const int size : { 512, 1, 333, 4096, 1024, 64 }) {
            for (int i = 0; i < 40; ++i) {
                frames += channel->Pull(block.data(), size, true);
                slaveChannel->Pull(block.data(), size, true);
            }
        }
        EXPECT_EQ(guard.Count(), 0);
        EXPECT_EQ(probe.Count(), 0) << probe.Where();
        EXPECT_GT(frames, 3 * 48000);
    }
    // Edits on this (normal) thread publish new snapshots; the mix reads them without
    // allocating either.
    const float swap[] = { 0, 1, 1, 0 };
    ASSERT_TRUE(MixerChannelSetMatrix(handles[4], swap));
    const TMixerNode fade[] = { { 0, 1.0f }, { 48000 * 8, 0.0f } };
    ASSERT_TRUE(MixerChannelSetEnvelope(handles[3], mixer::EnvVolume, fade, 2));
    ASSERT_TRUE(MixerChannelRemove(handles[1]));
    ASSERT_NE(MixerChannelSetSync(handles[4], sync::Pos | sync::MixTime | sync::OneTime,
                  48000 * 8 * 5, &Count, &ends),
        0u);
    {
        TLockProbe probe;
        TAllocationGuard guard;
        for (int i = 0; i < 200; ++i) {
            channel->Pull(block.data(), 1024, true);
            slaveChannel->Pull(block.data(), 1024, true);
        }
        EXPECT_EQ(guard.Count(), 0);
        EXPECT_EQ(probe.Count(), 0) << probe.Where();
    }
    TRegistry::Instance().DrainSyncs();
    EXPECT_EQ(ends.load(), 3);
    EXPECT_EQ(channel->Underruns(), 0u);
    EXPECT_NE(MixerChannelFlags(handles[2], 0, 0) & mixer::ChanPause, 0u);
    channel.reset();
    slaveChannel.reset();
    FreeChannel(mixer);
    for (THandle h : handles)
        FreeChannel(h);
    FreeChannel(slave);
    FreeChannel(master);
    FreeChannel(splitSource);
}
