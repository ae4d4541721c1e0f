// The mixdown: 15 MP3 tracks (made here by ffmpeg, 44.1 kHz stereo) with 5 s crossfades
// rendered into one file, beside the same work done by an ffmpeg filter chain of
// acrossfade filters on the same files, in the same run.
// - MixdownToWAV: our mixdown to 16-bit WAV, then ffmpeg's chain to 16-bit WAV. Counters:
//   "ours_s" and "ffmpeg_s" (wall-clock seconds), "ratio" (ffmpeg_s / ours_s; the goal is
//   1.5 or more), "peak_rss_mib" (this process's peak memory during our mixdown; goal below
//   96).
// - MixdownToMP3: our mixdown to MP3 (128 kbps joint stereo through lame), then lame alone
//   encoding the same mix from its PCM with the same arguments (--quiet among them),
//   alternately, the best of five runs each. Counters "ours_s", "lame_s" and "ratio"
//   (lame_s / ours_s), "lame_pipe_s" and "ratio_pipe" (lame reading the same samples
//   through a pipe that `cat` fills: cat waits on the full pipe, so each of lame's reads
//   wakes it, which costs lame a tenth more time; the mixdown's writer waits by the clock
//   and does not), "lame_quiet_s" (lame from the WAV file), "decode_s" (ffmpeg on one
//   thread decoding the 15 tracks alone, one after another) and "ratio_floor" ((lame_s +
//   decode_s) / ours_s: on one core the mixdown does lame's work and decodes the tracks,
//   so lame_s / (lame_s + decode_s) is the most "ratio" can reach).
// - MixdownToMP3OnTwoCores: the same mixdown to MP3 and lame alone (from the raw PCM file,
//   with the same arguments) with the process let onto a second core beside its own
//   (QUORVANE_BENCH_CPU2, or the core below it), so that the mix and lame each have one;
//   in pairs, lame alone first. Counters "ours_s" and "lame_s" (each side's median
//   wall-clock seconds), "ratio" (lame_s / ours_s; the goal: 1 or more), "pairs" and
//   "load", "lame_cpu_s" and "ours_lame_cpu_s" (the CPU seconds of lame alone and of the
//   lame the mixdown feeds: ours_s above ours_lame_cpu_s is time that lame waited for
//   samples); the label names the cores.
// All print the machine's load average beside their figures.

#include "BenchCpu.h"
#include "BenchLoad.h"
#include "BenchPairs.h"

#include <algorithm>

#include "app/ModuleList.h"
#include "audio/ItemAudioServices.h"
#include "audio/Mixdown.h"
#include "core/InstanceDataIntf.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/Playlist.h"
#include "support/FactoryStub.h"
#include "support/InstanceStub.h"

#include "audio/intf/FileEncoderIntf.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sched.h>
#include <sys/resource.h>

namespace {

constexpr std::uint32_t kRate = 44100;
constexpr int kTracks = 15;
constexpr double kTrackSeconds = 40;
constexpr double kCrossfade = 5;

double PeakRssMiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Wall-clock seconds of the program run to its end; -1 when it failed. Its standard input
// is iInput when given: the file itself, or (iPiped) a pipe that `cat` fills from it, the
// way the mixdown feeds its encoder.
double TimeProgram(const QString& iProgram, const QStringList& iArguments,
    const QString& iInput = {}, bool iPiped = false)
{
    QElapsedTimer timer;
    timer.start();
    QProcess feeder;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    if (iPiped) {
        feeder.setStandardOutputProcess(&process);
        feeder.start(QStringLiteral("cat"), { iInput });
    } else if (!iInput.isEmpty()) {
        process.setStandardInputFile(iInput);
    }
    process.start(iProgram, iArguments);
    const bool ok = process.waitForFinished(-1) && process.exitCode() == 0;
    if (iPiped)
        feeder.waitForFinished(-1);
    return ok ? static_cast<double>(timer.nsecsElapsed()) / 1e9 : -1;
}

class TBenchInstance : public TInstanceStub<> {
public:
    TBenchInstance() { UseFactory(&fFactory); }
    Ref<IModuleList> GetModules() override { return Ref<IModuleList>(fModules.get()); }
    std::int32_t GetSystemSampleRate() override { return kRate; }

private:
    TFactoryStub fFactory;
    Ref<TModuleList> fModules { new TModuleList };
};

// The tracks and the playlist that crossfades them, made once.
struct TSetup {
    TBenchInstance Instance;
    QTemporaryDir Dir;
    QStringList Files;
    Ref<IPlaylist> List;

