// CPU of one 128 kbit/s MP3 streaming connection against lame alone, on the same ten
// minutes of 44.1 kHz stereo PCM (one second of noise, looped), the two in turns in the
// same run (lame alone first in each pair).
//
// Connection: the encoder's master stage (a float mixer fed by the PCM), the connection's
// split and its stereo downmix through the region matrix, read in blocks as the mixing
// thread does; the connection's DSP on the downmix hands them to a source session with
// the Icecast connection's own login and encoder program (lame from the connection's
// argument vector), which turns them into 16-bit samples, pipes them into lame and sends
// lame's stream to a server on loopback that takes it and throws it away. The mix goes as
// fast as the session takes the samples (it keeps one to two seconds waiting), not at the
// pace of the clock. LameAlone: lame with the same arguments reading the same PCM from a
// file, writing to nowhere.
// Counters (on Connection): "ours_s" and "lame_s", the CPU seconds of a run (this process
// and its waited-for children, the encoder program among them), each side's median;
// "ratio", lame_s over ours_s (above 1: ours costs less); "ours_self_s", the part of ours_s
// that this process spent (the mix, the conversion, the pump); "wall_ratio", lame alone's
// wall-clock time over ours (the mix, the session's pump and lame each have a thread of
// their own, so with two cores free the connection may keep pace with lame alone).

#include "BenchCpu.h"
#include "BenchIcecastConnection.h"
#include "BenchNoiseLoop.h"
#include "BenchPairs.h"

#include "encoder/KeepingServer.h"

#include "core/InstanceDataIntf.h"
#include "encoder/IcecastEncoderConnection.h"
#include "encoder/StreamingSourceSession.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/MixerLib.h"

#include "support/InstanceStub.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

using namespace audiolib;

namespace {

constexpr std::uint32_t kRate = 44100;
constexpr std::int64_t kSeconds = 600;

std::int16_t ToInt16(float iSample)
{
    return static_cast<std::int16_t>(std::lround(std::clamp(iSample, -1.0f, 1.0f) * 32767.0f));
}

QStringList LameArguments()
{
    return TBaseBassEncEncoderConnection::PartsToArguments(
        TBaseBassEncEncoderConnection::EncoderCommandParts(
            sfMP3, amJointStereo, kRate, 128, QString()));
}

TInstanceStub<>& Instance()
{
    static TInstanceStub<> sInstance;
    return sInstance;
}

void PushToSession(THandle, THandle, float* ioSamples, std::uint32_t iSampleCount, void* iUser)
{
    static_cast<TStreamingSourceSession*>(iUser)->PushSamples(ioSamples, iSampleCount);
}

// Lame alone on the PCM file.
TBenchRunTimes RunLameAlone(const QString& iPcm)
{
    const QStringList arguments = LameArguments();
    QElapsedTimer timer;
    timer.start();
    const double before = TotalCpu();
    QProcess lame;
    lame.setStandardInputFile(iPcm);
    lame.setStandardOutputFile(QProcess::nullDevice());
    lame.setStandardErrorFile(QProcess::nullDevice());
    lame.start(arguments.first(), arguments.mid(1));
    if (!lame.waitForFinished(-1) || lame.exitCode() != 0)
        return {};
    return { TotalCpu() - before, static_cast<double>(timer.nsecsElapsed()) / 1e9 };
}

// The connection's path into lame and on to the server.
TBenchRunTimes RunConnection(TBenchConnection& ioConnection)
{
    QElapsedTimer timer;
    timer.start();
    const double before = TotalCpu();
    const double selfBefore = CpuSeconds(RUSAGE_SELF);
    TStreamingSourceSession::TRequest request;
    request.Encoder = LameArguments();
    ioConnection.FillLogin(request);
    request.ServerText = ioConnection.GetServerAddress();
    {
        TBenchDownmixGraph graph(kRate);
        TStreamingSourceSession session(request);
        const THandle dsp = AddDSP(graph.Downmix, &PushToSession, &session, -1000000);
        std::vector<float> block(4096 * 2);
        const auto blockBytes = static_cast<std::uint32_t>(block.size() * sizeof(float));
        // Under two seconds waiting in the session's ring, which holds more than four:
        // once there are two, the mix waits until one is left.
        constexpr std::size_t kMostQueued = 2 * kRate * 2 - 4096 * 2;
        constexpr std::size_t kResumeQueued = kRate * 2;
        for (std::int64_t frames = 0; frames < kSeconds * kRate && session.IsActive();) {
            if (session.QueuedSamples() > kMostQueued)
                while (session.QueuedSamples() > kResumeQueued && session.IsActive())
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const std::int32_t bytes = ReadData(graph.Downmix, block.data(), blockBytes);
            if (bytes <= 0)
                std::abort();
            frames += bytes / 8;
        }
        // Everything to lame before the session ends it.
        while (session.QueuedSamples() > 0 && session.IsActive())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const bool active = session.IsActive();
        RemoveDSP(graph.Downmix, dsp);
        if (!active)
            return {};
    }
    return { TotalCpu() - before, static_cast<double>(timer.nsecsElapsed()) / 1e9,
        CpuSeconds(RUSAGE_SELF) - selfBefore };
}

void Connection(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath(QStringLiteral("pcm.raw"));
    {
        const std::vector<float>& noise = BenchNoise(kRate);
        std::vector<std::int16_t> second(noise.size());
        std::transform(noise.begin(), noise.end(), second.begin(), ToInt16);
        QFile file(raw);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        for (std::int64_t s = 0; s < kSeconds; ++s)
            file.write(reinterpret_cast<const char*>(second.data()),
                static_cast<qint64>(second.size() * 2));
    }
    keepingtest::TKeepingServer server(false);
    if (server.Port == 0) {
        state.SkipWithError("no server on loopback");
        return;
    }
    Ref<TBenchConnection> connection(NewObject<TBenchConnection>(Ref<IInstanceData>(&Instance())));
    connection->SetHostname(QStringLiteral("127.0.0.1"));
    connection->SetPort(server.Port);
    connection->SetMount(QStringLiteral("bench.mp3"));
    connection->SetPassword(QStringLiteral("bench-source"));
    connection->SetBitrate(128);
    TBenchCpuPairs pairs;
    for (auto _ : state)
        if (!pairs.Run(
                kBenchPairs, [&] { return RunLameAlone(raw); },
                [&] { return RunConnection(*connection); })) {
            state.SkipWithError("lame or the connection failed");
            return;
        }
    pairs.Report(state, "lame");
    state.counters["ours_self_s"] = BenchMedian(pairs.OursSelf);
}
BENCHMARK(Connection)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
