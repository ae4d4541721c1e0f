// Files into the library through ImportFilesToDatabase, as the database program imports
// them ("Import Files" answered with Import, the progress window closed after), into a
// SQLite library made for the run: 1,000 files of three seconds, half MP3 and half FLAC,
// each tagged with its own title and artist, made once in the temporary folder and kept.
//
// BM_ImportVsFFprobe: the import reading tags and durations (no analysis) against ffprobe
// run on each of the same files one after another, showing their duration and tags, in
// the same run ("ratio": ffprobe's time over ours; the goal: above 1).
// BM_ImportWithAnalysis: the import with loudness and peak analysis on, against the
// analysis alone (the same files measured on the same pool of workers, no import): the
// "analysis_ratio" is our time over the analysis' (the goal: at most 1.2), "core_share"
// the CPU time of the import over its wall time and the cores of the CPU set (every core
// busy is 1), "cpu_ratio" the CPU time of the import over the analysis'.

#include "BenchCpu.h"
#include "BenchInput.h"
#include "BenchPairs.h"

#include "gui/GuiApplication.h"
#include "gui/GuiFixture.h"
#include "gui/WhenShown.h"

#include "gui/database/common/DBImportFileTaskList.h"
#include "gui/database/common/DBImportFilesForm.h"
#include "gui/database/common/ImportFilesToDatabase.h"

#include "gui/framework/ProgressForm.h"

#include "audio/BassLoudnessAnalyzer.h"
#include "audio/BassMetadataHandler.h"
#include "audio/FileManager.h"
#include "audio/ItemAudioServices.h"

#include "db/BaseSQLDBConnection.h"
#include "db/intf/DBAccessIntf.h"
#include "db/DBImportFilePreparer.h"
#include "db/DBTestInstance.h"
#include "db/SQLMusicDatabases.h"

#include "playlist/intf/PlaylistIntf.h"

#include "core/ProcessorCount.h"
#include "support/TestSupport.h"
#include "support/ToolRunner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kFiles = 1000;
const QString kPassword = QStringLiteral("bench-Admin-1");

struct TSetup {
    testsupport::TempDir Folder;
    Ref<TSQLMusicInstance> Instance = TSQLMusicInstance::New(Folder.Path() + u'/');
    TGuiModuleInstance Gui;
    std::unique_ptr<TSQLMusicDatabase> Library;
    Ref<TBaseSQLDBConnection> Connection;
    Ref<IDBAccess> Access;
    QString Storage;
    QStringList Files;

    TSetup()
    {
        InstallItemAudioCreators();
        Instance->FileManager = Ref<IFileManager>(NewObject<TFileManager>(Instance->Instance()));
        Instance->Factory().RegisterClass(IMetadataHandler::IID,
            TInstanceObject::CreateAdapter(TBassMetadataHandler::ClassInfo()), 0);
        Instance->Factory().RegisterClass(ILoudnessAnalyzer::IID,
            TInstanceObject::CreateAdapter(TBassLoudnessAnalyzer::ClassInfo()), 0);
        Gui.UseFactory(&Instance->Factory());
        Storage = Folder.Path() + QStringLiteral("/storage");
        QDir().mkpath(Storage);
        Library = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), Folder.Path());
        Library->Setup(kPassword, Storage);
        Connection = Library->Configured(Instance->Instance(), kPassword);
        Access = Connection->CreateAccessWithAuthentication(Connection->GetDefaultAuthData(), true);
        Access->SetConfigValue(QStringLiteral("Import.Storage"), QStringLiteral("1"));
        MakeFiles();
    }

    // Tagged copies of two cached tones, each of its own title and artist.
    void MakeFiles()
    {
        const QString folder
            = QDir::temp().filePath(QStringLiteral("quorvane-bench-inputs/import"));
        QDir().mkpath(folder);
        for (int i = 0; i < kFiles; ++i) {
            const bool mp3 = i % 2 == 0;
            const QString file = QStringLiteral("%1/track%2.%3")
                                     .arg(folder)
                                     .arg(i, 4, 10, QLatin1Char('0'))
                                     .arg(mp3 ? QStringLiteral("mp3") : QStringLiteral("flac"));
            if (!QFileInfo::exists(file)) {
                const QString part = file + QStringLiteral(".part.") + (mp3 ? "mp3" : "flac");
                const TToolResult made = RunTool(QStringLiteral("ffmpeg"),
                    { "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                        QStringLiteral("sine=frequency=%1:sample_rate=44100:duration=3")
                            .arg(220 + i % 500),
                        "-ac", "2", "-metadata", QStringLiteral("title=Track %1").arg(i),
                        "-metadata", QStringLiteral("artist=Artist %1").arg(i % 37), part });
                if (made.ExitCode != 0 || !QFile::rename(part, file)) {
                    std::fprintf(stderr, "ffmpeg failed: %s\n", made.Errors.constData());
                    Files.clear();
                    return;
                }
            }
            Files << file;
        }
    }

    // The storage emptied of the files the last import copied in (their items are deleted
    // from the library by the run that imported them).
    void ClearStorage()
    {
        QDir(Storage).removeRecursively();
        QDir().mkpath(Storage);
    }
};

