// The endpoint devices on the PulseAudio server of the test fixtures
// (tests/fixtures/server-pulseaudio.sh), on null sinks of the tests' own: the logical
// devices of a 6-channel sink and of its monitor, a tone on a channel pair measured on
// the monitor, a sink that goes away while it plays and comes back, and the default
// output following the server's default sink, also to a sink that cannot open.

#include "support/RequirePulseServer.h"
#include "DeviceTestInstance.h"
#include "SourceTestSupport.h"

#include "audio/BassAudioModule.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassNoAudioMixerProvider.h"
#include "audio/BassPlaybackDevice.h"
#include "audio/BassRecordDevice.h"
#include "audio/BassWASAPIDefaultPlaybackDevice.h"
#include "audio/BassWASAPIManager.h"
#include "audio/BassWASAPIPhysicalPlaybackDevice.h"
#include "audio/BassWASAPIPhysicalRecordDevice.h"

#include "audio/intf/AudioPurpose.h"
#include "support/PulseNullSink.h"

#include "platform/audiolib/EndpointLib.h"
#include "platform/audiolib/MixerLib.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace devicetest;
using testsupport::TPulseNullSink;
using testsupport::WaitFor;

// The tone, the null sinks and the sample counts of the tests share this rate; the recorder
// started in the reappearance test names 44100 separately and has to match it.
constexpr int kWasapiRate = 44100;
// The loudness thresholds below, 0.25 and 0.4, are chosen against this peak; changing it means
// changing them.
constexpr double kWasapiAmplitude = 0.5;

// A stereo 1 kHz tone at kWasapiAmplitude, as a decoding procedure stream.
class TTone {
public:
    // The object's own address goes to the stream as the procedure's user pointer, so a tone has
    // to stay where it was made until its handle is freed.
    TTone()
    {
        fHandle = audiolib::CreateProcStream(kWasapiRate, 2,
            audiolib::flags::StreamDecode | audiolib::flags::SampleFloat, &Proc, this);
    }
    // The tests take the tone off its mixer before this runs.
    ~TTone() { audiolib::FreeChannel(fHandle); }
    audiolib::THandle fHandle = 0;

private:
    static std::uint32_t Proc(audiolib::THandle, void* oBuffer, std::uint32_t iLength, void* iUser)
    {
        auto* self = static_cast<TTone*>(iUser);
        auto* out = static_cast<float*>(oBuffer);
        // A frame is two 4-byte floats, so a request of 4096 bytes gives 512 frames. Bytes beyond
        // the last whole frame are not filled, and the returned count says so.
        const std::uint32_t frames = iLength / 8;
        for (std::uint32_t i = 0; i < frames; ++i) {
            // The frame counter lives in the object and runs on from call to call, so the sine has
            // no jump where one block ends and the next begins.
            const auto v = static_cast<float>(kWasapiAmplitude
                * std::sin(2 * M_PI * 1000.0 * double(self->fFrame++) / kWasapiRate));
            out[2 * i] = out[2 * i + 1] = v;
        }
        return frames * 8;
    }
    std::uint64_t fFrame = 0;
};

bool RunPactl(const QStringList& iArgs)
{
    // A pactl that cannot be started or that crashes gives a negative value, which counts as
    // failure like a non-zero exit code.
    return QProcess::execute(QStringLiteral("pactl"), iArgs) == 0;
}

