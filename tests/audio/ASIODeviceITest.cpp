// The channel-level devices on the JACK server of the test fixtures
// (tests/fixtures/server-jack.sh: the dummy driver with 8 playback and 8 capture ports at
// 48 kHz): drivers ignored without configuration, the pair devices of the default
// groups, a channel used twice, one start shared by a playback and a record client, and
// a tone on one pair read back from the server by a JACK client of the test's own.

#include "DeviceTestInstance.h"

#include "audio/BassASIOManager.h"
#include "audio/BassASIOPhysicalDevice.h"
#include "audio/BassAudioModule.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassPlaybackDevice.h"
#include "audio/BassRecordDevice.h"

#include "audio/intf/AudioPurpose.h"

#include "platform/audiolib/ChannelDriverLib.h"
#include "platform/audiolib/MixerLib.h"

#include <jack/jack.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace devicetest;
using testsupport::WaitFor;

// Matches the rate of the fixture's server. It also serves as the number of frames in one second
// when the tone is measured.
constexpr int kAsioRate = 48000;
constexpr double kAsioAmplitude = 0.5;

// A stereo 1 kHz tone at kAsioAmplitude, as a decoding procedure stream.
std::uint32_t ToneProc(audiolib::THandle, void* oBuffer, std::uint32_t iLength, void* iUser)
{
    // The counter belongs to the caller and goes on from one call to the next, so the sine
    // continues without a jump between buffers. At 48000 frames a second, one period of 1 kHz is
    // 48 frames.
    auto* frame = static_cast<std::uint64_t*>(iUser);
    auto* out = static_cast<float*>(oBuffer);
    // The length is in bytes, and a stereo frame of two floats takes 8 of them: 4096 bytes are 512
    // frames. The return value is rounded the same way, so a partial frame is never claimed as
    // written.
    for (std::uint32_t i = 0; i < iLength / 8; ++i) {
        const auto v = static_cast<float>(
            kAsioAmplitude * std::sin(2 * M_PI * 1000.0 * double((*frame)++) / kAsioRate));
        out[2 * i] = out[2 * i + 1] = v;
    }
    return iLength / 8 * 8;
}

// A JACK client of the test with one input port per playback port of the server, each
// fed by whatever plays on that playback port; it sums the squares it receives.
class TReadBack {
public:
    // JackNoStartServer makes opening fail when the server is not running, where JACK might
    // otherwise launch one. JackServerName is what makes JACK read the extra last argument as the
    // server's name. After a failure fClient stays null and IsOpen returns false.
    explicit TReadBack(const QString& iServer)
    {
        const QByteArray server = iServer.toLocal8Bit();
        jack_status_t status {};
        fClient = jack_client_open("QuorvaneReadBack",
            static_cast<jack_options_t>(JackNoStartServer | JackServerName), &status,
            server.constData());
        if (!fClient)
            return;
        // The ports are registered before the client is activated, because from then on Process
        // walks fPorts in JACK's own thread and the vector must not change any more.
        for (int c = 0; c < 8; ++c)
            fPorts.push_back(jack_port_register(fClient, ("in_" + std::to_string(c + 1)).c_str(),
                JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0));
        jack_set_process_callback(fClient, &Process, this);
        jack_activate(fClient);
    }
    ~TReadBack()
    {
        // Deactivating first ends the callbacks, so Process no longer touches this object while
        // the client is being closed.
        if (fClient) {
            jack_deactivate(fClient);
            jack_client_close(fClient);
        }
    }
    bool IsOpen() const { return fClient != nullptr; }
    // Connects to the ports of client iOwner that play on system:playback_<n> (n from
    // 1); tests in other processes may play there too.
    int Follow(int iPlayback, const QString& iOwner)
    {
        // JACK names ports "client:port". With the colon in the prefix, a client whose name merely
        // begins with iOwner does not match.
        const std::string prefix = iOwner.toStdString() + ":";
        const std::string target = "system:playback_" + std::to_string(iPlayback);
        jack_port_t* port = jack_port_by_name(fClient, target.c_str());
        // The playback port belongs to the server's system client, so the call for all connections
        // is needed; jack_port_get_connections works only for a client's own ports. An unknown
        // port gives null, the loop is skipped and the result is 0.
        const char** feeders = port ? jack_port_get_all_connections(fClient, port) : nullptr;
        int connected = 0;
        for (const char** f = feeders; f && *f; ++f) {
            // jack_connect returns 0 on success, so the comparison adds 1 for each connection
            // made. Playback ports count from 1 and fPorts from 0, hence the subtraction.
            if (std::string(*f).rfind(prefix, 0) == 0)
                connected += jack_connect(fClient, *f, jack_port_name(fPorts[iPlayback - 1])) == 0;
        }
        // JACK allocates the list of names and leaves it to the caller to release.
        jack_free(feeders);
        return connected;
    }
    // Starts measuring anew.
    void Reset()
    {
        for (auto& s : fSum)
            s.store(0);
        fFrames.store(0);
    }
    std::uint64_t Frames() const { return fFrames.load(); }
    // The root of the mean square since the last Reset. A sine of amplitude 0.5 has a mean square
    // of 0.125 and so gives about 0.354. Before the first callback there are no frames, and 0 is
    // returned instead of dividing by zero.
    double Rms(int iPlayback) const
    {
        const double frames = double(fFrames.load());
        return frames > 0 ? std::sqrt(fSum[iPlayback - 1].load() / frames) : 0;
    }

private:
    // JACK calls this in its real-time thread, where blocking could cause dropouts; it therefore
    // takes no lock and allocates nothing, and hands its results over through atomics.
    static int Process(jack_nframes_t iFrames, void* iUser)
    {
        auto* self = static_cast<TReadBack*>(iUser);
        for (std::size_t c = 0; c < self->fPorts.size(); ++c) {
            const auto* in
                = static_cast<const float*>(jack_port_get_buffer(self->fPorts[c], iFrames));
            double sum = 0;
            for (jack_nframes_t i = 0; i < iFrames; ++i)
                sum += double(in[i]) * in[i];
            self->fSum[c].store(self->fSum[c].load() + sum);
        }
        // Counted once per callback and not per port, since all ports receive the same number of
        // frames; Rms can use it as the divisor for each of them.
        self->fFrames.fetch_add(iFrames);
        return 0;
    }

