// A music director's round: the database program started on a root folder whose library
// (SQLite, made here) has the stations "A\x", "A\y" and "z", with the library's login
// stored. Its main window comes up on the default station with the four pages; a click on
// the station tab "z" switches the window to it; moved and closed by a signal as the
// session's end closes it, the program ends with status 0, and its next start shows the
// window where it was left, on the default station again.

#include "db/AuthTestSupport.h"
#include "db/SQLMusicDatabases.h"
#include "journeys/JourneyAccessible.h"
#include "journeys/JourneyLibrary.h"
#include "journeys/JourneyScreen.h"
#include "journeys/JourneyTest.h"

#include <signal.h>

namespace {

class DBJourney : public TJourneyTest {
protected:
    void MakeLibrary()
    {
        fDB = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), fStation.Root());
        fDB->Setup(kAdminPassword, fStation.File(QStringLiteral("Audio")));
        {
            const SQLConnectionPtr c = fDB->Connect();
            ExecWith(c, QStringLiteral("UPDATE stations SET name='A\\x' WHERE idx=1"));
            ExecWith(c, QStringLiteral("INSERT INTO stations (name) VALUES ('A\\y')"));
            ExecWith(c, QStringLiteral("INSERT INTO stations (name) VALUES ('z')"));
        }
        WriteJourneyLibraryConnection(fStation, *fDB);
    }
    std::string ShownText() const
    {
        return fAccessible.Shown().join(QLatin1Char('\n')).toStdString();
    }

    std::unique_ptr<TSQLMusicDatabase> fDB;
    TJourneyAccessible fAccessible;
};

TEST_F(DBJourney, TheMainWindowSwitchesStationsByItsTabsAndComesBackWhereItWasLeft)
{
    ASSERT_EQ(fAccessible.Open(), QString());
    MakeLibrary();
    ASSERT_NO_FATAL_FAILURE(fStation.Start({ QStringLiteral("-mode"), QStringLiteral("db") }));
    const QString window = TJourneyScreen::WaitForWindow(
        QStringLiteral("^QuorvaneDB - Library - A\\\\x$"), TJourneyStation::kStartSeconds);
    ASSERT_FALSE(window.isEmpty()) << fStation.Printed().toStdString();
    TJourneyScreen::Activate(window);
    for (const char* page : { "Library", "Playlist", "Advertising", "Reports" })
        EXPECT_FALSE(fAccessible.WaitFor(QLatin1String(page), QStringLiteral("page tab")).isEmpty())
            << page << "\n"
            << ShownText();

    const QRect z = fAccessible.WaitFor(QStringLiteral("z"), QStringLiteral("page tab"));
    ASSERT_FALSE(z.isEmpty()) << ShownText();
    TJourneyScreen::Click(z);
    EXPECT_FALSE(
        TJourneyScreen::WaitForWindow(QStringLiteral("^QuorvaneDB - Library - z$")).isEmpty());

    const QRect shown = TJourneyScreen::Geometry(window);
    TJourneyScreen::Move(window, shown.left() + 70, shown.top() + 50);
    QRect left;
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return (left = TJourneyScreen::Geometry(window)).topLeft() != shown.topLeft(); },
        std::chrono::seconds(10)));
    fStation.Signal(SIGTERM);
    ASSERT_EQ(fStation.Ended(), 0) << fStation.Printed().toStdString();
    EXPECT_EQ(fStation.ReadIni(QStringLiteral("preferences"),
                  QStringLiteral("DBMain %1/SearchMode").arg(fDB->DatabaseID())),
        QStringLiteral("Search"));

    ASSERT_NO_FATAL_FAILURE(fStation.Start({ QStringLiteral("-mode"), QStringLiteral("db") }));
    const QString again = TJourneyScreen::WaitForWindow(
        QStringLiteral("^QuorvaneDB - Library - A\\\\x$"), TJourneyStation::kStartSeconds);
    ASSERT_FALSE(again.isEmpty()) << fStation.Printed().toStdString();
    EXPECT_EQ(TJourneyScreen::Geometry(again).topLeft(), left.topLeft());
    fStation.Signal(SIGTERM);
    EXPECT_EQ(fStation.Ended(), 0);
}

} // namespace