class WASAPIDeviceITest : public ::testing::Test {
protected:
    // Leaves the module unstarted on purpose of order: the configuration must stand before the
    // services and devices are made, and a test may first change the server's default sink.
    void SetUp() override
    {
        REQUIRE_PULSE_SERVER();
        ASSERT_TRUE(fSink.Loaded()) << fSink.Failure().toStdString();
        ASSERT_TRUE(fOther.Loaded());
        // No native outputs: only the endpoints are under test.
        UseTestCards({});
        // These three settings ask for exclusive mode at 1000000 Hz in stereo on the broken sink.
        // The sink is still listed as an endpoint, but opening it fails, which the default-output
        // test depends on.
        fInstance.fConfig->WriteString(QStringLiteral("bass"),
            QStringLiteral("WASAPI Playback Device %1").arg(fBroken.fName), QStringLiteral("Mode"),
            QStringLiteral("Exclusive"));
        fInstance.fConfig->WriteString(QStringLiteral("bass"),
            QStringLiteral("WASAPI Playback Device %1").arg(fBroken.fName),
            QStringLiteral("SampleRate"), QStringLiteral("1000000"));
        fInstance.fConfig->WriteString(QStringLiteral("bass"),
            QStringLiteral("WASAPI Playback Device %1").arg(fBroken.fName),
            QStringLiteral("Channels"), QStringLiteral("2"));
    }
    // Each test calls this itself, once the server is in the state the module should find. The
    // services come first, then the module joins the instance's list, and only after Initialize()
    // is the endpoint manager fetched.
    void StartModule()
    {
        fInstance.CreateServices();
        fModule = Ref<TBassAudioModule>(NewObject<TBassAudioModule>(&fInstance));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
        fManager = Ref<TBassWASAPIManager>(
            dynamic_cast<TBassWASAPIManager*>(fModule->GetWASAPIManager()));
        ASSERT_TRUE(fManager);
    }
    void TearDown() override
    {
        // The test's reference to the manager is dropped before the module that supplied it is
        // finalised.
        fManager = nullptr;
        // The module is null when SetUp() stopped at a failed assertion, since GoogleTest still
        // calls TearDown() then.
        if (fModule)
            fModule->Finalize();
        fModule = nullptr;
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
        audiolib::SetDeviceBackends({});
    }

    // The layer's endpoint number of a sink (or, with iInput, a source); -1 for none.
    static int Endpoint(const QString& iId, bool iInput)
    {
        // Walks the endpoint numbers from 0 until the layer has no more. Both the identifier and
        // the direction must match. The number is looked up afresh on each call, not kept, as
        // sinks come and go during the tests.
        audiolib::TEndpointInfo info;
        for (int n = 0; audiolib::EndpointGetDeviceInfo(n, info); ++n)
            if (info.Id == iId && ((info.Flags & audiolib::devflag::Input) != 0) == iInput)
                return n;
        return -1;
    }
    template <class T> Ref<T> Physical(const QString& iId, bool iInput)
    {
        const int n = Endpoint(iId, iInput);
        // A device of another class, or none, gives a null Ref. The temporary returned by
        // FindDevice() lives until the new Ref has been made from its pointer.
        return Ref<T>(dynamic_cast<T*>(fManager->FindDevice(n).get()));
    }
    Ref<TBassPlaybackDevice> Logical(const QString& iId)
    {
        // An unknown identifier gives a null Ref; the test of the stereo sink uses this to show
        // that a pair does not exist.
        Ref<IAudioDevice> found = fInstance.fPlaybackDevices->FindByID(iId);
        return Ref<TBassPlaybackDevice>(dynamic_cast<TBassPlaybackDevice*>(found.get()));
    }

    // Members are destroyed in reverse order, so the sinks declared first outlast the instance,
    // the module and the manager. The six channels here are what yields the channel pairs.
    TPulseNullSink fSink { QStringLiteral("quorvane_endpoint"), kWasapiRate, 6 };
    TPulseNullSink fOther { QStringLiteral("quorvane_endpoint_other"), kWasapiRate };
    TPulseNullSink fBroken { QStringLiteral("quorvane_endpoint_broken"), kWasapiRate };
    TDeviceTestInstance fInstance;
    Ref<TBassAudioModule> fModule;
    Ref<TBassWASAPIManager> fManager;
};