    TSetup()
    {
        InstallItemAudioCreators();
        Ref<IInstanceData> instance(&Instance);
        List = Ref<IPlaylist>(static_cast<IPlaylist*>(NewObject<TPlaylist>(instance)));
        for (int i = 0; i < kTracks; ++i) {
            const QString path = Dir.filePath(QStringLiteral("track%1.mp3").arg(i));
            QProcess::execute("ffmpeg",
                { "-v", "error", "-y", "-f", "lavfi", "-i",
                    QStringLiteral("sine=f=%1:r=%2:d=%3")
                        .arg(220 + 40 * i)
                        .arg(kRate)
                        .arg(kTrackSeconds),
                    "-f", "lavfi", "-i",
                    QStringLiteral("anoisesrc=d=%1:c=pink:r=%2:a=0.1:seed=%3")
                        .arg(kTrackSeconds)
                        .arg(kRate)
                        .arg(i + 1),
                    "-filter_complex", "[0][1]amerge=inputs=2", "-ac", "2", "-c:a", "libmp3lame",
                    "-b:a", "192k", path });
            Files << path;
            Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(instance));
            file->SetFilename(path);
            file->SetDuration(kTrackSeconds);
            file->SetCuePosition(ptStartNext, kTrackSeconds - kCrossfade);
            file->SetCuePosition(ptFadeOut, kTrackSeconds - kCrossfade);
            file->SetCuePosition(ptFadeEnd, kTrackSeconds);
            List->Add(Ref<IInterface>(static_cast<IPlaylistItem*>(file.get())));
        }
    }

    // Our mixdown into iName in the format; wall-clock seconds.
    double Mixdown(const QString& iName, TEncoderFileFormat iFormat)
    {
        Ref<IInstanceData> instance(&Instance);
        TMixdownOptions options = DefaultMixdownOptions(instance);
        options.EncoderSettings->SetAudioFormat(iFormat);
        options.EncoderSettings->SetEncoderOptions(
            iFormat == effMP3 ? QStringLiteral("--quiet") : QString());
        QString name = Dir.filePath(iName);
        QElapsedTimer timer;
        timer.start();
        RenderMixdown(instance, List, name, {}, options);
        return static_cast<double>(timer.nsecsElapsed()) / 1e9;
    }

    // ffmpeg on one thread decoding the tracks alone, one after another.
    double FfmpegDecode()
    {
        QStringList arguments { "-v", "error", "-nostdin", "-threads", "1", "-filter_threads",
            "1" };
        QString graph;
        for (int i = 0; i < kTracks; ++i) {
            arguments << "-i" << Files[i];
            graph += QStringLiteral("[%1:a]").arg(i);
        }
        graph += QStringLiteral("concat=n=%1:v=0:a=1").arg(kTracks);
        arguments << "-filter_complex" << graph << "-f"
                  << "null"
                  << "-";
        return TimeProgram(QStringLiteral("ffmpeg"), arguments);
    }

    // The PCM that lame alone is given: the mix itself, as a raw file; its path.
    QString RawMix()
    {
        if (Raw.isEmpty()) {
            Mixdown(QStringLiteral("pcm.wav"), effWAV16);
            Raw = Dir.filePath("pcm.raw");
            TimeProgram(QStringLiteral("ffmpeg"),
                { "-v", "error", "-y", "-i", Dir.filePath("pcm.wav"), "-f", "s16le", Raw });
        }
        return Raw;
    }
    QString Raw;

    // ffmpeg's chain of acrossfade filters on the same files.
    double FfmpegMixdown(const QString& iName)
    {
        QStringList arguments { "-v", "error", "-y" };
        for (const QString& file : Files)
            arguments << "-i" << file;
        QString graph;
        QString last = QStringLiteral("[0:a]");
        for (int i = 1; i < kTracks; ++i) {
            const QString out = QStringLiteral("[x%1]").arg(i);
            graph += QStringLiteral("%1[%2:a]acrossfade=d=%3:c1=tri:c2=tri%4;")
                         .arg(last)
                         .arg(i)
                         .arg(kCrossfade)
                         .arg(out);
            last = out;
        }
        graph.chop(1);
        arguments << "-filter_complex" << graph << "-map" << last << "-c:a"
                  << "pcm_s16le" << Dir.filePath(iName);
        return TimeProgram(QStringLiteral("ffmpeg"), arguments);
    }
};

TSetup& Setup()
{
    static TSetup sSetup;
    return sSetup;
}

