// An engineer's round: the configuration program, started on a station's root folder,
// changes a setting on each of its pages by the mouse and the keyboard, at the widgets a
// screen reader finds by their names, and saves. The playout program's next start honours
// each, as its on-air window and the files it writes (its log, its recordings) show; a
// setting that only other run modes or later events use is shown again by the
// configuration program's next start, from what it wrote.

#include "journeys/JourneyAccessible.h"
#include "journeys/JourneyScreen.h"
#include "journeys/JourneySink.h"
#include "journeys/JourneyTest.h"
#include "support/RequirePulseServer.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include <signal.h>

namespace {

// A setting of a page as the engineer changes it: a check box or an option of a list
// toggled, a text typed in place of a field's or a table cell's, an entry of a drop-down
// list chosen, a colour panel's colour chosen, or an entry added to a list.
struct TSetting {
    // The page: the menu tree's node ("folder|node" inside a folder), or its child (its
    // place from 1) when Child > 0.
    const char* Node;
    int Child;
    // The page's tab that holds the setting; none when nullptr.
    const char* Tab;
    // The widget's name and role; a drop-down list is named by the entry it shows, a row
    // of a table ("cell") by its first cell (the value goes into the next), a colour panel
    // ("label") by its caption; a button or a button's menu adds an entry.
    const char* Name;
    const char* Role;
    // What is typed or chosen ("#rrggbb" for a colour, the menu's entry or the folder for
    // an entry added); nullptr when the setting is toggled.
    const char* Value;
};

class ConfigJourney : public TJourneyTest {
protected:
    // Starts the configuration program and gives its window the height that shows the
    // whole menu tree; the keyboard goes to it, as to a window an engineer has clicked.
    void StartConfig()
    {
        ASSERT_NO_FATAL_FAILURE(
            fStation.Start({ QStringLiteral("-mode"), QStringLiteral("config") }));
        const QString window = TJourneyScreen::WaitForProgramWindow();
        ASSERT_FALSE(window.isEmpty());
        TJourneyScreen::Move(window, 0, 0);
        TJourneyScreen::Resize(window, 1200, 980);
        TJourneyScreen::Activate(window);
        ASSERT_FALSE(
            fAccessible.WaitFor(QStringLiteral("Welcome"), QStringLiteral("tree item")).isEmpty())
            << ShownText();
    }

