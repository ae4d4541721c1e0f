// The auto importer as a station's library runs it: files dropped into its watched folder
// (moved in whole, as a transfer from another computer ends) appear in the library with
// the title and artist of their tags, and a stop signal ends it with status 0.

#include "DBImporterStation.h"
#include "journeys/JourneyTest.h"
#include "support/ToolRunner.h"

#include <signal.h>

namespace {

class ImporterJourney : public TJourneyTest {
protected:
    // The library's items as the database shows them: "title|artist" lines.
    QString Items() const
    {
        return QString::fromUtf8(RunTool(QStringLiteral("sqlite3"),
            { fLibrary.DB->Database,
                QStringLiteral("SELECT title, artist FROM items ORDER BY title") })
                                     .Output);
    }

    testsupport::TempDir fDir;
    TDBImporterStation fLibrary { fDir.Path(), { fitNativeTags, fitDuration },
        fStation.Root() + QLatin1Char('/') };
};

TEST_F(ImporterJourney, DroppedFilesAppearInTheLibraryWithTheirTags)
{
    ASSERT_NO_FATAL_FAILURE(
        fStation.Start({ QStringLiteral("-mode"), QStringLiteral("dbimporter") }));
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            return fStation.Printed().contains(QStringLiteral("started")) || !fStation.Running();
        },
        std::chrono::seconds(TJourneyStation::kStartSeconds)))
        << fStation.Printed().toStdString();

    const struct {
        const char* File;
        const char* Title;
        const char* Artist;
    } songs[] = { { "morning.mp3", "Morning Song", "The Early Birds" },
        { "evening.ogg", "Evening Song", "Night Owls" } };
    QDir().mkpath(fDir.File(QStringLiteral("staging")));
    for (const auto& song : songs) {
        const QString staged = fDir.File(QStringLiteral("staging/")) + QLatin1String(song.File);
        const TToolResult made = RunTool(QStringLiteral("ffmpeg"),
            { QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                QStringLiteral("sine=frequency=440:duration=2"), QStringLiteral("-metadata"),
                QStringLiteral("title=") + QLatin1String(song.Title), QStringLiteral("-metadata"),
                QStringLiteral("artist=") + QLatin1String(song.Artist), staged });
        ASSERT_EQ(made.ExitCode, 0) << made.Errors.toStdString();
        ASSERT_TRUE(
            QFile::rename(staged, fLibrary.Drop + QLatin1Char('/') + QLatin1String(song.File)));
    }

    QString items;
    EXPECT_TRUE(testsupport::WaitFor(
        [&] {
            items = Items();
            return items.count(QLatin1Char('\n')) >= 2 || !fStation.Running();
        },
        std::chrono::seconds(60)));
    EXPECT_EQ(items, QStringLiteral("Evening Song|Night Owls\nMorning Song|The Early Birds\n"))
        << fStation.Printed().toStdString();
    // Imported files leave the watched folder for the library's storage (after their rows).
    EXPECT_TRUE(
        testsupport::WaitFor([&] { return QDir(fLibrary.Drop).entryList(QDir::Files).isEmpty(); },
            std::chrono::seconds(30)))
        << QDir(fLibrary.Drop).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(QDir(fLibrary.Music).entryList(QDir::Files).size(), 2);

    fStation.Signal(SIGTERM);
    EXPECT_EQ(fStation.Ended(), 0);
}

} // namespace
