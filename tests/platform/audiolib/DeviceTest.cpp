// Devices without hardware: the manual-clock device, the silent device on a manual and
// on the real clock, the device list, and the cutting of recordings into blocks.

#include "DeviceTestTone.h"

#include "platform/audiolib/DeviceLib.h"
#include "platform/audiolib/DeviceManager.h"
#include "platform/audiolib/ManualClockDevice.h"
#include "platform/audiolib/MixerLib.h"
#include "platform/audiolib/SilentDevice.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <vector>

using namespace audiolib;
using audiolibtest::TTestSource;
using testsupport::WaitFor;

namespace {

// Plays and records without sound hardware: the tests pull frames by hand or move a manual clock,
// then compare samples, positions, syncs and error codes. A counter source puts the frame number
// in each sample, so a value read from the output tells which frame it came from. The later tests
// go through the layer's global functions, which share one current output, last error, clock and
// set of back-ends; they install the fake back-end first and then reach its devices through the
// pointers it keeps. Positions are compared in bytes, 8 for each stereo float frame.
constexpr std::uint32_t kDeviceRate = 44100;

// At 44100 Hz the 10 ms period is 441 frames and the 100 ms buffer 4410; the block sizes and
// totals in the tests below follow from these two.
TDeviceSettings Settings(std::uint32_t iChannels = 2)
{
    TDeviceSettings s;
    s.Rate = kDeviceRate;
    s.Channels = iChannels;
    s.BufferMs = 100;
    s.PeriodMs = 10;
    return s;
}

// The fields are atomic because a sync without mix-time need not run on the thread that advances
// the device. The start values -1 and -2 differ from each other and from the steps 0 to 4, so a
// sync that never ran cannot look like a match.
struct TStepLog {
    std::atomic<int> Step { -1 }; // the step being played
    std::atomic<int> FiredIn { -2 }; // the step in which the sync ran
    std::atomic<int> Calls { 0 };
};

// Copies the step that is current at the moment of the call, so the test loop has to set Step
// before it advances the device.
void NoteStep(THandle, THandle, std::uint32_t, void* iUser)
{
    auto* log = static_cast<TStepLog*>(iUser);
    log->FiredIn = log->Step.load();
    ++log->Calls;
}

} // namespace

TEST(ManualClockDeviceTest, AdvancesExactlyTheFramesOfEachStep)
{
    TTestSource source(TTestSource::TKind::Counter, kDeviceRate, 2, -1);
    TManualClockDevice device(Settings());
    TErrorCode error;
    ASSERT_TRUE(device.SetSource(source.Channel(), error));
    EXPECT_EQ(device.Advance(100), 0u) << "a stopped device plays nothing";
    ASSERT_TRUE(device.Start());

    std::int64_t total = 0;
    // The sizes lie around the 441-frame period: one less, equal, one more, ten periods, and
    // 12345, which is 27 periods and 438 frames. The steps therefore start and end both on and off
    // a period boundary.
    for (const std::uint64_t n : { 1ull, 440ull, 441ull, 442ull, 4410ull, 12345ull }) {
        // Filled with -1, which is neither silence nor a counter value, so a sample the device
        // leaves unwritten fails the comparison.
        std::vector<float> out(n * 2, -1.0f);
        ASSERT_EQ(device.Advance(n, out.data()), n);
        for (std::uint64_t i = 0; i < n; ++i) {
            // Comparing floats for equality is exact here: the steps add up to 18079 frames, and a
            // float holds every whole number up to 2^24.
            ASSERT_EQ(out[2 * i], static_cast<float>(total + static_cast<std::int64_t>(i)))
                << "step of " << n;
            ASSERT_EQ(out[2 * i + 1], out[2 * i]);
        }
        total += static_cast<std::int64_t>(n);
        EXPECT_EQ(device.FramesPlayed(), static_cast<std::uint64_t>(total));
        EXPECT_EQ(source.Channel()->PositionFrames(), total);
    }
    EXPECT_EQ(device.Underruns(), 0u);
}

