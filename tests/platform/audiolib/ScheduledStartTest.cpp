// Scheduled starts in a mixer: a source paused in the mixer starts at exactly the mixer
// frame it was scheduled for, whatever the block size of the pull (the frame inside a
// block or on a block boundary), resampled or not; the time of a playing source's
// position agrees with where the mixer delivers it; cancelling leaves the source silent.
// The mixer tells the frame a start was taken up at, and places its clock in time.
// And a volume slide that waits for a frame of its channel begins exactly there.

#include "MixSignals.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/Clock.h"
#include "platform/audiolib/MixerLib.h"

#include "support/AllocationGuard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace audiolib;
using audiolibtest::ReadFrames;
using audiolibtest::THandles;
using audiolibtest::TSignal;

namespace {

constexpr std::uint32_t kScheduledDecode = flags::SampleFloat | flags::StreamDecode;
constexpr std::int64_t kMonoBytes = 4;

// The first frame whose sample is not 0.
std::int64_t FirstSound(const std::vector<float>& iSamples)
{
    for (std::size_t f = 0; f < iSamples.size(); ++f)
        if (iSamples[f] != 0.0f)
            return static_cast<std::int64_t>(f);
    return -1;
}

} // namespace

TEST(ScheduledStartTest, ASourceStartsAtExactlyItsFrameForEveryBlockSize)
{
    struct TCase {
        std::int64_t Frame;
        int Block;
        std::uint32_t SourceRate;
    };
    // Inside a block, on a block boundary, in the first block, beyond the mixer's round
    // size, and through the resampler.
    for (const TCase c :
        { TCase { 1000, 256, 48000 }, TCase { 1024, 256, 48000 }, TCase { 7, 4096, 48000 },
            TCase { 5000, 4096, 48000 }, TCase { 4799, 441, 48000 }, TCase { 2345, 512, 44100 } }) {
        SCOPED_TRACE(testing::Message()
            << "frame " << c.Frame << ", block " << c.Block << ", " << c.SourceRate << " Hz");
        THandles h;
        TSignal tone;
        tone.Kind = TSignal::TKind::Constant;
        tone.Level = 0.5f;
        tone.Rate = c.SourceRate;
        const THandle mixer = h(CreateMixerStream(48000, 1, kScheduledDecode | mixer::NonStop));
        const THandle source = h(tone.Create());
        ASSERT_TRUE(MixerAddChannel(mixer, source, mixer::ChanPause));
        ASSERT_TRUE(MixerChannelScheduleStart(source, c.Frame * kMonoBytes));
        EXPECT_EQ(MixerChannelGetScheduledStart(source), c.Frame * kMonoBytes);

        const std::vector<float> out = ReadFrames(mixer, 1, c.Frame + 3000, c.Block);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(c.Frame + 3000));
        EXPECT_EQ(FirstSound(out), c.Frame);
        EXPECT_EQ(MixerChannelGetScheduledStart(source), -1) << "taken up";
        EXPECT_EQ(MixerChannelGetStartedTime(source), c.Frame * kMonoBytes);
        EXPECT_EQ(MixerChannelFlags(source, 0, 0) & mixer::ChanPause, 0u);
        EXPECT_EQ(MixerGetTime(mixer), (c.Frame + 3000) * kMonoBytes);
    }
}