    // Clicks the shown widget named iName with the role iRole; false when none came. A
    // click on the spot of the one before comes after the double-click interval, so that
    // the two stay single clicks (a double click opens or closes a folder of the tree).
    bool Click(const QString& iName, const QString& iRole)
    {
        const QRect widget = fAccessible.WaitFor(iName, iRole);
        if (widget.isEmpty())
            return false;
        if (widget == fLastClicked && fSinceClick.isValid())
            QThread::msleep(std::max<qint64>(0, kDoubleClickMilliseconds - fSinceClick.elapsed()));
        TJourneyScreen::Click(widget);
        fLastClicked = widget;
        fSinceClick.start();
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
    // 1 among the nodes shown once iNode is chosen: a folder opens when it is chosen,
    // reached by the arrow keys), and waits until the tree has chosen it; false when the
    // node is not there.
    bool ShowPage(const QString& iNode, int iChild = 0)
    {
        const QString item = QStringLiteral("tree item");
        // The menu tree comes first, its nodes in their order; a page's own list may have a
        // node chosen too.
        const auto chosen = [&](const QString& iName) {
            return testsupport::WaitFor(
                [&] { return fAccessible.FirstSelected(item) == iName; }, std::chrono::seconds(30));
        };
        // A node inside a folder: the folders that lead to it first ("folder|node").
        const QStringList path = iNode.split(QLatin1Char('|'));
        for (const QString& node : path)
            if (!Click(node, item) || !chosen(node))
                return false;
        if (iChild == 0)
            return true;
        const QStringList nodes = fAccessible.Shown()
                                      .filter(QRegularExpression(QStringLiteral("^tree item: ")))
                                      .replaceInStrings(QStringLiteral("tree item: "), QString());
        const qsizetype at = nodes.indexOf(path.last()) + iChild;
        if (at >= nodes.size())
            return false;
        TJourneyScreen::Keys(QStringList(iChild, QStringLiteral("Down")));
        return chosen(nodes[at]);
    }

    // Shows the setting's page and tab.
    void ShowSetting(const TSetting& iSetting)
    {
        ASSERT_TRUE(ShowPage(QString::fromUtf8(iSetting.Node), iSetting.Child)) << ShownText();
        if (iSetting.Tab) {
            ASSERT_TRUE(Click(QString::fromUtf8(iSetting.Tab), QStringLiteral("page tab")))
                << ShownText();
        }
    }

    // What Change made: for each setting toggled, whether it was checked before; for each
    // entry added, the widgets it added to its page ("role: name").
    struct TChanges {
        std::vector<bool> Checked;
        std::vector<QStringList> Added;
    };

    // Shows each setting's page and tab in turn and runs iVisit there, with the setting's
    // name, role and value.
    void ForEachSetting(const std::vector<TSetting>& iSettings,
        const std::function<void(const TSetting&, const QString& iName, const QString& iRole,
            const QString& iValue)>& iVisit)
    {
        for (const TSetting& setting : iSettings) {
            SCOPED_TRACE(std::string(setting.Node) + ": " + setting.Name);
            ASSERT_NO_FATAL_FAILURE(ShowSetting(setting));
            ASSERT_NO_FATAL_FAILURE(iVisit(setting, QString::fromUtf8(setting.Name),
                QString::fromUtf8(setting.Role), QString::fromUtf8(setting.Value)));
        }
    }

    // Changes each setting on its page.
    void Change(const std::vector<TSetting>& iSettings, TChanges& oChanges)
    {
        ForEachSetting(iSettings,
            [&](const TSetting& setting, const QString& name, const QString& role,
                const QString& value) {
                if (role == QLatin1String("combo box")) {
                    ASSERT_TRUE(Click(name, role)) << ShownText();
                    ASSERT_TRUE(Click(value, QStringLiteral("list item"))) << ShownText();
                } else if (IsAdding(role)) {
                    ASSERT_NO_FATAL_FAILURE(Add(name, role, value, oChanges));
                } else if (role == QLatin1String("label")) {
                    // A colour panel: its colour chosen in the colour dialog it opens.
                    ASSERT_TRUE(Click(name, role)) << ShownText();
                    ASSERT_TRUE(Enter(QStringLiteral("HTML:"), QStringLiteral("text"), value))
                        << ShownText();
                    ASSERT_TRUE(Click(QStringLiteral("OK"), QStringLiteral("push button")))
                        << ShownText();
                    EXPECT_TRUE(ShowsColor(name, value)) << ShownText();
                } else if (role == QLatin1String("cell")) {
                    // A table's row, named by its first cell: the value goes into the next one.
                    ASSERT_TRUE(Click(name, role)) << ShownText();
                    TJourneyScreen::Keys({ QStringLiteral("Right"), QStringLiteral("F2"),
                        QStringLiteral("ctrl+a") });
                    TJourneyScreen::Type(value);
                    TJourneyScreen::Keys({ QStringLiteral("Return") });
                    EXPECT_FALSE(fAccessible.WaitFor(value, role, 10).isEmpty()) << ShownText();
                } else if (setting.Value) {
                    ASSERT_TRUE(Enter(name, role, value)) << ShownText();
                } else {
                    ASSERT_FALSE(fAccessible.WaitFor(name, role).isEmpty()) << ShownText();
                    const std::optional<bool> checked = fAccessible.Checked(name, role);
                    ASSERT_TRUE(checked.has_value()) << ShownText();
                    oChanges.Checked.push_back(*checked);
                    ASSERT_TRUE(Click(name, role));
                    // An option of a list is chosen by the click and toggled by the space bar.
                    if (role == QLatin1String("list item"))
                        TJourneyScreen::Keys({ QStringLiteral("space") });
                    EXPECT_TRUE(testsupport::WaitFor(
                        [&] { return fAccessible.Checked(name, role) == !*checked; },
                        std::chrono::seconds(10)))
                        << "toggled";
                }
            });
    }

    // An entry is added by a button, or by an entry of a button's menu (iValue); the dialog
    // that opens for an entry that has settings is left as it comes and closed by its OK, a
    // folder dialog gets the folder iValue.
    static bool IsAdding(const QString& iRole)
    {
        return iRole == QLatin1String("push button") || iRole == QLatin1String("button menu");
    }

    void Add(
        const QString& iButton, const QString& iRole, const QString& iValue, TChanges& oChanges)
    {
        const QStringList before = fAccessible.Shown();
        ASSERT_TRUE(Click(iButton, iRole)) << ShownText();
        // A menu's entry, or the entries of the menus that lead to it ("menu|entry").
        if (iRole == QLatin1String("button menu")) {
            for (const QString& entry : iValue.split(QLatin1Char('|')))
                ASSERT_TRUE(Click(entry, QStringLiteral("menu item"))) << ShownText();
        }
        QStringList added;
        const auto entryAdded = [&] {
            added.clear();
            // The menu, while it closes, is not an entry.
            for (const QString& widget : fAccessible.Shown())
                if (!before.contains(widget) && !widget.startsWith(QLatin1String("menu item: "))
                    && !widget.startsWith(QLatin1String("popup menu: ")))
                    added << widget;
            return !added.isEmpty();
        };
        ASSERT_TRUE(testsupport::WaitFor(entryAdded, std::chrono::seconds(30))) << ShownText();
        const QString ok = QStringLiteral("push button: OK");
        const QString folder = QStringLiteral("text: Directory:");
        for (const QString& dialog : { ok, folder }) {
            if (!added.contains(dialog))
                continue;
            if (dialog == ok) {
                ASSERT_TRUE(Click(QStringLiteral("OK"), QStringLiteral("push button")));
            } else {
                ASSERT_TRUE(Enter(QStringLiteral("Directory:"), QStringLiteral("text"), iValue));
                TJourneyScreen::Keys({ QStringLiteral("Return") });
            }
            EXPECT_TRUE(testsupport::WaitFor(
                [&] { return entryAdded() && !added.contains(dialog); }, std::chrono::seconds(30)))
                << "an entry on the page:\n"
                << ShownText();
        }
        oChanges.Added.push_back(added);
    }

    // Whether the panel named iName is painted, within a bound, mostly in the colour
    // iColor ("#rrggbb"), as a grab of the screen shows it.
    bool ShowsColor(const QString& iName, const QString& iColor) const
    {
        const QRgb color = QColor(iColor).rgb();
        return testsupport::WaitFor(
            [&] {
                const QRect panel = fAccessible.Find(iName, QStringLiteral("label"));
                const int painted = TJourneyScreen::Count(TJourneyScreen::Grab(), panel,
                    [&](QRgb iPixel) { return (iPixel & 0xFFFFFF) == (color & 0xFFFFFF); });
                return !panel.isEmpty() && painted > panel.width() * panel.height() / 2;
            },
            std::chrono::seconds(10));
    }

    // Each setting's page shows what Change made of it.
    void ExpectShown(const std::vector<TSetting>& iSettings, const TChanges& iChanges)
    {
        auto checked = iChanges.Checked.begin();
        auto added = iChanges.Added.begin();
        ForEachSetting(iSettings,
            [&](const TSetting& setting, const QString& name, const QString& role,
                const QString& value) {
                if (role == QLatin1String("combo box")) {
                    EXPECT_FALSE(fAccessible.WaitFor(value, role, 10).isEmpty())
                        << value.toStdString() << " chosen:\n"
                        << ShownText();
                } else if (role == QLatin1String("label")) {
                    EXPECT_TRUE(ShowsColor(name, value)) << ShownText();
                } else if (role == QLatin1String("cell")) {
                    EXPECT_FALSE(fAccessible.WaitFor(value, role, 10).isEmpty())
                        << value.toStdString() << " in the row of " << setting.Name << ":\n"
                        << ShownText();
                } else if (IsAdding(role)) {
                    const QStringList entry = *added++;
                    EXPECT_TRUE(testsupport::WaitFor(
                        [&] {
                            const QStringList shown = fAccessible.Shown();
                            return std::all_of(entry.begin(), entry.end(),
                                [&](const QString& iWidget) { return shown.contains(iWidget); });
                        },
                        std::chrono::seconds(10)))
                        << entry.join(QLatin1Char('\n')).toStdString() << "\nadded:\n"
                        << ShownText();
                } else if (setting.Value) {
                    ASSERT_FALSE(fAccessible.WaitFor(name, role).isEmpty()) << ShownText();
                    EXPECT_EQ(fAccessible.Text(name, role).value_or(QString()), value);
                } else {
                    ASSERT_FALSE(fAccessible.WaitFor(name, role).isEmpty()) << ShownText();
                    EXPECT_EQ(fAccessible.Checked(name, role), !*checked++) << "toggled";
                }
            });
    }

    // Changes the settings, and the configuration password to iPassword when that is not
    // empty; saves, and finds them again on the next start of the configuration program,
    // which then closes without changing anything.
    void RoundTrip(const std::vector<TSetting>& iSettings, const QString& iPassword = {})
    {
        ASSERT_EQ(fAccessible.Open(), QString());
        ASSERT_NO_FATAL_FAILURE(StartConfig());
        TChanges changes;
        ASSERT_NO_FATAL_FAILURE(Change(iSettings, changes));
        if (!iPassword.isEmpty()) {
            ASSERT_TRUE(ShowPage(QStringLiteral("Miscellaneous"), 9)) << ShownText();
            ASSERT_TRUE(
                Enter(QStringLiteral("Configuration password:"), QStringLiteral("text"), iPassword))
                << ShownText();
        }
        ASSERT_TRUE(Click(QStringLiteral("Save"), QStringLiteral("push button"))) << ShownText();
        ASSERT_EQ(fStation.Ended(), 0) << "Save closes the program";

        ASSERT_NO_FATAL_FAILURE(StartConfig());
        if (!iPassword.isEmpty()) {
            const QString stored
                = fStation.ReadIni(QStringLiteral("passwords"), QStringLiteral("Passwords/Config"));
            EXPECT_FALSE(stored.isEmpty());
            EXPECT_FALSE(stored.contains(iPassword))
                << "kept as a digest: " << stored.toStdString();
            ASSERT_TRUE(Enter(QStringLiteral("Password:"), QStringLiteral("text"), iPassword))
                << ShownText();
            ASSERT_TRUE(Click(QStringLiteral("OK"), QStringLiteral("push button"))) << ShownText();
            ASSERT_TRUE(testsupport::WaitFor(
                [&] {
                    return fAccessible.Find(QStringLiteral("Password:"), QStringLiteral("text"))
                        .isEmpty();
                },
                std::chrono::seconds(30)))
                << "the password let in:\n"
                << ShownText();
        }
        ASSERT_NO_FATAL_FAILURE(ExpectShown(iSettings, changes));
        ASSERT_TRUE(Click(QStringLiteral("Cancel"), QStringLiteral("push button"))) << ShownText();
        ASSERT_TRUE(Click(QStringLiteral("Yes"), QStringLiteral("push button"))) << ShownText();
        EXPECT_EQ(fStation.Ended(), 0);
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
    // Longer than the double-click interval of the program (400 ms unless a desktop sets
    // another).
    static constexpr qint64 kDoubleClickMilliseconds = 600;
    QRect fLastClicked;
    QElapsedTimer fSinceClick;
};

TEST_F(ConfigJourney, PlayoutStartShowsWhatThePagesOfItsWindowsSaved)
{
    ASSERT_EQ(fAccessible.Open(), QString());
    ASSERT_NO_FATAL_FAILURE(StartConfig());

    TChanges changes;
    ASSERT_NO_FATAL_FAILURE(Change(
        {
            // A second playlist.
            { "Playlists", 0, nullptr, "Number of playlists:", "spin box", "2" },
            // The first playlist's control bar without the item count and duration boxes.
            { "Playlist 1", 0, "Control Bar", "Show item count and duration boxes", "list item",
                nullptr },
            // No cartwall.
            { "Cartwall", 1, nullptr, "Enable Cartwall", "check box", nullptr },
            // The clock without its seconds.
            { "GUI", 2, nullptr, "Clock time format:", "text", "hh:nn" },
            // The browser's button in the toolbar.
            { "GUI", 6, nullptr, "Show Browser button in toolbar", "list item", nullptr },
            // Off air at the start.
            { "Miscellaneous", 4, nullptr, "Start in ON AIR mode", "list item", nullptr },
            // No Item Properties dialog, nor its button.
            { "Miscellaneous", 5, nullptr, "Item Properties dialog", "list item", nullptr },
        },
        changes));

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
    EXPECT_EQ(Count(QStringLiteral("label"), QStringLiteral("OFF AIR")), 1)
        << "off air in the status bar:\n"
        << ShownText();
    EXPECT_EQ(Count(QStringLiteral("push button"), QStringLiteral("Edit")), 0)
        << "no Item Properties button in the toolbar:\n"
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

// The playout program's files: its log in a folder of the station's choice, with the line
// of a start-up action; and an aircheck recorder added on the Streaming Encoder page,
// connected with the ON AIR mode, that records once the program is on air from its start.
TEST_F(ConfigJourney, RecordingAndLogPagesAreWhatThePlayoutStartWrites)
{
    ASSERT_EQ(fAccessible.Open(), QString());
    ASSERT_NO_FATAL_FAILURE(StartConfig());

    // Actions: a line of the station's own in the system log once the program has started
    // (first, so that the page's own Save button is hidden once the next page is shown).
    const QString line = QStringLiteral("The engineer's start-up line");
    ASSERT_TRUE(ShowPage(QStringLiteral("Actions"))) << ShownText();
    ASSERT_TRUE(Click(QStringLiteral("Action Menu"), QStringLiteral("combo box"))) << ShownText();
    ASSERT_TRUE(Click(QStringLiteral("After Startup"), QStringLiteral("list item"))) << ShownText();
    ASSERT_TRUE(Click(QStringLiteral("Add"), QStringLiteral("button menu"))) << ShownText();
    ASSERT_TRUE(Click(QStringLiteral("Miscellaneous"), QStringLiteral("menu item"))) << ShownText();
    ASSERT_TRUE(Click(QStringLiteral("Execute command"), QStringLiteral("menu item")))
        << ShownText();
    ASSERT_TRUE(Enter(QStringLiteral("Command:"), QStringLiteral("combo box"), "SYSTEMLOG " + line))
        << ShownText();
    ASSERT_TRUE(Click(QStringLiteral("OK"), QStringLiteral("push button"))) << ShownText();

    // Background Scripts: a script of the station's, picked in the file dialog that Add
    // opens, whose start says a line of its own in the system log.
    const QString said = QStringLiteral("The station background script is running");
    const QString script = fStation.File(QStringLiteral("engineer.qvs"));
    {
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("procedure ONLOAD; begin SystemLog('" + said.toUtf8() + "'); end;\n");
    }
    ASSERT_TRUE(ShowPage(QStringLiteral("Background Scripts"))) << ShownText();
    ASSERT_TRUE(Click(QStringLiteral("Add"), QStringLiteral("push button"))) << ShownText();
    const QString picker = TJourneyScreen::WaitForWindow(QStringLiteral("^Background Script$"));
    ASSERT_FALSE(picker.isEmpty()) << ShownText();
    TJourneyScreen::Activate(picker);
    TJourneyScreen::Type(script);
    TJourneyScreen::Keys({ QStringLiteral("Return") });
    ASSERT_TRUE(Click(QStringLiteral("OK"), QStringLiteral("push button"))) << ShownText();
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            return fAccessible.Find(QStringLiteral("OK"), QStringLiteral("push button")).isEmpty();
        },
        std::chrono::seconds(30)))
        << "the script's dialog closed:\n"
        << ShownText();

