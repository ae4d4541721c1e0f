// CPU of one 128 kbit/s MP3 streaming connection against lame alone, on the same ten
// minutes of 44.1 kHz stereo PCM (one second of noise, looped), the two in turns in the
// same run (lame alone first in each pair).
//
// Connection: the product's path as the playout program assembles it. The audio module
// on the audio layer's manual clock, the streaming encoder built from its settings
// (44.1 kHz, stereo, one region: its input mixers, its four stages, the master's silence
// meter) and an Icecast connection on its connection list, activated by the encoder's
// Connect: the connection's split of the master and its stereo downmix through the region
// matrix, its DSP chain, its source session with the connection's own login and encoder
// program (lame from the connection's argument vector), which turns the samples into
// 16-bit ones, pipes them into lame and sends lame's stream to a server on loopback that
// takes it and throws it away. The noise plays into the encoder's player input as a
// player's source does; the no-audio mixer pulls the whole graph in steps of its update
// interval (100 ms) as the clock moves. The clock is moved as fast as the session takes
// the samples (it keeps one to two seconds waiting), not at the pace of real time.
// LameAlone: lame with the same arguments reading the same PCM from a file, writing to
// nowhere.
// Counters (on Connection): "ours_s" and "lame_s", the CPU seconds of a run (this process
// and its waited-for children, the encoder program among them), each side's median;
// "ratio", lame_s over ours_s (above 1: ours costs less); "ours_self_s", the part of ours_s
// that this process spent (the mix, the conversion, the pump); "clock_s", the CPU of the
// benchmark's thread while it moved the clock and waited for the pulls, which real time
// does for nothing in the program: it is left out of ours_s and ours_self_s;
// "wall_ratio", lame alone's wall-clock time over ours (the mix, the session's pump and
// lame each have a thread of their own, so with two cores free the connection may keep
// pace with lame alone).

#include "BenchCpu.h"
#include "BenchNoiseLoop.h"
#include "BenchPairs.h"

#include "audio/TestAudioModule.h"
#include "encoder/KeepingServer.h"

#include "encoder/BassStreamingEncoder.h"
#include "encoder/EncoderIntf.h"
#include "encoder/IcecastEncoderConnection.h"

#include "audio/BassMixerIntf.h"
#include "audio/BassNoAudioMixerProvider.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/Clock.h"
#include "platform/audiolib/MixerLib.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

using namespace audiolib;

namespace {

constexpr std::uint32_t kRate = 44100;
constexpr std::int64_t kSeconds = 600;
// The clock's step: the no-audio mixer's update interval.
constexpr std::int64_t kStepMs = 100;

std::int16_t ToInt16(float iSample)
{
    return static_cast<std::int16_t>(std::lround(std::clamp(iSample, -1.0f, 1.0f) * 32767.0f));
}

// The playout program's instance as far as the encoder needs it, at 44.1 kHz.
class TBenchInstance : public devicetest::TDeviceTestInstance {
public:
    TInstanceRunMode GetRunMode() override { return rmPlayout; }
    std::int32_t GetSystemSampleRate() override { return kRate; }
};

// The audio module on the manual clock, the streaming encoder and the Icecast connection
// on its list, made once for all the runs.
class TConnectionPath {
public:
    explicit TConnectionPath(std::uint16_t iPort)
    {
        audiolib::SetClock(fClock);
        devicetest::UseTestCards({ { QStringLiteral("Desk"), 2 } });
        fInstance.CreateServices();
        fModule = devicetest::StartAudioModule(fInstance);
        auto* provider
            = dynamic_cast<TBassNoAudioMixerProvider*>(fModule->GetNoAudioMixerProvider().get());
        fNoAudio = provider ? provider->GetMixerChannel() : 0;
        fInstance.fConfig->WriteInteger(QStringLiteral("encoder"), QStringLiteral("General"),
            QStringLiteral("SampleRate"), static_cast<std::int32_t>(kRate));
        fEncoder = Ref<TBassStreamingEncoder>(NewObject<TBassStreamingEncoder>(Instance()));
        fConnection
            = Ref<TIcecastEncoderConnection>(NewObject<TIcecastEncoderConnection>(Instance()));
        fConnection->SetHostname(QStringLiteral("127.0.0.1"));
        fConnection->SetPort(iPort);
        fConnection->SetMount(QStringLiteral("bench.mp3"));
        fConnection->SetPassword(QStringLiteral("bench-source"));
        fConnection->SetBitrate(128);
        fConnection->SetCountListeners(false);
        fConnection->SetConnectDelay(1);
        fEncoder->GetConnections()->Add(
            Ref<IInterface>(static_cast<IEncoderConnection*>(fConnection.get())));
        // The noise plays into the player input as a player's source does.
        constexpr std::uint32_t decode = flags::SampleFloat | flags::StreamDecode;
        fSource = CreateProcStream(kRate, 2, decode, &TBenchNoiseLoop::Proc, &fLoop);
        const Ref<IBassMixer> player = fEncoder->GetInputMixer(eiPlayer);
        if (fSource != 0 && player && MixerAddChannel(player->GetChannel(), fSource, 0))
            player->SourceAdded(fSource);
        else
            fSource = 0;
    }
    ~TConnectionPath()
    {
        fEncoder->Disconnect();
        if (fSource != 0) {
            fEncoder->GetInputMixer(eiPlayer)->SourceRemoved(fSource);
            MixerChannelRemove(fSource);
            FreeChannel(fSource);
        }
        fConnection = nullptr;
        fEncoder = nullptr;
        devicetest::StopAudioModule(fInstance, fModule);
    }
    TConnectionPath(const TConnectionPath&) = delete;
    TConnectionPath& operator=(const TConnectionPath&) = delete;

