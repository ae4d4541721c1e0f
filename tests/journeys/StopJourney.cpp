// Stopping the station: a stop signal after automation has played, and the presenter
// closing the on-air window while helper windows are open. Either way the program ends
// with status 0 and has saved what it keeps.

#include "journeys/JourneyOnAirWindow.h"
#include "journeys/JourneyScreen.h"
#include "journeys/JourneySerialLine.h"
#include "journeys/JourneySink.h"
#include "journeys/JourneyTest.h"
#include "support/RequirePulseServer.h"

#include <signal.h>

namespace {

class StopJourney : public TJourneyTest {
protected:
    // One playlist, no cartwall, the playlist saved without a question.
    void MakeStation()
    {
        fStation.WriteIni(QStringLiteral("Quorvane"),
            { QStringLiteral("[General]"), QStringLiteral("PlaylistCount=1"),
                QStringLiteral("[Cartwall]"), QStringLiteral("Enabled=0") });
        fStation.WriteIni(QStringLiteral("gui"),
            { QStringLiteral("[Playlist0]"), QStringLiteral("SaveConfirmation=off") });
    }
};

TEST_F(StopJourney, AStopSignalAfterAutomationHasPlayedEndsWithStatus0AndTheSettingsSaved)
{
    REQUIRE_PULSE_SERVER();
    TJourneySink sink;
    ASSERT_EQ(sink.Failure(), QString());
    MakeStation();
    sink.Route(fStation);
    const QStringList tones = fStation.MakeTones(2, 1.0);
    fStation.WriteStartupCommands(QStringLiteral("PLAYLIST 1 ADDFILE %1;PLAYLIST 1 ADDFILE %2;"
                                                 "AUTOMATION 1 ON;AUTOMATION 1 PLAY")
                                      .arg(tones[0], tones[1]));
    sink.StartRecording();
    ASSERT_NO_FATAL_FAILURE(fStation.Start());

    const std::vector<double> onsets = sink.WaitForTones(2, 1.0);
    ASSERT_GE(onsets[0], 0) << "the first file was heard";
    ASSERT_GE(onsets[1], 0) << "the second file was heard";
    EXPECT_NEAR(onsets[1] - onsets[0], 1.0, 0.5) << "one after the other";

    fStation.Signal(SIGTERM);
    EXPECT_EQ(fStation.Ended(), 0);
    EXPECT_NE(fStation.ReadIni(QStringLiteral("position"), QStringLiteral("MainWindow/Width")),
        QString());
}

TEST_F(StopJourney, ClosingTheWindowWithTheConsoleAndTheEventEditorOpenEndsTheProgram)
{
    TJourneySerialLine line;
    ASSERT_TRUE(line.Open());
    MakeStation();
    line.Configure(fStation);
    ASSERT_NO_FATAL_FAILURE(fStation.Start());
    TJourneyOnAirWindow onAir;
    ASSERT_TRUE(onAir.WaitForIt());
    const QString window = onAir.Id();
    ASSERT_TRUE(fStation.WaitForLog(QStringLiteral("Starting Engine")));
    ASSERT_FALSE(onAir.OpenConsole().isEmpty());

    // The Event Scheduler by its command word on the serial line, and in it a new event's
    // editor.
    ASSERT_TRUE(line.Send(QStringLiteral("EVENTSCHEDULER SHOW")));
    const QString scheduler = TJourneyScreen::WaitForWindow(QStringLiteral("^Event Scheduler"));
    ASSERT_FALSE(scheduler.isEmpty());
    TJourneyScreen::Activate(scheduler);
    TJourneyScreen::Keys({ QStringLiteral("Insert") });
    ASSERT_FALSE(TJourneyScreen::WaitForWindow(QStringLiteral("^Event Editor")).isEmpty());

    // The editor is modal and on top: the window manager's close goes to it, and the
    // program runs on.
    TJourneyScreen::Keys({ QStringLiteral("alt+F4") });
    EXPECT_TRUE(TJourneyScreen::WaitForNoWindow(QStringLiteral("^Event Editor")));
    EXPECT_TRUE(fStation.Running());
    TJourneyScreen::Activate(scheduler);
    TJourneyScreen::Keys({ QStringLiteral("alt+F4") });
    EXPECT_TRUE(TJourneyScreen::WaitForNoWindow(QStringLiteral("^Event Scheduler")));

    // With the console still open, the on-air window's close ends the program.
    EXPECT_FALSE(TJourneyScreen::Windows(QStringLiteral("^Remote Control Console")).isEmpty());
    TJourneyScreen::Activate(window);
    TJourneyScreen::Keys({ QStringLiteral("alt+F4") });
    EXPECT_EQ(fStation.Ended(), 0);
}

} // namespace