TEST(ManualClockDeviceTest, PositionSyncFiresInTheStepContainingItsSample)
{
    // Steps of 1000 frames: step k plays frames [1000k, 1000k + 1000).
    struct TCase {
        std::int64_t Frame;
        int Step;
    };
    for (const bool mixTime : { true, false }) {
        // Frames 999 and 1000 are the last of step 0 and the first of step 1, so they pin down the
        // boundary; 0, 2500 and 3999 cover the very start, the middle of a step and the end of a
        // later one.
        for (const TCase c : { TCase { 0, 0 }, TCase { 999, 0 }, TCase { 1000, 1 },
                 TCase { 2500, 2 }, TCase { 3999, 3 } }) {
            SCOPED_TRACE(testing::Message()
                << "frame " << c.Frame << (mixTime ? " mix-time" : " sync thread"));
            TTestSource source(TTestSource::TKind::Counter, kDeviceRate, 2, -1);
            TStepLog log;
            const std::uint32_t type = sync::Pos | (mixTime ? sync::MixTime : 0);
            // Sync positions are in bytes: two channels of 4-byte floats make 8 bytes a frame, so
            // frame 2500 is byte 20000.
            ASSERT_NE(AddSync(source.Handle(), type, c.Frame * 8, &NoteStep, &log), 0u);
            TManualClockDevice device(Settings());
            TErrorCode error;
            ASSERT_TRUE(device.SetSource(source.Channel(), error));
            ASSERT_TRUE(device.Start());
            for (int step = 0; step < 5; ++step) {
                log.Step = step;
                device.Advance(1000);
                if (!mixTime) {
                    // A sync without mix-time is queued rather than run in the pull. Draining
                    // after each step gives it the chance to run before the check below, which
                    // would otherwise miss one that fired early.
                    TRegistry::Instance().DrainSyncs();
                }
                if (step < c.Step) {
                    ASSERT_EQ(log.Calls, 0) << "fired early, in step " << step;
                }
            }
            // Five steps play frames 0 to 4999 and so pass the frame of every case; the sync must
            // have run exactly once, not again in a later step.
            EXPECT_EQ(log.Calls, 1);
            // The exact step is compared for mix-time syncs alone, as they run inside Advance; for
            // the others the test asks that they are not early and run once.
            if (mixTime) {
                EXPECT_EQ(log.FiredIn, c.Step);
            }
        }
    }
}

TEST(ManualClockDeviceTest, SourceMustMatchTheDeviceAndCanBeSwitched)
{
    TTestSource mono(TTestSource::TKind::Counter, kDeviceRate, 1, -1);
    TTestSource otherRate(TTestSource::TKind::Counter, 48000, 2, -1);
    // Only 500 frames long, so that a step of 1000 runs past the end.
    TTestSource stereo(TTestSource::TKind::Counter, kDeviceRate, 2, 500);
    TManualClockDevice device(Settings());
    TErrorCode error = TErrorCode::OK;
    EXPECT_FALSE(device.SetSource(mono.Channel(), error));
    EXPECT_EQ(error, TErrorCode::Format);
    EXPECT_FALSE(device.SetSource(otherRate.Channel(), error));
    EXPECT_EQ(error, TErrorCode::Format);

    ASSERT_TRUE(device.Start());
    // The absolute count depends on who else holds the channel, so only the difference matters:
    // one more while it is the device's source, and back to this value after the switch to null.
    const long owners = stereo.Channel().use_count();
    ASSERT_TRUE(device.SetSource(stereo.Channel(), error));
    EXPECT_EQ(stereo.Channel().use_count(), owners + 1);
    // Past its end and without a source the device plays silence, and time goes on.
    std::vector<float> out(1000 * 2, -1.0f);
    device.Advance(1000, out.data());
    // Frame 499 is the last of the source and 500 the first of silence; index 2 * 999 + 1 is the
    // right sample of the last frame, so the silence reaches the end of the buffer.
    EXPECT_EQ(out[2 * 499], 499.0f);
    EXPECT_EQ(out[2 * 500], 0.0f);
    EXPECT_EQ(out[2 * 999 + 1], 0.0f);
    ASSERT_TRUE(device.SetSource(nullptr, error));
    EXPECT_EQ(stereo.Channel().use_count(), owners) << "the device let go of the channel";
    EXPECT_EQ(device.Advance(441), 441u);
    // 1000 frames with a source and 441 without one: both kinds of silence count as played.
    EXPECT_EQ(device.FramesPlayed(), 1441u);
}

