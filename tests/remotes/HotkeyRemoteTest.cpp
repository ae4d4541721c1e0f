// The hot-key remotes without a display: the shortcut encoding of the stored files, the
// list as the configuration stores it (gaps end it, a bad key costs its entry only), and the
// local remote's matching through the application's one shortcut hook.

#include "HotkeyTestSupport.h"
#include "RemoteTestSupport.h"

#include "remotes/ApplicationShortcutHook.h"
#include "remotes/HotkeyRemote.h"

#include "core/ConfigIntf.h"
#include "core/StringsIntf.h"

#include "platform/hotkeys/Shortcut.h"

#include <Qt>

namespace {

using namespace remotetest;

// The Ctrl bit 0x4000 plus the key code 0x70 of F1 gives 0x4070, which is 16496 in decimal, the
// form in which the key is written to the configuration below.
constexpr std::uint16_t kCtrlF1 = 16496; // 0x4070

class HotkeyRemoteTest : public RemoteFixture {
protected:
    // The remote comes back already added to the controller and switched on, so its entries answer
    // Dispatch at once.
    Ref<THotkeyRemote> Local(const std::vector<TBaseHotkeyRemote::TEntry>& iEntries)
    {
        return NewHotkeyRemote<THotkeyRemote>(
            &fInstance, Supports<IBaseList>(fController), iEntries);
    }
};

} // namespace

