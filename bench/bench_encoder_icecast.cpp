// CPU and memory of one 128 kbit/s MP3 stream to a real Icecast server on loopback
// (tests/fixtures/server-icecast.sh) against ffmpeg streaming the same file to the same
// server, in the same run, both in real time.
//
// Input: a stereo 44.1 kHz WAV of a sine under pink noise made by ffmpeg, 60 s long, or
// QUORVANE_BENCH_SECONDS (shorter runs weigh ffmpeg's start-up more and show a lower
// ratio). Both read the file as they play it.
// Ffmpeg: "ffmpeg -re -i FILE -c:a libmp3lame -b:a 128k -f mp3 icecast://..." to its own
// mount. Quorvane: the file's samples through the encoder's graph (master mixer, the
// connection's split and its stereo downmix through the region matrix), read in 10 ms
// blocks at the pace of the clock; the connection's DSP on the downmix feeds a source
// session with the Icecast connection's own login and encoder program (lame from the
// connection's argument vector for MP3).
// "cpu_s" is the CPU seconds of this process plus its waited-for children (the encoder
// program, or ffmpeg) over the run; "ratio" (on Ffmpeg, which runs second) is Ffmpeg's
// over Quorvane's (above 1: ours costs less; the goal: ours at most 1.4 times ffmpeg's, a
// ratio of at least 0.714); "rss_mib" is the peak resident size of this process, "encoder_rss_mib"
// that of the encoder program, "total_rss_mib" both (the budget is 60 MiB).

#include "BenchCpu.h"
#include "BenchIcecastConnection.h"

#include "audio/IcecastTestServer.h"

#include "core/InstanceDataIntf.h"
#include "encoder/IcecastEncoderConnection.h"
#include "encoder/StreamingSourceSession.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/MixerLib.h"

#include "support/InstanceStub.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using icecasttest::TIcecastServer;

double gQuorvaneCpu = 0;

int Seconds()
{
    const int seconds = qEnvironmentVariableIntValue("QUORVANE_BENCH_SECONDS");
    return seconds > 0 ? seconds : 60;
}

// The peak resident size of a process ("self" or a process ID), from its status.
double PeakRssMiB(const QString& iProcess)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(iProcess));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

struct TSetup {
    TIcecastServer Server;
    QTemporaryDir Dir;
    QString File;
    qint64 DataOffset = 0;
    bool Ok = false;

    TSetup()
    {
        Server.SourcePasswordToUse = QStringLiteral("bench-source");
        if (!Server.Start()) {
            Server.Error.prepend(QStringLiteral("no Icecast server: "));
            return;
        }
        File = Dir.filePath(QStringLiteral("input.wav"));
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
            { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"),
                QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(Seconds()),
                QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("anoisesrc=color=pink:amplitude=0.2:sample_rate=44100:duration=%1")
                    .arg(Seconds()),
                QStringLiteral("-filter_complex"),
                QStringLiteral("[0][1]amix=inputs=2,aformat=channel_layouts=stereo"),
                QStringLiteral("-c:a"), QStringLiteral("pcm_s16le"), QStringLiteral("-y"), File });
        ffmpeg.waitForFinished(120000);
        QFile wav(File);
        if (ffmpeg.exitCode() != 0 || !wav.open(QIODevice::ReadOnly))
            return;
        // Where the samples start: after the data chunk's name and size.
        const qsizetype data = wav.read(4096).indexOf("data");
        if (data < 0)
            return;
        DataOffset = data + 8;
        Ok = true;
    }
};

TSetup& Setup()
{
    static TSetup sSetup;
    return sSetup;
}

// The file's samples as a decoding stream, read as it plays, as a player's source would
// give them; silence after the end.
struct TFileSource {
    QFile File;
    std::vector<std::int16_t> Buffer;
    bool Ended = false;
    static std::uint32_t Proc(audiolib::THandle, void* oBuffer, std::uint32_t iLength, void* iUser)
    {
        auto* self = static_cast<TFileSource*>(iUser);
        const std::size_t count = iLength / 4;
        self->Buffer.resize(count);
        const qint64 got
            = std::max<qint64>(self->File.read(reinterpret_cast<char*>(self->Buffer.data()),
                                   static_cast<qint64>(count * 2)),
                0);
        const auto samples = static_cast<std::size_t>(got / 2);
        self->Ended = self->Ended || samples < count;
        auto* out = static_cast<float*>(oBuffer);
        for (std::size_t i = 0; i < count; ++i)
            out[i] = i < samples ? static_cast<float>(self->Buffer[i]) / 32768.0f : 0.0f;
        return iLength;
    }
};

void PushToSession(
    audiolib::THandle, audiolib::THandle, float* ioSamples, std::uint32_t iSampleCount, void* iUser)
{
    static_cast<TStreamingSourceSession*>(iUser)->PushSamples(ioSamples, iSampleCount);
}

TInstanceStub<>& Instance()
{
    static TInstanceStub<> sInstance;
    return sInstance;
}