TEST_F(WASAPIDeviceITest, ASixChannelSinkGivesAMultichannelDeviceAndThreePairs)
{
    StartModule();
    const QString id = QStringLiteral("WASAPI:") + fSink.fName;
    struct TCase {
        QString ID;
        // Counts channels from 0 while the identifiers count from 1: the pair 5/6 starts at offset
        // 4.
        std::int32_t Offset;
        std::int32_t Channels;
        QString NameEnd;
    };
    const std::vector<TCase> cases {
        { id, 0, 6, QStringLiteral(" (multichannel)") },
        { id + QStringLiteral(":1/2"), 0, 2, QStringLiteral(" (1/2)") },
        { id + QStringLiteral(":3/4"), 2, 2, QStringLiteral(" (3/4)") },
        { id + QStringLiteral(":5/6"), 4, 2, QStringLiteral(" (5/6)") },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ID.toStdString());
        Ref<TBassPlaybackDevice> device = Logical(c.ID);
        ASSERT_TRUE(device);
        EXPECT_EQ(device->GetChannelOffset(), c.Offset);
        EXPECT_EQ(device->GetChannelCount(), c.Channels);
        EXPECT_TRUE(device->GetDisplayName().startsWith(QStringLiteral("WASAPI: ")));
        EXPECT_TRUE(device->GetDisplayName().endsWith(c.NameEnd));
        EXPECT_EQ(device->GetSortOrder(), 1000);
    }
    // The trailing colon picks out the pairs. The multichannel device's identifier ends with the
    // sink's name, and a sink whose name merely begins the same way continues with another
    // character.
    const QStringList sinkDevices = DeviceIDs(
        Ref<IAudioDeviceList>(fInstance.fPlaybackDevices.get()), QStringLiteral("WASAPI"))
                                        .filter(fSink.fName + QStringLiteral(":"));
    EXPECT_EQ(sinkDevices.size(), 3) << "three pairs beside the multichannel device";
    // A stereo sink has one device, no pairs.
    EXPECT_TRUE(Logical(QStringLiteral("WASAPI:") + fOther.fName));
    // The plain identifier finds the stereo sink, so a pair 1/2 would only be the same device a
    // second time.
    EXPECT_FALSE(Logical(QStringLiteral("WASAPI:") + fOther.fName + QStringLiteral(":1/2")));
    EXPECT_TRUE(Logical(QStringLiteral("WASAPI:default")));

    // The monitor is a loopback input.
    Ref<IAudioDevice> monitor
        = fInstance.fRecordDevices->FindByID(QStringLiteral("WASAPI:") + fSink.Monitor());
    ASSERT_TRUE(monitor);
    EXPECT_TRUE(monitor->GetDisplayName().startsWith(QStringLiteral("WASAPI: Loopback: ")));
    EXPECT_EQ(monitor->GetSortOrder(), 1001);
    EXPECT_TRUE(fInstance.fRecordDevices->FindByID(QStringLiteral("WASAPI:default")));
}

