// The PFL player screen object on a real external PFL control: a tone item through the
// routing's PFL output on a manual-clock device, seeking by the window's slider.

#include "../GuiFixture.h"
#include "../PlayoutGuiSupport.h"
#include "playout/PlaybackControlTestSupport.h"

#include "gui/toolwindows/PFLToolWindowForm.h"

#include "gui/framework/CoreGUIModule.h"

#include "playout/SourceControlIntf.h"

#include "audio/ItemAudioServices.h"
#include "playlist/Playlist.h"

#include <QLabel>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Sets up an instance with audio services, a manual output device and an initialised GUI module,
// which the window and the bare player of the two tests both use.
class PFLPlayerTest : public ::testing::Test {
protected:
    PFLPlayerTest()
    {
        EnsureWidgetApplication();
        InstallItemAudioCreators();
        fInstance.CreateServices();
        fDevice = playbacktest::AddManualOutput(fInstance);
        // The module joins the instance's module list before it is initialised; the destructor
        // goes the other way, finalising it while it is still listed.
        fModule = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
    }
    ~PFLPlayerTest() override
    {
        fModule->Finalize();
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
        // The item audio creators are global to the process, so they are put back to an empty set
        // for the tests that run afterwards.
        ItemAudioCreators() = TItemAudioCreators();
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }

    // Declared first and so destroyed last, after the references to the device and the module.
    playbacktest::TPlaybackTestInstance fInstance;
    Ref<playertest::TManualFileDevice> fDevice;
    Ref<TCoreGUIModule> fModule;
};

TEST_F(PFLPlayerTest, SliderSeeksAndCloseEmpties)
{
    TPFLToolWindowForm pfl(nullptr, Instance());
    EXPECT_EQ(pfl.TimePanel()->text(), QStringLiteral("Drag item here"));
    EXPECT_FALSE(pfl.PositionSlider()->isEnabled());
    EXPECT_FALSE(pfl.StartButton()->isEnabled());

    // The length is not a whole number of seconds, so that the rounding of seeks, slider positions
    // and shown times becomes visible.
    const Ref<IPlaylistItem> item
        = playoutguitest::NewToneItem(Instance(), fInstance.fDir, QStringLiteral("Promo"), 180.7);
    pfl.PlayInPFL(item);
    // This reference keeps the control alive after the window has let go of it, so the test can
    // still ask it whether it plays.
    const Ref<ISourceControl> control = pfl.Player().SourceControl();
    ASSERT_TRUE(control);
    EXPECT_TRUE(control->IsPlaying());
    EXPECT_TRUE(pfl.PositionSlider()->isEnabled());
    EXPECT_TRUE(pfl.StartButton()->isChecked());
    EXPECT_FALSE(pfl.PauseButton()->isChecked());

    // Setting the value emits the slider's change signal, which makes this a seek like a user's
    // drag.
    pfl.PositionSlider()->setValue(500);
    EXPECT_DOUBLE_EQ(control->GetPosition(), 90.0); // trunc(180.7 * 0.5)
    // The timer's handler is called directly, so the slider is refreshed at a known moment: 90 /
    // 180.7 * 1000 is about 498.06, rounded up to 499.
    pfl.timPFLTimer();
    EXPECT_EQ(pfl.PositionSlider()->value(), 499); // ceil(90 / 180.7 * 1000)
    EXPECT_EQ(control->GetPosition(), 90.0); // the timer's move does not seek
    // The second time is what remains: 180.7 - 90 = 90.7 seconds, shown as 0:01:31.
    EXPECT_EQ(pfl.TimePanel()->text(), QStringLiteral("0:01:30 / 0:01:31"));

    // One step beyond the 1000 that stands for the whole length; the position ends at 180, the
    // whole seconds of 180.7.
    pfl.PositionSlider()->setValue(1001);
    EXPECT_DOUBLE_EQ(control->GetPosition(), 180.0);

    pfl.PauseButton()->click();
    EXPECT_FALSE(control->IsPlaying());
    EXPECT_TRUE(pfl.PauseButton()->isChecked());

    // Playback is resumed first, so that the stopped control after closing is the work of the
    // close button and not of the earlier pause.
    pfl.StartButton()->click();
    pfl.CloseButton()->click();
    EXPECT_FALSE(pfl.Player().SourceControl());
    EXPECT_FALSE(control->IsPlaying());
    EXPECT_EQ(pfl.TimePanel()->text(), QStringLiteral("Drag item here"));
    EXPECT_EQ(pfl.PositionSlider()->value(), 0);
    EXPECT_FALSE(pfl.CloseButton()->isEnabled());
}

// A drop of one item plays a copy; several become one container; the dragged items stay
// as they were.
TEST_F(PFLPlayerTest, DroppedItems)
{
    TPFLPlayer player(Instance());
    Ref<IPlaylist> dragged(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance())));
    // An empty playlist is refused by the check and also gives a null item when the drop is made
    // anyway.
    EXPECT_FALSE(TPFLPlayer::CanDrop(dragged));
    EXPECT_FALSE(player.ItemForDrop(dragged, false));
    const Ref<IPlaylistItem> first
        = playoutguitest::NewToneItem(Instance(), fInstance.fDir, QStringLiteral("One"), 2);
    dragged->Add(first);
    EXPECT_TRUE(TPFLPlayer::CanDrop(dragged));
    const Ref<IPlaylistItem> copy = player.ItemForDrop(dragged, false);
    ASSERT_TRUE(copy);
    // A different object with the same title shows that a copy was made.
    EXPECT_NE(copy.get(), first.get());
    EXPECT_EQ(copy->GetTitle(), QStringLiteral("One"));

    dragged->Add(playoutguitest::NewToneItem(Instance(), fInstance.fDir, QStringLiteral("Two"), 3));
    const Ref<IPlaylistItem> container = player.ItemForDrop(dragged, false);
    // Supports yields null when the item does not offer the interface, so this also tells a
    // container from a plain copy.
    const auto items = Supports<IContainerPlaylistItem>(container);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->GetPlaylist()->GetCount(), 2);
    // The items inside the container are copies too, and the dragged playlist still has both of
    // its own.
    EXPECT_NE(items->GetPlaylist()->GetItem(0).get(), first.get());
    EXPECT_EQ(dragged->GetCount(), 2);
    // The second argument chooses a hook container for the same two items.
    EXPECT_TRUE(Supports<IHookContainerPlaylistItem>(player.ItemForDrop(dragged, true)));

    player.PlayInPFL(copy);
    EXPECT_TRUE(player.SourceControl()->IsPlaying());
    // Making the copy is the job of ItemForDrop; PlayInPFL plays the very item it is given.
    EXPECT_EQ(player.SourceControl()->GetItem().get(), copy.get());
}

} // namespace