void Ffmpeg(benchmark::State& state)
{
    TSetup& setup = Setup();
    if (!setup.Ok) {
        state.SkipWithError(setup.Server.Error.toStdString().c_str());
        return;
    }
    for (auto _ : state) {
        const double before = TotalCpu();
        QProcess ffmpeg;
        ffmpeg.setStandardOutputFile(QProcess::nullDevice());
        ffmpeg.setStandardErrorFile(QProcess::nullDevice());
        ffmpeg.start(QStringLiteral("ffmpeg"),
            { QStringLiteral("-nostdin"), QStringLiteral("-re"), QStringLiteral("-i"), setup.File,
                QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"),
                QStringLiteral("128k"), QStringLiteral("-content_type"),
                QStringLiteral("audio/mpeg"), QStringLiteral("-f"), QStringLiteral("mp3"),
                QStringLiteral("icecast://source:%1@127.0.0.1:%2/reference.mp3")
                    .arg(setup.Server.SourcePasswordToUse)
                    .arg(setup.Server.Port) });
        ffmpeg.waitForFinished(-1);
        if (ffmpeg.exitCode() != 0)
            state.SkipWithError("ffmpeg could not stream to the server");
        const double cpu = TotalCpu() - before;
        state.counters["cpu_s"] = cpu;
        if (gQuorvaneCpu > 0)
            state.counters["ratio"] = cpu / gQuorvaneCpu;
    }
}

void Quorvane(benchmark::State& state)
{
    TSetup& setup = Setup();
    if (!setup.Ok) {
        state.SkipWithError(setup.Server.Error.toStdString().c_str());
        return;
    }
    Ref<TBenchConnection> connection(NewObject<TBenchConnection>(Ref<IInstanceData>(&Instance())));
    connection->SetHostname(QStringLiteral("127.0.0.1"));
    connection->SetPort(setup.Server.Port);
    connection->SetMount(QStringLiteral("quorvane.mp3"));
    connection->SetPassword(setup.Server.SourcePasswordToUse);
    connection->SetBitrate(128);
    double cpu = 0;
    double encoderRss = 0;
    for (auto _ : state) {
        const double before = TotalCpu();
        TStreamingSourceSession::TRequest request;
        // The connection's own command for its MP3 format at the file's rate.
        request.Encoder = TBaseBassEncEncoderConnection::PartsToArguments(
            TBaseBassEncEncoderConnection::EncoderCommandParts(
                sfMP3, amJointStereo, 44100, 128, QString()));
        connection->FillLogin(request);
        request.ServerText = connection->GetServerAddress();
        {
            using namespace audiolib;
            constexpr std::uint32_t kDecode = flags::SampleFloat | flags::StreamDecode;
            TFileSource file;
            file.File.setFileName(setup.File);
            if (!file.File.open(QIODevice::ReadOnly) || !file.File.seek(setup.DataOffset))
                std::abort();
            const THandle source = CreateProcStream(44100, 2, kDecode, &TFileSource::Proc, &file);
            const THandle master = CreateMixerStream(44100, 2, kDecode | mixer::NonStop);
            MixerAddChannel(master, source, 0);
            const THandle split = SplitStreamCreate(master, flags::StreamDecode, nullptr);
            const THandle downmix = CreateMixerStream(44100, 2, kDecode);
            MixerAddChannel(downmix, split, mixer::ChanMatrix);
            const float matrix[] = { 1, 0, 0, 1 };
            MixerChannelSetMatrix(split, matrix);

            TStreamingSourceSession session(request);
            const THandle dsp = AddDSP(downmix, &PushToSession, &session, -1000000);
            // 10 ms blocks at the pace of the clock.
            std::vector<float> block(441 * 2);
            const auto blockBytes = static_cast<std::uint32_t>(block.size() * sizeof(float));
            auto due = std::chrono::steady_clock::now();
            while (!file.Ended && session.IsActive()) {
                if (ReadData(downmix, block.data(), blockBytes) <= 0)
                    break;
                due += std::chrono::milliseconds(10);
                std::this_thread::sleep_until(due);
            }
            if (!session.IsActive())
                state.SkipWithError(session.FailureText().toStdString().c_str());
            encoderRss = PeakRssMiB(QString::number(session.ProcessId()));
            RemoveDSP(downmix, dsp);
            FreeChannel(downmix);
            FreeChannel(split);
            FreeChannel(master);
            FreeChannel(source);
        }
        cpu = TotalCpu() - before;
    }
    gQuorvaneCpu = cpu;
    state.counters["cpu_s"] = cpu;
    const double selfRss = PeakRssMiB(QStringLiteral("self"));
    state.counters["rss_mib"] = selfRss;
    state.counters["encoder_rss_mib"] = encoderRss;
    state.counters["total_rss_mib"] = selfRss + encoderRss;
}

// Quorvane first, so that Ffmpeg's row can show the ratio.
BENCHMARK(Quorvane)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(Ffmpeg)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
