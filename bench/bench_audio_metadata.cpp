// Reading the tags and the duration of 1,000 files through the metadata handler, against
// `ffprobe -show_format` on the same files. The files (MP3, FLAC, Ogg, M4A and WAV of two
// seconds, each with a title, an artist and a comment) are made in a temporary folder on
// the first run. The handler reads every file in each run; the command, one process per
// file, runs on every tenth of them (all five formats alike), which is enough for its
// time per file. The two run in turns, the command first (three pairs): "ours_ms" and
// "ref_ms" are the medians for the 1,000 files (the command's time scaled from its
// hundred), "per_file_us" and "ref_per_file_us" the same per file, and "ratio" the
// command's time over the handler's (above 1: the handler is faster).

#include "audio/BassMetadataHandler.h"

#include "audio/MetadataTestSupport.h"

#include "BenchPairs.h"
#include "core/InstanceDataIntf.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int kFileCount = 1000;
// The command runs on every kCommandStep-th file.
constexpr int kCommandStep = 10;

struct TFiles {
    QTemporaryDir Dir;
    std::vector<QString> Paths;
    double CommandSecondsPerFile = 0;

    TFiles()
    {
        const std::pair<const char*, QStringList> encodings[] = {
            { "mp3", { "-c:a", "libmp3lame" } },
            { "flac", { "-c:a", "flac" } },
            { "ogg", { "-c:a", "libvorbis" } },
            { "m4a", { "-c:a", "aac" } },
            { "wav", { "-c:a", "pcm_s16le" } },
        };
        std::vector<QString> sources;
        for (const auto& [name, codec] : encodings) {
            const QString path = Dir.filePath(QString("source.") + name);
            if (!MakeToneFile(path, 2, codec,
                    { "-metadata", "title=A Title", "-metadata", "artist=An Artist", "-metadata",
                        "comment=A comment" }))
                std::fprintf(stderr, "ffmpeg could not make %s\n", qPrintable(path));
            sources.push_back(path);
        }
        for (int i = 0; i < kFileCount; ++i) {
            const QString& source = sources[static_cast<std::size_t>(i) % sources.size()];
            const QString path
                = Dir.filePath(QString("file%1.%2").arg(i).arg(QFileInfo(source).suffix()));
            QFile::copy(source, path);
            Paths.push_back(path);
        }
    }
};

TFiles& Files()
{
    static TFiles files;
    return files;
}

TInstanceStub<>& Instance()
{
    static TFactoryStub factory;
    static TInstanceStub<> instance;
    instance.UseFactory(&factory);
    return instance;
}

// The command on every kCommandStep-th file: its time scaled to every file, negative when
// it failed.
double CommandSeconds(const TFiles& iFiles)
{
    QElapsedTimer timer;
    timer.start();
    for (std::size_t i = 0; i < iFiles.Paths.size(); i += kCommandStep)
        if (RunTool("ffprobe", { "-v", "error", "-show_format", iFiles.Paths[i] }).ExitCode != 0)
            return -1;
    return static_cast<double>(timer.nsecsElapsed()) / 1e9 * kCommandStep;
}

// The handler on every file: its time, negative when a file did not open.
double HandlerSeconds(const TFiles& iFiles, const Ref<IInstanceData>& iInstance)
{
    QElapsedTimer timer;
    timer.start();
    for (const QString& path : iFiles.Paths) {
        Ref<IFilePlaylistItem> item(
            static_cast<IFilePlaylistItem*>(NewObject<TTestFileItem>(iInstance)));
        item->SetFilename(path);
        Ref<TBassMetadataHandler> handler(NewObject<TBassMetadataHandler>(iInstance));
        handler->SetItem(item);
        handler->ReadDuration();
        benchmark::DoNotOptimize(handler->GetTagData("TITLE"));
        if (handler->GetState() != hsOK)
            return -1;
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

void Metadata(benchmark::State& state)
{
    const TFiles& files = Files();
    Ref<IInstanceData> instance(&Instance());
    TBenchPairs pairs;
    for (auto _ : state) {
        if (!pairs.Run(
                kBenchPairs, [&] { return CommandSeconds(files); },
                [&] { return HandlerSeconds(files, instance); })) {
            state.SkipWithError("ffprobe failed or a file did not open");
            return;
        }
        state.SetIterationTime(pairs.OursMedian());
    }
    pairs.Report(state, "ref", true);
    state.counters["per_file_us"] = pairs.OursMedian() / kFileCount * 1e6;
    state.counters["ref_per_file_us"] = pairs.ReferenceMedian() / kFileCount * 1e6;
}

BENCHMARK(Metadata)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