TSetup& Setup()
{
    EnsureWidgetApplication();
    static TSetup* setup = new TSetup;
    return *setup;
}

void CloseProgressWindows()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TProgressForm*>(widget); form && form->isVisible())
            form->btnCancel->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Our import of every file with the tasks given; seconds, or -1 when a file failed.
double TimeImport(TSetup& iSetup, const QString& iTasks, double* oCpu = nullptr)
{
    iSetup.Access->SetConfigValue(QStringLiteral("Import.ImportTasks"), iTasks);
    TDBImportFileTaskList list;
    for (const QString& file : iSetup.Files)
        list.AddFile(file);
    WhenShown<TDBImportFilesForm>([](TDBImportFilesForm* iForm) { iForm->btnImport->click(); });
    const double cpuBefore = CpuSeconds(RUSAGE_SELF);
    QElapsedTimer timer;
    timer.start();
    ImportFilesToDatabase(
        nullptr, iSetup.Gui.Self(), iSetup.Access, QStringLiteral("1"), list, false, {});
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    if (oCpu)
        *oCpu = CpuSeconds(RUSAGE_SELF) - cpuBefore;
    CloseProgressWindows();
    iSetup.ClearStorage();
    bool all = true;
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        const TDBImportFileTask& task = list.Task(i);
        all = all && task.WasImported;
        // Each run imports into the library as it was: the next finds no items of these
        // files already there to number its copies after.
        if (task.ResultItem)
            iSetup.Access->DeletePlaylistItem(task.ResultItem->GetDatabaseID());
    }
    return all ? seconds : -1;
}

// Runs the pairs once on the made files; false (the benchmark marked failed) when the
// files could not be made or a run failed.
template <class TReference, class TOurs>
bool RunPairs(benchmark::State& state, TSetup& iSetup, TBenchPairs& ioPairs,
    TReference&& iReference, TOurs&& iOurs)
{
    if (iSetup.Files.size() != kFiles) {
        state.SkipWithError("the input files could not be made");
        return false;
    }
    for (auto _ : state)
        if (!ioPairs.Run(kBenchPairs, iReference, iOurs)) {
            state.SkipWithError("a file failed");
            return false;
        }
    return true;
}

void BM_ImportVsFFprobe(benchmark::State& state)
{
    TSetup& setup = Setup();
    TBenchPairs pairs;
    const bool ran = RunPairs(
        state, setup, pairs,
        [&] {
            QElapsedTimer timer;
            timer.start();
            for (const QString& file : setup.Files) {
                QProcess probe;
                probe.start(QStringLiteral("ffprobe"),
                    { "-v", "error", "-show_entries", "format=duration:format_tags=title,artist",
                        "-of", "json", file });
                if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
                    return -1.0;
            }
            return static_cast<double>(timer.nsecsElapsed()) / 1e9;
        },
        [&] { return TimeImport(setup, QStringLiteral("Tags,NativeTags,Duration")); });
    if (ran)
        pairs.Report(state, "ffprobe");
}
BENCHMARK(BM_ImportVsFFprobe)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_ImportWithAnalysis(benchmark::State& state)
{
    TSetup& setup = Setup();
    TBenchPairs pairs;
    std::vector<double> shares;
    std::vector<double> analysisCpu;
    std::vector<double> importCpu;
    const bool ran = RunPairs(
        state, setup, pairs,
        [&] {
            // The analysis alone: every file measured on the pool, nothing imported.
            const double cpuBefore = CpuSeconds(RUSAGE_SELF);
            QElapsedTimer timer;
            timer.start();
            {
                TDBImportFilePreparer analysis(
                    setup.Instance->Instance(), setup.Files, { fitLoudness });
                for (int i = 0; i < kFiles; ++i)
                    analysis.Take(i);
            }
            analysisCpu.push_back(CpuSeconds(RUSAGE_SELF) - cpuBefore);
            return static_cast<double>(timer.nsecsElapsed()) / 1e9;
        },
        [&] {
            double cpu = 0;
            const double seconds
                = TimeImport(setup, QStringLiteral("Tags,NativeTags,Duration,Loudness"), &cpu);
            if (seconds > 0) {
                shares.push_back(cpu / seconds / ProcessorCount());
                importCpu.push_back(cpu);
            }
            return seconds;
        });
    if (!ran)
        return;
    pairs.Report(state, "analysis");
    state.counters["analysis_ratio"] = pairs.OursMedian() / pairs.ReferenceMedian();
    state.counters["core_share"] = BenchMedian(shares);
    // The CPU time of the import over the analysis', which other work on the machine moves
    // less than the wall times.
    state.counters["cpu_ratio"] = BenchMedian(importCpu) / BenchMedian(analysisCpu);
    state.counters["cores"] = ProcessorCount();
}
BENCHMARK(BM_ImportWithAnalysis)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace
