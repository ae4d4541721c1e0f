// A presenter's first start on a new station: four files put into the playlist by the
// studio's serial line, automation switched on (the screen shows it) and started; the four
// are heard in order. Closing the window answers its question; the next start has the
// playlist again. And the station's default cartwall preset: a cart loaded on its page and
// fired is heard; closing saves the page, and on the next start the cart fires again.

#include "journeys/JourneyOnAirWindow.h"
#include "journeys/JourneyREST.h"
#include "journeys/JourneyScreen.h"
#include "journeys/JourneySerialLine.h"
#include "journeys/JourneySink.h"
#include "journeys/JourneyTest.h"
#include "support/RequirePulseServer.h"
#include "support/TestSupport.h"

#include <signal.h>

namespace {

constexpr int kTones = 4;
constexpr double kSeconds = 1.0;

class PresenterJourney : public TJourneyTest {
protected:
    void SetUp() override
    {
        REQUIRE_PULSE_SERVER();
        ASSERT_EQ(fSink.Failure(), QString());
        ASSERT_TRUE(fLine.Open());
    }

    // Whether the REST server lists the tones from iFirst on in order as the playlist's
    // content.
    bool ListsTheTones(int iFirst = 1) const
    {
        const QByteArray content = fREST.Get(QStringLiteral("/playlist/0/content"));
        qsizetype at = -1;
        for (int t = iFirst; t <= kTones; ++t) {
            const qsizetype next = content.indexOf(QStringLiteral("tone%1.wav").arg(t).toUtf8());
            if (next <= at)
                return false;
            at = next;
        }
        return true;
    }
    // Whether a cart shows ready (the bright green bar under its title) in the window below
    // the mode buttons, within the bound.
    static bool WaitForAReadyCart(const TJourneyOnAirWindow& iOnAir)
    {
        return testsupport::WaitFor(
            [&] {
                const QRect frame = TJourneyScreen::Geometry(iOnAir.Id());
                return TJourneyScreen::Count(TJourneyScreen::Grab(), frame.adjusted(0, 100, 0, 0),
                           [](QRgb iPixel) {
                               return qGreen(iPixel) > 200 && qRed(iPixel) < 100
                                   && qBlue(iPixel) < 100;
                           })
                    > 1000;
            },
            std::chrono::seconds(TJourneyStation::kStartSeconds));
    }

    // Closes the window and answers its save question with Enter (Yes); the save dialog that
    // follows, titled as iDialog matches, given the keyboard. Empty when a window did not come.
    static QString CloseAnsweringYes(const TJourneyOnAirWindow& iOnAir, const QString& iDialog)
    {
        TJourneyScreen::Activate(iOnAir.Id());
        TJourneyScreen::Keys({ QStringLiteral("alt+F4") });
        const QString question = TJourneyScreen::WaitForWindow(QStringLiteral("^Confirmation"));
        if (question.isEmpty())
            return {};
        TJourneyScreen::Activate(question);
        TJourneyScreen::Keys({ QStringLiteral("Return") });
        const QString dialog = TJourneyScreen::WaitForWindow(iDialog);
        if (!dialog.isEmpty())
            TJourneyScreen::Activate(dialog);
        return dialog;
    }

    TJourneySink fSink;
    TJourneySerialLine fLine;
    TJourneyREST fREST;
};

TEST_F(PresenterJourney, FourFilesPlayInOrderAndTheNextStartHasThePlaylist)
{
    fStation.WriteIni(QStringLiteral("Quorvane"),
        QStringList { QStringLiteral("[General]"), QStringLiteral("PlaylistCount=1"),
            QStringLiteral("[Cartwall]"), QStringLiteral("Enabled=0") }
            + fREST.Settings());
    fSink.Route(fStation);
    fLine.Configure(fStation);
    const QStringList tones = fStation.MakeTones(kTones, kSeconds);

    ASSERT_NO_FATAL_FAILURE(fStation.Start());
    TJourneyOnAirWindow onAir;
    ASSERT_TRUE(onAir.WaitForIt());
    ASSERT_TRUE(fStation.WaitForLog(QStringLiteral("Starting Engine")));
    for (const QString& tone : tones)
        ASSERT_TRUE(fLine.Send(QStringLiteral("PLAYLIST 1 ADDFILE ") + tone));
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return ListsTheTones(); }, std::chrono::seconds(TJourneyStation::kStartSeconds)));

    // The first item's title edited in its dialog, opened by a double click on its row (the
    // playlist's first, under the mode buttons): the new title shows to the REST server.
    int firstRow = -1;
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return (firstRow = onAir.FirstRowY()) > 0; }, std::chrono::seconds(30)));
    TJourneyScreen::Click(onAir.Id(), 400, firstRow, 2);
    const QString editor
        = TJourneyScreen::WaitForWindow(QStringLiteral("^(Edit Playlist Item|tone1)"));
    ASSERT_FALSE(editor.isEmpty());
    TJourneyScreen::Activate(editor);
    TJourneyScreen::Keys({ QStringLiteral("ctrl+a") });
    TJourneyScreen::Type(QStringLiteral("Morning Jingle"));
    TJourneyScreen::Keys({ QStringLiteral("Return") });
    EXPECT_TRUE(TJourneyScreen::WaitForNoWindow(QStringLiteral("^Morning Jingle")));
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return fREST.Get(QStringLiteral("/playlist/0/content")).contains("Morning Jingle"); },
        std::chrono::seconds(30)));

    // Assist mode shows its button lit; automation lights its own.
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return onAir.Mode() == TJourneyOnAirWindow::mAssist; }, std::chrono::seconds(30)));
    fSink.StartRecording();
    ASSERT_TRUE(fLine.Send(QStringLiteral("AUTOMATION 1 ON")));
    EXPECT_TRUE(
        testsupport::WaitFor([&] { return onAir.Mode() == TJourneyOnAirWindow::mAutomation; },
            std::chrono::seconds(30)));
    ASSERT_TRUE(fLine.Send(QStringLiteral("AUTOMATION 1 PLAY")));

    const std::vector<double> onsets = fSink.WaitForTones(kTones, kSeconds);
    for (int t = 0; t < kTones; ++t)
        ASSERT_GE(onsets[std::size_t(t)], 0) << "file " << t + 1 << " was heard";
    for (int t = 1; t < kTones; ++t)
        EXPECT_NEAR(onsets[std::size_t(t)] - onsets[std::size_t(t - 1)], kSeconds, 0.5)
            << "file " << t + 1 << " right after the one before";

    // Closing the window once the playlist has run empty; the window asks whether to save
    // the changed playlist: Enter answers its default, Yes, and the playlist is saved as the
    // station's default playlist, which the next start loads. What played first has gone
    // to the recycle bin.
    ASSERT_TRUE(fStation.WaitForLog(QStringLiteral("ran empty")));
    const QString dialog = CloseAnsweringYes(onAir, QStringLiteral("^Save playlist"));
    ASSERT_FALSE(dialog.isEmpty());
    TJourneyScreen::Type(fStation.File(QStringLiteral("config/default0.qvp")));
    TJourneyScreen::Keys({ QStringLiteral("Return") });
    ASSERT_EQ(fStation.Ended(), 0);

    ASSERT_NO_FATAL_FAILURE(fStation.Start());
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return ListsTheTones(2); }, std::chrono::seconds(TJourneyStation::kStartSeconds)));
    fStation.Signal(SIGTERM);
    EXPECT_EQ(fStation.Ended(), 0);
}

