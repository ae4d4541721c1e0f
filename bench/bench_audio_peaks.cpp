// The peak data of a 60-minute MP3 (the whole file's 4096 values, decoding included),
// against `sox FILE -n stat` on the same file in the same run. The file (a stereo tone
// sweep at 128 kbps) is made once in the temporary folder and kept for later runs. Each
// run of ours uses a new analyzer and an empty cache. "seconds" is the time of one run;
// ours also reports "ratio": sox's time divided by ours (above 1: ours is faster), and
// both report "load" (the one-minute load average when the run ended), since the
// analysis workers share the machine.

#include "audio/PeakTestSupport.h"

#include "BenchInput.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace {

double SoxSeconds = 0;

double LoadAverage()
{
    double load[1] = { 0 };
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

const QString& File()
{
    static const QString path
        = CachedBenchInput(QStringLiteral("peaks-60min"), QStringLiteral("mp3"),
            { "-f", "lavfi", "-i",
                "aevalsrc=0.6*sin(2*PI*(200+150*sin(t/"
                "7))*t)|0.5*sin(2*PI*330*t):s=44100:d=3600",
                "-c:a", "libmp3lame", "-b:a", "128k" });
    return path;
}

void Sox(benchmark::State& state)
{
    const QString& file = File();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        if (RunTool("sox", { file, "-n", "stat" }).ExitCode != 0) {
            state.SkipWithError("sox failed");
            break;
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        SoxSeconds = seconds;
    }
    state.counters["seconds"] = SoxSeconds;
    state.counters["load"] = LoadAverage();
}

void Peaks(benchmark::State& state)
{
    const QString& file = File();
    peaktest::TPeakInstance instance;
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        Ref<IFilePlaylistItem> item(
            static_cast<IFilePlaylistItem*>(NewObject<TTestFileItem>(instance.Self())));
        item->SetFilename(file);
        item->SetDuration(3600);
        Ref<TBassPeakAnalyzer> analyzer(NewObject<TBassPeakAnalyzer>(instance.Self()));
        analyzer->Initialize(Ref<IPlaylistItem>(item));
        TSingleArray data(kPeakDataFloats);
        bool complete = analyzer->GetData(0, kPeakDataFloats / 3600.0, data);
        while (!complete) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            complete = analyzer->GetData(0, kPeakDataFloats / 3600.0, data);
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        total += seconds;
        if (analyzer->GetState() != pasReady)
            state.SkipWithError("the file did not open");
        analyzer->ClearCache();
    }
    const double perRun = total / static_cast<double>(state.iterations());
    state.counters["seconds"] = perRun;
    state.counters["load"] = LoadAverage();
    state.counters["workers"] = TPeakAnalysisPool::Shared().WorkerCount();
    if (SoxSeconds > 0)
        state.counters["ratio"] = SoxSeconds / perRun;
}

// sox first, so that our run can report the ratio.
BENCHMARK(Sox)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Peaks)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
