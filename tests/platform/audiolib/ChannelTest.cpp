// Reaches inside the layer (internal/): the registry behind the handles.

#include "AudioFixture.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/Clock.h"
#include "platform/audiolib/internal/Registry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace audiolib;
using audiolibtest::TAudioFiles;
using audiolibtest::TTestFile;
using testsupport::WaitFor;

namespace {

// A procedure stream of constant 1.0 samples.
std::uint32_t Ones(THandle, void* oBuffer, std::uint32_t iLength, void*)
{
    // iLength counts bytes, so a request for 4000 fills 1000 floats. Returning the whole length
    // reports a full block, so a stream on this procedure doesn't run out during a test.
    auto* f = static_cast<float*>(oBuffer);
    for (std::uint32_t i = 0; i < iLength / 4; ++i)
        f[i] = 1.0f;
    return iLength;
}

// What RecordSync leaves for the test to look at. The mutex guards Fired, while Calls is atomic so
// that it can be read without the lock. The log is handed to AddSync by address and must outlive
// the channel's syncs.
struct TSyncLog {
    std::mutex Mutex;
    THandle Channel = 0;
    std::vector<std::pair<std::uint32_t, std::int64_t>> Fired; // data, position at the call
    std::atomic<int> Calls { 0 };
};

void RecordSync(THandle, THandle iChannel, std::uint32_t iData, void* iUser)
{
    // The position is asked for inside the call. For a mix-time sync that shows the very sample
    // the pull had reached, which is what the tests compare.
    auto* log = static_cast<TSyncLog*>(iUser);
    std::lock_guard lock(log->Mutex);
    log->Fired.emplace_back(iData, GetPosition(iChannel));
    ++log->Calls;
}

} // namespace

TEST(ChannelTest, PositionAndEndSyncsFireOnceAtTheirSample)
{
    const TTestFile& f = TAudioFiles::Get().File("wav");
    const THandle h = CreateFileStream(f.Path, flags::StreamDecode | flags::SampleFloat);
    ASSERT_NE(h, 0u);
    TSyncLog posMix, endMix, pos, end;
    const std::int64_t at = Seconds2Bytes(h, 12.5);
    // 12.5 s at 44100 Hz is frame 551250, and a stereo float frame takes 8 bytes.
    EXPECT_EQ(at, 551250 * 8);
    EXPECT_DOUBLE_EQ(Bytes2Seconds(h, at), 12.5);
    // The same two events are watched both ways: MixTime syncs are called within ReadData, the
    // others are queued and only counted after DrainSyncs.
    ASSERT_NE(AddSync(h, sync::Pos | sync::MixTime, at, RecordSync, &posMix), 0u);
    ASSERT_NE(AddSync(h, sync::End | sync::MixTime, 0, RecordSync, &endMix), 0u);
    ASSERT_NE(AddSync(h, sync::Pos, at, RecordSync, &pos), 0u);
    ASSERT_NE(AddSync(h, sync::End, 0, RecordSync, &end), 0u);
    // An unknown sync type gives no handle and leaves the reason in LastError.
    EXPECT_EQ(AddSync(h, 99, 0, RecordSync, &end), 0u);
    EXPECT_EQ(LastError(), TErrorCode::IllegalType);

    // Blocks that do not divide the position.
    std::vector<float> block(1777 * 2);
    // With 1777 frames a block, 310 blocks end at frame 550870, so the sync lies 380 frames into
    // the next one and the pull has to split there. The last, short block makes the end fall
    // inside a block as well.
    while (ReadData(h, block.data(), static_cast<std::uint32_t>(block.size() * 4)) > 0) { }
    ASSERT_EQ(posMix.Fired.size(), 1u);
    EXPECT_EQ(posMix.Fired[0].second, at); // called in the pull, right at the sample
    ASSERT_EQ(endMix.Fired.size(), 1u);
    EXPECT_EQ(endMix.Fired[0].second, f.Frames() * 8);
    // Queued syncs run apart from the pull; without this their counts could still be 0 here.
    TRegistry::Instance().DrainSyncs();
    EXPECT_EQ(pos.Calls, 1);
    EXPECT_EQ(end.Calls, 1);

    // Going back fires the position sync again; a one-time sync only once.
    TSyncLog once;
    // Two more runs from the start add two calls to posMix, 1 + 2 = 3, while the one-time sync is
    // gone after the first run.
    AddSync(h, sync::Pos | sync::MixTime | sync::OneTime, Seconds2Bytes(h, 1.0), RecordSync, &once);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(SetPosition(h, 0));
        while (ReadData(h, block.data(), static_cast<std::uint32_t>(block.size() * 4)) > 0) { }
    }
    EXPECT_EQ(posMix.Fired.size(), 3u);
    EXPECT_EQ(once.Fired.size(), 1u);
    // The logs live on this stack frame, so the channel has to go before they do.
    FreeChannel(h);
}

