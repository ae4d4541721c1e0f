// Real devices under the PulseAudio server that the test fixtures start
// (tests/fixtures/server-pulseaudio.sh: PULSE_SERVER and QUORVANE_PULSE_SINK): both
// back-ends list and play into its null sink (or one of the test's own, on a server of
// the test's own: support/PulseNullSink.h), and what reaches the sink is recorded
// back (parec, and the sink's monitor through an input device) and checked; a sink
// that goes away fails its device, and the channel keeps its position; an internet
// stream that stalls silences only itself.

#include "support/RequirePulseServer.h"
#include "AudioFixture.h"
#include "DeviceTestTone.h"
#include "IcyServer.h"

#include "platform/audiolib/DeviceLib.h"
#include "platform/audiolib/DeviceManager.h"
#include "platform/audiolib/ManualClockDevice.h"
#include "platform/audiolib/MixerLib.h"
#include "platform/audiolib/PortAudioBackend.h"
#include "platform/audiolib/PulseAudioBackend.h"

#include "support/PulseNullSink.h"
#include "support/TestSupport.h"

#include <QFile>

#include <cstdio>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

using namespace audiolib;
using audiolibtest::TTestSource;
using testsupport::TPulseNullSink;
using testsupport::WaitFor;

namespace {

constexpr std::uint32_t kRate = 44100;
constexpr double kAmplitude = 0.5;

TDeviceSettings Settings()
{
    TDeviceSettings s;
    s.Rate = kRate;
    s.Channels = 2;
    s.BufferMs = 100;
    s.PeriodMs = 10;
    return s;
}

QString Sink()
{
    return qEnvironmentVariable("QUORVANE_PULSE_SINK", QStringLiteral("quorvane_null"));
}

const TDeviceInfo* Find(const std::vector<TDeviceInfo>& iList, const QString& iId)
{
    for (const auto& info : iList)
        if (info.Id == iId)
            return &info;
    return nullptr;
}

// parec on the sink's monitor, raw floats into a file, started before the playing and
// read after.
class TRecorder {
public:
    explicit TRecorder(const QString& iSource)
        : fFile(fDir.File(QStringLiteral("recorded.raw")))
    {
        fProcess.setStandardOutputFile(fFile);
        fProcess.start(QStringLiteral("parec"),
            { QStringLiteral("--device=") + iSource, QStringLiteral("--raw"),
                QStringLiteral("--format=float32le"), QStringLiteral("--rate=44100"),
                QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=20") });
    }
    bool Started() { return fProcess.waitForStarted(5000); }
    // Waits until data flows (the stream is connected).
    bool WaitForData()
    {
        return WaitFor([&] { return QFileInfo(fFile).size() > 0; });
    }
    std::vector<float> Stop()
    {
        fProcess.terminate();
        fProcess.waitForFinished(5000);
        const QByteArray data = testsupport::ReadFileBytes(fFile);
        std::vector<float> samples(static_cast<std::size_t>(data.size()) / 4);
        std::memcpy(samples.data(), data.constData(), samples.size() * 4);
        return samples;
    }

private:
    testsupport::TempDir fDir;
    QString fFile;
    QProcess fProcess;
};

struct TToneCheck {
    std::int64_t SoundFrames = 0; // frames from the first to the last loud one
    double Rms = 0; // over the middle second, left channel
    double Frequency = 0; // from the zero crossings of the middle second
};

TToneCheck CheckTone(const std::vector<float>& iSamples)
{
    TToneCheck r;
    const std::int64_t frames = static_cast<std::int64_t>(iSamples.size()) / 2;
    std::int64_t first = -1;
    std::int64_t last = -1;
    for (std::int64_t i = 0; i < frames; ++i) {
        if (std::fabs(iSamples[2 * i]) > 0.25f) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return r;
    r.SoundFrames = last - first + 1;
    const std::int64_t mid = (first + last) / 2;
    const std::int64_t from = std::max(first, mid - kRate / 2);
    const std::int64_t to = std::min(last, from + kRate);
    double sum = 0;
    int crossings = 0;
    for (std::int64_t i = from; i < to; ++i) {
        sum += static_cast<double>(iSamples[2 * i]) * iSamples[2 * i];
        if (i > from && (iSamples[2 * i - 2] < 0) != (iSamples[2 * i] < 0))
            ++crossings;
    }
    const double seconds = static_cast<double>(to - from) / kRate;
    r.Rms = std::sqrt(sum / static_cast<double>(to - from));
    r.Frequency = crossings / 2.0 / seconds;
    return r;
}

// Plays 2 s of a 1 kHz tone on the device while parec records the sink's monitor.
void PlayToneAndCheck(TOutputDevice& ioDevice, const QString& iMonitor)
{
    TRecorder recorder(iMonitor);
    ASSERT_TRUE(recorder.Started()) << "parec did not start";
    ASSERT_TRUE(recorder.WaitForData());

    TTestSource tone(TTestSource::TKind::Tone, kRate, 2, 2 * kRate, 1000, kAmplitude);
    TErrorCode error;
    ASSERT_TRUE(ioDevice.SetSource(tone.Channel(), error));
    ASSERT_TRUE(ioDevice.Start()) << ioDevice.ErrorText().toStdString();
    // The tone and then the buffer's length and 300 ms of silence, so that the buffer has
    // played out.
    const std::uint64_t tail = ioDevice.Settings().BufferFrames() + 3 * kRate / 10;
    ASSERT_TRUE(WaitFor(
        [&] { return ioDevice.FramesPlayed() >= 2 * kRate + tail; }, std::chrono::seconds(10)));
    ioDevice.Stop();
    EXPECT_EQ(ioDevice.Underruns(), 0u);
    EXPECT_FALSE(ioDevice.IsFailed()) << ioDevice.ErrorText().toStdString();
    EXPECT_EQ(tone.Channel()->PositionFrames(), 2 * kRate);

    const std::vector<float> recorded = recorder.Stop();
    const TToneCheck check = CheckTone(recorded);
    EXPECT_NEAR(check.SoundFrames, 2 * kRate, kRate / 50)
        << "the tone lasts 2 s, without gaps or cuts";
    EXPECT_NEAR(check.Rms, kAmplitude / std::sqrt(2.0), 0.01);
    EXPECT_NEAR(check.Frequency, 1000.0, 5.0);
}

} // namespace

TEST(PulseAudioDeviceITest, ListsTheSinkAndItsMonitor)
{
    REQUIRE_PULSE_SERVER();
    TPulseAudioBackend backend;
    QString text;
    ASSERT_TRUE(backend.Connect(text)) << text.toStdString();
    const auto outputs = backend.Outputs();
    const TDeviceInfo* sink = Find(outputs, Sink());
    ASSERT_TRUE(sink) << "the fixture's sink is listed";
    EXPECT_EQ(sink->Driver, "PulseAudio");
    EXPECT_EQ(sink->Channels, 2u);
    EXPECT_FALSE(sink->Name.isEmpty());
    EXPECT_TRUE(sink->Flags & devflag::Enabled);
    EXPECT_EQ(std::count_if(outputs.begin(), outputs.end(),
                  [](const TDeviceInfo& i) { return i.Flags & devflag::Default; }),
        1)
        << "one sink is the server's default";
    const auto inputs = backend.Inputs();
    const TDeviceInfo* monitor = Find(inputs, Sink() + QStringLiteral(".monitor"));
    ASSERT_TRUE(monitor);
    EXPECT_EQ(
        monitor->Flags & (devflag::Input | devflag::Loopback), devflag::Input | devflag::Loopback);

    // The system list has it too, after the silent device 0.
    TDeviceManager manager(TDeviceManager::SystemBackends());
    bool found = false;
    for (int n = 1; n < manager.OutputCount(); ++n) {
        TDeviceInfo info;
        TErrorCode error;
        ASSERT_TRUE(manager.GetOutputInfo(n, info, error));
        found = found || (info.Driver == "PulseAudio" && info.Id == Sink());
    }
    EXPECT_TRUE(found);
}

TEST(PulseAudioDeviceITest, DeviceFunctionsPlayAMixerOnTheSink)
{
    REQUIRE_PULSE_SERVER();
    TPulseNullSink sink(QStringLiteral("quorvane_functions"));
    ASSERT_TRUE(sink.Loaded()) << sink.Failure().toStdString();
    SetDeviceBackends(TDeviceManager::SystemBackends());
    int number = -1;
    TDeviceInfo info;
    for (int n = 1; GetDeviceInfo(n, info); ++n)
        if (info.Driver == "PulseAudio" && info.Id == sink.Name())
            number = n;
    ASSERT_GT(number, 0) << "the sink is in the numbered list";
    ASSERT_TRUE(Init(number, kRate, 0));
    TOutputInfo out;
    ASSERT_TRUE(GetInfo(out));
    EXPECT_EQ(out.Speakers, 2u);
    TTestSource tone(TTestSource::TKind::Tone, kRate, 2, -1);
    const THandle mix = CreateMixerStream(kRate, 2, mixer::NonStop | flags::SampleFloat);
    ASSERT_TRUE(MixerAddChannel(mix, tone.Handle(), 0));
    ASSERT_TRUE(ChannelPlay(mix, false)) << ErrorText(LastError()).toStdString();
    EXPECT_TRUE(
        WaitFor([&] { return GetPosition(mix) > kRate * 8 / 2; }, std::chrono::seconds(10)));
    ASSERT_TRUE(Free());
    FreeChannel(mix);
    SetDeviceBackends({});
}

TEST(PulseAudioDeviceITest, PlaysAToneIntoTheSinkWithoutUnderruns)
{
    REQUIRE_PULSE_SERVER();
    TPulseNullSink sink(QStringLiteral("quorvane_tone"));
    ASSERT_TRUE(sink.Loaded()) << sink.Failure().toStdString();
    TPulseAudioBackend backend;
    TErrorCode error;
    QString text;
    auto device = backend.OpenOutput(sink.Name(), Settings(), error, text);
    ASSERT_TRUE(device) << text.toStdString();
    PlayToneAndCheck(*device, sink.Monitor());
}

TEST(PulseAudioDeviceITest, UnknownSinkIsAnError)
{
    REQUIRE_PULSE_SERVER();
    TPulseAudioBackend backend;
    TErrorCode error;
    QString text;
    EXPECT_FALSE(backend.OpenOutput(QStringLiteral("no_such_sink"), Settings(), error, text));
    EXPECT_EQ(error, TErrorCode::NotAvailable);
    EXPECT_FALSE(text.isEmpty());
    TDeviceSettings bad = Settings();
    bad.PeriodMs = 200; // longer than the buffer
    EXPECT_FALSE(backend.OpenOutput(Sink(), bad, error, text));
    EXPECT_EQ(error, TErrorCode::Format);
}

// A server that has stopped answering (a socket that nobody serves stands in for one held
// with SIGSTOP) fails the connection, the list and the open once the bound has passed,
// instead of holding the caller: a program start among them.
TEST(PulseAudioDeviceITest, AServerThatDoesNotAnswerFailsOnceTheBoundHasPassed)
{
    testsupport::TempDir dir;
    const QByteArray path = QFile::encodeName(dir.File(QStringLiteral("silent")));
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(std::size_t(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    const QByteArray server = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:" + path);
    {
        TPulseAudioBackend backend(300);
        QString text;
        EXPECT_FALSE(backend.Connect(text));
        EXPECT_EQ(text, "The PulseAudio server did not answer within 300 ms");
        EXPECT_TRUE(backend.Outputs().empty());
        TErrorCode error = TErrorCode::OK;
        EXPECT_FALSE(backend.OpenOutput(QStringLiteral("any"), Settings(), error, text));
        EXPECT_EQ(error, TErrorCode::NotAvailable);
    }
    if (server.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", server);
    close(listener);
}

TEST(PulseAudioDeviceITest, MonitorInputDeliversTenMillisecondBlocksOfWhatPlays)
{
    REQUIRE_PULSE_SERVER();
    TPulseNullSink sink(QStringLiteral("quorvane_monitor"));
    ASSERT_TRUE(sink.Loaded()) << sink.Failure().toStdString();
    TPulseAudioBackend backend;
    TErrorCode error;
    QString text;
    auto input = backend.OpenInput(sink.Monitor(), Settings(), error, text);
    ASSERT_TRUE(input) << text.toStdString();
    auto output = backend.OpenOutput(sink.Name(), Settings(), error, text);
    ASSERT_TRUE(output) << text.toStdString();
    TTestSource tone(TTestSource::TKind::Tone, kRate, 2, -1, 1000, kAmplitude);
    ASSERT_TRUE(output->SetSource(tone.Channel(), error));

    struct TLog {
        std::atomic<int> Blocks { 0 };
        std::atomic<int> WrongSize { 0 };
        std::atomic<float> Peak { 0 };
    } log;
    ASSERT_TRUE(input->Start(
        [](const float* iSamples, std::uint32_t iFrames, void* iUser) {
            auto* l = static_cast<TLog*>(iUser);
            if (iFrames != 441)
                ++l->WrongSize;
            float peak = 0;
            for (std::uint32_t i = 0; i < iFrames * 2; ++i)
                peak = std::max(peak, std::fabs(iSamples[i]));
            if (peak > l->Peak)
                l->Peak = peak;
            ++l->Blocks;
        },
        &log));
    ASSERT_TRUE(output->Start());
    EXPECT_TRUE(
        WaitFor([&] { return log.Blocks >= 100 && log.Peak > 0.45f; }, std::chrono::seconds(10)));
    input->Stop();
    output->Stop();
    EXPECT_EQ(log.WrongSize, 0);
    EXPECT_NEAR(log.Peak.load(), kAmplitude, 0.01);
    EXPECT_EQ(input->FramesRecorded(), static_cast<std::uint64_t>(log.Blocks.load()) * 441);
}

TEST(PulseAudioDeviceITest, SinkThatGoesAwayFailsTheDeviceAndTheMixerKeepsItsPosition)
{
    REQUIRE_PULSE_SERVER();
    TPulseNullSink sink(QStringLiteral("quorvane_gone"));
    ASSERT_TRUE(sink.Loaded()) << sink.Failure().toStdString();

    TPulseAudioBackend backend;
    TErrorCode error;
    QString text;
    auto device = backend.OpenOutput(sink.Name(), Settings(), error, text);
    ASSERT_TRUE(device) << text.toStdString();
    std::atomic<int> failures { 0 };
    device->SetFailProc([](void* iUser) { ++*static_cast<std::atomic<int>*>(iUser); }, &failures);
    TTestSource counter(TTestSource::TKind::Counter, kRate, 2, -1);
    const THandle mixer
        = CreateMixerStream(kRate, 2, mixer::NonStop | flags::SampleFloat | flags::StreamDecode);
    ASSERT_NE(mixer, 0u);
    ASSERT_TRUE(MixerAddChannel(mixer, counter.Handle(), 0));
    ASSERT_TRUE(device->SetSource(TRegistry::Instance().FindChannel(mixer), error));
    ASSERT_TRUE(device->Start());
    ASSERT_TRUE(
        WaitFor([&] { return device->FramesPlayed() > kRate / 2; }, std::chrono::seconds(10)));

    ASSERT_TRUE(sink.Unload());
    ASSERT_TRUE(WaitFor([&] { return device->IsFailed(); }));
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(device->ErrorText().isEmpty());
    EXPECT_FALSE(device->Start()) << "a failed device does not start again";

    // The mixer stands where the device left it, and plays on from there elsewhere.
    const std::int64_t position = GetPosition(mixer) / 8;
    EXPECT_EQ(position, static_cast<std::int64_t>(device->FramesPlayed()));
    TManualClockDevice other(Settings());
    ASSERT_TRUE(other.SetSource(TRegistry::Instance().FindChannel(mixer), error));
    device.reset();
    ASSERT_TRUE(other.Start());
    std::vector<float> next(2 * 2);
    other.Advance(2, next.data());
    EXPECT_EQ(GetPosition(mixer) / 8, position + 2);
    EXPECT_GE(next[0], static_cast<float>(position)) << "the source goes on, not from the start";
    ASSERT_TRUE(other.SetSource(nullptr, error));
    FreeChannel(mixer);
}

// The scan of the sound devices prints no line of ALSA's for each device that is not there
// (a machine without a sound card had a screenful before anything else): one line of ours
// at most.
TEST(PortAudioDeviceITest, TheDeviceScanSaysInOneLineWhatALSACouldNotOpen)
{
    testsupport::TempDir dir;
    const QString file = dir.File(QStringLiteral("stderr.txt"));
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int out = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(out, 0);
    ::dup2(out, STDERR_FILENO);
    {
        TPortAudioBackend backend;
        (void)backend.Outputs();
    }
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(out);
    const QByteArray text = testsupport::ReadFileBytes(file);
    EXPECT_FALSE(text.contains("ALSA lib")) << text.toStdString();
    EXPECT_LE(text.count('\n'), 1) << text.toStdString();
}

TEST(PortAudioDeviceITest, PlaysAToneThroughAlsaIntoTheServer)
{
    REQUIRE_PULSE_SERVER();
    // ALSA's pulse device plays to the sink that PULSE_SINK names.
    TPulseNullSink sink(QStringLiteral("quorvane_portaudio"));
    ASSERT_TRUE(sink.Loaded()) << sink.Failure().toStdString();
    qputenv("PULSE_SINK", sink.Name().toUtf8());
    struct TUnset {
        ~TUnset() { qunsetenv("PULSE_SINK"); }
    } unset;
    TPortAudioBackend backend;
    ASSERT_TRUE(backend.IsAvailable());
    const auto outputs = backend.Outputs();
    ASSERT_FALSE(outputs.empty());
    const TDeviceInfo* pulse = nullptr;
    for (const auto& info : outputs)
        if (info.Name == "pulse" && info.Driver == "PortAudio/ALSA")
            pulse = &info;
    ASSERT_TRUE(pulse) << "ALSA's pulse device is listed (package libasound2-plugins)";
    EXPECT_GE(pulse->Channels, 2u);
    TErrorCode error;
    QString text;
    // ALSA's pulse plugin hands the data to the server from a thread of its own, at normal
    // priority whatever ours has: a loaded machine can keep it waiting well past the
    // 100 ms that the server's own outputs ride out. A station would give such a device a
    // longer buffer; so does the test.
    TDeviceSettings settings = Settings();
    settings.BufferMs = 500;
    auto device = backend.OpenOutput(pulse->Id, settings, error, text);
    ASSERT_TRUE(device) << text.toStdString();
    PlayToneAndCheck(*device, sink.Monitor());
}

// PortAudio's start beside a JACK server on which clients come and go (jack_lsp, started
// with each wave): 128 programs, 16 at a time, all end within the bound, and none lists a
// JACK device (ALSA's JACK plugin or PortAudio's JACK interface), whose clients could hang
// in the JACK library at their close.
TEST(PortAudioDeviceITest, ManyStartsBesideABusyJackServerAllEnd)
{
    if (qEnvironmentVariable("QUORVANE_JACK_SERVER").isEmpty()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << "QUORVANE_JACK_SERVER is not set: the JACK fixture did not start";
        GTEST_SKIP() << "QUORVANE_JACK_SERVER is not set (run through scripts/run-tests.sh)";
    }
    constexpr int kWaves = 8;
    constexpr int kAtOnce = 16;
    constexpr int kBoundMs = 120000;
    for (int wave = 0; wave < kWaves; ++wave) {
        std::vector<std::unique_ptr<QProcess>> starts;
        std::vector<std::unique_ptr<QProcess>> others;
        for (int i = 0; i < 4; ++i) {
            others.push_back(std::make_unique<QProcess>());
            others.back()->start(QStringLiteral("jack_lsp"), {});
        }
        for (int i = 0; i < kAtOnce; ++i) {
            starts.push_back(std::make_unique<QProcess>());
            starts.back()->start(QStringLiteral(QUORVANE_PORTAUDIO_START), {});
        }
        for (int i = 0; i < kAtOnce; ++i) {
            QProcess& start = *starts[i];
            SCOPED_TRACE(testing::Message() << "wave " << wave << ", start " << i);
            if (!start.waitForFinished(kBoundMs)) {
                const qint64 pid = start.processId();
                for (auto& other : starts)
                    other->kill();
                for (auto& other : starts)
                    other->waitForFinished(5000);
                FAIL() << "process " << pid << " still in PortAudio's start after "
                       << kBoundMs / 1000 << " s";
            }
            ASSERT_EQ(start.exitStatus(), QProcess::NormalExit);
            ASSERT_EQ(start.exitCode(), 0) << start.readAllStandardError().toStdString();
            const QString listed = QString::fromUtf8(start.readAllStandardOutput());
            ASSERT_FALSE(listed.contains(QStringLiteral("\tjack\tPortAudio/ALSA")))
                << listed.toStdString();
            ASSERT_FALSE(listed.contains(QStringLiteral("\tPortAudio/JACK"))) << listed.toStdString();
        }
    }
}

namespace {
struct TStreamLog {
    std::atomic<int> Stalls { 0 };
    std::atomic<int> Ends { 0 };
    std::atomic<std::uint32_t> EndData { 0 };
    std::atomic<std::int64_t> StalledAt { -1 }; // the position when it stalled
};
void LogStall(THandle, THandle iChannel, std::uint32_t iData, void* iUser)
{
    auto* log = static_cast<TStreamLog*>(iUser);
    if (iData == 0 && ++log->Stalls == 1)
        log->StalledAt = GetPosition(iChannel);
}
void LogEnd(THandle, THandle, std::uint32_t iData, void* iUser)
{
    auto* log = static_cast<TStreamLog*>(iUser);
    log->EndData = iData;
    ++log->Ends;
}
// A file that loops: back to the start at its end, inside the pull (the start is the
// seek hint, so the loop has no gap).
void LoopToStart(THandle, THandle iChannel, std::uint32_t, void* iUser)
{
    SetPosition(iChannel, 0);
    ++*static_cast<std::atomic<int>*>(iUser);
}
} // namespace

// An internet stream whose server stops sending mid-stream plays beside two looping
// files in one mixer for 30 s: the files never stall and miss no block; the stream
// plays what it had, stalls (silent: its position stands), and ends with its error when
// its read times out (15 s), while the files play on.
TEST(PulseAudioDeviceITest, AStalledInternetStreamSilencesOnlyItself)
{
    REQUIRE_PULSE_SERVER();
    TPulseNullSink sink(QStringLiteral("quorvane_stall"));
    ASSERT_TRUE(sink.Loaded()) << sink.Failure().toStdString();
    const QByteArray mp3
        = testsupport::ReadFileBytes(audiolibtest::TAudioFiles::Get().File("mp3").Path);
    // About 3 s of the 20 s file, then not a byte more on an open connection.
    audiolibtest::TIcyServer server(mp3, mp3.size() * 3 / 20, audiolibtest::TIcyServer::kHoldOpen);
    constexpr std::uint32_t kDecode = flags::SampleFloat | flags::StreamDecode;
    const THandle url = CreateURLStream(server.URL(), kDecode);
    ASSERT_NE(url, 0u) << ErrorText(LastError()).toStdString();
    const THandle files[] = {
        CreateFileStream(audiolibtest::TAudioFiles::Get().File("flac").Path, kDecode),
        CreateFileStream(audiolibtest::TAudioFiles::Get().File("ogg").Path, kDecode),
    };
    const THandle mixer = CreateMixerStream(kRate, 2, mixer::NonStop | kDecode);
    TStreamLog logs[3];
    std::atomic<int> loops[2] { 0, 0 };
    const THandle all[] = { url, files[0], files[1] };
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(all[i], 0u);
        ASSERT_TRUE(MixerAddChannel(mixer, all[i], 0));
        ASSERT_NE(AddSync(all[i], sync::Stall, 0, LogStall, &logs[i]), 0u);
        ASSERT_NE(AddSync(all[i], sync::End, 0, LogEnd, &logs[i]), 0u);
    }
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(SetSeekHint(files[i], 0));
        ASSERT_NE(AddSync(files[i], sync::End | sync::MixTime, 0, LoopToStart, &loops[i]), 0u);
    }
    TPulseAudioBackend backend;
    TErrorCode error;
    QString text;
    auto device = backend.OpenOutput(sink.Name(), Settings(), error, text);
    ASSERT_TRUE(device) << text.toStdString();
    ASSERT_TRUE(device->SetSource(TRegistry::Instance().FindChannel(mixer), error));
    ASSERT_TRUE(device->Start());
    // 10 s in, the stream has stalled and not yet timed out.
    ASSERT_TRUE(
        WaitFor([&] { return device->FramesPlayed() >= 10 * kRate; }, std::chrono::seconds(60)));
    EXPECT_EQ(logs[0].Ends.load(), 0);
    const std::int64_t inTheStall = GetPosition(url);
    EXPECT_TRUE(
        WaitFor([&] { return device->FramesPlayed() >= 30 * kRate; }, std::chrono::seconds(100)))
        << "30 s played";
    device->Stop();

    EXPECT_EQ(logs[0].Stalls.load(), 1) << "the stream stalls once its data is played";
    EXPECT_GE(Bytes2Seconds(url, logs[0].StalledAt), 2.5) << "after the data it had";
    EXPECT_EQ(logs[0].Ends.load(), 1) << "and ends when its read times out";
    EXPECT_EQ(logs[0].EndData.load(), static_cast<std::uint32_t>(TErrorCode::Timeout));
    EXPECT_EQ(inTheStall, logs[0].StalledAt.load()) << "silent in the stall";
    // When the read fails, the frames its decoder held (a part of a block) come before
    // the end.
    EXPECT_LT(GetPosition(url) - inTheStall, Seconds2Bytes(url, 0.5));
    EXPECT_EQ(GetActivity(url), TActivity::Stopped);
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "file " << i);
        EXPECT_EQ(logs[i].Stalls.load(), 0);
        EXPECT_EQ(TRegistry::Instance().FindChannel(all[i])->Underruns(), 0u);
        EXPECT_EQ(loops[i - 1].load(), 1) << "looped once, at 20 s";
        EXPECT_EQ(logs[i].Ends.load(), 1);
        EXPECT_EQ(GetActivity(all[i]), TActivity::Playing);
        // All but the first fill's prebuffer of the 30 s: 20 s and then some 10 s again.
        EXPECT_GT(GetPosition(all[i]), Seconds2Bytes(all[i], 9.0));
    }
    RecordProperty("device_underruns", static_cast<int>(device->Underruns()));
    ASSERT_TRUE(device->SetSource(nullptr, error));
    device.reset();
    FreeChannel(mixer);
    for (THandle h : all)
        FreeChannel(h);
}