    jack_client_t* fClient = nullptr;
    std::vector<jack_port_t*> fPorts;
    // One sum for each of the eight ports made in the constructor, so a playback number has to lie
    // between 1 and 8.
    std::atomic<double> fSum[8] {};
    std::atomic<std::uint64_t> fFrames { 0 };
};

class ASIODeviceITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fServer = qEnvironmentVariable("QUORVANE_JACK_SERVER");
        if (fServer.isEmpty()) {
            // On the build server a skipped test would hide a fixture that failed to start, so
            // there the missing variable is a failure. Elsewhere it only skips.
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                FAIL() << "QUORVANE_JACK_SERVER is not set: the JACK fixture did not start";
            GTEST_SKIP() << "QUORVANE_JACK_SERVER is not set (run through scripts/run-tests.sh)";
        }
        UseTestCards({});
    }
    // Writes to the section of driver 0, the fixture's server. The tests call it before
    // StartModule, since the module sets up its devices from these values while initializing.
    void Configure(const QString& iKey, const QString& iValue)
    {
        fInstance.fConfig->WriteString(
            QStringLiteral("bass"), QStringLiteral("ASIO Device 0"), iKey, iValue);
    }
    // The services have to exist before the module is created, and the module is initialized only
    // after it joined the instance's list. The manager is then cast to its concrete class, as the
    // tests ask it for details such as the device count.
    void StartModule()
    {
        fInstance.CreateServices();
        fModule = Ref<TBassAudioModule>(NewObject<TBassAudioModule>(&fInstance));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
        fManager
            = Ref<TBassASIOManager>(dynamic_cast<TBassASIOManager*>(fModule->GetASIOManager()));
        ASSERT_TRUE(fManager);
        ASSERT_GE(fManager->GetDeviceCount(), 1) << "the fixture's server is driver 0";
        fDriver = fManager->FindDevice(0);
    }
    void TearDown() override
    {
        // The test's own references go first, so that they do not keep the driver or the manager
        // alive while the module is finalized.
        fDriver = nullptr;
        fManager = nullptr;
        // There is no module when SetUp skipped the test, since googletest still calls TearDown
        // then, nor when a test has already called TearDown itself.
        if (fModule)
            fModule->Finalize();
        fModule = nullptr;
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
        audiolib::SetDeviceBackends({});
    }
    QStringList PlaybackIDs()
    {
        return DeviceIDs(
            Ref<IAudioDeviceList>(fInstance.fPlaybackDevices.get()), QStringLiteral("ASIO"));
    }
    Ref<TBassPlaybackDevice> Logical(const QString& iId)
    {
        // The cast gives null for a device of another class, so callers check the result before
        // using it where that could happen.
        Ref<IAudioDevice> found = fInstance.fPlaybackDevices->FindByID(iId);
        return Ref<TBassPlaybackDevice>(dynamic_cast<TBassPlaybackDevice*>(found.get()));
    }

    QString fServer;
    TDeviceTestInstance fInstance;
    Ref<TBassAudioModule> fModule;
    Ref<TBassASIOManager> fManager;
    Ref<TBassASIOPhysicalDevice> fDriver;
};