TEST(ManualClockDeviceTest, AMixTimeSyncCanSwitchTheDeviceFromInsideThePull)
{
    TTestSource counter(TTestSource::TKind::Counter, kDeviceRate, 2, -1);
    TManualClockDevice device(Settings());
    // Byte 800 is frame 100, inside the first block of 441 frames, so the callback replaces the
    // source while the device is still pulling from it.
    ASSERT_NE(AddSync(
                  counter.Handle(), sync::Pos | sync::MixTime, 100 * 8,
                  [](THandle, THandle, std::uint32_t, void* iUser) {
                      TErrorCode error;
                      static_cast<TManualClockDevice*>(iUser)->SetSource(nullptr, error);
                  },
                  &device),
        0u);
    TErrorCode error;
    ASSERT_TRUE(device.SetSource(counter.Channel(), error));
    ASSERT_TRUE(device.Start());
    // Room for two periods of stereo: the first shows the block in which the switch happens, the
    // second what follows it.
    std::vector<float> out(441 * 2 * 2);
    device.Advance(441 * 2, out.data()); // would hang if the switch waited for its own pull
    EXPECT_FALSE(device.Source());
    EXPECT_EQ(out[2 * 440], 440.0f) << "the block in progress is delivered whole";
    EXPECT_EQ(out[2 * 441], 0.0f) << "silence from the next block";
    // Source() is already empty, yet this count still includes the device's hold on the replaced
    // channel. The next SetSource drops it, hence one less below.
    const long owners = counter.Channel().use_count();
    ASSERT_TRUE(device.SetSource(nullptr, error));
    EXPECT_EQ(counter.Channel().use_count(), owners - 1) << "the next switch lets go of it";
}

TEST(SilentDeviceTest, FollowsItsClockPeriodByPeriod)
{
    auto clock = std::make_shared<TManualClock>();
    TTestSource source(TTestSource::TKind::Counter, kDeviceRate, 2, -1);
    TSilentDevice device(Settings(), clock);
    TErrorCode error;
    ASSERT_TRUE(device.SetSource(source.Channel(), error));
    ASSERT_TRUE(device.Start());

    // 4410 frames every 100 ms; 55 ms is 5 whole periods, the sixth is not due yet.
    clock->AdvanceMilliseconds(100);
    // The device plays on its own thread, so the test waits for the count to arrive instead of
    // reading it straight after moving the clock.
    EXPECT_TRUE(WaitFor([&] { return device.FramesPlayed() == 4410; }));
    clock->AdvanceMilliseconds(55);
    EXPECT_TRUE(WaitFor([&] { return device.FramesPlayed() == 4410 + 5 * 441; }));
    // The 5 ms left over from the 55 are not lost: with these 5 they complete the sixth period.
    clock->AdvanceMilliseconds(5);
    EXPECT_TRUE(WaitFor([&] { return device.FramesPlayed() == 4410 + 6 * 441; }));
    // After a stall of 2 s it catches up one buffer per pass, to the clock exactly.
    clock->AdvanceMilliseconds(2000);
    EXPECT_TRUE(WaitFor([&] { return device.FramesPlayed() == 4410 + 6 * 441 + 88200; }));
    // Stopped before the two positions are compared, so that no pull can move one between the
    // reads.
    device.Stop();
    EXPECT_EQ(source.Channel()->PositionFrames(), static_cast<std::int64_t>(device.FramesPlayed()));
    EXPECT_EQ(device.State(), TDeviceState::Stopped);
}

// The "No sound" output as the device list opens it, on the layer's clock: 10 s of a
// source in a mixer end in the step of the clock that passes 10 s (the mixer knows of
// the end one update period after the last frame).
TEST(SilentDeviceTest, PlaysTenSecondsInTenSecondsOfItsClock)
{
    auto clock = std::make_shared<TManualClock>();
    // The clock must be in place before OpenOutput, since the silent device takes the layer's
    // clock when it is opened. It keeps that one, so the real clock can return right after.
    SetClock(clock);
    TDeviceManager manager({});
    TErrorCode error;
    QString text;
    auto device = manager.OpenOutput(0, Settings(), error, text);
    SetClock(std::make_shared<TRealClock>());
    ASSERT_TRUE(device);
    TTestSource source(TTestSource::TKind::Tone, kDeviceRate, 2, 10 * kDeviceRate);
    // At stays -1 until the source ends. It is atomic because the sync runs in the device's pull
    // while the test thread polls it, and it holds the clock's nanoseconds.
    struct TEnd {
        TManualClock* Clock;
        std::atomic<std::int64_t> At { -1 };
    } end { clock.get() };
    const THandle mixer = CreateMixerStream(
        kDeviceRate, 2, mixer::NonStop | flags::SampleFloat | flags::StreamDecode);
    ASSERT_TRUE(MixerAddChannel(mixer, source.Handle(), 0));
    ASSERT_NE(MixerChannelSetSync(
                  source.Handle(), sync::End | sync::MixTime, 0,
                  [](THandle, THandle, std::uint32_t, void* iUser) {
                      auto* e = static_cast<TEnd*>(iUser);
                      e->At.store(e->Clock->Now());
                  },
                  &end),
        0u);
    ASSERT_TRUE(device->SetSource(TRegistry::Instance().FindChannel(mixer), error));
    const std::int64_t start = clock->Now();
    ASSERT_TRUE(device->Start());
    // In steps of 50 ms, each played before the next.
    for (int step = 1; step <= 210 && end.At.load() < 0; ++step) {
        clock->AdvanceMilliseconds(50);
        // Each step is 2205 frames, five whole periods. Without this wait the clock could run
        // ahead of the playback, and the time noted at the end would be too late.
        ASSERT_TRUE(
            WaitFor([&] { return device->FramesPlayed() >= step * 50u * kDeviceRate / 1000; }));
    }
    device->Stop();
    ASSERT_GE(end.At.load(), 0) << "the source ended";
    const double ms = static_cast<double>(end.At.load() - start) / 1e6;
    // The clock stands only at multiples of 50 ms, so the bounds admit two values: 10000 after
    // step 200 and 10050 after step 201.
    EXPECT_GE(ms, 10000.0);
    EXPECT_LE(ms, 10000.0 + 50.0);
    EXPECT_EQ(device->Underruns(), 0u);
    // The device goes before the mixer is freed, so nothing is pulling from the mixer by then.
    device.reset();
    FreeChannel(mixer);
}