TEST(ChannelTest, MixTimeSyncCanLoopThePosition)
{
    // At 1000 Hz mono a frame is 4 bytes and lasts 1 ms, so the sync sits at frame 800 of the 1000
    // pulled below.
    const THandle h
        = CreateProcStream(1000, 1, flags::StreamDecode | flags::SampleFloat, Ones, nullptr);
    ASSERT_NE(h, 0u);
    struct TLoop {
        std::int64_t Back;
        int Count = 0;
    } loop { 400 * 4 };
    // Procedure streams cannot seek; the loop is refused and the pull goes on.
    AddSync(
        h, sync::Pos | sync::MixTime, 800 * 4,
        [](THandle, THandle c, std::uint32_t, void* u) {
            auto* l = static_cast<TLoop*>(u);
            ++l->Count;
            SetPosition(c, l->Back);
        },
        &loop);
    std::vector<float> buf(1000);
    // The refused seek costs no samples: the pull still returns all 1000 frames, and the position
    // moves on past 800 to 1000.
    EXPECT_EQ(ReadData(h, buf.data(), 4000), 4000);
    EXPECT_EQ(loop.Count, 1);
    EXPECT_EQ(GetPosition(h), 4000);
    FreeChannel(h);

    const TTestFile& f = TAudioFiles::Get().File("wav");
    const THandle w = CreateFileStream(f.Path, flags::StreamDecode | flags::SampleFloat);
    // Sets the new target and puts Count back to 0. The object can be used again because the
    // channel that pointed to it has been freed.
    loop = TLoop { Seconds2Bytes(w, 1.0) };
    AddSync(
        w, sync::Pos | sync::MixTime, Seconds2Bytes(w, 2.0),
        [](THandle, THandle c, std::uint32_t, void* u) {
            auto* l = static_cast<TLoop*>(u);
            ++l->Count;
            SetPosition(c, l->Back);
        },
        &loop);
    std::vector<float> big(static_cast<std::size_t>(f.Rate) * 7); // 3.5 s of stereo
    // A single pull has to cross both loops: 2 s up to the sync, 1 s from there to the sync again,
    // then half a second more.
    ASSERT_EQ(ReadData(w, big.data(), static_cast<std::uint32_t>(big.size() * 4)),
        static_cast<std::int32_t>(big.size() * 4));
    EXPECT_EQ(loop.Count, 2); // at 2 s, back to 1 s, at 2 s again
    // The frame after the loop point is the frame at 1 s.
    const std::size_t loopAt = static_cast<std::size_t>(2 * f.Rate) * 2;
    // big[176400] is the first sample of output frame 88200. It must equal float 88200 of the
    // reference, which is the first sample of frame 44100.
    EXPECT_FLOAT_EQ(big[loopAt], f.Reference[static_cast<std::size_t>(f.Rate) * 2]);
    FreeChannel(w);
}