TEST_F(WASAPIDeviceITest, AToneOnAPairIsRecordedFromTheMonitorOnItsChannels)
{
    StartModule();
    Ref<TBassWASAPIPhysicalRecordDevice> monitor
        = Physical<TBassWASAPIPhysicalRecordDevice>(fSink.Monitor(), true);
    ASSERT_TRUE(monitor);
    ASSERT_EQ(monitor->GetEffectiveChannels(), 6);
    // Paired with ReleaseRecordDevice() below; the use count is checked to be back at 0
    // afterwards.
    const audiolib::THandle record = monitor->AcquireRecordDevice();
    ASSERT_NE(record, 0u);
    const audiolib::THandle client
        = audiolib::SplitStreamCreate(record, audiolib::split::Slave, nullptr);
    ASSERT_NE(client, 0u);
    std::vector<float> samples;
    // Room for 1024 frames of six channels.
    std::vector<float> block(6 * 1024);
    // Takes whatever is ready and stops at the first read that returns nothing. The count is in
    // bytes, so got / 4 is the number of floats to keep. It runs on each poll of the wait below,
    // which is how the recording is collected while the tone plays.
    auto drain = [&] {
        for (;;) {
            const std::int32_t got
                = audiolib::ReadData(client, block.data(), std::uint32_t(block.size() * 4));
            if (got <= 0)
                break;
            samples.insert(samples.end(), block.begin(), block.begin() + got / 4);
        }
    };

    {
        // The enclosing block bounds the lives of the pair, its mixer and the tone. They must be
        // gone before the use count of the sink is expected to be 0.
        Ref<TBassPlaybackDevice> pair = Logical(QStringLiteral("WASAPI:%1:3/4").arg(fSink.fName));
        ASSERT_TRUE(pair);
        Ref<IBassMixer> mixer = pair->GetMixer();
        ASSERT_TRUE(mixer);
        TTone tone;
        ASSERT_TRUE(audiolib::MixerAddChannel(mixer->GetChannel(), tone.fHandle, 0));
        Ref<TBassWASAPIPhysicalPlaybackDevice> sink
            = Physical<TBassWASAPIPhysicalPlaybackDevice>(fSink.fName, false);
        EXPECT_TRUE(sink->IsDeviceStarted());
        // A second and a half of the tone on the monitor.
        EXPECT_TRUE(WaitFor(
            [&] {
                drain();
                std::size_t loud = 0;
                // Index 2 of each group of six is channel 3, the left one of the pair. The count
                // is of samples above 0.25, which a sine of peak 0.5 exceeds for two thirds of its
                // period, so reaching 66150 of them takes about 99225 frames, or 2.25 s of tone.
                for (std::size_t i = 2; i < samples.size(); i += 6)
                    loud += std::fabs(samples[i]) > 0.25f;
                return loud > std::size_t(kWasapiRate * 3 / 2);
            },
            std::chrono::seconds(20)));
        // The tone leaves the mixer before the end of the block frees its stream.
        audiolib::MixerChannelRemove(tone.fHandle);
    }
    // The split stream reads from the record channel, so it is freed before the device behind that
    // channel is released.
    audiolib::FreeChannel(client);
    monitor->ReleaseRecordDevice();
    EXPECT_EQ(monitor->GetUseCount(), 0);
    EXPECT_EQ(Physical<TBassWASAPIPhysicalPlaybackDevice>(fSink.fName, false)->GetUseCount(), 0);

    // The RMS per channel over the loud stretch (a tenth of a second in from its ends), in
    // 10 ms windows. A window the monitor left silent (the sound server fell behind on a
    // busy machine) says nothing of the routing, so only windows that carry the tone count.
    const std::size_t frames = samples.size() / 6;
    // The starting values are deliberately the wrong way round: if no sample is loud, first stays
    // at frames and last at 0, and the assertion below fails.
    std::size_t first = frames, last = 0;
    for (std::size_t i = 0; i < frames; ++i)
        if (std::fabs(samples[6 * i + 2]) > 0.25f) {
            first = std::min(first, i);
            last = i;
        }
    // Requires more than 8820 frames between the ends. It also keeps the unsigned subtraction last
    // - 4410 in the loop below from wrapping round.
    ASSERT_LT(first + kWasapiRate / 5, last);
    // 441 frames, which hold exactly ten periods of the 1 kHz tone, so a window's RMS does not
    // depend on where in the wave it starts.
    const std::size_t window = kWasapiRate / 100;
    double sum[6] = {};
    std::size_t counted = 0;
    for (std::size_t w = first + kWasapiRate / 10; w + window <= last - kWasapiRate / 10;
         w += window) {
        // Only channel 3 decides whether a window counts, but a window that does adds its squares
        // for all six channels. Sound on a wrong channel therefore still shows up in that
        // channel's sum.
        float peak = 0;
        for (std::size_t i = w; i < w + window; ++i)
            peak = std::max(peak, std::fabs(samples[6 * i + 2]));
        if (peak <= 0.25f)
            continue;
        for (std::size_t i = w; i < w + window; ++i)
            for (int c = 0; c < 6; ++c)
                sum[c] += double(samples[6 * i + c]) * samples[6 * i + c];
        counted += window;
    }
    // Asks for more than a second of usable windows, at least 101 of them, and so also rules out a
    // division by zero below.
    ASSERT_GT(counted, std::size_t(kWasapiRate));
    const double n = double(counted);
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c + 1);
        const double rms = std::sqrt(sum[c] / n);
        // A sine's RMS is its peak divided by the square root of 2: 0.5 gives about 0.354 on
        // channels 3 and 4. The other four must stay within 0.01 of silence.
        EXPECT_NEAR(rms, (c == 2 || c == 3) ? kWasapiAmplitude / std::sqrt(2.0) : 0.0, 0.01);
    }
}