namespace {

// A back-end with fixed lists, and an input that the test feeds by hand.
class TFakeInput : public TInputDevice {
public:
    using TInputDevice::TInputDevice;
    // Arm takes the procedure and its user pointer, to which Deliver later hands the blocks.
    bool Start(TRecordProc* iProc, void* iUser) override
    {
        Arm(iProc, iUser);
        SetState(TDeviceState::Running);
        return true;
    }
    void Stop() override { SetState(TDeviceState::Stopped); }
    // The procedure runs inside this call on the caller's thread, so a test can check its log as
    // soon as Feed returns. iFrames counts frames, not samples.
    void Feed(const float* iSamples, std::uint32_t iFrames) { Deliver(iSamples, iFrames); }
};

class TFakeBackend : public TDeviceBackend {
public:
    QString Name() const override { return QStringLiteral("Fake"); }
    // The third field is the id that OpenOutput receives. In the numbered list the silent device
    // comes first, so Card A is output 1 and Card B output 2.
    std::vector<TDeviceInfo> Outputs() override
    {
        return { { "Card A", "Fake", "a", 2, 48000, devflag::Enabled },
            { "Card B", "Fake", "b", 8, 48000, devflag::Enabled | devflag::Default } };
    }
    std::vector<TDeviceInfo> Inputs() override
    {
        return { { "Line in", "Fake", "in", 2, 48000,
            devflag::Enabled | devflag::Input | devflag::Default } };
    }
    std::unique_ptr<TOutputDevice> OpenOutput(
        const QString& iId, const TDeviceSettings& iSettings, TErrorCode& oError, QString&) override
    {
        LastOpened = iId;
        oError = TErrorCode::OK;
        auto device = std::make_unique<TManualClockDevice>(iSettings);
        // Taken before ownership passes to the caller. The pointer only borrows the device and is
        // valid just as long as the caller keeps it.
        LastOutput = device.get();
        return device;
    }
    std::unique_ptr<TInputDevice> OpenInput(
        const QString& iId, const TDeviceSettings& iSettings, TErrorCode& oError, QString&) override
    {
        LastOpened = iId;
        oError = TErrorCode::OK;
        auto device = std::make_unique<TFakeInput>(iSettings);
        LastInput = device.get();
        return device;
    }
    QString LastOpened;
    TManualClockDevice* LastOutput = nullptr;
    TFakeInput* LastInput = nullptr;
};

} // namespace

TEST(DeviceManagerTest, NumbersTheSilentDeviceFirstThenTheBackends)
{
    std::vector<std::unique_ptr<TDeviceBackend>> backends;
    backends.push_back(std::make_unique<TFakeBackend>());
    // The back-end itself stays in place on the heap when the vector is moved, so this pointer
    // remains usable while the manager lives.
    auto* fake = static_cast<TFakeBackend*>(backends.back().get());
    TDeviceManager manager(std::move(backends));

    ASSERT_EQ(manager.OutputCount(), 3);
    TDeviceInfo info;
    TErrorCode error;
    ASSERT_TRUE(manager.GetOutputInfo(0, info, error));
    EXPECT_EQ(info.Name, "No sound");
    EXPECT_EQ(info.Flags & devflag::Default, 0u);
    ASSERT_TRUE(manager.GetOutputInfo(2, info, error));
    EXPECT_EQ(info.Name, "Card B");
    EXPECT_EQ(info.Channels, 8u);
    EXPECT_EQ(info.Flags, devflag::Enabled | devflag::Default);
    EXPECT_FALSE(manager.GetOutputInfo(3, info, error));
    EXPECT_EQ(error, TErrorCode::NotAvailable);
    ASSERT_EQ(manager.InputCount(), 1);
    ASSERT_TRUE(manager.GetInputInfo(0, info, error));
    EXPECT_EQ(info.Driver, "Fake");
    EXPECT_FALSE(manager.GetInputInfo(1, info, error));

    QString text;
    // The returned device is a temporary that is gone after this statement, so only the id is
    // looked at afterwards, not LastOutput.
    EXPECT_TRUE(manager.OpenOutput(2, manager.DefaultSettings(), error, text));
    EXPECT_EQ(fake->LastOpened, "b");
    EXPECT_TRUE(dynamic_cast<TSilentDevice*>(
        manager.OpenOutput(0, manager.DefaultSettings(), error, text).get()));
    EXPECT_FALSE(manager.OpenOutput(-1, manager.DefaultSettings(), error, text));
    EXPECT_EQ(error, TErrorCode::NotAvailable);
}