TEST(ScheduledStartTest, TheNextSourceStartsWhereThePlayingOneReachesAPosition)
{
    // A plays from the start of the mixer, B is scheduled at the mixer time of A's frame
    // 30000: B's first frame is the frame at which the mixer delivers A's frame 30000, in
    // the same round as A's Pos sync there, also when A is resampled.
    for (const std::uint32_t rateA : { 48000u, 44100u }) {
        SCOPED_TRACE(rateA);
        THandles h;
        TSignal a;
        a.Kind = TSignal::TKind::Constant;
        a.Level = 0.25f;
        a.Rate = rateA;
        TSignal b;
        b.Kind = TSignal::TKind::Constant;
        b.Level = 0.5f;
        const THandle mixer = h(CreateMixerStream(48000, 1, kScheduledDecode | mixer::NonStop));
        const THandle chA = h(a.Create());
        const THandle chB = h(b.Create());
        ASSERT_TRUE(MixerAddChannel(mixer, chA, 0));
        ASSERT_TRUE(MixerAddChannel(mixer, chB, mixer::ChanPause));
        std::vector<float> out = ReadFrames(mixer, 1, 1500, 300);
        const std::int64_t expected
            = (30000 * 48000 + static_cast<std::int64_t>(rateA) - 1) / rateA;
        ASSERT_TRUE(MixerChannelScheduleStart(chB, expected * kMonoBytes));
        // A Pos sync of A at the same position fires in the round B starts in.
        static std::int64_t sFired;
        sFired = -1;
        auto atPos = [](THandle, THandle iChannel, std::uint32_t, void* iMixer) {
            sFired = MixerGetTime(*static_cast<THandle*>(iMixer));
            (void)iChannel;
        };
        THandle mixerHandle = mixer;
        ASSERT_NE(MixerChannelSetSync(
                      chA, sync::Pos | sync::MixTime, 30000 * kMonoBytes, atPos, &mixerHandle),
            0u);
        const std::vector<float> rest = ReadFrames(mixer, 1, 40000, 333);
        out.insert(out.end(), rest.begin(), rest.end());
        std::int64_t first = -1;
        for (std::size_t f = 0; f < out.size() && first < 0; ++f)
            if (out[f] > 0.5f)
                first = static_cast<std::int64_t>(f);
        EXPECT_EQ(first, expected);
        EXPECT_EQ(sFired, expected * kMonoBytes);
    }
}

TEST(ScheduledStartTest, AStartTiedToAnotherSourceComesWhereTheMixerDeliversItsFrame)
{
    // A plays from the mixer's first frame; B is tied to A's frame 30000 and starts with
    // the mixer frame that follows it, resampled or not, whatever the block size.
    struct TCase {
        std::uint32_t RateA;
        int Block;
        std::int64_t Expected; // B's first frame in the mixer
    };
    for (const TCase c : { TCase { 48000, 256, 30000 }, TCase { 48000, 4096, 30000 },
             TCase { 44100, 333, (30000 * 48000 + 44099) / 44100 } }) {
        SCOPED_TRACE(testing::Message() << c.RateA << " Hz, block " << c.Block);
        THandles h;
        TSignal a;
        a.Kind = TSignal::TKind::Constant;
        a.Level = 0.25f;
        a.Rate = c.RateA;
        TSignal b;
        b.Kind = TSignal::TKind::Constant;
        b.Level = 0.5f;
        const THandle mixer = h(CreateMixerStream(48000, 1, kScheduledDecode | mixer::NonStop));
        const THandle chA = h(a.Create());
        const THandle chB = h(b.Create());
        ASSERT_TRUE(MixerAddChannel(mixer, chA, 0));
        ASSERT_TRUE(MixerAddChannel(mixer, chB, 0));
        ASSERT_TRUE(MixerChannelScheduleStartWith(chB, chA, 30000 * kMonoBytes));
        THandle leader = 0;
        EXPECT_EQ(MixerChannelGetScheduledStart(chB, &leader), 30000 * kMonoBytes);
        EXPECT_EQ(leader, chA);
        const std::vector<float> out = ReadFrames(mixer, 1, 40000, c.Block);
        std::int64_t first = -1;
        for (std::size_t f = 0; f < out.size() && first < 0; ++f)
            if (out[f] > 0.5f)
                first = static_cast<std::int64_t>(f);
        EXPECT_EQ(first, c.Expected);
        EXPECT_EQ(MixerChannelGetScheduledStart(chB), -1) << "taken up";
        EXPECT_EQ(MixerChannelGetStartedTime(chB), c.Expected * kMonoBytes);
    }
    // Not to itself, nor to a source of another mixer.
    THandles h;
    TSignal a;
    TSignal b;
    const THandle one = h(CreateMixerStream(48000, 1, kScheduledDecode));
    const THandle two = h(CreateMixerStream(48000, 1, kScheduledDecode));
    const THandle chA = h(a.Create());
    const THandle chB = h(b.Create());
    ASSERT_TRUE(MixerAddChannel(one, chA, 0));
    ASSERT_TRUE(MixerAddChannel(two, chB, 0));
    EXPECT_FALSE(MixerChannelScheduleStartWith(chB, chA, 0));
    EXPECT_EQ(LastError(), TErrorCode::IllegalParam);
    EXPECT_FALSE(MixerChannelScheduleStartWith(chB, chB, 0));
}