    bool Ready() const { return fNoAudio != 0 && fSource != 0; }
    // The CPU seconds of the last run's moves of the clock, on the calling thread.
    double ClockCpu = 0;
    // The connection's arguments for lame, as it starts it.
    QStringList LameArguments() { return fConnection->GetEncoderArguments(); }

    // One run: the encoder connects, kSeconds of the graph go through the connection and
    // into lame, the encoder disconnects. False when the connection did not stand or fell.
    bool Run()
    {
        using std::chrono::microseconds;
        fEncoder->Connect(false);
        if (!Until(microseconds(5000), [&] { return fConnection->GetState() == ecsConnected; }))
            return false;
        // Under two seconds waiting in the session's ring, which holds more than four:
        // once there are two, the clock waits until one is left.
        constexpr std::size_t kMostQueued = 2 * kRate * 2 - kRate * 2 * kStepMs / 1000;
        constexpr std::size_t kResumeQueued = kRate * 2;
        const std::int64_t stepBytes = kRate * 8 * kStepMs / 1000;
        const double clockBefore = CpuSeconds(RUSAGE_THREAD);
        for (std::int64_t ms = 0; ms < kSeconds * 1000; ms += kStepMs) {
            // Lame takes a second of the samples in a few tens of milliseconds: the wait
            // for it looks every 5 ms, the wait for the pull (a fraction of a millisecond
            // of work) every 0.2 ms.
            const auto taken = [&] { return fConnection->GetQueuedSamples() <= kResumeQueued; };
            if (fConnection->GetQueuedSamples() > kMostQueued && !Until(microseconds(5000), taken))
                return false;
            const std::int64_t target = GetPosition(fNoAudio) + stepBytes;
            fClock->AdvanceMilliseconds(kStepMs);
            if (!Until(microseconds(200), [&] { return GetPosition(fNoAudio) >= target; }))
                return false;
        }
        ClockCpu = CpuSeconds(RUSAGE_THREAD) - clockBefore;
        // Everything to lame before the disconnect ends it.
        const bool taken
            = Until(microseconds(1000), [&] { return fConnection->GetQueuedSamples() == 0; });
        const bool standing = fConnection->GetState() == ecsConnected;
        fEncoder->Disconnect();
        return taken && standing;
    }

private:
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    // Waits until iCondition holds, looking every iPoll, for a minute at most.
    template <class TCondition>
    static bool Until(std::chrono::microseconds iPoll, TCondition&& iCondition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!iCondition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(iPoll);
        }
        return true;
    }

    std::shared_ptr<audiolib::TManualClock> fClock = std::make_shared<audiolib::TManualClock>();
    TBenchInstance fInstance;
    Ref<TBassAudioModule> fModule;
    THandle fNoAudio = 0;
    Ref<TBassStreamingEncoder> fEncoder;
    Ref<TIcecastEncoderConnection> fConnection;
    TBenchNoiseLoop fLoop { kRate };
    THandle fSource = 0;
};

// Lame alone on the PCM file.
TBenchRunTimes RunLameAlone(const QStringList& iArguments, const QString& iPcm)
{
    QElapsedTimer timer;
    timer.start();
    const double before = TotalCpu();
    QProcess lame;
    lame.setStandardInputFile(iPcm);
    lame.setStandardOutputFile(QProcess::nullDevice());
    lame.setStandardErrorFile(QProcess::nullDevice());
    lame.start(iArguments.first(), iArguments.mid(1));
    if (!lame.waitForFinished(-1) || lame.exitCode() != 0)
        return {};
    return { TotalCpu() - before, static_cast<double>(timer.nsecsElapsed()) / 1e9 };
}

// The connection's path into lame and on to the server.
TBenchRunTimes RunConnection(TConnectionPath& ioPath)
{
    QElapsedTimer timer;
    timer.start();
    const double before = TotalCpu();
    const double selfBefore = CpuSeconds(RUSAGE_SELF);
    if (!ioPath.Run())
        return {};
    return { TotalCpu() - before - ioPath.ClockCpu, static_cast<double>(timer.nsecsElapsed()) / 1e9,
        CpuSeconds(RUSAGE_SELF) - selfBefore - ioPath.ClockCpu };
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
    TConnectionPath path(server.Port);
    if (!path.Ready()) {
        state.SkipWithError("the encoder's graph could not be built");
        return;
    }
    const QStringList lame = path.LameArguments();
    TBenchCpuPairs pairs;
    std::vector<double> clock;
    for (auto _ : state)
        if (!pairs.Run(
                kBenchPairs, [&] { return RunLameAlone(lame, raw); },
                [&] {
                    const TBenchRunTimes times = RunConnection(path);
                    clock.push_back(path.ClockCpu);
                    return times;
                })) {
            state.SkipWithError("lame or the connection failed");
            return;
        }
    pairs.Report(state, "lame");
    state.counters["ours_self_s"] = BenchMedian(pairs.OursSelf);
    state.counters["clock_s"] = BenchMedian(clock);
}
BENCHMARK(Connection)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