TEST(DeviceManagerTest, BufferLengthAndUpdatePeriodAreSettings)
{
    TDeviceManager manager({});
    const TDeviceSettings defaults = manager.DefaultSettings();
    EXPECT_EQ(defaults.BufferMs, 100u);
    EXPECT_EQ(defaults.PeriodMs, 10u);
    TDeviceSettings s = defaults;
    s.BufferMs = 200;
    s.PeriodMs = 20;
    TErrorCode error;
    ASSERT_TRUE(manager.SetDefaultSettings(s, error));
    EXPECT_EQ(manager.DefaultSettings().BufferMs, 200u);
    // 20 ms at 44100 Hz is 882 frames.
    EXPECT_EQ(manager.DefaultSettings().PeriodFrames(), 882u);
    s.PeriodMs = 200; // not below the buffer
    EXPECT_FALSE(manager.SetDefaultSettings(s, error));
    EXPECT_EQ(error, TErrorCode::IllegalParam);
    s.PeriodMs = 0;
    EXPECT_FALSE(manager.SetDefaultSettings(s, error));
    // A refused change leaves the stored settings alone: neither 200 nor 0 replaced the 20.
    EXPECT_EQ(manager.DefaultSettings().PeriodMs, 20u);
}

TEST(InputDeviceTest, HandsOnWholeBlocksOfOnePeriodWhateverTheBackEndDelivers)
{
    TFakeInput input(Settings());
    struct TLog {
        std::vector<std::uint32_t> Sizes;
        std::vector<float> Samples;
    } log;
    ASSERT_TRUE(input.Start(
        [](const float* iSamples, std::uint32_t iFrames, void* iUser) {
            auto* l = static_cast<TLog*>(iUser);
            l->Sizes.push_back(iFrames);
            l->Samples.insert(l->Samples.end(), iSamples, iSamples + iFrames * 2);
        },
        &log));
    std::vector<float> data;
    for (int n = 0; n < 3000; ++n) {
        // The right channel is the negated left, so swapped channels or a shift by one sample
        // would show.
        data.push_back(static_cast<float>(n));
        data.push_back(static_cast<float>(-n));
    }
    std::uint32_t at = 0;
    // After each chunk 100, 218, 225, 225, 226 and 344 frames remain waiting: the second chunk
    // completes two blocks, the fourth one and the last two. Blocks are thus put together from
    // several chunks, and one chunk can yield several blocks.
    for (const std::uint32_t chunk : { 100u, 1000u, 7u, 441u, 1u, 1000u }) {
        input.Feed(data.data() + at * 2, chunk);
        at += chunk;
    }
    // 2549 frames: five blocks of 441, 344 frames waiting for the next.
    ASSERT_EQ(log.Sizes, std::vector<std::uint32_t>(5, 441u));
    // Counts the frames handed on, 2205, and not the 344 still waiting.
    EXPECT_EQ(input.FramesRecorded(), 5u * 441);
    for (std::size_t i = 0; i < log.Samples.size(); ++i)
        ASSERT_EQ(log.Samples[i], data[i]);
}

namespace {

// The layer owns the back-end from here on; the returned pointer is borrowed, for reaching the
// devices it opens.
TFakeBackend* UseFakeBackend()
{
    std::vector<std::unique_ptr<TDeviceBackend>> backends;
    backends.push_back(std::make_unique<TFakeBackend>());
    auto* fake = static_cast<TFakeBackend*>(backends.back().get());
    SetDeviceBackends(std::move(backends));
    return fake;
}

} // namespace