TEST(ScheduledStartTest, ASourceEndsAtItsEndFrameAndTheOneTiedToItFollowsWithoutAGap)
{
    // A ends at its frame 30000 (an end set in the mix) or where its data runs out (30000
    // frames); B, tied to A's frame 30000, takes over with the next mixer frame, whatever
    // the block size (one that ends a pull exactly at A's end too) and resampled or not. A's
    // End sync fires at that frame.
    struct TCase {
        bool DataEnds;
        std::uint32_t RateA;
        int Block;
        std::int64_t Expected; // B's first frame in the mixer
    };
    for (const TCase c : { TCase { false, 48000, 256, 30000 }, TCase { false, 48000, 1000, 30000 },
             TCase { true, 48000, 1000, 30000 }, TCase { true, 48000, 333, 30000 },
             TCase { false, 44100, 333, (30000 * 48000 + 44099) / 44100 } }) {
        SCOPED_TRACE(testing::Message() << (c.DataEnds ? "data ends" : "end set") << ", " << c.RateA
                                        << " Hz, block " << c.Block);
        THandles h;
        TSignal a;
        a.Kind = TSignal::TKind::Constant;
        a.Level = 0.25f;
        a.Rate = c.RateA;
        if (c.DataEnds)
            a.Frames = 30000;
        TSignal b;
        b.Kind = TSignal::TKind::Constant;
        b.Level = 0.5f;
        const THandle mixer = h(CreateMixerStream(48000, 1, kScheduledDecode | mixer::NonStop));
        const THandle chA = h(a.Create());
        const THandle chB = h(b.Create());
        ASSERT_TRUE(MixerAddChannel(mixer, chA, 0));
        ASSERT_TRUE(MixerAddChannel(mixer, chB, mixer::ChanPause));
        if (!c.DataEnds) {
            ASSERT_TRUE(MixerChannelSetEnd(chA, 30000 * kMonoBytes));
        }
        ASSERT_TRUE(MixerChannelScheduleStartWith(chB, chA, 30000 * kMonoBytes));
        static std::int64_t sEnded;
        sEnded = -1;
        THandle mixerHandle = mixer;
        ASSERT_NE(MixerChannelSetSync(
                      chA, sync::End | sync::MixTime, 0,
                      [](THandle, THandle, std::uint32_t, void* iMixer) {
                          sEnded = MixerGetTime(*static_cast<THandle*>(iMixer));
                      },
                      &mixerHandle),
            0u);
        const std::vector<float> out = ReadFrames(mixer, 1, 40000, c.Block);
        ASSERT_EQ(out.size(), 40000u);
        // A up to the frame before B's first, B alone from there: no gap, no overlap.
        EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(c.Expected - 1)], 0.25f);
        for (std::size_t f = static_cast<std::size_t>(c.Expected); f < out.size(); ++f)
            ASSERT_FLOAT_EQ(out[f], 0.5f) << f;
        EXPECT_EQ(MixerChannelGetStartedTime(chB), c.Expected * kMonoBytes);
        EXPECT_EQ(sEnded, c.Expected * kMonoBytes);
    }
}

