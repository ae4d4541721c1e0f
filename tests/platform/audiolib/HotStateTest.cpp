// A channel's hot state while it plays: positions, volumes and activity read and set
// from another thread never make the real-time pull miss a block, a block that is
// missed all the same (the channel busy with a seek) is made up so that the source
// stays sample-aligned, and volume commands that nobody takes are refused, not waited
// for. Reaches inside: pulls channels and holds their lock as the layer does.

#include "DeviceTestTone.h"

#include "platform/audiolib/MixerLib.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <cmath>
#include <future>
#include <numbers>
#include <thread>
#include <vector>

using namespace audiolib;
using audiolibtest::TTestSource;

namespace {

constexpr std::uint32_t kHotRate = 48000;

// Holds a channel's lock on a thread of its own until Release (as a seek does).
class THeldLock {
public:
    explicit THeldLock(TChannel& iChannel)
    {
        std::promise<void> held;
        auto ready = held.get_future();
        fThread = std::thread([&iChannel, &held, this] {
            auto lock = iChannel.LockGuard();
            held.set_value();
            fRelease.get_future().wait();
        });
        ready.wait();
    }
    ~THeldLock() { Release(); }
    void Release()
    {
        if (!fThread.joinable())
            return;
        fRelease.set_value();
        fThread.join();
    }

private:
    std::promise<void> fRelease;
    std::thread fThread;
};

} // namespace

TEST(HotStateTest, PollsAndFaderMovesNeverCostTheMixerABlock)
{
    // Two tones in a mixer; another thread moves the volume of one and reads positions,
    // volumes and activity 10,000 times a second. Block by block, the mix is tone b plus
    // tone a at some volume, each at the phase of the mixer's frame: a block missed or a
    // source shifted against the mixer would leave a residue.
    constexpr double kA = 997.0;
    constexpr double kB = 1499.0;
    constexpr double kAmplitude = 0.4;
    TTestSource a(TTestSource::TKind::Tone, kHotRate, 2, -1, kA, kAmplitude);
    TTestSource b(TTestSource::TKind::Tone, kHotRate, 2, -1, kB, kAmplitude);
    const THandle mixer = CreateMixerStream(kHotRate, 2, flags::StreamDecode | mixer::NonStop);
    ASSERT_TRUE(MixerAddChannel(mixer, a.Handle(), 0));
    ASSERT_TRUE(MixerAddChannel(mixer, b.Handle(), 0));
    auto mix = TRegistry::Instance().FindChannel(mixer);

    std::atomic<bool> stop { false };
    std::atomic<int> calls { 0 };
    std::barrier start(2);
    std::thread poller([&] {
        start.arrive_and_wait();
        float volume = 0;
        // 10,000 rounds a second.
        auto next = std::chrono::steady_clock::now();
        for (int round = 0; !stop.load(); ++round) {
            next += std::chrono::microseconds(100);
            while (std::chrono::steady_clock::now() < next)
                std::this_thread::yield();
            SetAttribute(a.Handle(), TAttribute::Volume, 0.25f * static_cast<float>(1 + round % 4));
            GetAttribute(a.Handle(), TAttribute::Volume, volume);
            IsSliding(b.Handle(), TAttribute::Volume);
            GetPosition(a.Handle());
            MixerChannelGetPosition(b.Handle());
            GetActivity(b.Handle());
            calls.fetch_add(1);
        }
    });
    auto tone = [](double iFrequency, std::int64_t iFrame) {
        return kAmplitude
            * std::sin(2 * std::numbers::pi * iFrequency * static_cast<double>(iFrame) / kHotRate);
    };
    constexpr int kBlock = 480;
    std::vector<float> block(kBlock * 2);
    std::int64_t frame = 0;
    ASSERT_EQ(mix->Pull(block.data(), kBlock, true), kBlock);
    frame += kBlock;
    start.arrive_and_wait();
    std::vector<double> volumes;
    double worst = 0;
    while (calls.load() < 10000 && frame < kHotRate * 3600) {
        ASSERT_EQ(mix->Pull(block.data(), kBlock, true), kBlock);
        // The volume of a that fits the block best, and what is left over.
        double dot = 0;
        double norm = 0;
        for (int f = 0; f < kBlock; ++f) {
            const double rest = block[2 * f] - tone(kB, frame + f);
            dot += rest * tone(kA, frame + f);
            norm += tone(kA, frame + f) * tone(kA, frame + f);
        }
        const double volume = dot / norm;
        for (int f = 0; f < kBlock; ++f)
            for (int c = 0; c < 2; ++c) {
                const double residue
                    = block[2 * f + c] - tone(kB, frame + f) - volume * tone(kA, frame + f);
                worst = std::max(worst, std::abs(residue));
            }
        ASSERT_LT(worst, 1e-5) << "frame " << frame << ": a block is not the two tones in phase";
        if (volumes.empty() || std::abs(volumes.back() - volume) > 1e-4)
            volumes.push_back(volume);
        frame += kBlock;
    }
    stop = true;
    poller.join();
    EXPECT_GE(calls.load(), 10000);
    EXPECT_GE(volumes.size(), 2u) << "the volume moved while it played";
    for (double v : volumes)
        EXPECT_NEAR(v * 4, std::round(v * 4), 1e-3) << "one of the volumes set";
    EXPECT_EQ(a.Channel()->Underruns(), 0u);
    EXPECT_EQ(b.Channel()->Underruns(), 0u);
    EXPECT_EQ(mix->Underruns(), 0u);
    mix.reset();
    FreeChannel(mixer);
}