TEST(DeviceLibTest, ListsInitializesAndFreesOutputs)
{
    UseFakeBackend();
    TDeviceInfo info;
    ASSERT_TRUE(GetDeviceInfo(0, info));
    EXPECT_EQ(info.Name, "No sound");
    ASSERT_TRUE(GetDeviceInfo(2, info));
    EXPECT_EQ(info.Name, "Card B");
    EXPECT_FALSE(GetDeviceInfo(3, info));
    // The layer reports Device for a number outside the list, where the manager itself reports
    // NotAvailable.
    EXPECT_EQ(LastError(), TErrorCode::Device);
    ASSERT_TRUE(RecordGetDeviceInfo(0, info));
    EXPECT_EQ(info.Name, "Line in");
    EXPECT_FALSE(RecordGetDeviceInfo(1, info));

    EXPECT_EQ(GetDevice(), -1);
    EXPECT_EQ(LastError(), TErrorCode::Init);
    EXPECT_FALSE(Init(3, 44100, 0));
    EXPECT_EQ(LastError(), TErrorCode::Device);
    ASSERT_TRUE(Init(2, 0, 0));
    EXPECT_FALSE(Init(2, 44100, 0));
    EXPECT_EQ(LastError(), TErrorCode::Already);
    // Output 1 exists but has not been initialized, and only an initialized output can become the
    // current one; the choice stays at 2.
    EXPECT_FALSE(SetDevice(1));
    EXPECT_EQ(LastError(), TErrorCode::Init);
    EXPECT_EQ(GetDevice(), 2);
    // The info is a copy taken at the time of the call, so it has to be fetched again to see the
    // Init flag change.
    ASSERT_TRUE(GetDeviceInfo(2, info));
    EXPECT_TRUE(info.Flags & devflag::Init);
    TOutputInfo out;
    ASSERT_TRUE(GetInfo(out));
    EXPECT_EQ(out.Speakers, 8u);
    EXPECT_EQ(out.Rate, 48000u) << "0 takes the device's own rate";
    EXPECT_EQ(out.BufferMs, 100u);
    EXPECT_EQ(out.PeriodMs, 10u);
    ASSERT_TRUE(Free());
    EXPECT_FALSE(Free());
    EXPECT_EQ(LastError(), TErrorCode::Init);
    ASSERT_TRUE(GetDeviceInfo(2, info));
    EXPECT_FALSE(info.Flags & devflag::Init);
}

TEST(DeviceLibTest, BufferAndUpdatePeriodSettings)
{
    UseFakeBackend();
    EXPECT_EQ(GetConfig(config::Buffer), 100u);
    EXPECT_EQ(GetConfig(config::UpdatePeriod), 10u);
    EXPECT_TRUE(SetConfig(config::Buffer, 300));
    EXPECT_TRUE(SetConfig(config::UpdatePeriod, 20));
    // The period must stay below the buffer, which is 300 by now, so an equal value is refused.
    EXPECT_FALSE(SetConfig(config::UpdatePeriod, 300));
    EXPECT_EQ(LastError(), TErrorCode::IllegalParam);
    EXPECT_FALSE(SetConfig(77, 1));
    EXPECT_EQ(LastError(), TErrorCode::IllegalType);
    // The value is unsigned, so an unknown option is answered with all bits set.
    EXPECT_EQ(GetConfig(77), 0xFFFFFFFFu);
    EXPECT_EQ(GetConfig(config::Buffer), 300u);
    EXPECT_EQ(GetConfig(config::UpdatePeriod), 20u);
}

