// The playout main window's own command words, the control-panel lock and where browser
// insertions go, without widgets: over the real engine's playlists and the instance's log.

#include "../../MainFormSupport.h"

#include "gui/playout/mainform/BrowserInsertion.h"
#include "gui/playout/mainform/ControlPanelLock.h"
#include "gui/playout/mainform/LayoutCommand.h"
#include "gui/playout/mainform/MainFormCommands.h"

#include "gui/framework/BuiltInIcons.h"

#include "playout/PlayoutIntf.h"

#include "core/FactoryIntf.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

using mainformtest::TMainFormInstance;

namespace {

// Records what the commands ask of the window.
class TRecordingHost : public IMainFormCommandHost {
public:
    void SetBrowserVisibility(TBrowserVisibility iVisibility) override
    {
        const char* names[] = { "browser show", "browser hide", "browser toggle" };
        // The enum value is used directly as the array index, so the three texts must stay in the
        // order of the enumerators: show, hide, toggle.
        fDone << QString::fromLatin1(names[iVisibility]);
    }
    void ShowEventScheduler() override { fDone << QStringLiteral("events"); }
    bool IsActiveMainWindow() override { return fActive; }
    void OpenVoiceTracking() override { fDone << QStringLiteral("vt"); }
    void ShowMessage(const QString& iText) override { fDone << QStringLiteral("message ") + iText; }

