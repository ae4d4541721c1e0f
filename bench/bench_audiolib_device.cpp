// Playing into a PulseAudio null sink: 8 tone sources in a mixer on the PulseAudio
// output device, 100 ms buffer and 10 ms update period, for 60 s (--seconds=N for a
// shorter run). Reports the CPU this process used (percent of one core: the mixing, the
// device callback and the client library), the server's CPU where the benchmark started
// the server itself, and the device's underruns.
//
// PlayOneMp3IntoNullSink plays one MP3 the same way; FfmpegPlaysOneMp3IntoNullSink has
// the ffmpeg command play it in real time ("-re") on the same sink, for its CPU.
//
// It plays on the server that PULSE_SERVER names (the test fixture's, for instance);
// without it, it starts a private server with a null sink in a temporary folder.

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/internal/Channel.h"
#include "platform/audiolib/MixerLib.h"
#include "platform/audiolib/PulseAudioBackend.h"
#include "platform/audiolib/internal/Registry.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <thread>
#include <vector>

using namespace audiolib;

namespace {

int gSeconds = 60;

struct TTone {
    double Frequency = 440;
    std::int64_t Frame = 0;
};

std::uint32_t ToneProc(THandle, void* oBuffer, std::uint32_t iLength, void* iUser)
{
    auto* tone = static_cast<TTone*>(iUser);
    auto* out = static_cast<float*>(oBuffer);
    const std::uint32_t frames = iLength / 8;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const float v = static_cast<float>(0.05
            * std::sin(2 * std::numbers::pi * tone->Frequency * static_cast<double>(tone->Frame++)
                / 44100.0));
        out[2 * i] = v;
        out[2 * i + 1] = v;
    }
    return frames * 8;
}

double CpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// CPU seconds of another process from /proc (-1 when unknown).
double ProcessCpuSeconds(qint64 iPid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(iPid));
    if (iPid <= 0 || !stat.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(stat.readAll());
    const QStringList fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return (fields[11].toDouble() + fields[12].toDouble())
        / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A private server with a null sink, when PULSE_SERVER names none.
struct TPrivateServer {
    QTemporaryDir Dir;
    qint64 Pid = 0;
    bool Started = false;

    bool Start()
    {
        const QString socket = Dir.filePath(QStringLiteral("native"));
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Dir.path());
        env.insert(QStringLiteral("HOME"), Dir.path());
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("pulseaudio"),
            { QStringLiteral("-n"), QStringLiteral("--daemonize=yes"),
                QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=yes"),
                QStringLiteral("--disable-shm=yes"), QStringLiteral("--system=no"),
                QStringLiteral("--load=module-native-protocol-unix socket=%1 auth-anonymous=1")
                    .arg(socket),
                QStringLiteral("--load=module-null-sink sink_name=quorvane_null") });
        if (!process.waitForFinished(10000) || process.exitCode() != 0)
            return false;
        for (int i = 0; i < 100 && !QFile::exists(socket); ++i)
            QThread::msleep(50);
        QFile pid(Dir.filePath(QStringLiteral("pulse/pid")));
        if (pid.open(QIODevice::ReadOnly))
            Pid = QString::fromLatin1(pid.readAll()).trimmed().toLongLong();
        qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());
        qputenv("QUORVANE_PULSE_SINK", "quorvane_null");
        Started = true;
        return true;
    }
    ~TPrivateServer()
    {
        if (!Started)
            return;
        QProcess::execute(QStringLiteral("pactl"), { QStringLiteral("exit") });
        // The next benchmark starts a server of its own.
        qunsetenv("PULSE_SERVER");
        qunsetenv("QUORVANE_PULSE_SINK");
        // Let it go before its folder is removed.
        for (int i = 0; i < 100 && Pid > 0 && QFile::exists(QStringLiteral("/proc/%1").arg(Pid));
             ++i)
            QThread::msleep(50);
    }
};

// Starts a private server unless PULSE_SERVER names one; false (the benchmark skipped)
// when there is none.
bool HaveServer(benchmark::State& ioState, TPrivateServer& ioServer)
{
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER") || ioServer.Start())
        return true;
    ioState.SkipWithError("no PulseAudio server (PULSE_SERVER unset and pulseaudio did not start)");
    return false;
}

QString SinkName()
{
    return qEnvironmentVariable("QUORVANE_PULSE_SINK", QStringLiteral("quorvane_null"));
}