TEST(DeviceLibTest, PlaysOneChannelOnTheCurrentOutput)
{
    TFakeBackend* fake = UseFakeBackend();
    ASSERT_TRUE(Init(1, 44100, 0));
    const THandle decoding = CreateMixerStream(
        kDeviceRate, 2, mixer::NonStop | flags::SampleFloat | flags::StreamDecode);
    // A decoding channel is there to be pulled by its user, so it cannot be played on an output.
    EXPECT_FALSE(ChannelPlay(decoding, false));
    EXPECT_EQ(LastError(), TErrorCode::Decode);
    const THandle mix = CreateMixerStream(kDeviceRate, 2, mixer::NonStop | flags::SampleFloat);
    const THandle other = CreateMixerStream(kDeviceRate, 2, mixer::NonStop | flags::SampleFloat);
    TTestSource counter(TTestSource::TKind::Counter, kDeviceRate, 2, -1);
    ASSERT_TRUE(MixerAddChannel(mix, counter.Handle(), 0));

    ASSERT_TRUE(ChannelPlay(mix, false));
    ASSERT_TRUE(fake->LastOutput);
    EXPECT_EQ(fake->LastOpened, "a");
    EXPECT_EQ(fake->LastOutput->Settings().PeriodMs, 10u);
    fake->LastOutput->Advance(1000);
    EXPECT_EQ(GetPosition(mix), 1000 * 8);
    EXPECT_FALSE(ChannelPlay(other, false)) << "one channel per output: mix them";
    EXPECT_EQ(LastError(), TErrorCode::NotAvailable);

    // Stop pauses the output as a whole and keeps the channel's place: after Start the position
    // goes on from 1000 to 1441 frames.
    ASSERT_TRUE(Stop());
    EXPECT_EQ(fake->LastOutput->Advance(441), 0u) << "paused";
    EXPECT_FALSE(ChannelPlay(mix, false));
    EXPECT_EQ(LastError(), TErrorCode::Start);
    ASSERT_TRUE(Start());
    EXPECT_EQ(fake->LastOutput->Advance(441), 441u);
    EXPECT_EQ(GetPosition(mix), 1441 * 8);

    ASSERT_TRUE(ChannelStop(mix));
    fake->LastOutput->Advance(441);
    EXPECT_EQ(GetPosition(mix), 1441 * 8) << "a stopped channel is no longer pulled";
    // Stopping the first channel freed the output, so the one refused above can now play.
    ASSERT_TRUE(ChannelPlay(other, false));
    EXPECT_FALSE(ChannelStop(decoding));
    ASSERT_TRUE(Free());
    for (const THandle h : { decoding, mix, other })
        FreeChannel(h);
}

TEST(DeviceLibTest, TheNoSoundOutputRunsOnTheLayersClock)
{
    UseFakeBackend();
    auto clock = std::make_shared<TManualClock>();
    // The clock belongs to the whole layer, so the test puts the previous one back, after Free has
    // closed the output that runs on this one.
    const auto previous = GetClock();
    SetClock(clock);
    ASSERT_TRUE(Init(0, 44100, 0));
    const THandle mix = CreateMixerStream(kDeviceRate, 2, mixer::NonStop | flags::SampleFloat);
    ASSERT_TRUE(ChannelPlay(mix, false));
    clock->AdvanceMilliseconds(100);
    EXPECT_TRUE(WaitFor([&] { return GetPosition(mix) == 4410 * 8; }));
    ASSERT_TRUE(Free());
    SetClock(previous);
    FreeChannel(mix);
}

// The load of an output path is what its callbacks took of the time their blocks play;
// a back-end none of whose outputs has played reports none.
TEST(DeviceLibTest, TheCPULoadIsReportedPerBackEndThatPlays)
{
    TFakeBackend* fake = UseFakeBackend();
    using TLoads = std::vector<std::pair<QString, double>>;
    // -1 stands for no load to report, which keeps it apart from a measured load of 0. The silent
    // device is last here, although it is output 0 in the device list.
    EXPECT_EQ(GetOutputCPULoads(), TLoads({ { "Fake", -1 }, { "Silent", -1 } }));
    ASSERT_TRUE(Init(1, 44100, 0));
    const THandle mix = CreateMixerStream(kDeviceRate, 2, mixer::NonStop | flags::SampleFloat);
    ASSERT_TRUE(ChannelPlay(mix, false));
    EXPECT_EQ(GetOutputCPULoads(), TLoads({ { "Fake", -1 }, { "Silent", -1 } }))
        << "opened, but no block played yet";
    fake->LastOutput->Advance(4410);
    const TLoads loads = GetOutputCPULoads();
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].first, "Fake");
    // The figure depends on the speed of the machine, so the test asks only that there is one.
    EXPECT_GE(loads[0].second, 0);
    EXPECT_EQ(loads[1], TLoads::value_type("Silent", -1));
    ASSERT_TRUE(Free());
    FreeChannel(mix);
    EXPECT_EQ(GetOutputCPULoads()[0].second, -1) << "freed";
}