    const QString archive = QStringLiteral("Log Archive");
    const QByteArray archivePath = fStation.File(archive).toUtf8();
    TChanges changes;
    ASSERT_NO_FATAL_FAILURE(Change(
        { { "Streaming Encoder", 0, nullptr, "Add", "button menu", "Record to file" },
            { "Streaming Encoder", 0, "Options",
                "Connect/disconnect encoder when switching ON AIR mode", "list item", nullptr },
            { "Miscellaneous", 15, nullptr, "Folder", "text", archivePath.constData() } },
        changes));
    ASSERT_TRUE(Click(QStringLiteral("Save"), QStringLiteral("push button"))) << ShownText();
    ASSERT_EQ(fStation.Ended(), 0) << "Save closes the program";

    ASSERT_NO_FATAL_FAILURE(fStation.Start());
    ASSERT_FALSE(TJourneyScreen::WaitForProgramWindow().isEmpty());
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return fStation.Log(archive).contains(QStringLiteral("Starting Engine")); },
        std::chrono::seconds(TJourneyStation::kStartSeconds)))
        << "the log in the chosen folder";
    EXPECT_FALSE(fStation.Log().contains(QStringLiteral("Starting Engine")))
        << "nor in the root folder's";
    EXPECT_TRUE(testsupport::WaitFor([&] { return fStation.Log(archive).contains(line); },
        std::chrono::seconds(TJourneyStation::kStartSeconds)))
        << "the start-up action's line in the log";
    EXPECT_TRUE(testsupport::WaitFor([&] { return fStation.Log(archive).contains(said); },
        std::chrono::seconds(TJourneyStation::kStartSeconds)))
        << "the background script's line in the log:\n"
        << fStation.Log(archive).right(2000).toStdString();
    const QDir aircheck(fStation.File(QStringLiteral("Aircheck")));
    EXPECT_TRUE(testsupport::WaitFor([&] { return !aircheck.entryList(QDir::Files).isEmpty(); },
        std::chrono::seconds(TJourneyStation::kStartSeconds)))
        << "a recording in " << aircheck.path().toStdString();
    fStation.Signal(SIGTERM);
    EXPECT_EQ(fStation.Ended(), 0);
}

