// The mix editor window under the offscreen platform, on the real class factory, remote
// controller and core GUI module and a pre-listen control on a manual-clock output: a
// mouse drag on the editor moves a transition and enables Undo, the MIXEDITOR commands
// posted to the remote controller reach the window, the space bar plays and pauses, the
// window announces itself, and the factory seam opens it for other families.

#include "../GuiFixture.h"
#include "../ModalAnswer.h"
#include "../PlayoutGuiSupport.h"
#include "playout/PlaybackControlTestSupport.h"

#include "gui/editors/ALGraphicCueButton.h"
#include "gui/editors/EditorServices.h"
#include "gui/editors/MixEditorForm.h"
#include "gui/editors/MixEditorToolbarButtons.h"
#include "gui/editors/MultiWaveformEditor.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/MixEditorWindow.h"
#include "gui/widgets/ALButtonToolbarController.h"

#include "playout/SourceControlIntf.h"

#include "app/RemoteController.h"
#include "audio/ItemAudioServices.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"

#include <QTest>
#include <QTimer>

namespace {

// Builds a two-item playlist on a test instance and drives the mix editor window with it through
// mouse, keyboard and remote commands. The constructor brings up the services, the output device,
// the GUI module and the remote controller before it makes the tones and the playlist, and the
// destructor takes them down roughly in reverse. Open() gives a test a shown window on that
// playlist, and the modal test lets the factory seam make its own. Edits are checked on the items
// in fItems, which are the same objects the playlist was filled with.
class MixEditorFormTest : public ::testing::Test {
protected:
    MixEditorFormTest()
    {
        EnsureWidgetApplication();
        InstallItemAudioCreators();
        fInstance.CreateServices();
        fDevice = playbacktest::AddManualOutput(fInstance);
        fModule = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
        fInstance.fRemoteController = Ref<IRemoteController>(
            static_cast<IRemoteController*>(NewObject<TRemoteController>(Instance())));
        // Sunrise lasts 20 s and hands over at 16 s, so Blue Horizon starts at 16 and the whole
        // mix is 16 + 20 = 36 s long. The tests' expected numbers rest on these values.
        fItems
            = { Tone(QStringLiteral("Sunrise"), 20, 16), Tone(QStringLiteral("Blue Horizon"), 20) };
        fPlaylist = Instance()->GetFactory()->CreatePlaylist();
        for (const Ref<IPlaylistItem>& item : fItems)
            fPlaylist->Add(Ref<IInterface>(item.get()));
    }
    // The playlist and items go first, while the services they were made with still exist. The
    // module is finalized before the list that holds it is cleared.
    ~MixEditorFormTest() override
    {
        fPlaylist = nullptr;
        fItems.clear();
        fInstance.fRemoteController = nullptr;
        fModule->Finalize();
        fInstance.fModules->Clear();
        fDevice = nullptr;
        fInstance.ReleaseServices();
        // The creators are global to the process, so they are reset to an empty set to keep them
        // from reaching later tests.
        ItemAudioCreators() = TItemAudioCreators();
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    Ref<IPlaylistItem> Tone(const QString& iTitle, double iSeconds, double iStartNext = 0)
    {
        const Ref<IPlaylistItem> item
            = playoutguitest::NewToneItem(Instance(), fInstance.fDir, iTitle, iSeconds);
        item->SetCuePosition(ptStartNext, iStartNext);
        return item;
    }
    // The fixed width of 820 matters, as the zoom check computes its limit from it. The exposure
    // check is an EXPECT because an ASSERT can't be used in a function that returns a value.
    std::unique_ptr<TMixEditorForm> Open()
    {
        auto form = std::make_unique<TMixEditorForm>(nullptr, Instance());
        form->resize(820, 420);
        form->SetPlaylist(fPlaylist);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    playbacktest::TPlaybackTestInstance fInstance;
    Ref<playertest::TManualFileDevice> fDevice;
    Ref<TCoreGUIModule> fModule;
    std::vector<Ref<IPlaylistItem>> fItems;
    Ref<IPlaylist> fPlaylist;
};

TEST_F(MixEditorFormTest, ADragOnTheEditorMovesTheTransitionAndEnablesUndo)
{
    std::unique_ptr<TMixEditorForm> form = Open();
    TMultiWaveformEditor* editor = form->WaveformEditor();
    TMultiWaveformPresenter& rows = editor->Presenter();
    ASSERT_EQ(rows.Info().size(), 2u);
    EXPECT_FALSE(form->Toolbar().GetEnabled(tbUndo));
    EXPECT_FALSE(form->CueButton(ptStartNext)->isEnabled()) << "no item selected";

    // Two seconds to the right on the second row.
    const TWaveformInfo& second = rows.Info()[1];
    // The second row starts at 16 s, so the press lands at 18 s on the time axis, inside the row
    // and 20 pixels below its top.
    const QPoint from(rows.TimeToX(second.PlaybackOffset + 2), second.DrawRect.top() + 20);
    const QPoint to(from.x() + static_cast<int>(std::lround(2 * rows.Resolution())), from.y());
    QTest::mousePress(editor, Qt::LeftButton, {}, from);
    // The move event is built by hand so that it reports the left button as held, which marks it
    // as part of a drag. sendEvent delivers it at once, before the release.
    QMouseEvent move(QEvent::MouseMove, to, editor->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(editor, &move);
    QTest::mouseRelease(editor, Qt::LeftButton, {}, to);
    // Dragging the second row changes the first item's start-next: 16 + 2 = 18. Pixels are whole
    // numbers, so the result may be off by the time two pixels cover.
    EXPECT_NEAR(fItems[0]->GetCuePosition(ptStartNext), 18, 2 / rows.Resolution());
    EXPECT_TRUE(form->Toolbar().GetEnabled(tbUndo));
    // The press also selects the row it hit, although the cue that moved belongs to item 0.
    EXPECT_EQ(rows.ItemIndex(), 1);
    EXPECT_TRUE(form->CueButton(ptStartNext)->isEnabled());
    EXPECT_TRUE(form->CueButton(ptStartNext)->Draggable()) << "B has no start-next";

    form->ToolbarButtonClick(tbUndo);
    // Undo must bring back the stored value itself, so no pixel tolerance is allowed here.
    EXPECT_DOUBLE_EQ(fItems[0]->GetCuePosition(ptStartNext), 16);
    EXPECT_TRUE(form->Toolbar().GetEnabled(tbRedo));
}

TEST_F(MixEditorFormTest, CommandsSpaceAndAnnouncements)
{
    // The recorder subscribes before the window opens, or the show message could be missed. Being
    // declared first, it also outlives the form.
    TMessageRecorder recorder(fInstance.GetMessageDispatcher().get());
    for (const char* type : { "MIXEDITOR_SHOW", "MIXEDITOR_HIDE" })
        fInstance.GetMessageDispatcher()->SubscribeToMessage(
            recorder.Handle(), QString::fromLatin1(type));
    std::unique_ptr<TMixEditorForm> form = Open();
    EXPECT_TRUE(
        ServeEventsUntil([&] { return recorder.Count(QStringLiteral("MIXEDITOR_SHOW")) == 1; }));

    // A command word of the remote controller reaches the window through its queue.
    fInstance.fRemoteController->ExecuteCommand(QStringLiteral("MIXEDITOR NEXT"));
    // This is an ASSERT because the following lines dereference the source control.
    ASSERT_TRUE(ServeEventsUntil([&] { return form->Presenter().SourceControl() != nullptr; }));
    // NEXT starts the audition 3 s ahead of the transition: 16 - 3 = 13.
    EXPECT_NEAR(form->Presenter().SourceControl()->GetPosition(), 16 - 3, 0.01);
    EXPECT_EQ(form->Presenter().SourceControl()->GetState(), scsPlaying);
    fInstance.fRemoteController->ExecuteCommand(QStringLiteral("MIXEDITOR ZOOM IN"));
    // Pixels per second with the whole 36 s mix across 820 pixels, about 22.8. Zooming in must
    // exceed it.
    const double full = 820.0 / 36;
    EXPECT_TRUE(
        ServeEventsUntil([&] { return form->WaveformEditor()->Presenter().Resolution() > full; }));

    // The space bar pauses and plays wherever the focus is in the window.
    form->WaveformEditor()->setFocus();
    // Key clicks are handled synchronously, so the state can be checked without serving events,
    // unlike the queued commands above.
    QTest::keyClick(form->WaveformEditor(), Qt::Key_Space);
    EXPECT_EQ(form->Presenter().SourceControl()->GetState(), scsPaused);
    QTest::keyClick(form->WaveformEditor(), Qt::Key_Space);
    EXPECT_EQ(form->Presenter().SourceControl()->GetState(), scsPlaying);

    form->hide();
    EXPECT_TRUE(
        ServeEventsUntil([&] { return recorder.Count(QStringLiteral("MIXEDITOR_HIDE")) == 1; }));
    EXPECT_FALSE(form->Presenter().SourceControl()) << "hiding stops the audition";
}

TEST_F(MixEditorFormTest, TheFactoryOpensTheEditorForOtherFamilies)
{
    EXPECT_FALSE(ShowMixEditorModal(nullptr, Instance(), fPlaylist, true)) << "no class filed";
    TEditorServices::RegisterClasses(*Instance()->GetFactory());
    // The window opens modally; the command word closes it with OK.
    QTimer::singleShot(0,
        [this] { fInstance.fRemoteController->ExecuteCommand(QStringLiteral("MIXEDITOR CLOSE")); });
    EXPECT_TRUE(ShowMixEditorModal(nullptr, Instance(), fPlaylist, true));
    QTimer::singleShot(0, [this] {
        fInstance.fRemoteController->ExecuteCommand(QStringLiteral("MIXEDITOR CANCEL"));
    });
    // The answer to the message box is likewise arranged before the blocking call. Cancelling
    // makes the call return false, where CLOSE gave true.
    AnswerMessageBox(QMessageBox::Yes, nullptr);
    EXPECT_FALSE(ShowMixEditorModal(nullptr, Instance(), fPlaylist, false));
}

} // namespace