TEST(ScheduledStartTest, AStartTiedToAnEndComesNoEarlierThanItsClockFrame)
{
    // A ends at its frame 20000; B is tied to that end but not before clock frame NotBefore:
    // B enters at the later of the two, exactly, whatever the block size; a cancel after
    // A's end, while B waits on the clock, keeps B silent.
    struct TCase {
        std::int64_t NotBefore;
        int Block;
        bool Cancel;
        std::int64_t Expected; // B's first frame; -1 for never
    };
    for (const TCase c : { TCase { 31234, 256, false, 31234 }, TCase { 31234, 4096, false, 31234 },
             TCase { 10000, 333, false, 20000 }, TCase { 20000, 1000, false, 20000 },
             TCase { 31234, 1000, true, -1 } }) {
        SCOPED_TRACE(testing::Message() << "not before " << c.NotBefore << ", block " << c.Block
                                        << (c.Cancel ? ", cancelled" : ""));
        THandles h;
        TSignal a;
        a.Kind = TSignal::TKind::Constant;
        a.Level = 0.25f;
        a.Frames = 20000;
        TSignal b;
        b.Kind = TSignal::TKind::Constant;
        b.Level = 0.5f;
        const THandle mixer = h(CreateMixerStream(48000, 1, kScheduledDecode | mixer::NonStop));
        const THandle chA = h(a.Create());
        const THandle chB = h(b.Create());
        ASSERT_TRUE(MixerAddChannel(mixer, chA, 0));
        ASSERT_TRUE(MixerAddChannel(mixer, chB, mixer::ChanPause));
        ASSERT_TRUE(MixerChannelScheduleStartWith(
            chB, chA, std::int64_t(1) << 40, c.NotBefore * kMonoBytes));
        std::vector<float> out = ReadFrames(mixer, 1, 25000, c.Block);
        if (c.Cancel) {
            EXPECT_EQ(MixerChannelGetScheduledStart(chB), c.NotBefore * kMonoBytes)
                << "waits on the clock";
            ASSERT_TRUE(MixerChannelScheduleStart(chB, -1));
        }
        const std::vector<float> rest = ReadFrames(mixer, 1, 15000, c.Block);
        out.insert(out.end(), rest.begin(), rest.end());
        ASSERT_EQ(out.size(), 40000u);
        EXPECT_EQ(FirstSound(std::vector<float>(out.begin() + 20000, out.end())) + 20000,
            c.Expected < 0 ? 19999 : c.Expected);
        if (c.Expected > 0) {
            EXPECT_FLOAT_EQ(
                out[static_cast<std::size_t>(c.Expected - 1)], c.Expected == 20000 ? 0.25f : 0.0f);
            EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(c.Expected)], 0.5f);
            EXPECT_EQ(MixerChannelGetStartedTime(chB), c.Expected * kMonoBytes);
        }
    }
}

namespace {

// A mixer in which A (0.25) plays and B (0.5) waits for a frame of A that A never gets to.
struct TTiedToNever {
    TSignal A { TSignal::TKind::Constant, 48000, 1, 1000, 0.25f };
    TSignal B { TSignal::TKind::Constant, 48000, 1, 1000, 0.5f };
    THandles H; // freed before the signals
    THandle Mixer = H(CreateMixerStream(48000, 1, kScheduledDecode | mixer::NonStop));
    THandle ChA = H(A.Create());
    THandle ChB = H(B.Create());
    bool Tie()
    {
        return MixerAddChannel(Mixer, ChA, 0) && MixerAddChannel(Mixer, ChB, mixer::ChanPause)
            && MixerChannelScheduleStartWith(ChB, ChA, std::int64_t(1) << 40);
    }
};

} // namespace

TEST(ScheduledStartTest, AStartTiedToALeaderThatLeavesTheMixerComesWithTheNextFrame)
{
    // B is tied to a frame A never gets to. A leaves the mixer from another thread while a
    // pull runs (held in A's mix-time sync at A's frame 10000 until A is out of the mixer's
    // list, the other thread still in its removal): B enters at frame 10000 in that same
    // pull, removed or freed. And a leader that leaves and comes back between two pulls
    // lets the start come at the next one's first frame.
    for (const bool freed : { false, true }) {
        SCOPED_TRACE(freed ? "freed" : "removed");
        TTiedToNever t;
        ASSERT_TRUE(t.Tie());
        const THandle mixer = t.Mixer;
        const THandle chA = t.ChA;
        const THandle chB = t.ChB;
        struct TLeave {
            THandle Leader;
            bool Free;
            std::thread Thread;
            bool Seen = false;
        } leave { chA, freed, {} };
        ASSERT_NE(MixerChannelSetSync(
                      chA, sync::Pos | sync::MixTime, 10000 * kMonoBytes,
                      [](THandle, THandle, std::uint32_t, void* iUser) {
                          auto& l = *static_cast<TLeave*>(iUser);
                          l.Thread = std::thread([&l] {
                              if (l.Free)
                                  FreeChannel(l.Leader);
                              else
                                  MixerChannelRemove(l.Leader);
                          });
                          const auto limit
                              = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                          while (!(l.Seen = MixerChannelGetMixer(l.Leader) == 0)
                              && std::chrono::steady_clock::now() < limit)
                              std::this_thread::yield();
                      },
                      &leave),
            0u);
        const std::vector<float> out = ReadFrames(mixer, 1, 20000, 20000);
        const std::int64_t started = MixerChannelGetStartedTime(chB);
        leave.Thread.join();
        ASSERT_TRUE(leave.Seen);
        ASSERT_EQ(out.size(), 20000u);
        EXPECT_EQ(started, 10000 * kMonoBytes);
        EXPECT_FLOAT_EQ(out[9999], 0.25f);
        EXPECT_FLOAT_EQ(out[10000], 0.5f);
    }
    TTiedToNever t;
    ASSERT_TRUE(t.Tie());
    const THandle mixer = t.Mixer;
    const THandle chA = t.ChA;
    const THandle chB = t.ChB;
    ReadFrames(mixer, 1, 1000, 1000);
    ASSERT_TRUE(MixerChannelRemove(chA));
    ASSERT_TRUE(MixerAddChannel(mixer, chA, 0));
    const std::vector<float> out = ReadFrames(mixer, 1, 1000, 1000);
    EXPECT_EQ(MixerChannelGetStartedTime(chB), 1000 * kMonoBytes) << "came back";
    EXPECT_FLOAT_EQ(out[0], 0.75f);
}

