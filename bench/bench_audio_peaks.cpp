// The peak data of a 60-minute file (the whole file's 4096 values, decoding included),
// against `sox FILE -n stat` on the same file, for an MP3 (a stereo tone sweep at 128 kbps)
// and a 16-bit WAV of the same sound. Each file is made once in the temporary folder and
// kept for later runs. Our runs read the file the way the program does: a file item opens
// it through the file manager. Each run of ours uses a new analyzer and an empty cache.
// The two run in turns, sox first (three pairs); "ours_s" and "sox_s" are the medians,
// "ratio" sox's time divided by ours (above 1: ours is faster), "peak_rss_mib" the most
// memory the process held resident during our runs, and "load" the one-minute load average
// when the pairs ended, since the analysis workers share the machine.

#include "audio/FileManager.h"
#include "audio/PeakTestSupport.h"

#include "BenchInput.h"
#include "BenchPairs.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kPairs = 3;

// The process's resident high-water mark, in MiB; ResetPeakResident starts it anew.
double PeakResidentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return -1;
}

void ResetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

const char* const kSweep = "aevalsrc=0.6*sin(2*PI*(200+150*sin(t/"
                           "7))*t)|0.5*sin(2*PI*330*t):s=44100:d=3600";

QString File(bool iWav)
{
    if (iWav)
        return CachedBenchInput(QStringLiteral("peaks-60min"), QStringLiteral("wav"),
            { "-f", "lavfi", "-i", kSweep, "-c:a", "pcm_s16le" });
    return CachedBenchInput(QStringLiteral("peaks-60min"), QStringLiteral("mp3"),
        { "-f", "lavfi", "-i", kSweep, "-c:a", "libmp3lame", "-b:a", "128k" });
}

// The peak instance with the program's file manager.
class TBenchInstance : public peaktest::TPeakInstance {
public:
    TBenchInstance()
        : fFileManager(NewObject<TFileManager>(Self()))
    {
    }
    ~TBenchInstance() { fFileManager = nullptr; }
    Ref<IFileManager> GetFileManager() override { return fFileManager; }

    Ref<TFileManager> fFileManager;
};

// One run of ours; negative when the file did not open.
double OurSeconds(TBenchInstance& ioInstance, const QString& iFile)
{
    QElapsedTimer timer;
    timer.start();
    Ref<IFilePlaylistItem> item(
        static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(ioInstance.Self())));
    item->SetFilename(iFile);
    item->SetDuration(3600);
    Ref<TBassPeakAnalyzer> analyzer(NewObject<TBassPeakAnalyzer>(ioInstance.Self()));
    analyzer->Initialize(Ref<IPlaylistItem>(item));
    TSingleArray data(kPeakDataFloats);
    bool complete = analyzer->GetData(0, kPeakDataFloats / 3600.0, data);
    while (!complete) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        complete = analyzer->GetData(0, kPeakDataFloats / 3600.0, data);
    }
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const bool ready = analyzer->GetState() == pasReady;
    analyzer->ClearCache();
    return ready ? seconds : -1;
}

void Peaks(benchmark::State& state, bool iWav)
{
    const QString file = File(iWav);
    TBenchInstance instance;
    std::vector<double> ours;
    std::vector<double> sox;
    double peakResident = 0;
    for (auto _ : state) {
        for (int pair = 0; pair < kPairs; ++pair) {
            QElapsedTimer timer;
            timer.start();
            if (RunTool("sox", { file, "-n", "stat" }).ExitCode != 0) {
                state.SkipWithError("sox failed");
                return;
            }
            sox.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
            ResetPeakResident();
            const double seconds = OurSeconds(instance, file);
            peakResident = std::max(peakResident, PeakResidentMiB());
            if (seconds < 0) {
                state.SkipWithError("the file did not open");
                return;
            }
            ours.push_back(seconds);
        }
        state.SetIterationTime(BenchMedian(ours));
    }
    state.counters["ours_s"] = BenchMedian(ours);
    state.counters["sox_s"] = BenchMedian(sox);
    state.counters["ratio"] = BenchMedian(sox) / BenchMedian(ours);
    state.counters["peak_rss_mib"] = peakResident;
    state.counters["load"] = BenchLoadAverage();
    state.counters["workers"] = TPeakAnalysisPool::Shared().WorkerCount();
}

BENCHMARK_CAPTURE(Peaks, MP3, false)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Peaks, WAV, true)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
