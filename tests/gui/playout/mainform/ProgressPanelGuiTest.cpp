// The main window's progress strip over the real engine: it follows the player that
// started last, hides itself with AutoHide while nothing plays, and reads its interval.

#include "../../GuiFixture.h"
#include "../../MainFormSupport.h"

#include "gui/playout/ProgressPanel.h"
#include "gui/playout/mainform/AutoMainForm.h"

#include "playout/PlayerControlIntf.h"
#include "playout/PlayoutIntf.h"

#include "core/ConfigurationIntf.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

using mainformtest::TMainFormInstance;

namespace {

// Drives a progress panel over an engine made by the main form fixture and checks which player it
// reports, when it shows itself and which interval it takes. Options go into the configuration
// before the panel or the main form is built. The panel has no parent, and the tests call Tick
// themselves while events are served. Start opens and starts a player of the first playback
// control, and TicksUntil then polls until the panel has caught up. The parameterised class reuses
// the same instance with a whole main form instead of a lone panel.
class ProgressPanelGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
    // Written before any engine exists, because MakePanel loads this content and Start picks its
    // items by index.
    void SetUp() override { fInstance.WriteDefaultPlaylist(0, 3, 4); }
    void WriteOption(const char* iKey, const QString& iValue)
    {
        fInstance.fConfig->WriteString(QStringLiteral("gui"), QStringLiteral("ProgressBar"),
            QString::fromLatin1(iKey), iValue);
    }
    void MakePanel()
    {
        fEngine = fInstance.MakeEngine();
        fControl = fEngine->GetPlaybackControl(0);
        fControl->ContentLoadDefault();
        fPanel = std::make_unique<TProgressPanel>(nullptr, fInstance.Self(), fEngine);
        fPanel->resize(400, 32);
        fPanel->show();
    }
    Ref<IPlayerControl> Start(int iPlayer, int iItem)
    {
        const Ref<IPlaylistPlayerControl> player = fControl->GetPlayer(iPlayer);
        player->OpenSync(fControl->GetItem(iItem), fControl->GetMetadata(iItem), {});
        player->Start();
        fInstance.fDevice->PlaySeconds(0.2);
        return Ref<IPlayerControl>(player.get());
    }
    bool TicksUntil(const std::function<bool()>& iCondition)
    {
        // Each poll ticks the panel before asking the condition, so the condition sees the state
        // that this tick left.
        return ServeEventsUntil([&] {
            fPanel->Tick();
            return iCondition();
        });
    }

    // Members are destroyed in reverse order: the panel goes first, then the references to the
    // control and the engine, and the instance they came from last.
    TMainFormInstance fInstance;
    Ref<IPlayoutEngine> fEngine;
    Ref<IPlaybackControl> fControl;
    std::unique_ptr<TProgressPanel> fPanel;
};

TEST_F(ProgressPanelGuiTest, FollowsThePlayerStartedLast)
{
    MakePanel();
    EXPECT_EQ(fPanel->height(), 32);
    EXPECT_EQ(fPanel->UpdateInterval(), 100);
    EXPECT_EQ(fPanel->Options(), (TProgressBarOptions { pboRamp, pboSplit }));
    fPanel->Tick();
    EXPECT_FALSE(fPanel->CurrentPlayer());
    EXPECT_TRUE(fPanel->isVisible()) << "without AutoHide the idle strip stays";
    // Kept for the comparison further down, where the strip must look different once a player
    // runs.
    const QImage idle = fPanel->grab().toImage();

    const Ref<IPlayerControl> first = Start(0, 0);
    ASSERT_TRUE(TicksUntil([&] { return fPanel->CurrentPlayer() == first; }));
    const Ref<IPlayerControl> second = Start(1, 1);
    ASSERT_TRUE(TicksUntil([&] { return fPanel->CurrentPlayer() == second; }));
    EXPECT_NE(fPanel->grab().toImage(), idle) << "the bar is painted";
    // Only the second player is stopped; the first was never stopped, so the panel has to fall
    // back to it rather than to none.
    second->Stop();
    EXPECT_TRUE(TicksUntil([&] { return fPanel->CurrentPlayer() == first; }))
        << "back to the one still playing";
}

TEST_F(ProgressPanelGuiTest, AutoHideWhileNothingPlays)
{
    WriteOption("AutoHide", QStringLiteral("on"));
    WriteOption("UpdateInterval", QStringLiteral("0"));
    MakePanel();
    EXPECT_EQ(fPanel->UpdateInterval(), 1) << "0 runs every millisecond";
    EXPECT_TRUE(fPanel->Options().Contains(pboAutoHide));
    // MakePanel has just called show(), so it is the ticking that hides the strip.
    ASSERT_TRUE(TicksUntil([&] { return fPanel->isHidden(); }));
    const Ref<IPlayerControl> player = Start(0, 0);
    ASSERT_TRUE(TicksUntil([&] { return fPanel->isVisible(); }));
    player->Stop();
    EXPECT_TRUE(TicksUntil([&] { return fPanel->isHidden(); }));
}

class ProgressPanelPlaceTest : public ProgressPanelGuiTest,
                               public ::testing::WithParamInterface<bool> { };

TEST_P(ProgressPanelPlaceTest, TheMainWindowMakesItOnlyWhenEnabled)
{
    const bool enabled = GetParam();
    WriteOption("Enabled", enabled ? QStringLiteral("on") : QStringLiteral("off"));
    fEngine = fInstance.MakeEngine();
    TAutoMainForm form(fInstance.Self(), fEngine, DefaultMainFormPanels());
    // One comparison covers both runs: a panel with the option on, a null pointer with it off. A
    // mismatch ends the test, so the pointer is valid in the branch below.
    ASSERT_EQ(form.ProgressPanel() != nullptr, enabled);
    if (enabled) {
        EXPECT_EQ(form.ProgressPanel()->parentWidget()->objectName(), "pnlPlaylistsCartwall");
    }
}
// Bool() yields false and true, so the test runs once for each setting.
INSTANTIATE_TEST_SUITE_P(Enabled, ProgressPanelPlaceTest, ::testing::Bool());

} // namespace