TEST(ScheduledStartTest, AnEndWithdrawnOrMovedAwayLetsTheSourcePlayOn)
{
    THandles h;
    TSignal a;
    a.Kind = TSignal::TKind::Constant;
    a.Level = 0.25f;
    const THandle mixer = h(CreateMixerStream(48000, 1, kScheduledDecode | mixer::NonStop));
    const THandle chA = h(a.Create());
    ASSERT_TRUE(MixerAddChannel(mixer, chA, 0));
    ASSERT_TRUE(MixerChannelSetEnd(chA, 1000 * kMonoBytes));
    ASSERT_TRUE(MixerChannelSetEnd(chA, -1));
    std::vector<float> out = ReadFrames(mixer, 1, 2000, 256);
    EXPECT_FLOAT_EQ(out[1500], 0.25f) << "withdrawn";
    ASSERT_TRUE(MixerChannelSetEnd(chA, 2500 * kMonoBytes));
    out = ReadFrames(mixer, 1, 1000, 256);
    EXPECT_FLOAT_EQ(out[499], 0.25f);
    EXPECT_FLOAT_EQ(out[500], 0.0f) << "ended at its frame";
    EXPECT_FALSE(MixerChannelSetEnd(chA, -2));
    EXPECT_EQ(LastError(), TErrorCode::IllegalParam);
}

TEST(ScheduledStartTest, CancelledOrPausedByHandTheSourceStaysSilent)
{
    struct TCase {
        const char* Name;
        bool ByFlags; // cancelled by pausing through the flags, else by -1
    };
    for (const TCase c : { TCase { "cancelled", false }, TCase { "paused by hand", true } }) {
        SCOPED_TRACE(c.Name);
        THandles h;
        TSignal tone;
        tone.Kind = TSignal::TKind::Constant;
        const THandle mixer = h(CreateMixerStream(48000, 1, kScheduledDecode | mixer::NonStop));
        const THandle source = h(tone.Create());
        ASSERT_TRUE(MixerAddChannel(mixer, source, 0));
        ASSERT_TRUE(MixerChannelScheduleStart(source, 2000 * kMonoBytes));
        EXPECT_NE(MixerChannelFlags(source, 0, 0) & mixer::ChanPause, 0u) << "paused till then";
        std::vector<float> out = ReadFrames(mixer, 1, 1000, 256);
        if (c.ByFlags)
            MixerChannelFlags(source, mixer::ChanPause, mixer::ChanPause);
        else
            ASSERT_TRUE(MixerChannelScheduleStart(source, -1));
        EXPECT_EQ(MixerChannelGetScheduledStart(source), -1);
        const std::vector<float> rest = ReadFrames(mixer, 1, 4000, 256);
        out.insert(out.end(), rest.begin(), rest.end());
        EXPECT_EQ(FirstSound(out), -1);
        EXPECT_EQ(tone.Read, 0) << "nothing was read of it";
        EXPECT_EQ(MixerChannelGetStartedTime(source), -1);
    }
    // Not in a mixer.
    THandles h;
    TSignal tone;
    const THandle lone = h(tone.Create());
    EXPECT_FALSE(MixerChannelScheduleStart(lone, 0));
    EXPECT_EQ(LastError(), TErrorCode::Handle);
}