    bool fActive = true;
    // Requests are kept in call order and compared as a whole list, so an extra or repeated call
    // fails a test just as a missing one does.
    QStringList fDone;
};

// Each row checks two separate results: whether Execute claims the command, and what it then asks
// of the host. "VT OPEN" in an inactive window shows the difference: it is claimed, yet the host
// is asked to do nothing.
TEST(MainFormCommandsTest, TheCommandTable)
{
    TMainFormInstance instance;
    const TMainFormCommands commands(instance.Self());
    struct TCase {
        const char* Command;
        bool Active;
        bool Handled;
        const char* Done; // empty: nothing
    };
    // Words match exactly, so a leading or trailing blank or lower case leaves the command
    // unclaimed. "SHOWMESSAGE " is a prefix whose blank belongs to it: with nothing after the
    // blank the message is empty but still shown, while the bare word is not a command.
    const TCase cases[] = {
        { "BROWSER SHOW", true, true, "browser show" },
        { "BROWSER HIDE", true, true, "browser hide" },
        { "BROWSER SHOW/HIDE", true, true, "browser toggle" },
        { "BROWSER SHOW ", true, false, "" },
        { " BROWSER SHOW", true, false, "" },
        { "browser show", true, false, "" },
        { "EVENTSCHEDULER SHOW", true, true, "events" },
        { "VT OPEN", true, true, "vt" },
        { "VT OPEN", false, true, "" },
        { "SHOWMESSAGE Back in five minutes", true, true, "message Back in five minutes" },
        { "SHOWMESSAGE ", true, true, "message " },
        { "SHOWMESSAGE", true, false, "" },
        { "PLAYLIST 1 NEXT", true, false, "" },
        { "", true, false, "" },
    };
    for (const TCase& c : cases) {
        // A new host for each row keeps the requests of earlier rows out of the comparison.
        TRecordingHost host;
        host.fActive = c.Active;
        EXPECT_EQ(commands.Execute(QString::fromLatin1(c.Command), host), c.Handled) << c.Command;
        // An empty text has to become an empty list; a list holding one empty string would not
        // equal the untouched fDone.
        const QStringList done
            = *c.Done ? QStringList { QString::fromLatin1(c.Done) } : QStringList();
        EXPECT_EQ(host.fDone, done) << c.Command;
    }
}

TEST(MainFormCommandsTest, DebugImagesLogsEveryBuiltInIconName)
{
    TMainFormInstance instance;
    TRecordingHost host;
    ASSERT_TRUE(TMainFormCommands(instance.Self()).Execute(QStringLiteral("DEBUG IMAGES"), host));
    const QStringList names = BuiltInIconNames();
    // Without this check, two empty lists would compare equal below and the test would pass with
    // nothing logged.
    ASSERT_FALSE(names.isEmpty());
    QStringList logged;
    // Every entry in the instance's log is collected, so anything logged while the instance is set
    // up would fail the test too.
    for (const TMemorySystemLog::TEntry& entry : instance.fLog.Entries()) {
        EXPECT_EQ(entry.Category, lcDebug) << entry.Message.toStdString();
        logged << entry.Message;
    }
    EXPECT_EQ(logged, names);
    EXPECT_TRUE(host.fDone.isEmpty());
}

TEST(MainFormCommandsTest, ControlPanelLock)
{
    // Without a password there is nothing to lock.
    TControlPanelLock open({});
    EXPECT_FALSE(open.Locked());
    EXPECT_FALSE(open.CanLock());
    // The callback must not run at all here; its nullopt only satisfies the return type.
    EXPECT_TRUE(open.Unlock([](bool) -> std::optional<QString> {
        ADD_FAILURE() << "asked without a password";
        return std::nullopt;
    }));
    // Lock() has no effect without a password, so the panel cannot end up in a state that no entry
    // could leave.
    open.Lock();
    EXPECT_FALSE(open.Locked());

    TControlPanelLock lock(QStringLiteral("s3cret"));
    EXPECT_TRUE(lock.Locked());
    EXPECT_FALSE(lock.CanLock()) << "offered only once unlocked";
    QList<bool> asked;
    // Builds a password prompt that hands out the given answers in turn and then cancels with
    // nullopt. The answers are captured by value, and the lambda is mutable because takeFirst
    // shortens its own copy; asked is shared by reference so the test can see every prompt and its
    // iAgain flag.
    auto answers = [&](QStringList iAnswers) {
        return [&asked, iAnswers](bool iAgain) mutable -> std::optional<QString> {
            asked << iAgain;
            if (iAnswers.isEmpty())
                return std::nullopt;
            return iAnswers.takeFirst();
        };
    };
    // A wrong entry is asked again; cancelling leaves the panel locked.
    EXPECT_FALSE(lock.Unlock(answers({ QStringLiteral("nope") })));
    // The first prompt (false) gets "nope"; the second (true) finds the list empty and cancels,
    // which ends Unlock with false.
    EXPECT_EQ(asked, QList<bool>({ false, true }));
    EXPECT_TRUE(lock.Locked());
    asked.clear();
    EXPECT_TRUE(lock.Unlock(answers({ QStringLiteral("nope"), QStringLiteral("s3cret") })));
    // Again two prompts, but the second one answers "s3cret", so Unlock succeeds and does not ask
    // a third time.
    EXPECT_EQ(asked, QList<bool>({ false, true }));
    EXPECT_FALSE(lock.Locked());
    EXPECT_TRUE(lock.CanLock());
    // Unlocked, it asks no more until locked again.
    asked.clear();
    // This prompt would cancel at once if it were called, so success shows that it was not. After
    // Lock() the same prompt makes Unlock fail.
    EXPECT_TRUE(lock.Unlock(answers({})));
    EXPECT_TRUE(asked.isEmpty());
    lock.Lock();
    EXPECT_TRUE(lock.Locked());
    EXPECT_FALSE(lock.Unlock(answers({})));
}

class BrowserInsertionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fInstance.WriteDefaultPlaylist(0, 4, 4);
        fEngine = fInstance.MakeEngine();
        fControl = fEngine->GetPlaybackControl(0);
        fControl->ContentLoadDefault();
        // A fatal failure in SetUp keeps the test body from running, so the index expectations
        // below can rely on four old items.
        ASSERT_EQ(fControl->GetCount(), 4);
    }
    // Two new items titled "new 1" and "new 2".
    Ref<IPlaylist> Items(int iCount = 2)
    {
        // Each call builds a separate playlist, and a count of 0 gives an empty one for the
        // refusal test. The items share one path and are told apart by title alone.
        Ref<IPlaylist> items = fInstance.GetFactory()->CreatePlaylist();
        for (int i = 0; i < iCount; ++i) {
            Ref<IPlaylistItem> item = fInstance.GetFactory()->CreateFilePlaylistItem(
                QStringLiteral("/music/x.wav"), {});
            item->SetTitle(QStringLiteral("new %1").arg(i + 1));
            items->Add(Ref<IInterface>(item.get()));
        }
        return items;
    }
    // Reduces the playlist to a pattern: new items keep their titles and the others become "o".
    // Expectations then do not depend on the default titles, as long as none starts with "new",
    // but a reordering among the old items would go unnoticed.
    QStringList Titles()
    {
        QStringList titles;
        for (int i = 0; i < fControl->GetCount(); ++i)
            titles << (fControl->GetItem(i)->GetTitle().startsWith(QLatin1String("new"))
                    ? fControl->GetItem(i)->GetTitle()
                    : QStringLiteral("o"));
        return titles;
    }

    // Members are destroyed in reverse order, so the control and the engine are released before
    // the instance they came from.
    TMainFormInstance fInstance;
    Ref<IPlayoutEngine> fEngine;
    Ref<IPlaybackControl> fControl;
};

