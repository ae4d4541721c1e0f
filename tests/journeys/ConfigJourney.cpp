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
    // Clicks the shown widget named iName with the role iRole; false when none came.
    bool Click(const QString& iName, const QString& iRole)
    {
        const QRect widget = fAccessible.WaitFor(iName, iRole);
        if (widget.isEmpty())
            return false;
        TJourneyScreen::Click(widget);
        return true;
    }

    // Types iText into the field named iName with the role iRole in place of its text, and
    // leaves it; false when there is no such field.
    bool Enter(const QString& iName, const QString& iRole, const QString& iText)
    {
        if (!Click(iName, iRole))
            return false;
        TJourneyScreen::Keys({ QStringLiteral("ctrl+a") });
        TJourneyScreen::Type(iText);
        TJourneyScreen::Keys({ QStringLiteral("Tab") });
        return true;
    }

    // Shows the page of the menu tree's node iNode, or of its child iChild (its place from
    // 1, reached by the arrow keys: a folder opens when it is chosen); false when the node
    // is not there.
    bool ShowPage(const QString& iNode, int iChild = 0)
    {
        if (!Click(iNode, QStringLiteral("tree item")))
            return false;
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

    // Playlists: a second playlist; the menu tree gets its node at once.
    ASSERT_TRUE(ShowPage(QStringLiteral("Playlists"))) << ShownText();
    ASSERT_TRUE(Enter(
        QStringLiteral("Number of playlists:"), QStringLiteral("spin box"), QStringLiteral("2")))
        << ShownText();
    ASSERT_FALSE(
        fAccessible.WaitFor(QStringLiteral("Playlist 2"), QStringLiteral("tree item")).isEmpty())
        << ShownText();

    // Playlist 1, its control bar: no item count and duration boxes.
    ASSERT_TRUE(ShowPage(QStringLiteral("Playlist 1"))) << ShownText();
    ASSERT_TRUE(Click(QStringLiteral("Control Bar"), QStringLiteral("page tab"))) << ShownText();
    ASSERT_TRUE(
        Click(QStringLiteral("Show item count and duration boxes"), QStringLiteral("list item")))
        << ShownText();
    TJourneyScreen::Keys({ QStringLiteral("space") });

    // Cartwall, General: switched off.
    ASSERT_TRUE(ShowPage(QStringLiteral("Cartwall"), 1)) << ShownText();
    ASSERT_TRUE(Click(QStringLiteral("Enable Cartwall"), QStringLiteral("check box")))
        << ShownText();

    // GUI, General: the clock without its seconds.
    ASSERT_TRUE(ShowPage(QStringLiteral("GUI"), 2)) << ShownText();
    ASSERT_TRUE(Enter(
        QStringLiteral("Clock time format:"), QStringLiteral("text"), QStringLiteral("hh:nn")))
        << ShownText();

    // GUI, Browser: its button in the toolbar.
    ASSERT_TRUE(ShowPage(QStringLiteral("GUI"), 6)) << ShownText();
    ASSERT_TRUE(
        Click(QStringLiteral("Show Browser button in toolbar"), QStringLiteral("list item")))
        << ShownText();
    TJourneyScreen::Keys({ QStringLiteral("space") });

    ASSERT_TRUE(Click(QStringLiteral("Save"), QStringLiteral("push button"))) << ShownText();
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
    EXPECT_EQ(fAccessible.Shown()
                  .filter(QRegularExpression(QStringLiteral("^push button: \\d+ / ")))
                  .size(),
        1)
        << "the count and duration of the second playlist only:\n"
        << ShownText();
    EXPECT_EQ(fAccessible.Shown()
                  .filter(QRegularExpression(QStringLiteral("^(check box|push button): Browser$")))
                  .size(),
        1)
        << "the Browser button in the toolbar:\n"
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
