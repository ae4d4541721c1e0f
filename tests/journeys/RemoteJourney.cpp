// Remote control of the on-air window: command words typed into the Remote Control Console
// and sent down the studio's serial line take effect on the screen, and what they change
// in the playlist shows to the REST server's clients.

#include "journeys/JourneyOnAirWindow.h"
#include "journeys/JourneyREST.h"
#include "journeys/JourneyScreen.h"
#include "journeys/JourneySerialLine.h"
#include "journeys/JourneyTest.h"
#include "support/TestSupport.h"

#include <signal.h>

namespace {

class RemoteJourney : public TJourneyTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fLine.Open());
        fStation.WriteIni(QStringLiteral("Quorvane"),
            QStringList { QStringLiteral("[General]"), QStringLiteral("PlaylistCount=1"),
                QStringLiteral("[Cartwall]"), QStringLiteral("Enabled=0") }
                + fREST.Settings());
        fLine.Configure(fStation);
        ASSERT_NO_FATAL_FAILURE(fStation.Start());
        ASSERT_TRUE(fOnAir.WaitForIt());
        ASSERT_TRUE(fStation.WaitForLog(QStringLiteral("Starting Engine")));
    }
    // Types a command into the console in place of the one before and runs it with Enter.
    void TypeIntoTheConsole(const QString& iConsole, const QString& iCommand)
    {
        TJourneyScreen::Activate(iConsole);
        TJourneyScreen::Keys({ QStringLiteral("ctrl+a") });
        TJourneyScreen::Type(iCommand);
        TJourneyScreen::Keys({ QStringLiteral("Return") });
    }
    static constexpr std::chrono::seconds kShown { 30 };

    TJourneySerialLine fLine;
    TJourneyREST fREST;
    TJourneyOnAirWindow fOnAir;
};

TEST_F(RemoteJourney, TheConsolesAndTheSerialLinesCommandWordsShowOnTheScreen)
{
    // The console, moved off the mode buttons and the playlist's left half.
    const QString console = fOnAir.OpenConsole();
    ASSERT_FALSE(console.isEmpty());
    TJourneyScreen::Move(console, 660, 420);

    // Automation on from the console lights its button; off from the serial line lights the
    // assist button again.
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return fOnAir.Mode() == TJourneyOnAirWindow::mAssist; }, kShown));
    TypeIntoTheConsole(console, QStringLiteral("AUTOMATION 1 ON"));
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return fOnAir.Mode() == TJourneyOnAirWindow::mAutomation; }, kShown));
    ASSERT_TRUE(fLine.Send(QStringLiteral("AUTOMATION 1 OFF")));
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return fOnAir.Mode() == TJourneyOnAirWindow::mAssist; }, kShown));

    // The dark mode from the serial line darkens the window, and the console brings the
    // light back.
    const double light = fOnAir.Brightness();
    ASSERT_TRUE(fLine.Send(QStringLiteral("DARKMODE ON")));
    EXPECT_TRUE(testsupport::WaitFor([&] { return fOnAir.Brightness() < light / 2; }, kShown))
        << "light " << light;
    TypeIntoTheConsole(console, QStringLiteral("DARKMODE OFF"));
    EXPECT_TRUE(testsupport::WaitFor([&] { return fOnAir.Brightness() > light * 0.9; }, kShown));

    // The Event Scheduler opens by its word.
    ASSERT_TRUE(fLine.Send(QStringLiteral("EVENTSCHEDULER SHOW")));
    const QString scheduler = TJourneyScreen::WaitForWindow(QStringLiteral("^Event Scheduler"));
    ASSERT_FALSE(scheduler.isEmpty());
    TJourneyScreen::Activate(scheduler);
    TJourneyScreen::Keys({ QStringLiteral("alt+F4") });
    EXPECT_TRUE(TJourneyScreen::WaitForNoWindow(QStringLiteral("^Event Scheduler")));

    fStation.Signal(SIGTERM);
    EXPECT_EQ(fStation.Ended(), 0);
}

TEST_F(RemoteJourney, AFileAddedByTheSerialLineAndTheConsoleShowsToTheRESTServer)
{
    const QStringList tones = fStation.MakeTones(2, 1.0);
    ASSERT_TRUE(fLine.Send(QStringLiteral("PLAYLIST 1 ADDFILE ") + tones[0]));
    const QString console = fOnAir.OpenConsole();
    ASSERT_FALSE(console.isEmpty());
    TypeIntoTheConsole(console, QStringLiteral("PLAYLIST 1 ADDFILE ") + tones[1]);
    QByteArray content;
    EXPECT_TRUE(testsupport::WaitFor(
        [&] {
            content = fREST.Get(QStringLiteral("/playlist/0/content"));
            const qsizetype first = content.indexOf("tone1.wav");
            return first >= 0 && content.indexOf("tone2.wav") > first;
        },
        kShown))
        << content.toStdString();

    // Cleared from the serial line: the list is empty.
    ASSERT_TRUE(fLine.Send(QStringLiteral("PLAYLIST 1 CLEAR")));
    EXPECT_TRUE(testsupport::WaitFor(
        [&] {
            content = fREST.Get(QStringLiteral("/playlist/0/content"));
            return content.contains("\"Items\"") && !content.contains("tone1.wav");
        },
        kShown))
        << content.toStdString();
    fStation.Signal(SIGTERM);
    EXPECT_EQ(fStation.Ended(), 0);
}

} // namespace