// The pages of a player, the sound system, the cartwall and voice tracking.
TEST_F(ConfigJourney, AudioPagesShowTheirChangesOnTheNextStart)
{
    RoundTrip({
        { "Playlists|Playlist 1", 1, nullptr, "Caption:", "text", "Studio A" },
        { "Audio Settings", 1, nullptr, "Update period (ms):", "spin box", "37" },
        { "Audio Settings", 4, nullptr, "Use a separate thread for processing.", "list item",
            nullptr },
        { "Cartwall", 2, nullptr, "Always show grid", "list item", nullptr },
        { "Voice Tracking", 0, "Options", "Show cancel confirmation", "list item", nullptr },
    });
}

// The pages of the windows' looks.
TEST_F(ConfigJourney, GUIPagesShowTheirChangesOnTheNextStart)
{
    RoundTrip({
        { "GUI", 1, nullptr, "Add", "button menu", "Static Text" },
        { "GUI", 3, nullptr, "Jingle", "label", "#1e90ff" },
        { "GUI", 4, nullptr, "Cue In", "list item", nullptr },
        { "GUI", 5, nullptr, "Auto-hide when inactive", "list item", nullptr },
    });
}

// The pages of the serial ports, the e-mail, the program's settings and the hooks.
TEST_F(ConfigJourney, ServicePagesShowTheirChangesOnTheNextStart)
{
    RoundTrip({
        { "Miscellaneous", 2, nullptr, "Show all ports (requires restart)", "check box", nullptr },
        { "Miscellaneous", 3, nullptr, "Host:", "text", "mail.example.org" },
        { "Miscellaneous", 6, nullptr, "Recycle bin size (0 = unlimited):", "spin box", "50" },
        { "Miscellaneous", 7, nullptr, "Start: (sec)", "text", "30" },
    });
}