TEST(ShortcutTest, TextsAndQtKeysFollowTheStoredEncoding)
{
    struct TCase {
        std::uint16_t Shortcut;
        const char* Text;
        int QtKey;
        std::uint32_t QtModifiers;
    };
    // Each row is checked in both directions. Qt reports the same key for the main block and the
    // number pad, so only KeypadModifier separates '7' from 0x67 and 0xBD from 0x6D.
    const TCase cases[] = {
        { kCtrlF1, "Ctrl+F1", Qt::Key_F1, Qt::ControlModifier },
        { 0x2000 | 0x4000 | 0x70, "Shift+Ctrl+F1", Qt::Key_F1,
            Qt::ControlModifier | Qt::ShiftModifier },
        { 0x8000 | 'A', "Alt+A", Qt::Key_A, Qt::AltModifier },
        { '7', "7", Qt::Key_7, 0 },
        { 0x67, "Num 7", Qt::Key_7, Qt::KeypadModifier },
        { 0x6D, "Num -", Qt::Key_Minus, Qt::KeypadModifier },
        { 0xBD, "-", Qt::Key_Minus, 0 },
        { 0x4000 | 0x0D, "Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier },
        { 0x2E, "Del", Qt::Key_Delete, 0 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(shortcut::ToText(c.Shortcut), c.Text);
        EXPECT_EQ(shortcut::FromQtKey(c.QtKey, c.QtModifiers), c.Shortcut);
    }
    // A modifier alone is no shortcut; X11 finds the keys it grabs.
    EXPECT_EQ(shortcut::FromQtKey(Qt::Key_Control, Qt::ControlModifier), 0);
    // A letter maps to its lower-case keysym: 'A' is 0x41 as a key code and 0x61 as a keysym.
    EXPECT_EQ(shortcut::ToKeysym('A'), 0x61u);
    EXPECT_EQ(shortcut::ToKeysym(0x70), 0xFFBEu); // F1
    // 0 stands for a key code without a keysym.
    EXPECT_EQ(shortcut::ToKeysym(0xFF), 0u);
}

TEST_F(HotkeyRemoteTest, TheListLoadsUpToTheFirstGapAndSkipsABadKey)
{
    const Ref<THotkeyRemote> remote(NewObject<THotkeyRemote>(&fInstance));
    const Ref<IConfigValues> config = remote->GetConfig();
    config->WriteString(QStringLiteral("Key0"), QStringLiteral("16496"));
    config->WriteString(QStringLiteral("Action0"), QStringLiteral("PLAYER 1-1 START"));
    // The key must be a number; the text "F2" costs this entry only, and reading goes on with
    // Key2.
    config->WriteString(QStringLiteral("Key1"), QStringLiteral("F2"));
    config->WriteString(QStringLiteral("Action1"), QStringLiteral("PLAYER 1-2 START"));
    // Key2 has no Action2. The entry is still loaded, with an empty command.
    config->WriteString(QStringLiteral("Key2"), QStringLiteral("16497"));
    // Key3 is missing, so the list ends there and this valid pair is never reached.
    config->WriteString(QStringLiteral("Key4"), QStringLiteral("16499")); // after the gap
    config->WriteString(QStringLiteral("Action4"), QStringLiteral("AUTOMATION 1 ON"));
    remote->SetConfig(config);
    const std::vector<TBaseHotkeyRemote::TEntry> expected
        = { { "PLAYER 1-1 START", kCtrlF1 }, { QString(), 16497 } };
    EXPECT_EQ(remote->Entries(), expected);
    EXPECT_EQ(LogLines(lcWarning),
        QStringList({ "Hotkeys (local): \"Key1\" is not a key combination (\"F2\"); the entry is "
                      "skipped" }));

    // Written back in list order, numbered anew.
    const Ref<IConfigValues> saved = remote->GetConfig();
    // The skipped entry leaves no hole: what was read as Key2 is now written as Key1.
    EXPECT_EQ(saved->ReadInteger(QStringLiteral("Key1"), 0), 16497);
    EXPECT_EQ(saved->ReadString(QStringLiteral("Action0"), QString()), "PLAYER 1-1 START");
    EXPECT_EQ(saved->ReadString(QStringLiteral("Key2"), QString()), "");
    const Ref<IStrings> list = remote->GetShortcuts();
    ASSERT_EQ(list->GetCount(), 2);
    // The shortcut travels as the data of the list item, beside the command text.
    EXPECT_EQ(list->GetData(0), kCtrlF1);
}

TEST_F(HotkeyRemoteTest, EveryEntryOfTheExactCombinationRunsInListOrder)
{
    // Three combinations share the F1 key and differ in their modifiers only; D is F1 with none.
    const Ref<THotkeyRemote> remote
        = Local({ { "A", kCtrlF1 }, { "B", 0x2000 | kCtrlF1 }, { "C", kCtrlF1 }, { "D", 0x70 } });
    EXPECT_TRUE(applicationshortcuts::Dispatch(kCtrlF1));
    EXPECT_TRUE(applicationshortcuts::Dispatch(0x2000 | kCtrlF1)); // Shift+Ctrl+F1
    EXPECT_FALSE(applicationshortcuts::Dispatch(0x8000 | 0x70)); // Alt+F1: nobody's
    // The first Dispatch runs A and C, the second B. D stays out, because a bare F1 does not match
    // when modifiers are held.
    ASSERT_TRUE(ExecutedAre({ "A", "C", "B" }));

    // Switched off, the hook is free again.
    remote->SetActive(false);
    EXPECT_FALSE(applicationshortcuts::Dispatch(kCtrlF1));
}

TEST_F(HotkeyRemoteTest, TheRemoteSwitchedOnLastHasTheKeys)
{
    const Ref<THotkeyRemote> first = Local({ { "FIRST", kCtrlF1 } });
    // Switched on after the first remote, this one takes over the shared hook, so FIRST is never
    // run.
    const Ref<THotkeyRemote> second = Local({ { "SECOND", kCtrlF1 } });
    EXPECT_TRUE(applicationshortcuts::Dispatch(kCtrlF1));
    // The first one going off leaves the second one's hook in place.
    first->SetActive(false);
    EXPECT_TRUE(applicationshortcuts::Dispatch(kCtrlF1));
    ASSERT_TRUE(ExecutedAre({ "SECOND", "SECOND" }));
    second->SetActive(false);
    // Both remotes are off by now, so nothing takes the key.
    EXPECT_FALSE(applicationshortcuts::Dispatch(kCtrlF1));
}