TEST_F(BrowserInsertionTest, WhereTheItemsGo)
{
    const QString n1 = QStringLiteral("new 1"), n2 = QStringLiteral("new 2"),
                  o = QStringLiteral("o");
    struct TCase {
        const char* Name;
        TInsertPosition Position;
        Qt::KeyboardModifiers Modifiers;
        // The view's insertion point; nullopt means there is none.
        std::optional<std::int32_t> Point;
        // The index expected back from InsertFromBrowser, which is where the first new item lands.
        std::int32_t First;
        QStringList Titles;
    };
    // Shift and Ctrl matter only for ipAuto: with the point at 2, Shift gives 0 and Ctrl gives 4,
    // the old count, while ipBottom with Shift still appends. ipTop, ipBottom and ipNext ignore
    // the point.
    const TCase cases[] = {
        { "cursor at the insertion point", ipCursor, {}, 1, 1, { o, n1, n2, o, o, o } },
        { "cursor without one: the end", ipCursor, {}, std::nullopt, 4, { o, o, o, o, n1, n2 } },
        { "auto: the insertion point", ipAuto, {}, 2, 2, { o, o, n1, n2, o, o } },
        { "auto with Shift: the top", ipAuto, Qt::ShiftModifier, 2, 0, { n1, n2, o, o, o, o } },
        { "auto with Ctrl: the bottom", ipAuto, Qt::ControlModifier, 2, 4, { o, o, o, o, n1, n2 } },
        { "top", ipTop, {}, 3, 0, { n1, n2, o, o, o, o } },
        { "bottom", ipBottom, Qt::ShiftModifier, 1, 4, { o, o, o, o, n1, n2 } },
        // Nothing played yet: the next index is the first place.
        { "next", ipNext, {}, 3, 0, { n1, n2, o, o, o, o } },
    };
    for (const TCase& c : cases) {
        // Restores the four default items before each row. Otherwise the second row would start
        // with six, and its end would be 6 instead of 4.
        fControl->ContentLoadDefault();
        EXPECT_EQ(InsertFromBrowser(fEngine, 0, Items(), c.Position, c.Modifiers, c.Point), c.First)
            << c.Name;
        EXPECT_EQ(Titles(), c.Titles) << c.Name;
    }
}

TEST_F(BrowserInsertionTest, NothingWithoutATargetOrItems)
{
    // The engine has a single playlist, so index 1 is already out of range. Refusals are reported
    // as -1, which cannot be mistaken for a position.
    EXPECT_EQ(InsertFromBrowser(fEngine, 1, Items(), ipCursor, {}, 0), -1) << "past the count";
    EXPECT_EQ(InsertFromBrowser(fEngine, -1, Items(), ipCursor, {}, 0), -1);
    EXPECT_EQ(InsertFromBrowser(fEngine, 0, Items(0), ipCursor, {}, 0), -1);
    EXPECT_EQ(InsertFromBrowser(fEngine, 0, nullptr, ipCursor, {}, 0), -1);
    // None of the four refused calls may have changed playlist 0.
    EXPECT_EQ(fControl->GetCount(), 4);
}

} // namespace

namespace {

// The LAYOUT words of the designed layout: the whole text, known names only, non-negative
// numbers; the first form whose name is known acts.
TEST(LayoutCommandTest, TheCommandTable)
{
    struct TCase {
        const char* Text;
        std::optional<TLayoutCommand::TVerb> Verb;
        // Numbers in the order they are written; places the verb does not use are expected to be
        // 0.
        std::array<int, 4> Values;
    };
    // Most rejected rows differ from a valid one in a single respect: a sign, an unknown name, a
    // trailing blank, lower case or a missing number. 99999999999 is all digits but exceeds the
    // 32-bit int maximum of 2147483647, so it must be refused, not wrapped or cut off.
    const TCase cases[] = {
        { "LAYOUT MOVE Playlist0 10 20", TLayoutCommand::lvMove, { 10, 20, 0, 0 } },
        { "LAYOUT SET Player0_1 1 2 300 400", TLayoutCommand::lvSet, { 1, 2, 300, 400 } },
        { "LAYOUT RESIZE Toolbar 640 30", TLayoutCommand::lvResize, { 640, 30, 0, 0 } },
        { "LAYOUT HIDE Playlist0", TLayoutCommand::lvHide, {} },
        { "LAYOUT SHOW Playlist0", TLayoutCommand::lvShow, {} },
        { "LAYOUT BRINGTOFRONT Toolbar", TLayoutCommand::lvBringToFront, {} },
        { "LAYOUT SENDTOBACK Toolbar", TLayoutCommand::lvSendToBack, {} },
        { "LAYOUT MOVE Playlist0 -10 20", std::nullopt, {} },
        { "LAYOUT MOVE Playlist9 10 20", std::nullopt, {} },
        { "LAYOUT HIDE Playlist0 ", std::nullopt, {} },
        { "layout hide Playlist0", std::nullopt, {} },
        { "LAYOUT MOVE Playlist0 10", std::nullopt, {} },
        { "LAYOUT RESIZE Toolbar 99999999999 30", std::nullopt, {} },
    };
    // The parser learns the window names only through this predicate, which is why "Playlist9"
    // fails although its form is right.
    const auto known = [](const QString& iName) {
        return iName == QLatin1String("Playlist0") || iName == QLatin1String("Player0_1")
            || iName == QLatin1String("Toolbar");
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::optional<TLayoutCommand> command
            = ParseLayoutCommand(QString::fromLatin1(c.Text), known);
        // Has to be fatal: the lines below dereference c.Verb, which is only valid once both sides
        // are known to agree.
        ASSERT_EQ(command.has_value(), c.Verb.has_value());
        if (!command)
            continue;
        EXPECT_EQ(command->Verb, *c.Verb);
        // All four places are compared, so "LAYOUT MOVE Playlist0 10 20" must give 10, 20, 0, 0
        // and HIDE must leave four zeros.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(command->Values[i], c.Values[std::size_t(i)]);
    }
}

} // namespace