TEST(HotStateTest, ABusyChannelMakesUpTheBlockItMissed)
{
    TTestSource source(TTestSource::TKind::Counter, kHotRate, 2, -1);
    TChannel& channel = *source.Channel();
    std::vector<float> block(100 * 2, -1.0f);
    ASSERT_EQ(channel.Pull(block.data(), 100, true), 100);
    {
        THeldLock busy(channel);
        ASSERT_EQ(channel.Pull(block.data(), 100, true), 100) << "the block is delivered";
        EXPECT_EQ(std::count(block.begin(), block.end(), 0.0f), 200) << "as silence";
        EXPECT_EQ(channel.Underruns(), 1u);
    }
    ASSERT_EQ(channel.Pull(block.data(), 100, true), 100);
    EXPECT_EQ(block[0], 200.0f) << "the missed frames were skipped";
    EXPECT_EQ(block[199], 299.0f);
    EXPECT_EQ(channel.PositionFrames(), 300);
}

TEST(HotStateTest, VolumeCommandsNobodyTakesAreRefusedNotWaitedFor)
{
    TTestSource source(TTestSource::TKind::Counter, kHotRate, 1, -1);
    TChannel& channel = *source.Channel();
    std::vector<float> block(100, -1.0f);
    ASSERT_EQ(channel.Pull(block.data(), 100, true), 100);
    int accepted = 0;
    {
        THeldLock busy(channel);
        while (accepted < 1000
            && SetAttribute(source.Handle(), TAttribute::Volume, 0.5f + 0.001f * accepted))
            ++accepted;
        EXPECT_EQ(LastError(), TErrorCode::Memory);
        EXPECT_GE(accepted, 64);
        EXPECT_LT(accepted, 1000);
    }
    // With the channel free again the sender makes room itself.
    ASSERT_TRUE(SlideAttribute(source.Handle(), TAttribute::Volume, 0.0f, 1000));
    EXPECT_TRUE(IsSliding(source.Handle(), TAttribute::Volume));
    ASSERT_EQ(channel.Pull(block.data(), 100, true), 100);
    const float from = 0.5f + 0.001f * (accepted - 1);
    EXPECT_NEAR(block[0], 100.0f * from * (1 - 1.0f / 48000), 1e-3) << "the last volume set";
    EXPECT_TRUE(IsSliding(source.Handle(), TAttribute::Volume));
    std::vector<float> rest(48000);
    ASSERT_EQ(channel.Pull(rest.data(), 48000, true), 48000);
    EXPECT_FALSE(IsSliding(source.Handle(), TAttribute::Volume));
    float volume = -1;
    ASSERT_TRUE(GetAttribute(source.Handle(), TAttribute::Volume, volume));
    EXPECT_EQ(volume, 0.0f);
}

