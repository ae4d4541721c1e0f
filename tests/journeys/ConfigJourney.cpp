// An engineer's round: the configuration program, started on a station's root folder,
// changes a setting on its pages by the mouse and the keyboard, at the widgets a screen
// reader finds by their names, and saves; the playout program's next start honours each,
// as the on-air window shows it.

#include "journeys/JourneyAccessible.h"
#include "journeys/JourneyScreen.h"
#include "journeys/JourneyTest.h"

#include <QRegularExpression>

#include <signal.h>

namespace {

class ConfigJourney : public TJourneyTest {
protected:
    // Shows the page of the menu tree's node iNode, or of its child iChild (its place from
    // 1, reached by the arrow keys: a folder opens when it is chosen); false when the node
    // is not there.
    bool ShowPage(const QString& iNode, int iChild = 0)
    {
        const QRect node = fAccessible.WaitFor(iNode, QStringLiteral("tree item"));
        if (node.isEmpty())
            return false;
        TJourneyScreen::Click(node);
        TJourneyScreen::Keys(QStringList(iChild, QStringLiteral("Down")));
        return true;
    }

    // How many shown widgets are named iName with the role iRole.
    int Count(const QString& iRole, const QString& iName) const
    {
        return int(fAccessible.Shown().count(iRole + QStringLiteral(": ") + iName));
    }

    std::string ShownText() const
    {
        return fAccessible.Shown().join(QLatin1Char('\n')).toStdString();
    }

    TJourneyAccessible fAccessible;
};

TEST_F(ConfigJourney, EachPageChangedAndSavedIsWhatThePlayoutStartShows)
{
    ASSERT_EQ(fAccessible.Open(), QString());
    ASSERT_NO_FATAL_FAILURE(fStation.Start({ QStringLiteral("-mode"), QStringLiteral("config") }));
    const QString window = TJourneyScreen::WaitForProgramWindow();
    ASSERT_FALSE(window.isEmpty());
    // The keyboard goes to it, as to a window an engineer has clicked.
    TJourneyScreen::Activate(window);

    // Playlists: a second playlist.
    ASSERT_TRUE(ShowPage(QStringLiteral("Playlists"))) << ShownText();
    const QRect count
        = fAccessible.WaitFor(QStringLiteral("Number of playlists:"), QStringLiteral("spin box"));
    ASSERT_FALSE(count.isEmpty()) << ShownText();
    TJourneyScreen::Click(count);
    TJourneyScreen::Keys({ QStringLiteral("ctrl+a") });
    TJourneyScreen::Type(QStringLiteral("2"));
    TJourneyScreen::Keys({ QStringLiteral("Tab") });
    // The menu tree gets the new playlist's node at once.
    ASSERT_FALSE(
        fAccessible.WaitFor(QStringLiteral("Playlist 2"), QStringLiteral("tree item")).isEmpty())
        << ShownText();

    // Cartwall, General: switched off.
    ASSERT_TRUE(ShowPage(QStringLiteral("Cartwall"), 1)) << ShownText();
    const QRect cartwall
        = fAccessible.WaitFor(QStringLiteral("Enable Cartwall"), QStringLiteral("check box"));
    ASSERT_FALSE(cartwall.isEmpty()) << ShownText();
    TJourneyScreen::Click(cartwall);

    // GUI, General: the clock without its seconds.
    ASSERT_TRUE(ShowPage(QStringLiteral("GUI"), 2)) << ShownText();
    const QRect clock
        = fAccessible.WaitFor(QStringLiteral("Clock time format:"), QStringLiteral("text"));
    ASSERT_FALSE(clock.isEmpty()) << ShownText();
    TJourneyScreen::Click(clock);
    TJourneyScreen::Keys({ QStringLiteral("ctrl+a") });
    TJourneyScreen::Type(QStringLiteral("hh:nn"));
    TJourneyScreen::Keys({ QStringLiteral("Tab") });

    const QRect save = fAccessible.WaitFor(QStringLiteral("Save"), QStringLiteral("push button"));
    ASSERT_FALSE(save.isEmpty()) << ShownText();
    TJourneyScreen::Click(save);
    ASSERT_EQ(fStation.Ended(), 0) << "Save closes the program";

    ASSERT_NO_FATAL_FAILURE(fStation.Start());
    ASSERT_FALSE(TJourneyScreen::WaitForProgramWindow().isEmpty());
    ASSERT_TRUE(fStation.WaitForLog(QStringLiteral("Starting Engine")));
    // The mode buttons of each playlist.
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return Count(QStringLiteral("push button"), QStringLiteral("AUTO")) == 2; },
        std::chrono::seconds(TJourneyStation::kStartSeconds)))
        << "two playlists on air:\n"
        << ShownText();
    EXPECT_EQ(Count(QStringLiteral("push button"), QStringLiteral("Design Mode")), 0)
        << "no cartwall:\n"
        << ShownText();
    const QStringList clocks = fAccessible.Shown().filter(
        QRegularExpression(QStringLiteral("^label: \\d\\d:\\d\\d(:\\d\\d)?$")));
    ASSERT_EQ(clocks.size(), 1) << "the toolbar's clock:\n" << ShownText();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^label: \\d\\d:\\d\\d$")).match(clocks[0]).hasMatch())
        << clocks[0].toStdString() << ": hours and minutes";

    fStation.Signal(SIGTERM);
    EXPECT_EQ(fStation.Ended(), 0);
}

} // namespace