TEST_F(ASIODeviceITest, WithoutConfigurationEveryDriverIsIgnored)
{
    StartModule();
    for (std::int32_t n = 0; n < fManager->GetDeviceCount(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(fManager->IsDeviceEnabled(n));
        EXPECT_TRUE(
            fManager->FindDevice(n)->GetDeviceName().endsWith(QStringLiteral(" (ignored)")));
    }
    EXPECT_TRUE(PlaybackIDs().isEmpty());
    EXPECT_TRUE(
        DeviceIDs(Ref<IAudioDeviceList>(fInstance.fRecordDevices.get()), QStringLiteral("ASIO"))
            .isEmpty());
    // The count is the first index past the end. The two calls differ there: one throws, the other
    // returns an empty result.
    EXPECT_THROW(fManager->IsDeviceEnabled(fManager->GetDeviceCount()), Exception);
    EXPECT_FALSE(fManager->GetPlaybackLevelInfo(fManager->GetDeviceCount()));
}

TEST_F(ASIODeviceITest, AnEnabledDriverWhoseServerIsNotRunningLogsTheFailure)
{
    // The process number in the name keeps it from matching a real server, also when several test
    // runs go on at once. The extra entry becomes driver 1, after the fixture's driver 0.
    audiolib::SetDriverServers({ QStringLiteral("quorvane_absent_%1").arg(getpid()) });
    fInstance.fConfig->WriteString(QStringLiteral("bass"), QStringLiteral("ASIO Device 1"),
        QStringLiteral("IgnoreDevice"), QStringLiteral("off"));
    StartModule();
    // The list of servers is global to the library, so it is put back right away; the manager has
    // already read it and still counts two.
    audiolib::SetDriverServers({});
    EXPECT_EQ(fManager->GetDeviceCount(), 2) << "listed like an installed driver";
    EXPECT_TRUE(fManager->IsDeviceEnabled(1));
    EXPECT_EQ(fInstance.fLog.Count(
                  lcError, QStringLiteral("Error initializing ASIO device 1: BASS_ASIO_Init: ")),
        1)
        << fInstance.fLog.Lines().join('\n').toStdString();
    // Driver 0 has no configuration and is ignored, and driver 1 failed to open, so neither offers
    // a device.
    EXPECT_TRUE(PlaybackIDs().isEmpty());
}

TEST_F(ASIODeviceITest, EightPortsGiveFourPairs)
{
    Configure(QStringLiteral("IgnoreDevice"), QStringLiteral("off"));
    StartModule();
    EXPECT_TRUE(fManager->IsDeviceEnabled(0));
    EXPECT_EQ(
        PlaybackIDs(), QStringList({ "ASIO:0:1/2", "ASIO:0:3/4", "ASIO:0:5/6", "ASIO:0:7/8" }));
    // Identifiers and port names count channels from 1, offsets from 0: k = 1 stands for
    // "ASIO:0:3/4" with offset 2 and the ports playback_3 and playback_4.
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        Ref<TBassPlaybackDevice> device
            = Logical(QStringLiteral("ASIO:0:%1/%2").arg(2 * k + 1).arg(2 * k + 2));
        ASSERT_TRUE(device);
        EXPECT_EQ(device->GetChannelOffset(), 2 * k);
        EXPECT_EQ(device->GetChannelCount(), 2);
        EXPECT_EQ(device->GetSortOrder(), 3000);
        EXPECT_EQ(device->GetDisplayName(),
            QStringLiteral("ASIO: JACK: %1 (system:playback_%2, system:playback_%3)")
                .arg(fServer)
                .arg(2 * k + 1)
                .arg(2 * k + 2));
    }
    EXPECT_EQ(
        DeviceIDs(Ref<IAudioDeviceList>(fInstance.fRecordDevices.get()), QStringLiteral("ASIO"))
            .size(),
        4);
    EXPECT_EQ(fDriver->GetInitCount(), 0) << "closed again after reading its channels";
}