TEST(ChannelTest, VolumeSlideEndsWithOneSlideSync)
{
    const THandle h
        = CreateProcStream(48000, 2, flags::StreamDecode | flags::SampleFloat, Ones, nullptr);
    ASSERT_NE(h, 0u);
    TSyncLog mix, queued;
    // One sync is called in the pull, the other is queued and spent after its first call, so the
    // second slide below shows up in mix alone.
    AddSync(h, sync::Slide | sync::MixTime, 0, RecordSync, &mix);
    AddSync(h, sync::Slide | sync::OneTime, 0, RecordSync, &queued);
    // 2500 ms at 48000 Hz is 120000 frames, or 250 of the 480-frame blocks pulled below. The other
    // 50 blocks check that the value stays at the target.
    ASSERT_TRUE(SlideAttribute(h, TAttribute::Volume, 0.0f, 2500));
    EXPECT_TRUE(IsSliding(h, TAttribute::Volume));
    // Tempo is no attribute this plain stream can slide, and the refusal must leave the running
    // volume slide alone.
    EXPECT_FALSE(SlideAttribute(h, TAttribute::Tempo, 1.0f, 100));
    EXPECT_EQ(LastError(), TErrorCode::IllegalType);

    // The slide runs on the channel's own timeline: 2.5 s of pulled frames.
    std::vector<float> block(480 * 2);
    float last = 1.0f;
    bool falling = true;
    for (int i = 0; i < 300; ++i) { // 3 s
        ASSERT_EQ(ReadData(h, block.data(), static_cast<std::uint32_t>(block.size() * 4)), 480 * 8);
        for (float v : block) {
            // Equal neighbours are allowed, since both channels of a frame may carry the same
            // volume; only a rise breaks the run.
            falling = falling && v <= last;
            last = v;
        }
        // Block 124 is the 125th, so its last frame lies at 1.25 s of the 2.5 s slide, where the
        // volume has come down to 0.5.
        if (i == 124) { // half way
            EXPECT_NEAR(block.back(), 0.5f, 1e-3);
        }
    }
    EXPECT_TRUE(falling);
    EXPECT_EQ(last, 0.0f);
    EXPECT_FALSE(IsSliding(h, TAttribute::Volume));
    ASSERT_EQ(mix.Fired.size(), 1u);
    EXPECT_EQ(mix.Fired[0].first, static_cast<std::uint32_t>(TAttribute::Volume));
    // 120000 frames of 8 bytes: the sync comes at the frame where the slide ends, not at the end
    // of the pull.
    EXPECT_EQ(mix.Fired[0].second, 2500 * 48 * 8);
    TRegistry::Instance().DrainSyncs();
    EXPECT_EQ(queued.Calls, 1);
    float v = -1;
    ASSERT_TRUE(GetAttribute(h, TAttribute::Volume, v));
    EXPECT_EQ(v, 0.0f);

    // A slide of no time sets the value at once and ends at once.
    ASSERT_TRUE(SlideAttribute(h, TAttribute::Volume, 1.0f, 0));
    // The second call has come before any data is pulled, so SlideAttribute itself made it.
    EXPECT_EQ(mix.Fired.size(), 2u);
    ASSERT_EQ(ReadData(h, block.data(), 8), 8);
    EXPECT_EQ(block[0], 1.0f);
    FreeChannel(h);
}