TEST(ScheduledStartTest, TheMixerClockRunsOnWhileAStartIsPending)
{
    // A mixer that would stall without an active source delivers silence up to the
    // scheduled start, so that the start comes.
    THandles h;
    TSignal tone;
    tone.Kind = TSignal::TKind::Constant;
    const THandle mixer = h(CreateMixerStream(48000, 1, kScheduledDecode));
    const THandle source = h(tone.Create());
    ASSERT_TRUE(MixerAddChannel(mixer, source, mixer::ChanPause));
    ASSERT_TRUE(MixerChannelScheduleStart(source, 1500 * kMonoBytes));
    const std::vector<float> out = ReadFrames(mixer, 1, 3000, 1024);
    ASSERT_EQ(out.size(), 3000u);
    EXPECT_EQ(FirstSound(out), 1500);
}

TEST(ScheduledStartTest, TheMixersClockIsPlacedInTimeByItsLatestPull)
{
    // The frames a pull delivered count as delivered when it ended; the layer's clock is
    // a manual one, so the ages are exact.
    auto clock = std::make_shared<TManualClock>(5'000'000'000);
    SetClock(clock);
    {
        THandles h;
        const THandle mixer = h(CreateMixerStream(48000, 1, kScheduledDecode | mixer::NonStop));
        std::int64_t age = 0;
        EXPECT_FALSE(MixerGetTimeAge(mixer, 0, age)) << "never pulled";
        EXPECT_EQ(LastError(), TErrorCode::NotAvailable);
        ReadFrames(mixer, 1, 4800, 1024);
        clock->AdvanceMilliseconds(30);
        struct TCase {
            std::int64_t Frame;
            std::int64_t Age;
        };
        // Where the pull ended, within it, and ahead of it.
        for (const TCase c : { TCase { 4800, 30'000'000 }, TCase { 2400, 80'000'000 },
                 TCase { 9600, -70'000'000 } }) {
            ASSERT_TRUE(MixerGetTimeAge(mixer, c.Frame * kMonoBytes, age)) << c.Frame;
            EXPECT_EQ(age, c.Age) << c.Frame;
        }
        // A mixer nobody pulls any more cannot tell.
        clock->AdvanceMilliseconds(1500);
        EXPECT_FALSE(MixerGetTimeAge(mixer, 4800 * kMonoBytes, age));
        ReadFrames(mixer, 1, 480, 480);
        ASSERT_TRUE(MixerGetTimeAge(mixer, 5280 * kMonoBytes, age));
        EXPECT_EQ(age, 0);
    }
    SetClock(nullptr);
}

TEST(ScheduledStartTest, ALatePullCountsOnTheTimelineOfThePullsBefore)
{
    // Pulls of 10 ms every 10 ms, then one 30 ms late: its frames count as delivered where
    // the steady pulls would have delivered them (plus the timeline's creep), not when it
    // ended.
    auto clock = std::make_shared<TManualClock>(5'000'000'000);
    SetClock(clock);
    {
        THandles h;
        const THandle mixer = h(CreateMixerStream(48000, 1, kScheduledDecode | mixer::NonStop));
        for (int i = 0; i < 10; ++i) {
            ReadFrames(mixer, 1, 480, 480);
            clock->AdvanceMilliseconds(10);
        }
        clock->AdvanceMilliseconds(30);
        ReadFrames(mixer, 1, 480, 480);
        std::int64_t age = 0;
        ASSERT_TRUE(MixerGetTimeAge(mixer, 5280 * kMonoBytes, age));
        // On time it would have ended 30 ms ago; the timeline crept by 0.5 us a
        // millisecond since the last pull on it (40 ms).
        EXPECT_EQ(age, 30'000'000 - 20'000);
    }
    SetClock(nullptr);
}

TEST(ScheduledStartTest, TheMixerTellsWhereASourceThatJoinedDeliveredItsFirstFrame)
{
    // A push stream joins with no data: it stalls for 1000 frames, and its first frame is
    // delivered at clock frame 1000, where its data came.
    THandles h;
    const THandle mixer = h(CreateMixerStream(48000, 1, kScheduledDecode | mixer::NonStop));
    const THandle push
        = h(CreatePushStream(48000, 1, flags::StreamDecode | flags::SampleFloat, 1.0));
    ASSERT_TRUE(MixerAddChannel(mixer, push, 0));
    EXPECT_EQ(MixerChannelGetHeardTime(push), -1);
    EXPECT_EQ(FirstSound(ReadFrames(mixer, 1, 1000, 256)), -1);
    EXPECT_EQ(MixerChannelGetHeardTime(push), -1) << "nothing delivered yet";
    const std::vector<float> data(2000, 0.5f);
    PushData(push, data.data(), static_cast<std::uint32_t>(data.size() * sizeof(float)));
    EXPECT_EQ(FirstSound(ReadFrames(mixer, 1, 1000, 256)), 0);
    EXPECT_EQ(MixerChannelGetHeardTime(push), 1000 * kMonoBytes);
    EXPECT_EQ(FirstSound(ReadFrames(mixer, 1, 500, 256)), 0);
    EXPECT_EQ(MixerChannelGetHeardTime(push), 1000 * kMonoBytes) << "the first frame stays";
}

TEST(ScheduledStartTest, TakingUpAStartAllocatesNothing)
{
    THandles h;
    TSignal a;
    a.Kind = TSignal::TKind::Constant;
    TSignal b = a;
    const THandle mixer = h(CreateMixerStream(48000, 1, kScheduledDecode | mixer::NonStop));
    const THandle chA = h(a.Create());
    const THandle chB = h(b.Create());
    ASSERT_TRUE(MixerAddChannel(mixer, chA, 0));
    ASSERT_TRUE(MixerAddChannel(mixer, chB, mixer::ChanPause));
    std::vector<float> block(512);
    ReadData(mixer, block.data(), 512 * 4);
    ASSERT_TRUE(MixerChannelScheduleStart(chB, 1000 * kMonoBytes));
    // A ends in the guarded pulls too.
    ASSERT_TRUE(MixerChannelSetEnd(chA, 2000 * kMonoBytes));
    int allocations = 0;
    for (int n = 0; n < 8; ++n) {
        audiolibtest::TAllocationGuard guard;
        ReadData(mixer, block.data(), 512 * 4);
        allocations += guard.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(MixerChannelGetScheduledStart(chB), -1);
}

TEST(ScheduledStartTest, ASlideAtAPositionBeginsAtExactlyThatFrame)
{
    struct TCase {
        const char* Name;
        int Block;
        bool Replace; // a volume change after it takes its place
        bool Withdraw;
    };
    for (const TCase c : { TCase { "inside a block", 256, false, false },
             TCase { "large blocks", 4096, false, false }, TCase { "replaced", 256, true, false },
             TCase { "withdrawn", 256, false, true } }) {
        SCOPED_TRACE(c.Name);
        THandles h;
        TSignal tone;
        tone.Kind = TSignal::TKind::Constant;
        const THandle channel = h(tone.Create());
        // 10 ms at 48 kHz: 480 frames from frame 1000 on.
        ASSERT_TRUE(SlideAttributeAt(channel, TAttribute::Volume, 0.0f, 10, 1000 * kMonoBytes));
        EXPECT_FALSE(IsSliding(channel, TAttribute::Volume)) << "it waits";
        if (c.Replace) {
            ASSERT_TRUE(SetAttribute(channel, TAttribute::Volume, 0.5f));
        }
        if (c.Withdraw) {
            ASSERT_TRUE(SlideAttributeAt(channel, TAttribute::Volume, 0.0f, 0, -1));
        }
        const std::vector<float> out = ReadFrames(channel, 1, 3000, c.Block);
        ASSERT_EQ(out.size(), 3000u);
        const float before = c.Replace ? 0.5f : 1.0f;
        EXPECT_EQ(out[999], before);
        if (c.Replace || c.Withdraw) {
            EXPECT_EQ(out[2999], before) << "no slide";
            continue;
        }
        EXPECT_FLOAT_EQ(out[1000], 1.0f - 1.0f / 480);
        EXPECT_NEAR(out[1239], 0.5f, 0.003f);
        EXPECT_EQ(out[1479], 0.0f);
        EXPECT_EQ(out[2999], 0.0f);
    }
}