void MixdownToWAV(benchmark::State& state)
{
    TSetup& setup = Setup();
    double ours = 0;
    double ffmpeg = 0;
    double peak = 0;
    for (auto _ : state) {
        ours = setup.Mixdown(QStringLiteral("ours.wav"), effWAV16);
        peak = PeakRssMiB();
        ffmpeg = setup.FfmpegMixdown(QStringLiteral("ffmpeg.wav"));
    }
    state.counters["ours_s"] = ours;
    state.counters["ffmpeg_s"] = ffmpeg;
    state.counters["ratio"] = ours > 0 ? ffmpeg / ours : 0;
    state.counters["peak_rss_mib"] = peak;
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK(MixdownToWAV)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void MixdownToMP3(benchmark::State& state)
{
    TSetup& setup = Setup();
    const QString raw = setup.RawMix();
    double ours = 0;
    double lame = 0;
    double piped = 0;
    double quiet = 0;
    double decode = 0;
    // All three alternately, the best of five runs each, so that a moment of other load
    // on a shared machine does not decide the ratio (on a virtual machine one core can run
    // a quarter slower than another for a while). "lame_s" is lame with the arguments
    // the mixdown gives it (the benchmark's mixdown asks for --quiet), reading the same
    // samples from a file; "lame_quiet_s" is lame reading the WAV file.
    for (auto _ : state) {
        ours = lame = piped = quiet = decode = 1e9;
        for (int round = 0; round < 5; ++round) {
            ours = std::min(ours, setup.Mixdown(QStringLiteral("ours.mp3"), effMP3));
            lame = std::min(lame,
                TimeProgram(QStringLiteral("lame"),
                    { "-m", "j", "-r", "--bitwidth", "16", "-s", "44.1", "-b", "128", "--quiet",
                        "-", setup.Dir.filePath("lame.mp3") },
                    raw));
            piped = std::min(piped,
                TimeProgram(QStringLiteral("lame"),
                    { "-m", "j", "-r", "--bitwidth", "16", "-s", "44.1", "-b", "128", "--quiet",
                        "-", setup.Dir.filePath("piped.mp3") },
                    raw, true));
            quiet = std::min(quiet,
                TimeProgram(QStringLiteral("lame"),
                    { "--quiet", "-m", "j", "-b", "128", setup.Dir.filePath("pcm.wav"),
                        setup.Dir.filePath("quiet.mp3") }));
            decode = std::min(decode, setup.FfmpegDecode());
        }
    }
    state.counters["ours_s"] = ours;
    state.counters["lame_s"] = lame;
    state.counters["ratio"] = ours > 0 ? lame / ours : 0;
    state.counters["lame_pipe_s"] = piped;
    state.counters["ratio_pipe"] = ours > 0 ? piped / ours : 0;
    state.counters["lame_quiet_s"] = quiet;
    state.counters["decode_s"] = decode;
    state.counters["ratio_floor"] = ours > 0 ? (lame + decode) / ours : 0;
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK(MixdownToMP3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The core of this process and a second one beside it for as long as it lives: the
// benchmark's own core and QUORVANE_BENCH_CPU2 (or the core below it, or above it).
class TTwoCores {
public:
    TTwoCores()
    {
        if (sched_getaffinity(0, sizeof fBefore, &fBefore) != 0)
            return;
        int own = -1;
        for (int c = 0; c < CPU_SETSIZE && own < 0; ++c)
            if (CPU_ISSET(c, &fBefore))
                own = c;
        bool given = false;
        int second = qEnvironmentVariableIntValue("QUORVANE_BENCH_CPU2", &given);
        if (!given)
            second = own > 0 ? own - 1 : own + 1;
        cpu_set_t both;
        CPU_ZERO(&both);
        CPU_SET(own, &both);
        CPU_SET(second, &both);
        if (own >= 0 && second != own && sched_setaffinity(0, sizeof both, &both) == 0) {
            fSet = true;
            Cores = std::to_string(own) + "," + std::to_string(second);
        }
    }
    ~TTwoCores()
    {
        if (fSet)
            sched_setaffinity(0, sizeof fBefore, &fBefore);
    }
    TTwoCores(const TTwoCores&) = delete;
    TTwoCores& operator=(const TTwoCores&) = delete;

    bool Set() const { return fSet; }
    std::string Cores;

private:
    cpu_set_t fBefore {};
    bool fSet = false;
};

void MixdownToMP3OnTwoCores(benchmark::State& state)
{
    TSetup& setup = Setup();
    const QString raw = setup.RawMix();
    const TTwoCores cores;
    if (!cores.Set()) {
        state.SkipWithError("no second core");
        return;
    }
    TBenchPairs pairs;
    // The CPU of lame in each run: lame alone's, and that of the lame the mixdown feeds.
    std::vector<double> lameCpu;
    std::vector<double> oursLameCpu;
    for (auto _ : state)
        if (!pairs.Run(
                kBenchPairs,
                [&] {
                    const double before = CpuSeconds(RUSAGE_CHILDREN);
                    const double wall = TimeProgram(QStringLiteral("lame"),
                        { "-m", "j", "-r", "--bitwidth", "16", "-s", "44.1", "-b", "128", "--quiet",
                            "-", setup.Dir.filePath("lame.mp3") },
                        raw);
                    lameCpu.push_back(CpuSeconds(RUSAGE_CHILDREN) - before);
                    return wall;
                },
                [&] {
                    const double before = CpuSeconds(RUSAGE_CHILDREN);
                    const double wall = setup.Mixdown(QStringLiteral("ours.mp3"), effMP3);
                    oursLameCpu.push_back(CpuSeconds(RUSAGE_CHILDREN) - before);
                    return wall;
                })) {
            state.SkipWithError("lame or the mixdown failed");
            return;
        }
    pairs.Report(state, "lame");
    state.counters["lame_cpu_s"] = BenchMedian(lameCpu);
    state.counters["ours_lame_cpu_s"] = BenchMedian(oursLameCpu);
    state.SetLabel("cores " + cores.Cores + ", " + LoadAverageLabel());
}
BENCHMARK(MixdownToMP3OnTwoCores)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