TEST(DeviceLibTest, RecordsInBlocksOfThePeriodUntilTheProcedureSaysStop)
{
    TFakeBackend* fake = UseFakeBackend();
    EXPECT_FALSE(RecordInit(1));
    EXPECT_EQ(LastError(), TErrorCode::Device);
    ASSERT_TRUE(RecordInit(0));
    EXPECT_FALSE(RecordInit(0));
    EXPECT_EQ(LastError(), TErrorCode::Already);
    EXPECT_EQ(RecordGetDevice(), 0);
    struct TLog {
        std::vector<std::uint32_t> Lengths;
        THandle Handle = 0;
    } log;
    const THandle rec = RecordStart(
        44100, 2, flags::SampleFloat | (10u << 16),
        [](THandle iRecord, const void*, std::uint32_t iLength, void* iUser) {
            auto* l = static_cast<TLog*>(iUser);
            l->Handle = iRecord;
            l->Lengths.push_back(iLength);
            // False on the third block ends the recording.
            return l->Lengths.size() < 3;
        },
        &log);
    ASSERT_NE(rec, 0u);
    EXPECT_EQ(
        RecordStart(
            44100, 2, 0, [](THandle, const void*, std::uint32_t, void*) { return true; }, nullptr),
        0u);
    EXPECT_EQ(LastError(), TErrorCode::NotAvailable);
    ASSERT_TRUE(fake->LastInput);
    // Five blocks in a single Feed, so the stop after the third has to take effect in the middle
    // of a delivery.
    std::vector<float> block(441 * 2 * 5, 0.25f);
    fake->LastInput->Feed(block.data(), 441 * 5);
    // Lengths are in bytes: 441 frames of 8 bytes are 3528.
    EXPECT_EQ(log.Lengths, std::vector<std::uint32_t>(3, 441u * 8))
        << "no blocks after the procedure said stop";
    EXPECT_EQ(log.Handle, rec);
    EXPECT_TRUE(ChannelStop(rec));
    EXPECT_EQ(fake->LastInput->State(), TDeviceState::Stopped);
    ASSERT_TRUE(RecordFree());
    EXPECT_FALSE(RecordFree());
}

namespace {

// A channel whose source fails: every read throws.
class TThrowingChannel : public TChannel {
public:
    TThrowingChannel()
        : TChannel(kDeviceRate, 2, flags::StreamDecode)
    {
    }

protected:
    int ReadSource(float*, int, bool&, bool&) override { throw std::runtime_error("read"); }
};

void ThrowOnce(THandle, THandle, float* ioSamples, std::uint32_t, void* iUser)
{
    auto* thrown = static_cast<bool*>(iUser);
    // Written before the throw, so the test can tell a block silenced as a whole from one left as
    // the procedure abandoned it.
    ioSamples[0] = 123.0f; // half done when it throws
    // The flag belongs to the caller and is set before the throw, so the second call goes through.
    if (!*thrown) {
        *thrown = true;
        throw std::runtime_error("dsp");
    }
}

} // namespace

TEST(CallbackGuardTest, AThrowingProcedurePlaysSilenceAndCountsAnError)
{
    // The output's callback: the source's pull throws.
    TManualClockDevice device(Settings());
    TErrorCode error;
    ASSERT_TRUE(device.SetSource(std::make_shared<TThrowingChannel>(), error));
    ASSERT_TRUE(device.Start());
    std::vector<float> out(441 * 2, -1.0f);
    // The step still counts its 441 frames although the pull failed, so time goes on.
    ASSERT_EQ(device.Advance(441, out.data()), 441u);
    EXPECT_EQ(std::count(out.begin(), out.end(), 0.0f), 441 * 2);
    EXPECT_EQ(device.Errors(), 1u);

    // A DSP procedure: that block is silence, the next one is processed again.
    TTestSource source(TTestSource::TKind::Counter, kDeviceRate, 2, -1);
    bool thrown = false;
    ASSERT_NE(AddDSP(source.Handle(), ThrowOnce, &thrown, 0), 0u);
    std::vector<float> block(100 * 2, -1.0f);
    ASSERT_EQ(source.Channel()->Pull(block.data(), 100, true), 100);
    EXPECT_EQ(std::count(block.begin(), block.end(), 0.0f), 200);
    ASSERT_EQ(source.Channel()->Pull(block.data(), 100, true), 100);
    EXPECT_EQ(block[0], 123.0f);
    // The left sample of the second frame in the second block: 100 + 1. The silenced block used up
    // its 100 source frames, so the position does not slip after an error.
    EXPECT_EQ(block[2], 101.0f);
    EXPECT_EQ(source.Channel()->Errors(), 1u);

    // The recording procedure: the input keeps recording.
    TFakeInput input(Settings());
    int calls = 0;
    ASSERT_TRUE(input.Start(
        [](const float*, std::uint32_t, void* iUser) {
            // Counted before the throw, so only the first of the two calls fails.
            if (++*static_cast<int*>(iUser) == 1)
                throw std::runtime_error("record");
        },
        &calls));
    std::vector<float> data(441 * 2 * 2, 0.25f);
    // Two periods in one delivery: the second block must still reach the procedure after the first
    // one threw.
    input.Feed(data.data(), 441 * 2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(input.Errors(), 1u);
    // The block whose procedure threw counts as recorded too.
    EXPECT_EQ(input.FramesRecorded(), 882u);
}