TEST_F(WASAPIDeviceITest, ASinkThatGoesAwayParksOnTheNoAudioClockAndComesBack)
{
    StartModule();
    // This reference is kept through the loss and the return of the sink. The checks at the end
    // are made on the same object, so the device has to recover in place rather than be replaced.
    Ref<TBassWASAPIPhysicalPlaybackDevice> sink
        = Physical<TBassWASAPIPhysicalPlaybackDevice>(fSink.fName, false);
    ASSERT_TRUE(sink);
    Ref<TBassPlaybackDevice> device = Logical(QStringLiteral("WASAPI:") + fSink.fName);
    Ref<IBassMixer> mixer = device->GetMixer();
    TTone tone;
    ASSERT_TRUE(audiolib::MixerAddChannel(mixer->GetChannel(), tone.fHandle, 0));
    ASSERT_TRUE(sink->IsDeviceStarted());

    // The sink is taken from the server while the tone is playing on it.
    fSink.Unload();
    ASSERT_TRUE(WaitFor(
        [&] {
            // Waits for the log entry instead of a fixed time, because the loss is noticed some
            // time after the unload. The count has to be exactly 1, so a repeated message would
            // fail the test.
            return fInstance.fLog.Count(lcError,
                       QStringLiteral("WASAPI device %1 disappeared, audio is disabled")
                           .arg(sink->GetDeviceName()))
                == 1;
        },
        std::chrono::seconds(20)));
    EXPECT_TRUE(sink->IsParked());
    // The tone keeps advancing on the no-audio clock.
    const std::int64_t parkedAt = audiolib::MixerChannelGetPosition(tone.fHandle);
    EXPECT_TRUE(WaitFor(
        [&] {
            // Positions are in bytes: 44100 * 8 / 2 = 176400 is half a second of the stereo float
            // tone. If nothing pulled on the mixer, the position would stand still and the wait
            // would run out.
            return audiolib::MixerChannelGetPosition(tone.fHandle) > parkedAt + kWasapiRate * 8 / 2;
        },
        std::chrono::seconds(20)));

    // Loads the sink again from the same object. The mixer and the tone have not been touched
    // since, so whatever is heard from here on was reconnected by the device itself.
    ASSERT_TRUE(fSink.Load());
    ASSERT_TRUE(WaitFor(
        [&] {
            return fInstance.fLog.Count(lcInfo,
                       QStringLiteral("WASAPI device %1 reappeared").arg(sink->GetDeviceName()))
                == 1;
        },
        std::chrono::seconds(20)));
    EXPECT_TRUE(sink->IsDeviceStarted());
    EXPECT_FALSE(sink->IsParked());

    // The sound is back on the sink: its monitor hears the tone.
    QProcess parec;
    // Records in a separate process, so the result does not rest on the audio layer's own
    // recording. The raw 32-bit float output is what the cast below expects.
    parec.start(QStringLiteral("parec"),
        { QStringLiteral("--device=") + fSink.Monitor(), QStringLiteral("--raw"),
            QStringLiteral("--format=float32le"), QStringLiteral("--rate=44100"),
            QStringLiteral("--channels=6"), QStringLiteral("--latency-msec=20") });
    ASSERT_TRUE(parec.waitForStarted(5000));
    QByteArray heard;
    EXPECT_TRUE(WaitFor(
        [&] {
            parec.waitForReadyRead(100);
            // Pieces may end in the middle of a float, so they are joined and the whole buffer is
            // searched again on each poll; size / 4 leaves an unfinished last value for the next
            // round.
            heard += parec.readAllStandardOutput();
            const auto* f = reinterpret_cast<const float*>(heard.constData());
            // One sample above 0.4 on any of the six channels is enough, as this asks whether
            // sound returned, not where it went. The tone's peak of 0.5 clears that level.
            for (qsizetype i = 0; i < heard.size() / 4; ++i)
                if (std::fabs(f[i]) > 0.4f)
                    return true;
            return false;
        },
        std::chrono::seconds(20)));
    // The recorder runs until it is stopped; waiting afterwards lets the process end before its
    // QProcess is destroyed.
    parec.kill();
    parec.waitForFinished(5000);
    audiolib::MixerChannelRemove(tone.fHandle);
}

