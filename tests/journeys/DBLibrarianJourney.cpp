// A librarian fills an empty library from a folder of tagged files and builds the hour
// that a presenter then plays. The database program on a root folder with an empty
// library (SQLite, made here, its storage chosen for imports): the library's New Item
// menu imports the folder through its file dialog, answered by typing; on the Playlist
// page the library's search box finds the imported items and, in the insert-into-playlist
// double-click mode, three of them go into the hour, which Save stores; the program ends
// by the session's signal. The playout program on the same root folder: its browser
// pane's Add menu opens the database playlist browser on the current hour, whose menu
// loads the hour into the on-air playlist; AUTO and Play: the three tones are heard in
// the hour's order on the journey's sink, and the imported file left out is not.

#include "db/AuthTestSupport.h"
#include "db/intf/DBAccessIntf.h"
#include "db/SQLMusicDatabases.h"
#include "journeys/JourneyAccessible.h"
#include "journeys/JourneyLibrary.h"
#include "journeys/JourneyOnAirWindow.h"
#include "journeys/JourneyScreen.h"
#include "journeys/JourneySink.h"
#include "journeys/JourneyTest.h"
#include "playout/ToneAnalysis.h"
#include "support/RequirePulseServer.h"

#include "core/DateTimeRoutines.h"

#include <QDir>
#include <QRegularExpression>

#include <signal.h>

#include <sstream>

namespace {

constexpr double kLibrarianToneSeconds = 2.0;
// The imported files, by tone: the first three make the hour, the last stays out.
const char* const kLibrarianTitles[] = { "Dawn Tone", "Noon Tone", "Dusk Tone", "Night Tone" };
constexpr int kLibrarianTones = 4;
constexpr int kLibrarianHour = 3;
// The Add menu of the browser pane: Directory, Directory Tree, Playlist File, then
// Database and Database Playlist.
constexpr int kAddMenuDatabasePlaylist = 4;

class DBLibrarianJourney : public TJourneyTest {
protected:
    void SetUp() override
    {
        REQUIRE_PULSE_SERVER();
        ASSERT_EQ(fAccessible.Open(), QString());
        ASSERT_EQ(fSink.Failure(), QString());
    }
    // The library, empty but for its storage "Music" (the root's Audio folder), which
    // imports go to; and the folder of tagged tone files to import.
    void MakeLibrary()
    {
        fDB = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), fStation.Root());
        fDB->Setup(kAdminPassword, fStation.File(QStringLiteral("Audio")));
        const Ref<TSQLMusicInstance> instance = TSQLMusicInstance::New(fStation.Root() + u'/');
        {
            const Ref<TBaseSQLDBConnection> connection
                = fDB->Configured(instance->Instance(), kAdminPassword);
            connection->CreateAccessWithAuthentication(connection->GetDefaultAuthData(), true)
                ->SetConfigValue(QStringLiteral("Import.Storage"), QStringLiteral("1"));
        }
        instance->Release();
        WriteJourneyLibraryConnection(fStation, *fDB);
        fIncoming = fStation.File(QStringLiteral("Incoming"));
        QDir().mkpath(fIncoming);
        for (int n = 0; n < kLibrarianTones; ++n)
            ASSERT_EQ(tonetest::MakeToneFile(fIncoming + QStringLiteral("/tone%1.wav").arg(n + 1),
                          tonetest::ToneFrequency(n), kLibrarianToneSeconds, tonetest::kRate,
                          { QStringLiteral("title=") + QLatin1String(kLibrarianTitles[n]),
                              QStringLiteral("artist=The Librarians") }),
                QString());
    }
    // The title of the library's item whose file is named iFile; empty for none.
    QString ImportedTitleOf(const QString& iFile) const
    {
        const SQLStatementPtr query = fDB->Connect()->PrepareStatement(
            QStringLiteral("SELECT title FROM items WHERE filename LIKE :file"));
        query->SetStringByName(QStringLiteral("file"), u'%' + iFile + u'%');
        const SQLResultSetPtr found = query->ExecuteQueryPrepared();
        return found->First() ? found->GetString(1) : QString();
    }
    // Both programs open the current hour: the journey starts with time left in it.
    static bool WaitForRoomInTheHour()
    {
        constexpr double kRoomSeconds = 150;
        const auto secondsLeft = [] { return (TruncateToHour(Now()) + 1.0 / 24 - Now()) * 86400; };
        if (secondsLeft() >= kRoomSeconds)
            return true;
        const TDateTime hour = TruncateToHour(Now());
        return testsupport::WaitFor([&] { return TruncateToHour(Now()) > hour; },
            std::chrono::seconds(int(kRoomSeconds) + 10));
    }

    std::unique_ptr<TSQLMusicDatabase> fDB;
    QString fIncoming;
    TJourneyAccessible fAccessible;
    TJourneySink fSink;
};

