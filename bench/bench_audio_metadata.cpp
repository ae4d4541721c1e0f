// Reading the tags and the duration of 1,000 files through the metadata handler, against
// `ffprobe -show_format` on the same files. The files (MP3, FLAC, Ogg, M4A and WAV of two
// seconds, each with a title, an artist and a comment) are made in a temporary folder on
// the first run. The handler reads every file in each run; the command, one process per
// file, runs on every tenth of them (all five formats alike), which is enough for its
// time per file. "per_file_us" is the time per file; the handler's run reports
// "ratio": the command's time per file divided by the handler's, so above 1 means
// the handler is faster.

#include "audio/BassMetadataHandler.h"

#include "audio/MetadataTestSupport.h"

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

void Command(benchmark::State& state)
{
    const TFiles& files = Files();
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (std::size_t i = 0; i < files.Paths.size(); i += kCommandStep)
            if (RunTool("ffprobe", { "-v", "error", "-show_format", files.Paths[i] }).ExitCode
                != 0) {
                state.SkipWithError("ffprobe failed");
                break;
            }
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        total += seconds;
    }
    Files().CommandSecondsPerFile
        = total / static_cast<double>(state.iterations()) / (kFileCount / kCommandStep);
    state.counters["per_file_us"] = Files().CommandSecondsPerFile * 1e6;
}

void Handler(benchmark::State& state)
{
    const TFiles& files = Files();
    Ref<IInstanceData> instance(&Instance());
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (const QString& path : files.Paths) {
            Ref<IFilePlaylistItem> item(
                static_cast<IFilePlaylistItem*>(NewObject<TTestFileItem>(instance)));
            item->SetFilename(path);
            Ref<TBassMetadataHandler> handler(NewObject<TBassMetadataHandler>(instance));
            handler->SetItem(item);
            handler->ReadDuration();
            benchmark::DoNotOptimize(handler->GetTagData("TITLE"));
            if (handler->GetState() != hsOK) {
                state.SkipWithError("a file did not open");
                break;
            }
        }
        const double seconds = timer.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double perFile = total / static_cast<double>(state.iterations()) / kFileCount;
    state.counters["per_file_us"] = perFile * 1e6;
    if (Files().CommandSecondsPerFile > 0)
        state.counters["ratio"] = Files().CommandSecondsPerFile / perFile;
}

// The command first, so that the handler's run can report the ratio.
BENCHMARK(Command)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Handler)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