// One test for all changes of the server's default: tests running beside it must not
// move it under each other.
TEST_F(WASAPIDeviceITest, TheDefaultOutputFollowsTheServersDefaultSink)
{
    // A default sink that cannot open: the default output plays on the no-audio clock.
    ASSERT_TRUE(RunPactl({ QStringLiteral("set-default-sink"), fBroken.fName }));
    // Started after the default was moved, so the broken sink is the target the default output
    // begins with.
    StartModule();
    Ref<TBassWASAPIPhysicalPlaybackDevice> broken
        = Physical<TBassWASAPIPhysicalPlaybackDevice>(fBroken.fName, false);
    Ref<TBassWASAPIPhysicalPlaybackDevice> first
        = Physical<TBassWASAPIPhysicalPlaybackDevice>(fSink.fName, false);
    Ref<TBassWASAPIPhysicalPlaybackDevice> second
        = Physical<TBassWASAPIPhysicalPlaybackDevice>(fOther.fName, false);
    // A plain pointer without a count of its own; the test holds fManager for as long as it uses
    // it.
    TBassWASAPIDefaultPlaybackDevice* fallback = fManager->GetDefaultPlaybackDevice();
    ASSERT_EQ(fallback->GetTargetDevice(), broken.get());

    // Asking for the mixer is what opens the output. The opening fails once, is logged once, and
    // still returns a mixer, now fed to the no-audio mixer. This reference is held through both
    // changes of the default below, so they happen under a live user.
    Ref<IBassMixer> mixer = Logical(QStringLiteral("WASAPI:default"))->GetMixer();
    ASSERT_TRUE(mixer) << "the default output opens on the no-audio clock";
    EXPECT_EQ(fInstance.fLog.Count(lcError,
                  QStringLiteral("Error opening audio device %1").arg(broken->GetDeviceName())),
        1);
    EXPECT_FALSE(fallback->IsRoutedToTarget());
    EXPECT_EQ(broken->GetUseCount(), 0) << "the failed opening is not counted";
    auto* noAudio
        = dynamic_cast<TBassNoAudioMixerProvider*>(fModule->GetNoAudioMixerProvider().get());
    ASSERT_TRUE(noAudio);
    // Checks the actual connection, not just the flag: the output's mixer channel must have the
    // no-audio mixer as its parent.
    EXPECT_EQ(
        audiolib::MixerChannelGetMixer(fallback->GetMixerChannel()), noAudio->GetMixerChannel());

    // A default that opens takes the sound over, and the next one takes it from there.
    ASSERT_TRUE(RunPactl({ QStringLiteral("set-default-sink"), fSink.fName }));
    ASSERT_TRUE(WaitFor(
        [&] { return fallback->GetTargetDevice() == first.get(); }, std::chrono::seconds(20)));
    EXPECT_TRUE(fallback->IsRoutedToTarget());
    // The single use comes from the mixer held since the broken sink was the default; the test did
    // not ask for it again.
    EXPECT_EQ(first->GetUseCount(), 1);
    EXPECT_TRUE(first->IsDeviceStarted());

    ASSERT_TRUE(RunPactl({ QStringLiteral("set-default-sink"), fOther.fName }));
    ASSERT_TRUE(WaitFor(
        [&] { return fallback->GetTargetDevice() == second.get(); }, std::chrono::seconds(20)));
    EXPECT_EQ(fManager->GetDefaultDevice(adtPlayback), second->GetDeviceIndex());
    // The use moves with the sound: the new sink goes from 0 to 1 and the old one from 1 to 0,
    // never both counted once the change is done.
    EXPECT_EQ(second->GetUseCount(), 1);
    EXPECT_EQ(first->GetUseCount(), 0);
    EXPECT_TRUE(second->IsDeviceStarted());
    EXPECT_FALSE(first->IsDeviceStarted()) << "the old sink closes with its last user";
    // Dropping the last user releases the target sink and ends the routing.
    mixer = nullptr;
    EXPECT_EQ(second->GetUseCount(), 0);
    EXPECT_FALSE(fallback->IsRoutedToTarget());
}

} // namespace