TEST_F(ASIODeviceITest, OutputGroupsFromTheConfiguration)
{
    struct TCase {
        const char* Groups;
        QStringList Playback; // the driver's playback devices
        int Records; // and how many record devices it has
        const char* Error; // the message logged, if any
    };
    // Semicolons separate groups and commas the channels in them, numbered 1 to 8 here. One bad
    // entry costs the driver all its devices: in the first case the group "1,2" is fine by itself,
    // yet neither it nor any record device appears. A lone "-" asks for no outputs and leaves the
    // four record pairs in place.
    const std::vector<TCase> cases {
        { "1,2;2,3", {}, 0, "Channel 2 is used twice in output configuration" },
        { "1,9", {}, 0, "Invalid channel 9 in output configuration" },
        { "0,1", {}, 0, "Invalid channel 0 in output configuration" },
        { "3,4,5,6", { "ASIO:0:3/4/5/6" }, 4, nullptr },
        { "-", {}, 4, nullptr },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Groups);
        Configure(QStringLiteral("IgnoreDevice"), QStringLiteral("off"));
        Configure(QStringLiteral("OutputChannelGroups"), QString::fromLatin1(c.Groups));
        StartModule();
        EXPECT_EQ(PlaybackIDs(), c.Playback);
        EXPECT_EQ(
            DeviceIDs(Ref<IAudioDeviceList>(fInstance.fRecordDevices.get()), QStringLiteral("ASIO"))
                .size(),
            c.Records);
        if (c.Error)
            EXPECT_EQ(fInstance.fLog.Count(
                          lcError, QStringLiteral("Error initializing ASIO device 0: ") + c.Error),
                1)
                << fInstance.fLog.Lines().join('\n').toStdString();
        else
            EXPECT_EQ(fInstance.fLog.Count(lcError, QStringLiteral("ASIO")), 0);
        // Only the group of four channels gets here; it becomes one device and is not split into
        // pairs.
        if (c.Playback.size() == 1) {
            Ref<TBassPlaybackDevice> device = Logical(c.Playback.first());
            EXPECT_EQ(device->GetChannelCount(), 4);
            EXPECT_TRUE(device->GetDisplayName().endsWith(
                QStringLiteral("(system:playback_3, system:playback_4, system:playback_5, "
                               "system:playback_6)")));
        }
        if (QLatin1String(c.Groups) == QLatin1String("-")) {
            // A record client then starts the driver with its inputs alone.
            Ref<IBassRecordDevice> input = Supports<IBassRecordDevice>(
                fInstance.fRecordDevices->FindByID(QStringLiteral("ASIO:0:1/2")));
            ASSERT_TRUE(input);
            input->Acquire();
            EXPECT_TRUE(audiolib::DriverIsStarted(0));
            // Without output groups there is nothing to mix, so the driver runs with no mixer
            // channel.
            EXPECT_EQ(fDriver->GetMixerChannel(), 0u);
            input->Release();
        }
        // Called by hand so that each case starts a new module with its own groups. The log is
        // emptied as well, because the checks above count exact numbers of messages.
        TearDown();
        fInstance.fLog.Clear();
        UseTestCards({});
    }
}

