// The hot-key remotes on a real X server, with the keys pressed by xdotool as a user's
// keyboard would: a system-wide combination fires once per press and only with its exact
// modifiers, the second entry of a combination and a combination another program holds
// never fire (and raise no error), and the local remote hears the focused window's keys.

#include "HotkeyTestSupport.h"
#include "RemoteTestSupport.h"

#include "remotes/HotkeyRemote.h"
#include "remotes/SystemHotkeyRemote.h"

#include "core/StringsIntf.h"

#include "platform/hotkeys/SystemHotKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

namespace {

using namespace remotetest;

constexpr std::uint16_t kCtrl = 0x4000;
constexpr std::uint16_t kShift = 0x2000;
constexpr std::uint16_t kF1 = 0x70;

class HotkeyRemoteXTest : public RemoteFixture {
protected:
    template <class T> Ref<T> Remote(const std::vector<TBaseHotkeyRemote::TEntry>& iEntries)
    {
        return NewHotkeyRemote<T>(&fInstance, Supports<IBaseList>(fController), iEntries);
    }
    static void Press(const char* iKeys)
    {
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), { "key", iKeys }), 0) << iKeys;
    }
    // As ExecutedAre, with the main thread's events handled meanwhile.
    bool ExecutedWithEvents(const QStringList& iTexts)
    {
        return testsupport::WaitFor(
                   [&] {
                       QCoreApplication::processEvents();
                       return Executed().size() >= iTexts.size();
                   },
                   kWait)
            && Executed() == iTexts;
    }
};

} // namespace

TEST_F(HotkeyRemoteXTest, ASystemWideKeyFiresOncePerPressWithItsExactModifiers)
{
    const Ref<TSystemHotkeyRemote> remote = Remote<TSystemHotkeyRemote>({
        { "FIRST", kCtrl | kF1 }, { "SECOND", kCtrl | kF1 }, // the same combination: never grabbed
        { "SHIFTED", kCtrl | kShift | 0x71 }, // Shift+Ctrl+F2
    });
    ASSERT_TRUE(remote->GetActive());
    EXPECT_TRUE(remote->IsRegistered(0));
    EXPECT_FALSE(remote->IsRegistered(1));
    EXPECT_TRUE(remote->IsRegistered(2));

    Press("ctrl+F1");
    Press("ctrl+F2"); // not Shift+Ctrl+F2
    Press("ctrl+shift+F2");
    // The presses arrive in order: the last one's command comes after exactly one FIRST.
    ASSERT_TRUE(ExecutedAre({ "FIRST", "SHIFTED" }));
    EXPECT_TRUE(LogLines(lcWarning).contains(
        "Hotkeys (system-wide): the hot key Ctrl+F1 is held elsewhere; \"SECOND\" will not run"));

    // Switched off, the keys are free for other programs.
    remote->SetActive(false);
    TSystemHotKeys other;
    other.AddShortcut(kCtrl | kF1);
    other.SetActive(true);
    EXPECT_TRUE(other.Registered(0));
}

TEST_F(HotkeyRemoteXTest, ACombinationAnotherProgramHoldsNeverFires)
{
    TSystemHotKeys other; // a client of its own, as another program
    other.AddShortcut(kCtrl | 0x72); // Ctrl+F3
    other.SetActive(true);
    ASSERT_TRUE(other.Registered(0));

    const Ref<TSystemHotkeyRemote> remote
        = Remote<TSystemHotkeyRemote>({ { "TAKEN", kCtrl | 0x72 }, { "FREE", kCtrl | 0x73 } });
    ASSERT_TRUE(remote->GetActive());
    EXPECT_FALSE(remote->IsRegistered(0));
    EXPECT_TRUE(LogLines(lcError).isEmpty()) << LogLines(lcError).join('\n').toStdString();
    Press("ctrl+F3");
    Press("ctrl+F4");
    ASSERT_TRUE(ExecutedAre({ "FREE" }));
}

TEST_F(HotkeyRemoteXTest, TheLocalRemoteHearsTheFocusedWindowsKeys)
{
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    const Ref<THotkeyRemote> remote
        = Remote<THotkeyRemote>({ { "LOCAL", kCtrl | kF1 }, { "TYPED", 'A' } });
    Press("ctrl+F1");
    Press("shift+F1"); // nobody's: the edit has it
    Press("a");
    ASSERT_TRUE(ExecutedWithEvents({ "LOCAL", "TYPED" }));
    // The keys the remote took went no further.
    EXPECT_EQ(edit.text(), "");
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