namespace {
// Counts the frames it passes through unchanged.
void CountingDSP(THandle, THandle, float*, std::uint32_t iLength, void* iUser)
{
    static_cast<std::atomic<std::int64_t>*>(iUser)->fetch_add(iLength / 2);
}
void NoSync(THandle, THandle, std::uint32_t, void*) { }
} // namespace

// Syncs and DSPs are added, reordered and removed from another thread while the mixer
// plays: the lists are swapped in, so the puller never finds the channel busy, and a DSP
// that stays in place all along sees every frame.
TEST(HotStateTest, SyncsAndDSPsChangedWhileItPlaysNeverCostABlock)
{
    TTestSource a(TTestSource::TKind::Counter, kHotRate, 2, -1);
    TTestSource b(TTestSource::TKind::Counter, kHotRate, 2, -1);
    const THandle mixer = CreateMixerStream(kHotRate, 2, flags::StreamDecode | mixer::NonStop);
    ASSERT_TRUE(MixerAddChannel(mixer, a.Handle(), 0));
    ASSERT_TRUE(MixerAddChannel(mixer, b.Handle(), 0));
    auto mix = TRegistry::Instance().FindChannel(mixer);
    std::atomic<std::int64_t> kept { 0 };
    std::atomic<std::int64_t> passing { 0 };
    ASSERT_NE(AddDSP(a.Handle(), CountingDSP, &kept, 0), 0u);

    std::atomic<bool> stop { false };
    std::atomic<int> rounds { 0 };
    std::barrier start(2);
    std::thread changer([&] {
        start.arrive_and_wait();
        while (!stop.load()) {
            const THandle s
                = AddSync(a.Handle(), sync::Pos, std::int64_t(1) << 40, NoSync, nullptr);
            const THandle d = AddDSP(a.Handle(), CountingDSP, &passing, rounds.load() % 3 - 1);
            TChannel& channel = *a.Channel();
            channel.SetDSPPriority(d, 5);
            EXPECT_TRUE(RemoveDSP(a.Handle(), d));
            EXPECT_TRUE(RemoveSync(a.Handle(), s));
            rounds.fetch_add(1);
        }
    });
    std::vector<float> block(480 * 2);
    std::int64_t frame = 0;
    ASSERT_EQ(mix->Pull(block.data(), 480, true), 480);
    frame += 480;
    start.arrive_and_wait();
    while ((rounds.load() < 2000 || frame < 480 * 200) && frame < 48000 * 3600) {
        ASSERT_EQ(mix->Pull(block.data(), 480, true), 480);
        for (int f = 0; f < 480; ++f)
            ASSERT_EQ(block[2 * f], 2.0f * static_cast<float>(frame + f)) << "frame " << frame + f;
        frame += 480;
    }
    stop = true;
    changer.join();
    EXPECT_GE(rounds.load(), 2000);
    EXPECT_EQ(a.Channel()->Underruns(), 0u);
    EXPECT_EQ(mix->Underruns(), 0u);
    EXPECT_EQ(kept.load(), frame) << "the DSP in place ran on every block";
    mix.reset();
    FreeChannel(mixer);
}

// Adding a sync or a DSP needs no lock the puller holds: they go through while the
// channel is busy with a seek.
TEST(HotStateTest, SyncsAndDSPsAreAddedWhileTheChannelIsBusy)
{
    TTestSource source(TTestSource::TKind::Counter, kHotRate, 2, -1);
    std::vector<float> block(100 * 2);
    ASSERT_EQ(source.Channel()->Pull(block.data(), 100, true), 100);
    std::atomic<std::int64_t> frames { 0 };
    THeldLock busy(*source.Channel());
    auto added = std::async(std::launch::async, [&] {
        return AddSync(source.Handle(), sync::End, 0, NoSync, nullptr) != 0
            && AddDSP(source.Handle(), CountingDSP, &frames, 0) != 0;
    });
    ASSERT_EQ(added.wait_for(std::chrono::seconds(30)), std::future_status::ready)
        << "it waited for the channel's lock";
    EXPECT_TRUE(added.get());
    busy.Release();
    ASSERT_EQ(source.Channel()->Pull(block.data(), 100, true), 100);
    EXPECT_EQ(frames.load(), 100);
}