TEST_F(ASIODeviceITest, PlaybackAndRecordClientsShareOneStart)
{
    Configure(QStringLiteral("IgnoreDevice"), QStringLiteral("off"));
    StartModule();
    // Holding the mixer is what counts as using the driver: getting it starts the driver, and
    // setting this reference to null gives the use back.
    Ref<IBassMixer> mixer = Logical(QStringLiteral("ASIO:0:1/2"))->GetMixer();
    ASSERT_TRUE(mixer);
    EXPECT_TRUE(audiolib::DriverIsStarted(0));
    EXPECT_GE(audiolib::DriverGetCPULoad(), 0) << "a started driver's server reports its load";
    EXPECT_EQ(fDriver->GetUseCount(), 1);
    Ref<IBassRecordDevice> input = Supports<IBassRecordDevice>(
        fInstance.fRecordDevices->FindByID(QStringLiteral("ASIO:0:1/2")));
    ASSERT_TRUE(input);
    input->Acquire();
    // Uses and openings are counted separately: the second client raises the uses to 2, while the
    // driver remains opened once.
    EXPECT_EQ(fDriver->GetUseCount(), 2);
    EXPECT_EQ(fDriver->GetInitCount(), 1) << "one opening for both";
    EXPECT_NE(fDriver->GetRecordChannel(), 0u);

    // The playback side, which started the driver, leaves first. Uses drop from 2 to 1, and only
    // the release of the input takes them to 0 and closes the driver.
    mixer = nullptr;
    EXPECT_EQ(fDriver->GetUseCount(), 1);
    EXPECT_TRUE(audiolib::DriverIsStarted(0)) << "the record client keeps it running";
    input->Release();
    EXPECT_EQ(fDriver->GetUseCount(), 0);
    EXPECT_EQ(fDriver->GetInitCount(), 0);
    EXPECT_FALSE(audiolib::DriverIsStarted(0));
    EXPECT_EQ(audiolib::DriverGetCPULoad(), -1) << "none while no driver runs";
    // Every handle was freed and forgotten.
    EXPECT_EQ(fDriver->GetMixerChannel(), 0u);
    EXPECT_EQ(fDriver->GetRecordChannel(), 0u);
    EXPECT_EQ(fDriver->GetSplitChannel(), 0u);

    // Held open by the manager, the driver still stops with its last user.
    fManager->InitDevice(0);
    // Taken and dropped at once, for a full start and stop while the manager's own opening keeps
    // the init count at 1.
    mixer = Logical(QStringLiteral("ASIO:0:1/2"))->GetMixer();
    mixer = nullptr;
    EXPECT_FALSE(audiolib::DriverIsStarted(0));
    EXPECT_EQ(fDriver->GetInitCount(), 1);
    EXPECT_EQ(fDriver->GetMixerChannel(), 0u);
    fManager->FreeDevice(0);
    EXPECT_EQ(fDriver->GetInitCount(), 0);
}

TEST_F(ASIODeviceITest, AToneOnAPairReachesItsPorts)
{
    Configure(QStringLiteral("IgnoreDevice"), QStringLiteral("off"));
    StartModule();
    Ref<IBassMixer> mixer = Logical(QStringLiteral("ASIO:0:3/4"))->GetMixer();
    ASSERT_TRUE(mixer);
    // The stream keeps the address of this counter, so it has to outlive the tone, which is freed
    // at the end of the test.
    std::uint64_t frame = 0;
    // The mixer pulls data from its sources, so they must be decoding channels. The float flag has
    // to agree with ToneProc, which writes 8 bytes per frame.
    const audiolib::THandle tone = audiolib::CreateProcStream(kAsioRate, 2,
        audiolib::flags::StreamDecode | audiolib::flags::SampleFloat, &ToneProc, &frame);
    ASSERT_NE(tone, 0u);
    ASSERT_TRUE(audiolib::MixerAddChannel(mixer->GetChannel(), tone, 0));

    TReadBack readBack(fServer);
    ASSERT_TRUE(readBack.IsOpen());
    QString owner;
    // JACK may alter a client's name to keep it unique, so the real one is asked for; Follow uses
    // it to leave out ports of other processes.
    ASSERT_TRUE(audiolib::DriverGetClientName(0, owner));
    // The six ports outside the pair are followed too, so that the silence checked below is
    // measured on real connections.
    for (int port = 1; port <= 8; ++port)
        EXPECT_EQ(readBack.Follow(port, owner), 1) << "one of our ports plays on playback_" << port;
    // Once the tone arrives, a second of it.
    ASSERT_TRUE(WaitFor([&] { return readBack.Rms(3) > 0.1; }, std::chrono::seconds(20)));
    // Drops the silence from before the tone, which would pull the average below the expected
    // level.
    readBack.Reset();
    ASSERT_TRUE(WaitFor(
        [&] { return readBack.Frames() >= std::uint64_t(kAsioRate); }, std::chrono::seconds(20)));
    for (int port = 1; port <= 8; ++port) {
        SCOPED_TRACE(port);
        // Ports 3 and 4 should show 0.5 divided by the root of 2, about 0.354, and the others 0.
        // One second holds 1000 periods, so a period cut off at either end hardly matters against
        // the tolerance of 0.01.
        EXPECT_NEAR(readBack.Rms(port),
            (port == 3 || port == 4) ? kAsioAmplitude / std::sqrt(2.0) : 0.0, 0.01);
    }
    // Taken out of the mixer before it is freed, so the mixer no longer has it as a source at that
    // point.
    audiolib::MixerChannelRemove(tone);
    audiolib::FreeChannel(tone);
}

} // namespace