TEST_F(PresenterJourney, ACartOfTheDefaultPresetPlaysAndComesBackWithItsPage)
{
    fStation.WriteIni(QStringLiteral("Quorvane"),
        { QStringLiteral("[General]"), QStringLiteral("PlaylistCount=1"),
            QStringLiteral("[Cartwall]"), QStringLiteral("Enabled=on"),
            QStringLiteral("PlayerCountX=2"), QStringLiteral("PlayerCountY=1") });
    fStation.WriteIni(QStringLiteral("gui"),
        { QStringLiteral("[Playlist0]"), QStringLiteral("SaveConfirmation=off") });
    fSink.Route(fStation);
    fLine.Configure(fStation);
    // The default preset: one page of its own file, empty as yet.
    const QString page = fStation.File(QStringLiteral("Jingles.qcp"));
    testsupport::WriteFileBytes(page,
        "<?xml version=\"1.0\"?>\r\n<CartwallPage><Caption>Jingles</Caption></CartwallPage>\r\n");
    testsupport::WriteFileBytes(fStation.File(QStringLiteral("config/default.qcpx")),
        QStringLiteral("<?xml version=\"1.0\"?>\r\n<CartwallPages><CartwallPage Filename=\"%1\"/>"
                       "</CartwallPages>\r\n")
            .arg(page.toHtmlEscaped())
            .toUtf8());
    const QString jingle = fStation.MakeTones(1, kSeconds, 4)[0];

    ASSERT_NO_FATAL_FAILURE(fStation.Start());
    TJourneyOnAirWindow onAir;
    ASSERT_TRUE(onAir.WaitForIt());
    ASSERT_TRUE(fStation.WaitForLog(QStringLiteral("Starting Engine")));
    fSink.StartRecording();
    // A cart takes its file in the background and ignores a start meanwhile: fired once the
    // screen shows it ready.
    ASSERT_TRUE(fLine.Send(QStringLiteral("CARTWALL 1 LOAD ") + jingle));
    ASSERT_TRUE(WaitForAReadyCart(onAir));
    ASSERT_TRUE(fLine.Send(QStringLiteral("CARTWALL 1 START")));
    // The jingle is the fifth tone.
    EXPECT_GE(fSink.WaitForTones(5, kSeconds, 4)[4], 0);

    // The changed page is saved at the close: Yes to the question, the page's own file in
    // the save dialog, and yes to replacing it.
    const QString dialog = CloseAnsweringYes(onAir, QStringLiteral("^Save Cartwall Page"));
    ASSERT_FALSE(dialog.isEmpty());
    TJourneyScreen::Keys({ QStringLiteral("Return") });
    QStringList saving;
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            saving = TJourneyScreen::Windows(QStringLiteral("^Save Cartwall Page"));
            return saving.size() > 1;
        },
        std::chrono::seconds(30)));
    for (const QString& window : saving)
        if (window != dialog)
            TJourneyScreen::Activate(window);
    TJourneyScreen::Keys({ QStringLiteral("alt+y") });
    ASSERT_EQ(fStation.Ended(), 0);
    EXPECT_TRUE(testsupport::ReadFileBytes(page).contains("tone5.wav"));

    // The next start has the page with its cart: fired, it plays.
    ASSERT_NO_FATAL_FAILURE(fStation.Start());
    ASSERT_TRUE(onAir.WaitForIt());
    ASSERT_TRUE(fStation.WaitForLog(QStringLiteral("Starting Engine")));
    fSink.StartRecording();
    ASSERT_TRUE(WaitForAReadyCart(onAir));
    ASSERT_TRUE(fLine.Send(QStringLiteral("CARTWALL 1 START")));
    EXPECT_GE(fSink.WaitForTones(5, kSeconds, 4)[4], 0);
    fStation.Signal(SIGTERM);
    EXPECT_EQ(fStation.Ended(), 0);
}

} // namespace