TEST(ChannelTest, DSPsRunByPriorityAndEffectsInTheChain)
{
    const THandle h
        = CreateProcStream(44100, 2, flags::StreamDecode | flags::SampleFloat, Ones, nullptr);
    struct TOrder {
        std::vector<int> Calls;
        // The slots follow the running order: 0 for priority 1, 1 for priority 0, 2 for priority
        // -999.
        float Seen[3] = {};
    } order;
    // Id is both the tag's label and the priority it is added with.
    struct TTag {
        TOrder* Order;
        int Id;
    };
    TTag tags[] = { { &order, 0 }, { &order, -999 }, { &order, 1 } };
    auto proc = [](THandle, THandle, float* s, std::uint32_t n, void* u) {
        auto* t = static_cast<TTag*>(u);
        t->Order->Calls.push_back(t->Id);
        t->Order->Seen[t->Id == 1 ? 0 : t->Id == 0 ? 1 : 2] = s[0];
        // The count is in floats, not frames or bytes: 800 bytes are 100 stereo frames, or 200
        // samples.
        EXPECT_EQ(n, 200u);
    };
    for (TTag& t : tags)
        ASSERT_NE(AddDSP(h, proc, &t, t.Id), 0u);
    // Priority -500 puts the effect between the DSPs at 0 and -999, so one sees the samples before
    // it and the other after it.
    const THandle fx = AddFX(h, fx::Volume, -500);
    ASSERT_NE(fx, 0u);
    TVolumeFXParams params { 0, 0.5f };
    ASSERT_TRUE(SetFXParameters(fx, &params));
    EXPECT_EQ(AddFX(h, 0x7777, 0), 0u);
    EXPECT_EQ(LastError(), TErrorCode::IllegalType);

    std::vector<float> buf(200);
    ASSERT_EQ(ReadData(h, buf.data(), 800), 800);
    // The highest priority runs first, whatever the order they were added in.
    EXPECT_EQ(order.Calls, (std::vector<int> { 1, 0, -999 }));
    EXPECT_EQ(order.Seen[1], 1.0f); // before the effect
    EXPECT_EQ(order.Seen[2], 0.5f); // after it
    EXPECT_EQ(buf[0], 0.5f);

    // Moving the effect first halves what every DSP sees; removing it restores.
    ASSERT_TRUE(SetFXPriority(fx, 10));
    ASSERT_EQ(ReadData(h, buf.data(), 800), 800);
    EXPECT_EQ(order.Seen[0], 0.5f);
    ASSERT_TRUE(RemoveFX(h, fx));
    // Added and removed again before the next pull, so this DSP never runs.
    ASSERT_TRUE(RemoveDSP(h, AddDSP(h, proc, &tags[0], 5)));
    ASSERT_EQ(ReadData(h, buf.data(), 800), 800);
    EXPECT_EQ(buf[0], 1.0f);
    // The handle of a removed effect is dead, even though its channel still lives.
    EXPECT_FALSE(SetFXParameters(fx, &params));
    FreeChannel(h);
}

TEST(ChannelTest, PushStreamStallsAndEnds)
{
    const THandle h = CreatePushStream(8000, 2, flags::StreamDecode | flags::SampleFloat, 1.0);
    ASSERT_NE(h, 0u);
    TSyncLog stall, endLog;
    AddSync(h, sync::Stall | sync::MixTime, 0, RecordSync, &stall);
    AddSync(h, sync::End | sync::MixTime, 0, RecordSync, &endLog);
    std::vector<float> data(300 * 2, 0.25f);
    EXPECT_EQ(PushData(h, data.data(), 300 * 8), 300 * 8);
    std::vector<float> buf(1000 * 2);
    // A read of 1000 frames gives the 300 there are; a short block is no error.
    EXPECT_EQ(ReadData(h, buf.data(), 1000 * 8), 300 * 8);
    EXPECT_EQ(buf[599], 0.25f);
    // 0 means nothing for now, as the end has not been announced. After the end a read would give
    // -1.
    EXPECT_EQ(ReadData(h, buf.data(), 1000 * 8), 0);
    EXPECT_EQ(GetActivity(h), TActivity::Stalled);
    ASSERT_EQ(stall.Fired.size(), 1u);
    // Data 0 marks the start of a stall.
    EXPECT_EQ(stall.Fired[0].first, 0u);
    // A frame split over two calls.
    EXPECT_GE(PushData(h, data.data(), 5), 0);
    EXPECT_GE(
        PushData(h, reinterpret_cast<const char*>(data.data()) + 5, (100 * 8 - 5) | StreamEnd), 0);
    // StreamEnd came in as a bit of the last length, and from then on no push is taken.
    EXPECT_EQ(PushData(h, data.data(), 8), -1);
    EXPECT_EQ(LastError(), TErrorCode::Ended);
    // The 5 and 795 bytes join into 100 whole frames. This one read reports the resume, delivers
    // them and reaches the end, so both syncs fire in it.
    EXPECT_EQ(ReadData(h, buf.data(), 1000 * 8), 100 * 8);
    EXPECT_EQ(buf[199], 0.25f);
    EXPECT_EQ(stall.Fired.size(), 2u); // resumed
    EXPECT_EQ(endLog.Fired.size(), 1u);
    EXPECT_EQ(GetActivity(h), TActivity::Stopped);
    // 300 frames before the stall and 100 after it; the silent read in between did not move the
    // position.
    EXPECT_EQ(GetPosition(h), 400 * 8);
    FreeChannel(h);

    const THandle full = CreatePushStream(1000, 1, flags::StreamDecode | flags::SampleFloat, 1.0);
    std::vector<float> second(1001, 0.0f);
    // The buffer holds 1.0 s, which is 1000 frames here. A push of 1001 is refused as a whole
    // rather than cut.
    EXPECT_EQ(PushData(full, second.data(), 1001 * 4), -1);
    EXPECT_EQ(LastError(), TErrorCode::Memory);
    FreeChannel(full);
    // A push stream without float samples is refused.
    EXPECT_EQ(CreatePushStream(1000, 1, flags::StreamDecode), 0u);
    EXPECT_EQ(LastError(), TErrorCode::Format);
}