// The pages that list what the station has added: sound processors, favourite cartwall
// pages, remote controls, attributes and play logs.
TEST_F(ConfigJourney, ListPagesShowWhatWasAddedOnTheNextStart)
{
    const QByteArray audio = fStation.File(QStringLiteral("Audio")).toUtf8();
    RoundTrip({
        { "Cartwall", 3, nullptr, "Add Folder...", "push button", audio.constData() },
        { "Audio Settings", 5, nullptr, "Add", "button menu", "Amplification" },
        { "Remote Control", 0, nullptr, "Add", "button menu", "Generic|Hotkeys (local)" },
        { "Miscellaneous", 1, nullptr, "Add", "push button", nullptr },
        { "Logging", 0, nullptr, "Add", "button menu", "Log file" },
    });
}

// The pages of the handling of files and items: the audio editor, the import, the file
// management, the cue points found and the default folders.
TEST_F(ConfigJourney, FilePagesShowTheirChangesOnTheNextStart)
{
    RoundTrip({
        { "Miscellaneous", 8, nullptr, "Audio Editor", "text", "/opt/editor/edit" },
        { "Miscellaneous", 10, nullptr, "Import ReplayGain as Amplification", "list item",
            nullptr },
        { "Miscellaneous", 11, nullptr, "Enable File Management", "check box", nullptr },
        { "Miscellaneous", 12, nullptr, "Automatically determine Cue In for new items", "check box",
            nullptr },
        { "Miscellaneous", 14, nullptr, "InsertFiles", "cell", "/srv/station/jingles" },
    });
}