// Plays iMixer (44.1 kHz stereo) on the sink for gSeconds and reports the figures above.
void PlayMixer(benchmark::State& ioState, const TPrivateServer& iServer, THandle iMixer)
{
    TDeviceSettings settings;
    settings.BufferMs = 100;
    settings.PeriodMs = 10;
    TPulseAudioBackend backend;
    TErrorCode error;
    QString text;
    auto device = backend.OpenOutput(SinkName(), settings, error, text);
    if (!device) {
        ioState.SkipWithError(("can't open the sink: " + text).toUtf8().constData());
        return;
    }
    device->SetSource(TRegistry::Instance().FindChannel(iMixer), error);

    // A null sink that was idle finishes its long idle block before it takes a new
    // stream's data: warm up until a second has played, then measure.
    device->Start();
    const auto warmUpEnd = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (device->FramesPlayed() < 44100 && std::chrono::steady_clock::now() < warmUpEnd)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (auto _ : ioState) {
        const double cpu0 = CpuSeconds();
        const double server0 = ProcessCpuSeconds(iServer.Pid);
        const std::uint64_t underruns0 = device->Underruns();
        const std::uint64_t frames0 = device->FramesPlayed();
        const auto wall0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(gSeconds));
        const double wall
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        ioState.SetIterationTime(wall);
        ioState.counters["cpu_percent"] = 100.0 * (CpuSeconds() - cpu0) / wall;
        if (iServer.Pid > 0)
            ioState.counters["server_cpu_percent"]
                = 100.0 * (ProcessCpuSeconds(iServer.Pid) - server0) / wall;
        ioState.counters["underruns"] = static_cast<double>(device->Underruns() - underruns0);
        ioState.counters["seconds_played"]
            = static_cast<double>(device->FramesPlayed() - frames0) / 44100.0;
        ioState.counters["failed"] = device->IsFailed() ? 1 : 0;
    }
    device->Stop();
}

void BM_PlayEightSourcesIntoNullSink(benchmark::State& ioState)
{
    TPrivateServer server;
    if (!HaveServer(ioState, server))
        return;
    const THandle mixer
        = CreateMixerStream(44100, 2, mixer::NonStop | flags::SampleFloat | flags::StreamDecode);
    std::vector<TTone> tones(8);
    std::vector<THandle> sources;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        tones[i].Frequency = 220.0 * static_cast<double>(i + 1);
        const THandle source = CreateProcStream(
            44100, 2, flags::SampleFloat | flags::StreamDecode, &ToneProc, &tones[i]);
        MixerAddChannel(mixer, source, 0);
        sources.push_back(source);
    }
    PlayMixer(ioState, server, mixer);
    FreeChannel(mixer);
    for (const THandle source : sources)
        FreeChannel(source);
}

// An MP3 of pink noise (192 kbit/s, 44.1 kHz stereo) long enough for the run.
struct TMp3 {
    QTemporaryDir Dir;
    QString Path = Dir.filePath(QStringLiteral("play.mp3"));
    TMp3()
    {
        QProcess::execute(QStringLiteral("ffmpeg"),
            { "-v", "error", "-y", "-f", "lavfi", "-i",
                QStringLiteral("anoisesrc=d=%1:c=pink:r=44100:a=0.3").arg(gSeconds + 20), "-ac",
                "2", "-c:a", "libmp3lame", "-b:a", "192k", Path });
    }
};

TMp3& Mp3()
{
    static TMp3 file;
    return file;
}

// One MP3 played by the layer (its reader decodes, the mixer feeds the device).
void BM_PlayOneMp3IntoNullSink(benchmark::State& ioState)
{
    TPrivateServer server;
    if (!HaveServer(ioState, server))
        return;
    const THandle mixer
        = CreateMixerStream(44100, 2, mixer::NonStop | flags::SampleFloat | flags::StreamDecode);
    const THandle source = CreateFileStream(Mp3().Path, flags::SampleFloat | flags::StreamDecode);
    if (!source) {
        ioState.SkipWithError("can't open the MP3");
        FreeChannel(mixer);
        return;
    }
    MixerAddChannel(mixer, source, 0);
    PlayMixer(ioState, server, mixer);
    FreeChannel(mixer);
    FreeChannel(source);
}

// The same MP3 played by the ffmpeg command in real time on the same sink: its CPU.
void BM_FfmpegPlaysOneMp3IntoNullSink(benchmark::State& ioState)
{
    TPrivateServer server;
    if (!HaveServer(ioState, server))
        return;
    const QString path = Mp3().Path;
    for (auto _ : ioState) {
        rusage before {};
        getrusage(RUSAGE_CHILDREN, &before);
        const auto wall0 = std::chrono::steady_clock::now();
        const int rc = QProcess::execute(QStringLiteral("ffmpeg"),
            { "-v", "error", "-re", "-i", path, "-t", QString::number(gSeconds), "-f", "pulse",
                "-device", SinkName(), "quorvane-bench" });
        const double wall
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        rusage after {};
        getrusage(RUSAGE_CHILDREN, &after);
        const auto seconds = [](const rusage& iUsage) {
            return static_cast<double>(iUsage.ru_utime.tv_sec + iUsage.ru_stime.tv_sec)
                + static_cast<double>(iUsage.ru_utime.tv_usec + iUsage.ru_stime.tv_usec) / 1e6;
        };
        ioState.SetIterationTime(wall);
        ioState.counters["cpu_percent"] = 100.0 * (seconds(after) - seconds(before)) / wall;
        if (rc != 0)
            ioState.SkipWithError("ffmpeg could not play to the sink");
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--seconds=", 10) == 0)
            gSeconds = std::max(1, std::atoi(argv[i] + 10));
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    const std::pair<const char*, void (*)(benchmark::State&)> benches[] = {
        { "PlayEightSourcesIntoNullSink", &BM_PlayEightSourcesIntoNullSink },
        { "PlayOneMp3IntoNullSink", &BM_PlayOneMp3IntoNullSink },
        { "FfmpegPlaysOneMp3IntoNullSink", &BM_FfmpegPlaysOneMp3IntoNullSink },
    };
    for (const auto& [name, bench] : benches)
        benchmark::RegisterBenchmark(name, bench)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