TEST(ChannelTest, FreedChannelRunsNoMoreSyncs)
{
    const THandle h
        = CreateProcStream(1000, 1, flags::StreamDecode | flags::SampleFloat, Ones, nullptr);
    TSyncLog log;
    AddSync(
        h, sync::Pos, 0,
        [](THandle, THandle, std::uint32_t, void* u) {
            // The sleep makes it likely that FreeChannel arrives while the callback is still
            // running, which is the case at stake.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++static_cast<TSyncLog*>(u)->Calls;
        },
        &log);
    std::vector<float> buf(10);
    ReadData(h, buf.data(), 40);
    ASSERT_TRUE(FreeChannel(h));
    // Either 0 or 1 is right, depending on whether the callback had begun before the free. What
    // matters is that the number stays the same after the drain.
    const int calls = log.Calls;
    TRegistry::Instance().DrainSyncs();
    EXPECT_LE(log.Calls, 1);
    EXPECT_EQ(log.Calls, calls); // nothing ran after FreeChannel returned
    EXPECT_EQ(ReadData(h, buf.data(), 40), -1);
    EXPECT_EQ(LastError(), TErrorCode::Handle);
}

TEST(ClockTest, ManualClockWakesWaitersWhenAdvanced)
{
    auto clock = std::make_shared<TManualClock>(0);
    SetClock(clock);
    std::atomic<bool> woke { false };
    std::thread waiter([&] {
        // The deadline is in nanoseconds: 2500 ms, so the first advance of 2000 ms falls short and
        // the further 500 ms reach it exactly.
        GetClock()->WaitUntil(2'500'000'000);
        woke = true;
    });
    clock->AdvanceMilliseconds(2000);
    // The waiter looks at the new time and waits on.
    EXPECT_TRUE(WaitFor([&] { return clock->WaitsOnAtNow() == 1 || woke.load(); }));
    EXPECT_FALSE(woke);
    clock->AdvanceMilliseconds(500);
    EXPECT_TRUE(WaitFor([&] { return woke.load(); }));
    waiter.join();
    EXPECT_EQ(clock->WaitsOnAtNow(), 0);
    EXPECT_EQ(GetClock()->Now(), 2'500'000'000);
    // The clock is shared by the whole program. Null brings back one that runs, so that the manual
    // clock does not stay in place for later tests.
    SetClock(nullptr);
    EXPECT_GT(GetClock()->Now(), 0);
}