TEST_F(DBLibrarianJourney, ImportedFilesMakeTheHourThatThePresenterLoadsAndPlays)
{
    ASSERT_TRUE(WaitForRoomInTheHour());
    ASSERT_NO_FATAL_FAILURE(MakeLibrary());
    ASSERT_FALSE(StartJourneyDatabaseProgram(fStation).isEmpty());

    // Into the library's unsorted items: New Item's "Import Files..." (after the item
    // classes, before a separator and the remote file) opens the file dialog, answered by
    // typing the paths of the folder's files.
    ASSERT_TRUE(fAccessible.Click(QStringLiteral("Folders"), QStringLiteral("tree item")))
        << fAccessible.ShownText();
    TJourneyScreen::Keys({ QStringLiteral("Right") });
    ASSERT_TRUE(fAccessible.Click(QStringLiteral("Unsorted"), QStringLiteral("tree item")))
        << fAccessible.ShownText();
    const QRect newItem = fAccessible.WaitFor(QStringLiteral("New Item"));
    ASSERT_FALSE(newItem.isEmpty()) << fAccessible.ShownText();
    ASSERT_TRUE(TJourneyScreen::ChooseFromMenu(newItem, -2));
    const QString dialog = TJourneyScreen::WaitForWindow(QStringLiteral("^Insert Files$"));
    ASSERT_FALSE(dialog.isEmpty()) << fAccessible.ShownText();
    TJourneyScreen::Activate(dialog);
    QStringList names;
    for (int n = 0; n < kLibrarianTones; ++n)
        names << QStringLiteral("\"%1/tone%2.wav\"").arg(fIncoming).arg(n + 1);
    TJourneyScreen::Type(names.join(u' '));
    TJourneyScreen::Keys({ QStringLiteral("Return") });
    // The import's dialog, then its progress window, which stays for the user to read.
    ASSERT_TRUE(fAccessible.Click(QStringLiteral("Import"), QStringLiteral("push button")))
        << fAccessible.ShownText();
    ASSERT_TRUE(fAccessible.Click(QStringLiteral("Close"), QStringLiteral("push button"), 1, 60))
        << fAccessible.ShownText();

    // On the Playlist page, the library beside the hour: found by the search box, and each
    // double-clicked in the insert-into-playlist mode.
    ASSERT_TRUE(fAccessible.Click(QStringLiteral("Playlist"), QStringLiteral("page tab")))
        << fAccessible.ShownText();
    ASSERT_TRUE(fAccessible.Click(QStringLiteral("Search"))) << fAccessible.ShownText();
    TJourneyScreen::Type(QStringLiteral("Tone"));
    TJourneyScreen::Keys({ QStringLiteral("Return") });
    for (const char* title : kLibrarianTitles)
        ASSERT_FALSE(fAccessible.WaitFor(QLatin1String(title)).isEmpty())
            << title << " was imported and found\n"
            << fAccessible.ShownText();
    ASSERT_TRUE(
        fAccessible.Click(QStringLiteral("Double-clicking an item inserts it into playlist")))
        << fAccessible.ShownText();
    // The library's rows come before the playlist's on the page.
    for (int n = 0; n < kLibrarianHour; ++n)
        ASSERT_TRUE(fAccessible.Click(QLatin1String(kLibrarianTitles[n]), {}, 2));
    // Each of the three shows in the list and in the hour, the fourth in the list alone.
    const auto shownTimes = [&](const char* iTitle) {
        return fAccessible.Shown()
            .filter(QRegularExpression(QStringLiteral(": %1$").arg(QLatin1String(iTitle))))
            .size();
    };
    for (int n = 0; n < kLibrarianTones; ++n)
        EXPECT_TRUE(testsupport::WaitFor(
            [&] { return shownTimes(kLibrarianTitles[n]) == (n < kLibrarianHour ? 2 : 1); },
            std::chrono::seconds(10)))
            << kLibrarianTitles[n] << " shown " << shownTimes(kLibrarianTitles[n]) << " times\n"
            << fAccessible.ShownText();
    ASSERT_TRUE(fAccessible.Click(QStringLiteral("Save"), QStringLiteral("push button")))
        << fAccessible.ShownText();
    // Stored: the end asks nothing.
    fStation.Signal(SIGTERM);
    ASSERT_EQ(fStation.Ended(), 0) << fStation.Printed().toStdString();
    // The library the program wrote: each file's item has the title of its own tags.
    for (int n = 0; n < kLibrarianTones; ++n)
        EXPECT_EQ(ImportedTitleOf(QStringLiteral("tone%1.wav").arg(n + 1)),
            QLatin1String(kLibrarianTitles[n]));

    // The studio: one playlist, no cartwall, the journey's sink.
    fSink.Route(fStation);
    fStation.WriteStudio();
    ASSERT_NO_FATAL_FAILURE(fStation.Start());
    TJourneyOnAirWindow onAir;
    ASSERT_TRUE(onAir.WaitForIt());
    TJourneyScreen::Activate(onAir.Id());

    // The browser pane's database playlist, on the current hour; its menu's first entry
    // loads it into the on-air playlist.
    const QRect add = fAccessible.WaitFor(
        QStringLiteral("Add"), QStringLiteral("push button"), TJourneyStation::kStartSeconds);
    ASSERT_FALSE(add.isEmpty()) << fAccessible.ShownText();
    ASSERT_TRUE(TJourneyScreen::ChooseFromMenu(add, kAddMenuDatabasePlaylist));
    for (int n = 0; n < kLibrarianHour; ++n)
        ASSERT_FALSE(fAccessible.WaitFor(QLatin1String(kLibrarianTitles[n])).isEmpty())
            << "the browser shows the saved hour\n"
            << fAccessible.ShownText();
    const QRect menu = fAccessible.WaitFor(QStringLiteral("..."), QStringLiteral("push button"));
    ASSERT_FALSE(menu.isEmpty()) << fAccessible.ShownText();
    ASSERT_TRUE(TJourneyScreen::ChooseFromMenu(menu, 0));

    ASSERT_TRUE(fAccessible.Click(QStringLiteral("AUTO"), QStringLiteral("push button")))
        << fAccessible.ShownText();
    fSink.StartRecording();
    ASSERT_TRUE(fAccessible.Click(QStringLiteral("Play"), QStringLiteral("push button")))
        << fAccessible.ShownText();
    fSink.WaitForTones(kLibrarianHour, kLibrarianToneSeconds - 0.5);
    const std::vector<double> onsets = fSink.Onsets(kLibrarianTones);
    std::ostringstream heard;
    for (int n = 0; n < kLibrarianTones; ++n)
        heard << kLibrarianTitles[n] << " at " << onsets[n] << " s\n";
    SCOPED_TRACE(heard.str());
    for (int n = 0; n < kLibrarianHour; ++n)
        EXPECT_GE(onsets[n], 0) << kLibrarianTitles[n] << " was heard\n"
                                << fStation.LogTail().toStdString();
    for (int n = 1; n < kLibrarianHour; ++n)
        EXPECT_GT(onsets[n], onsets[n - 1]) << "in the hour's order";
    EXPECT_LT(onsets[kLibrarianHour], 0) << "the file left out of the hour was not played";
    fStation.Signal(SIGTERM);
    EXPECT_EQ(fStation.Ended(), 0);
}

} // namespace