// The pages of the levels and the regions; and a configuration password set on its page,
// which the next start asks for and which the station's files keep only as a digest.
TEST_F(ConfigJourney, LevelAndRegionPagesShowTheirChangesOnTheNextStartBehindItsPassword)
{
    RoundTrip(
        {
            { "Miscellaneous", 13, nullptr, "True Peak (dBTP)", "combo box",
                "EBU R128 (LUFS + dBTP)" },
            { "Regionalization", 0, nullptr, "Number of regions to be used in playout:", "spin box",
                "2" },
        },
        QStringLiteral("Eng1neer"));
}

// The Audio Routing page: the first player of the playlist sent to a second sound card
// chosen in the device dialog that the page's Select... opens; the playout start plays its
// first item there and not on the studio's default output.
TEST_F(ConfigJourney, RoutingPageSendsAPlayerToTheCardChosenInItsDialog)
{
    REQUIRE_PULSE_SERVER();
    TJourneySink studio;
    ASSERT_EQ(studio.Failure(), QString());
    const QString cardName = QStringLiteral("Studio B");
    TJourneySink card(QStringLiteral("quorvane_journey_b"), cardName);
    ASSERT_EQ(card.Failure(), QString());
    fStation.WriteStudio();
    studio.Route(fStation);
    ASSERT_EQ(fAccessible.Open(), QString());
    ASSERT_NO_FATAL_FAILURE(StartConfig());

    ASSERT_TRUE(ShowPage(QStringLiteral("Audio Settings|Audio Routing"))) << ShownText();
    // The first player's playback node (the tree shows every node, the first player's
    // first), its device chosen by its name in the dialog's list, and the dialog's default
    // button.
    ASSERT_TRUE(Click(QStringLiteral("Playback"), QStringLiteral("tree item"))) << ShownText();
    ASSERT_TRUE(Click(QStringLiteral("Select"), QStringLiteral("push button"))) << ShownText();
    const QString dialog = TJourneyScreen::WaitForWindow(QStringLiteral("^Select Audio Device$"));
    ASSERT_FALSE(dialog.isEmpty()) << ShownText();
    // The list holds more devices than it shows: the keyboard finds the card by its name.
    const QString device = QStringLiteral("PulseAudio: ") + cardName;
    ASSERT_TRUE(Click(QStringLiteral("Not set (use default)"), QStringLiteral("list item")))
        << ShownText();
    TJourneyScreen::Type(device);
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return fAccessible.FirstSelected(QStringLiteral("list item")) == device; },
        std::chrono::seconds(10)))
        << ShownText();
    TJourneyScreen::Keys({ QStringLiteral("Return") });
    ASSERT_TRUE(TJourneyScreen::WaitForNoWindow(QStringLiteral("^Select Audio Device$")));
    // Another page, so that the routing page's own Save (to a file of its own) is hidden.
    ASSERT_TRUE(ShowPage(QStringLiteral("Welcome"))) << ShownText();
    ASSERT_TRUE(Click(QStringLiteral("Save"), QStringLiteral("push button"))) << ShownText();
    ASSERT_EQ(fStation.Ended(), 0) << "Save closes the program";
    const QString playback = QStringLiteral("Playback/");
    const QString player = fStation.ReadIni(QStringLiteral("devices"), playback + "Player0_0");
    EXPECT_FALSE(player.isEmpty()) << "the first player has a device of its own";
    EXPECT_NE(player, fStation.ReadIni(QStringLiteral("devices"), playback + "Default"))
        << "beside the studio's default output";

    const QStringList tone = fStation.MakeTones(1, 1.0);
    fStation.WriteStartupCommands(
        QStringLiteral("PLAYLIST 1 ADDFILE %1;AUTOMATION 1 ON;AUTOMATION 1 PLAY").arg(tone[0]));
    studio.StartRecording();
    card.StartRecording();
    ASSERT_NO_FATAL_FAILURE(fStation.Start());
    const std::vector<double> onCard = card.WaitForTones(1, 1.0);
    EXPECT_GE(onCard[0], 0) << "the first item on the card chosen for the first player\n"
                            << fStation.LogTail().toStdString();
    EXPECT_LT(studio.Onsets(1)[0], 0) << "and not on the studio's default output";
    fStation.Signal(SIGTERM);
    EXPECT_EQ(fStation.Ended(), 0);
}

} // namespace
