// The no-audio mixer provider: the clock source, buffer and interval its configuration
// gives, the tick clock's pulls on the audio layer's manual clock (one interval behind
// at most, a stall caught up by at most one buffer per pass), the output clock, and a
// 10 s file on the "NOAUDIO" device, which ends after 10 s of the clock, without
// waiting for them.

#include "DeviceTestInstance.h"
#include "SourceTestSupport.h"
#include "TestAudioModule.h"

#include "audio/BassAudioModule.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassNoAudioMixerProvider.h"
#include "audio/BassPlaybackDeviceIntf.h"

#include "playlist/FilePlaylistItem.h"

#include "audio/AudioLibTypes.h"
#include "audio/intf/AudioSourceIntf.h"

#include "platform/audiolib/Clock.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace devicetest;
using testsupport::WaitFor;

// Bytes of the stereo float mixer at 48000 Hz.
constexpr std::int64_t BytesOfMs(std::int64_t iMs)
{
    // 48 frames per millisecond, each with two 4-byte floats: 100 ms are 38400 bytes.
    return iMs * 48 * 8;
}

// A stereo 16-bit WAV file of silence.
void WriteSilenceFile(const QString& iPath, double iSeconds)
{
    // The cast cuts to whole frames before the multiplication, so the size is always a multiple of
    // the 4-byte frame. 10 s give 480000 frames and 1920000 bytes.
    const auto bytes = static_cast<std::uint32_t>(48000 * iSeconds) * 4;
    // Both helpers copy the bytes in the machine's own order, which matches the WAV format only on
    // a little-endian machine.
    auto u32 = [](std::uint32_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::uint16_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    QFile out(iPath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36, plus the samples.
    out.write("RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(2) + u32(48000)
        + u32(48000 * 4) + u16(4) + u16(16) + "data" + u32(bytes));
    out.write(QByteArray(static_cast<int>(bytes), '\0'));
}

class NoAudioMixerProviderTest : public ::testing::Test {
protected:
    NoAudioMixerProviderTest()
    {
        // The manual clock goes in before the services exist, so nothing in the test starts out on
        // real time.
        audiolib::SetClock(fClock);
        UseTestCards({});
        fInstance.CreateServices();
    }
    ~NoAudioMixerProviderTest() override
    {
        // The provider is let go before the audio module is stopped. Left to the member's own
        // destructor, it would go only afterwards.
        fProvider = nullptr;
        StopAudioModule(fInstance, fModule);
    }
    // Affects only providers made afterwards, so call it before NewProvider.
    void Config(const QString& iKey, const QString& iValue)
    {
        fInstance.fConfig->WriteString(
            QStringLiteral("bass"), QStringLiteral("NoAudio"), iKey, iValue);
    }
    Ref<TBassNoAudioMixerProvider> NewProvider()
    {
        return Ref<TBassNoAudioMixerProvider>(NewObject<TBassNoAudioMixerProvider>(&fInstance));
    }
    // Moves the clock on by iMs and waits until the mixer has been pulled up to iExpected.
    bool AdvanceAndWait(std::int64_t iMs, audiolib::THandle iMixer, std::int64_t iExpectedBytes)
    {
        fClock->AdvanceMilliseconds(iMs);
        // The expected value is the mixer's total position, not the step. The comparison is exact,
        // so a mixer that was pulled too far and stays there fails just like one that lags behind.
        return WaitFor([&] { return audiolib::GetPosition(iMixer) == iExpectedBytes; });
    }

    // Declared first and therefore destroyed last, after the instance and the references that work
    // with it.
    std::shared_ptr<audiolib::TManualClock> fClock = std::make_shared<audiolib::TManualClock>();
    TDeviceTestInstance fInstance;
    Ref<TBassNoAudioMixerProvider> fProvider;
    Ref<TBassAudioModule> fModule;
};

TEST_F(NoAudioMixerProviderTest, TheConfigurationChoosesTheClock)
{
    fProvider = NewProvider();
    EXPECT_EQ(fProvider->GetClockSource(), bnacsGetTickCount64);
    EXPECT_EQ(fProvider->GetBufferSize(), 500);
    EXPECT_EQ(fProvider->GetUpdateInterval(), 100);
    EXPECT_FALSE(fProvider->IsMixerMuted());
    Ref<IBassMixer> mixer = fProvider->GetMixer();
    ASSERT_TRUE(mixer);
    EXPECT_EQ(mixer->GetChannelCount(), 2);
    EXPECT_EQ(mixer->GetSamplerate(), 48000);
    EXPECT_EQ(mixer->GetRegionCount(), 1);
    // The mixer reference is dropped before the provider it came from, and both are gone before
    // the next provider is made.
    mixer = nullptr;
    fProvider = nullptr;

    // Names match without regard to case. An unknown name such as "BASS" and an empty one both
    // fall back to the tick clock.
    const struct {
        const char* Key;
        TBassNoAudioClockSource Expected;
    } cases[] = {
        { "BassDevice", bnacsBassDevice },
        { "bassdevice", bnacsBassDevice },
        { "GetTickCount64", bnacsGetTickCount64 },
        { "BASS", bnacsGetTickCount64 },
        { "", bnacsGetTickCount64 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key);
        Config(QStringLiteral("ClockSource"), QString::fromLatin1(c.Key));
        fProvider = NewProvider();
        EXPECT_EQ(fProvider->GetClockSource(), c.Expected);
        EXPECT_NE(fProvider->GetMixerChannel(), 0u);
        fProvider = nullptr;
    }
}

TEST_F(NoAudioMixerProviderTest, AnOutputThatCannotBeSelectedFails)
{
    Config(QStringLiteral("ClockSource"), QStringLiteral("BassDevice"));
    Config(QStringLiteral("BassDevice"), QStringLiteral("99"));
    try {
        // The constructor itself must throw. An exception of another type is not caught here and
        // fails the test as well.
        NewProvider();
        ADD_FAILURE() << "the provider was made";
    } catch (const EBassAudio& e) {
        // The prefix shows that selecting the device failed, and not some later step.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("BASS_SetDevice: ")) << e.what();
    }
}

TEST_F(NoAudioMixerProviderTest, TheTickClockPullsTheMixerInStepWithTheClock)
{
    fProvider = NewProvider();
    const audiolib::THandle mixer = fProvider->GetMixerChannel();
    EXPECT_EQ(audiolib::GetPosition(mixer), 0);
    ASSERT_TRUE(AdvanceAndWait(100, mixer, BytesOfMs(100)));
    // Longer than the interval but shorter than the buffer, so one pass makes it up in full.
    ASSERT_TRUE(AdvanceAndWait(250, mixer, BytesOfMs(350)));
    // A stall of 2 s: each pass catches up by one buffer of 500 ms.
    ASSERT_TRUE(AdvanceAndWait(2000, mixer, BytesOfMs(850)));
    // The clock now stands at 2450 ms and the mixer at 1350. Two more full buffers bring it to
    // 2350 at clock 2650, and the last pass needs only 400 ms to meet the clock at 2750.
    ASSERT_TRUE(AdvanceAndWait(100, mixer, BytesOfMs(1350)));
    ASSERT_TRUE(AdvanceAndWait(100, mixer, BytesOfMs(1850)));
    ASSERT_TRUE(AdvanceAndWait(100, mixer, BytesOfMs(2350)));
    ASSERT_TRUE(AdvanceAndWait(100, mixer, BytesOfMs(2750))) << "in step again";
}

TEST_F(NoAudioMixerProviderTest, ATenSecondFileOnNoAudioEndsAfterTenSecondsOfTheClock)
{
    fModule = StartAudioModule(fInstance, false);
    const QString path = fInstance.fDir.File(QStringLiteral("ten.wav"));
    WriteSilenceFile(path, 10.0);
    // The file plays through the module's own provider, so its mixer is the one to watch.
    // fProvider stays empty in this test.
    auto* provider
        = dynamic_cast<TBassNoAudioMixerProvider*>(fModule->GetNoAudioMixerProvider().get());
    ASSERT_TRUE(provider);
    const audiolib::THandle mixer = provider->GetMixerChannel();

    sourcetest::TMessageLog messages(fInstance.GetMessageDispatcher());
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(&fInstance));
        file->SetFilename(path);
        Ref<IAudioSource> source = fModule->GetNoPlaybackDevice()->BuildFileSource(
            Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get())), path);
        // Observed before the start, so no message of the source can be missed.
        messages.Observe(Ref<IObservable>(source.get()));
        source->Start();
        // Later positions are measured from here, so the test does not depend on where the mixer
        // stood at the start.
        const std::int64_t started = audiolib::GetPosition(mixer);
        // Steps of one interval stay below the buffer size, so no pass has to catch up and each
        // position is exact.
        for (std::int64_t ms = 100; ms <= 9900; ms += 100)
            ASSERT_TRUE(AdvanceAndWait(100, mixer, started + BytesOfMs(ms))) << ms;
        EXPECT_TRUE(source->GetIsPlaying());
        // The tolerance is just over one update interval of 0.1 s.
        EXPECT_NEAR(source->GetPosition(), 9.9, 0.11);
        EXPECT_EQ(messages.CountOf(QStringLiteral("AUDIOSOURCE_EOF")), 0);
        // Goes two intervals past the 10 s, as the end need not show in the very pass that reaches
        // it.
        for (std::int64_t ms = 10000; ms <= 10200; ms += 100)
            ASSERT_TRUE(AdvanceAndWait(100, mixer, started + BytesOfMs(ms))) << ms;
        // The message may arrive after the mixer has reached its position, so it is waited for.
        EXPECT_TRUE(
            WaitFor([&] { return messages.CountOf(QStringLiteral("AUDIOSOURCE_EOF")) == 1; }));
        EXPECT_FALSE(source->GetIsPlaying());
    }
}

} // namespace
