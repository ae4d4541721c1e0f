// The mixdown: 15 MP3 tracks (made here by ffmpeg, 44.1 kHz stereo) with 5 s crossfades
// rendered into one file, beside the same work done by an ffmpeg filter chain of
// acrossfade filters on the same files, in the same run.
// - MixdownToWAV: our mixdown to 16-bit WAV, then ffmpeg's chain to 16-bit WAV. Counters:
//   "ours_s" and "ffmpeg_s" (wall-clock seconds), "ratio" (ffmpeg_s / ours_s; the goal is
//   1.5 or more), "peak_rss_mib" (this process's peak memory during our mixdown; goal below
//   96).
// - MixdownToMP3: our mixdown to MP3 (128 kbps joint stereo through lame), then lame alone
//   encoding the same mix from its PCM with the same arguments, alternately, the best of
//   five runs each. Counters "ours_s", "lame_s" and "ratio" (lame_s / ours_s; the goal: 1
//   or more), "lame_pipe_s" and "ratio_pipe" (lame reading the same samples through a pipe
//   that `cat` fills: cat waits on the full pipe, so each of lame's reads wakes it, which
//   costs lame a tenth more time; the mixdown's writer waits by the clock and does not),
//   and "lame_quiet_s" (lame without its progress report, from the WAV file).
// Both print the machine's load average beside their figures.

#include "BenchLoad.h"

#include <algorithm>

#include "app/ModuleList.h"
#include "audio/ItemAudioServices.h"
#include "audio/Mixdown.h"
#include "core/InstanceDataIntf.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/Playlist.h"
#include "support/FactoryStub.h"
#include "support/InstanceStub.h"

#include "audio/FileEncoderIntf.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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
    // The PCM that lame alone is given: the mix itself, as a file and as raw samples.
    setup.Mixdown(QStringLiteral("pcm.wav"), effWAV16);
    const QString raw = setup.Dir.filePath("pcm.raw");
    TimeProgram(QStringLiteral("ffmpeg"),
        { "-v", "error", "-y", "-i", setup.Dir.filePath("pcm.wav"), "-f", "s16le", raw });
    double ours = 0;
    double lame = 0;
    double piped = 0;
    double quiet = 0;
    // All three alternately, the best of five runs each, so that a moment of other load
    // on a shared machine does not decide the ratio (on a virtual machine one core can run
    // a quarter slower than another for a while). "lame_s" is lame with the arguments
    // the mixdown gives it, reading the same samples from a file; "lame_quiet_s" is lame
    // reading the WAV file without its progress report (--quiet), which the mixdown's
    // command line does not ask for.
    for (auto _ : state) {
        ours = lame = piped = quiet = 1e9;
        for (int round = 0; round < 5; ++round) {
            ours = std::min(ours, setup.Mixdown(QStringLiteral("ours.mp3"), effMP3));
            lame = std::min(lame,
                TimeProgram(QStringLiteral("lame"),
                    { "-m", "j", "-r", "--bitwidth", "16", "-s", "44.1", "-b", "128", "-",
                        setup.Dir.filePath("lame.mp3") },
                    raw));
            piped = std::min(piped,
                TimeProgram(QStringLiteral("lame"),
                    { "-m", "j", "-r", "--bitwidth", "16", "-s", "44.1", "-b", "128", "-",
                        setup.Dir.filePath("piped.mp3") },
                    raw, true));
            quiet = std::min(quiet,
                TimeProgram(QStringLiteral("lame"),
                    { "--quiet", "-m", "j", "-b", "128", setup.Dir.filePath("pcm.wav"),
                        setup.Dir.filePath("quiet.mp3") }));
        }
    }
    state.counters["ours_s"] = ours;
    state.counters["lame_s"] = lame;
    state.counters["ratio"] = ours > 0 ? lame / ours : 0;
    state.counters["lame_pipe_s"] = piped;
    state.counters["ratio_pipe"] = ours > 0 ? piped / ours : 0;
    state.counters["lame_quiet_s"] = quiet;
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK(MixdownToMP3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
