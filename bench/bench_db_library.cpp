// Reading a music library kept as an XML property list of 50,000 songs (with a playlist
// of every tenth song) into the library browser, beside Python's plistlib reading the
// same file, in turns on the same file. "ours_s" and "plistlib_s" are the medians,
// "ratio" plistlib's time over ours (its interpreter's start is in its time, about 20 ms
// of it), "budget_ratio" the goal of 1 s over ours.

#include "BenchPairs.h"

#include "db/DBTestInstance.h"
#include "db/iTunesDatabase.h"

#include "app/Factory.h"
#include "playlist/PlaylistCreators.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Writes one synthetic library to a temporary folder, then times two readers of it in pairs: a
// Python process started anew for each run, and one database object that is activated and
// deactivated again in this process. Both timing lambdas return seconds, or -1.0 when their run
// failed. A failed pair ends the benchmark with an error. The track count leaves the second lambda
// through a captured local and ends up among the counters.
constexpr int kSongs = 50000;
constexpr double kGoalSeconds = 1.0;

// Returns the path of the written file, or an empty string when it cannot be opened for writing.
// The text is written piece by piece, so the whole library is never held in one string here.
QString MakeLibrary(const QString& iFolder)
{
    const QString file = iFolder + QStringLiteral("/Library.xml");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD "
              "PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist "
              "version=\"1.0\">\n<dict>\n\t<key>Major Version</key><integer>1</integer>\n"
              "\t<key>Tracks</key>\n\t<dict>\n");
    // Each arg() fills the lowest-numbered marker left, so the six calls must stay in the order %1
    // to %6. The %20 of the Location URLs counts as marker 20 and survives only because no seventh
    // arg() follows. Song 2016 gets Artist 16, Album 2016, Genre 16, track 2016 % 14 + 1 = 1 and a
    // total time of 182016.
    for (int i = 1; i <= kSongs; ++i)
        out.write(QStringLiteral(
            "\t\t<key>%1</key>\n\t\t<dict>\n\t\t\t<key>Track ID</key><integer>%1</integer>\n"
            "\t\t\t<key>Name</key><string>Song number %1</string>\n\t\t\t<key>Artist</key>"
            "<string>Artist %2</string>\n\t\t\t<key>Album</key><string>Album %3</string>\n"
            "\t\t\t<key>Genre</key><string>Genre %4</string>\n\t\t\t<key>Disc Number</key>"
            "<integer>1</integer>\n\t\t\t<key>Track Number</key><integer>%5</integer>\n"
            "\t\t\t<key>Total Time</key><integer>%6</integer>\n\t\t\t<key>Date Added</key>"
            "<date>2024-05-01T10:00:00Z</date>\n\t\t\t<key>Location</key><string>"
            "file:///Users/station/Music/Artist%20%2/Album%20%3/Song%20%1.mp3</string>\n"
            "\t\t</dict>\n")
                      .arg(i)
                      .arg(i % 2000)
                      .arg(i % 5000)
                      .arg(i % 40)
                      .arg(i % 14 + 1)
                      .arg(180000 + i)
                      .toUtf8());
    out.write("\t</dict>\n\t<key>Playlists</key>\n\t<array>\n\t\t<dict>\n\t\t\t<key>Name</key>"
              "<string>Every tenth</string>\n\t\t\t<key>Playlist ID</key><integer>1</integer>\n"
              "\t\t\t<key>Playlist Items</key>\n\t\t\t<array>\n");
    // IDs 10, 20 ... 50000 give 5,000 entries, each naming a track written above.
    for (int i = 10; i <= kSongs; i += 10)
        out.write(QStringLiteral("\t\t\t\t<dict><key>Track ID</key><integer>%1</integer></dict>\n")
                      .arg(i)
                      .toUtf8());
    out.write("\t\t\t</array>\n\t\t</dict>\n\t</array>\n</dict>\n</plist>\n");
    // Leaving the function destroys the QFile, which flushes and closes it before the caller reads
    // the path.
    return file;
}

void BM_PropertyListLibraryVsPlistlib(benchmark::State& ioState)
{
    // Removes the folder with the library when it is destroyed; declared first, it outlives
    // everything that reads the file.
    QTemporaryDir dir;
    const QString file = MakeLibrary(dir.path());
    Ref<TDBTestInstance> instance(new TDBTestInstance);
    auto factory = std::make_unique<TFactory>(instance->Instance(), PlaylistFactoryCreators());
    instance->UseFactory(factory.get());
    Ref<TiTunesDatabase> database(NewObject<TiTunesDatabase>(instance->Instance()));
    database->SetFilename(file);
    std::size_t songs = 0;
    TBenchPairs pairs;
    for (auto _ : ioState) {
        const bool ran = pairs.Run(
            kBenchPairs,
            [&] {
                QElapsedTimer timer;
                timer.start();
                // Blocks until Python exits. A process that cannot start or crashes gives a
                // negative code, so it counts as failed just like a Python error.
                const int code = QProcess::execute(QStringLiteral("python3"),
                    { QStringLiteral("-c"),
                        QStringLiteral(
                            "import plistlib, sys; plistlib.load(open(sys.argv[1], 'rb'))"),
                        file });
                return code == 0 ? timer.nsecsElapsed() / 1e9 : -1.0;
            },
            [&] {
                QElapsedTimer timer;
                timer.start();
                try {
                    database->SetActiveSync();
                } catch (...) {
                    return -1.0;
                }
                // Taken before the count and the deactivation, which keeps both out of the
                // measured time.
                const double seconds = timer.nsecsElapsed() / 1e9;
                songs = database->TrackCount();
                // Each turn has to begin with an inactive database, since the same object is used
                // for all of them.
                database->SetActive(false);
                return seconds;
            });
        if (!ran) {
            ioState.SkipWithError("a run failed");
            // Leaves only the loop, so the releases at the end still run.
            break;
        }
    }
    pairs.Report(ioState, "plistlib");
    ioState.counters["songs"] = static_cast<double>(songs);
    // At least 1 meets the goal: a median of 0.5 s gives 2.
    ioState.counters["budget_ratio"] = kGoalSeconds / pairs.OursMedian();
    // The database goes before the factory releases the instance; left to the end of the scope, it
    // would go after.
    database = nullptr;
    factory->ReleaseInstance();
}

} // namespace

// One iteration already holds all the pairs, so the benchmark's own time is their sum with
// Python's runs included; the counters carry the result.
BENCHMARK(BM_PropertyListLibraryVsPlistlib)->Unit(benchmark::kMillisecond)->Iterations(1);
