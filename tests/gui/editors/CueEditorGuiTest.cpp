// The cue editors on a real PFL source control over a manual-clock output, the real class
// factory and remote controller: what TEST, Play and END MON play, the PFL command words,
// the favourites tab, the export buttons, the waveform's zoom and double click, and the
// text editor's track bar.

#include "../GuiFixture.h"
#include "../PlayoutGuiSupport.h"
#include "playout/PlaybackControlTestSupport.h"
#include "support/QtPrinters.h"

#include "gui/editors/CueMarkerTreeView.h"
#include "gui/editors/GraphicalCueEditorForm.h"
#include "gui/editors/MediaEditorClasses.h"
#include "gui/editors/TextCueEditorForm.h"
#include "gui/editors/WaveformDisplay.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/CueEditorIntf.h"
#include "gui/widgets/ALGraphicButton.h"

#include "playout/SourceControlIntf.h"

#include "app/RemoteController.h"
#include "audio/AudioRoutingIntf.h"
#include "audio/ItemAudioServices.h"
#include "audio/PlaybackDeviceSet.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/StreamPlaylistItem.h"

#include "core/Exception.h"

#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

namespace {

// Drives the cue editors by mouse clicks, keys and remote commands, and reads the outcome from the
// source control, the item and the widgets. Open builds an editor whose host callback creates a
// control on request and appends it to fControls, so that list shows both what is playing and how
// often a control was asked for. Playback time comes from the manual device, which a test advances
// itself before serving events until the control has followed. Errors the editor reports are
// gathered in fErrors and printed when an expected control is absent.
class CueEditorGuiTest : public ::testing::Test {
protected:
    CueEditorGuiTest()
    {
        // The application object must exist before any widget is built, and the services before
        // the device, module and remote controller that are set up in the instance.
        EnsureWidgetApplication();
        InstallItemAudioCreators();
        fInstance.CreateServices();
        fDevice = playbacktest::AddManualOutput(fInstance);
        fModule = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
        fInstance.fRemoteController = Ref<IRemoteController>(
            static_cast<IRemoteController*>(NewObject<TRemoteController>(Instance())));
        // Fills the class factory that CreateCueEditor is tested with in the last case.
        RegisterCueEditors(*fInstance.fFactory.Get());
        // The tone lasts 40 s, which leaves room for the marker positions up to 33 s used below.
        fItem = playoutguitest::NewToneItem(Instance(), fInstance.fDir, QStringLiteral("Long Tone"),
            40, QStringLiteral("The Tones"));
    }
    ~CueEditorGuiTest() override
    {
        // The editor goes first because its callbacks capture this fixture and reach its instance
        // and lists. Events still queued are then served, and only after that are the controls,
        // item, module and services taken away.
        fEditor.reset();
        Settle();
        fControls.clear();
        fItem = nullptr;
        fInstance.fRemoteController = nullptr;
        fModule->Finalize();
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
        // The creators are reached through a global accessor, so they are set back to an empty set
        // and do not carry over into the next test.
        ItemAudioCreators() = TItemAudioCreators();
    }

    Ref<IInstanceData> Instance() { return Ref<IInstanceData>(&fInstance); }
    // The editor with a host that makes a PFL control of the shown item when asked.
    template <class T = TGraphicalCueEditorForm> T& Open()
    {
        auto* editor = new T(nullptr, Instance());
        // A second Open destroys the editor of the first, and references returned earlier are then
        // dangling.
        fEditor.reset(editor);
        editor->SetOnError([this](const QString& iText) { fErrors << iText; });
        // The item is read from the editor at the time of the call, so after SetItem the next
        // control belongs to the new item. Each call makes another control; none is reused here.
        editor->SetOnGetPFLSourceControl([this, editor] {
            const TPlaybackDeviceSet devices
                = fInstance.GetPlaybackRouting()->GetPlaybackDevices(QStringLiteral("CueEditor"));
            fControls << CreateExtPFLSourceControl(Instance(), editor->Item(), devices);
            return fControls.last();
        });
        editor->SetItem(fItem);
        editor->resize(900, 620);
        editor->show();
        return *editor;
    }
    // The newest control, or null while the editor has not asked for one.
    Ref<ISourceControl> Control() { return fControls.isEmpty() ? nullptr : fControls.last(); }
    static void Settle()
    {
        // Handling an event can post further ones, so several rounds are run instead of one.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    void Execute(const QString& iCommand)
    {
        // Commands take the route through the remote controller to the open editor, not a direct
        // call to its presenter.
        fInstance.fRemoteController->ExecuteCommand(iCommand);
        Settle();
    }

    playbacktest::TPlaybackTestInstance fInstance;
    Ref<playertest::TManualFileDevice> fDevice;
    Ref<TCoreGUIModule> fModule;
    Ref<IPlaylistItem> fItem;
    QList<Ref<ISourceControl>> fControls;
    std::unique_ptr<TBaseCueEditorForm> fEditor;
    QStringList fErrors;
};

TEST_F(CueEditorGuiTest, TestOnALoopMarkerLoopsFromLoopOutLessASecond)
{
    TGraphicalCueEditorForm& editor = Open();
    EXPECT_EQ(editor.Form(), &editor);
    fItem->SetCuePosition(ptLoopIn, 10);
    fItem->SetCuePosition(ptLoopOut, 30);
    QTest::mouseClick(editor.fAllCueMarkerTreeView->Button(ptLoopIn, btTest), Qt::LeftButton);
    ASSERT_TRUE(Control()) << fErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Control()->GetState(), scsPlaying);
    // Loop Out at 30 less one second gives 29, although the button clicked belongs to Loop In.
    EXPECT_NEAR(Control()->GetPosition(), 29, 0.01);
    EXPECT_TRUE(Control()->GetOptions().Contains(scoLoop));
    EXPECT_TRUE(editor.Presenter().LoopMode());
    EXPECT_EQ(editor.fAllCueMarkerTreeView->Presenter().Focused(), ptLoopIn);

    // 29 plus 1.5 s would be 30.5, past Loop Out, so the control has to jump. A position below 29
    // shows that it did, and one of at least 10 that it landed inside the loop.
    fDevice->PlaySeconds(1.5);
    ASSERT_TRUE(ServeEventsUntil([&] { return Control()->GetPosition() < 29; }))
        << "the loop jumps back to Loop In";
    EXPECT_GE(Control()->GetPosition(), 10);
    EXPECT_TRUE(fErrors.isEmpty());
}

TEST_F(CueEditorGuiTest, PFLCommandWordsActOnTheListsAndTheControl)
{
    TGraphicalCueEditorForm& editor = Open();
    // Without a control the commands that need none work on the stored position.
    editor.Presenter().SetPosition(12.5);
    Execute(QStringLiteral("PFL CUEIN SET"));
    EXPECT_DOUBLE_EQ(fItem->GetCuePosition(ptCueIn), 12.5);
    // Both marker lists follow the command's type, including the favourites list, which has no
    // configured markers here.
    EXPECT_EQ(editor.fAllCueMarkerTreeView->Presenter().Focused(), ptCueIn);
    EXPECT_EQ(editor.fFavoritesCueMarkerTreeView->Presenter().Focused(), ptCueIn);
    EXPECT_TRUE(fControls.isEmpty());

    struct TCase {
        const char* Command;
        TCuePositionType Type;
        double Expected;
    };
    fItem->SetCuePosition(ptFadeOut, 33);
    // The rows run in order on the same item and build on each other. PLUS and MINUS move by 0.01
    // s: 12.5 becomes 12.51 and 33 becomes 32.99. OFF meets a Fade Out already deleted and leaves
    // it at 0. The last row, with its type in lower case, leaves Cue In at 12.51, and the return
    // to the start further down counts on that value.
    const TCase rows[] = {
        { "pfl cuein set", ptCueIn, 12.5 },
        { "PFL CUEIN PLUS", ptCueIn, 12.51 },
        { "PFL FADEOUT MINUS", ptFadeOut, 32.99 },
        { "PFL FADEOUT DELETE", ptFadeOut, 0 },
        { "PFL FADEOUT OFF", ptFadeOut, 0 },
        { "PFL cuein DELETE", ptCueIn, 12.51 },
    };
    for (const TCase& c : rows) {
        SCOPED_TRACE(c.Command);
        Execute(QString::fromLatin1(c.Command));
        EXPECT_NEAR(fItem->GetCuePosition(c.Type), c.Expected, 1e-9);
    }
    EXPECT_TRUE(fControls.isEmpty()) << "no word above needed the control";

    Execute(QStringLiteral("PFL PLAY"));
    ASSERT_TRUE(Control());
    EXPECT_EQ(Control()->GetState(), scsPlaying);
    // JUMP takes milliseconds relative to the current position: 20 s with -5000 gives 15 s.
    Control()->SetPosition(20);
    Execute(QStringLiteral("PFL JUMP -5000"));
    EXPECT_NEAR(Control()->GetPosition(), 15, 0.01);
    Execute(QStringLiteral("PFL JUMP"));
    EXPECT_NEAR(Control()->GetPosition(), 15, 0.01) << "JUMP without a number does nothing";
    Execute(QStringLiteral("PFL PLAY/PAUSE"));
    EXPECT_EQ(Control()->GetState(), scsPaused);
    Execute(QStringLiteral("PFL PLAY/PAUSE"));
    EXPECT_EQ(Control()->GetState(), scsPlaying);
    Execute(QStringLiteral("PFL 0"));
    EXPECT_NEAR(Control()->GetPosition(), 12.51, 0.01) << "back to the start: the Cue In";
    Execute(QStringLiteral("PFL PAUSE"));
    EXPECT_EQ(Control()->GetState(), scsPaused);
    // The play, pause and jump words above all worked on the control made by the first PLAY; the
    // host was not asked again.
    EXPECT_EQ(fControls.size(), 1) << "one control for one item";
    EXPECT_TRUE(fErrors.isEmpty());

    // No host that supplies a control: every word that needs one gives the error.
    TCueEditorPresenter alone(Instance());
    // This presenter has an item but no callback to fetch a control from, which is the one thing
    // the four commands lack.
    alone.SetItem(fItem);
    for (const char* command : { "PFL PLAY", "PFL END MON", "PFL JUMP 100", "PFL CUEOUT TEST" }) {
        SCOPED_TRACE(command);
        try {
            alone.Execute(QString::fromLatin1(command));
            // Reached only when Execute returns without throwing.
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(
                QString::fromUtf8(e.what()), QStringLiteral("Unable to get PFL source control"));
        }
    }
}

TEST_F(CueEditorGuiTest, PlayStartsAtTheStoredPositionAndANewItemAsksForANewControl)
{
    TGraphicalCueEditorForm& editor = Open();
    editor.Presenter().SetPosition(12.5);
    QTest::mouseClick(editor.btnPlay, Qt::LeftButton);
    ASSERT_TRUE(Control());
    EXPECT_NEAR(Control()->GetPosition(), 12.5, 0.01);
    fDevice->PlaySeconds(1);
    // One second from 12.5 leads to 13.5; the limit of 13.4 leaves a little slack for the device's
    // steps.
    ASSERT_TRUE(ServeEventsUntil([&] { return Control()->GetPosition() > 13.4; }));
    QTest::keyClick(&editor, Qt::Key_Space);
    EXPECT_EQ(Control()->GetState(), scsPaused);
    // The position differs from the stored 12.5 by now, so the next check tells resuming from
    // starting again at the stored position.
    const double paused = Control()->GetPosition();
    QTest::keyClick(&editor, Qt::Key_Space);
    EXPECT_NEAR(Control()->GetPosition(), paused, 0.01) << "a later Play goes on where it stands";
    editor.UpdateToolbar();
    EXPECT_FALSE(editor.btnElapsed->text().isEmpty());

    // END MON plays the instance's end-monitor time (half a second here) before the end.
    const Ref<IPlaylistItem> shortItem
        = playoutguitest::NewToneItem(Instance(), fInstance.fDir, QStringLiteral("Short"), 4);
    fItem = shortItem;
    editor.SetItem(shortItem);
    // SetItem only lets go of the old control. The new one is requested when END MON needs it,
    // which is why the count reaches two after the click.
    EXPECT_EQ(editor.Presenter().SourceControl(), nullptr) << "the old control is dropped";
    QTest::mouseClick(editor.btnEndMon, Qt::LeftButton);
    ASSERT_EQ(fControls.size(), 2) << fErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Control()->GetItem().get(), shortItem.get());
    // 4 s of tone less the half second gives 3.5.
    EXPECT_NEAR(Control()->GetPosition(), 3.5, 0.01);
    EXPECT_EQ(Control()->GetState(), scsPlaying);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Cue Editor - Short"));
}

TEST_F(CueEditorGuiTest, FavouritesAndExportsFollowTheSettingsAndTheItem)
{
    {
        // Opened in its own block, since the reference must not be used once the second Open has
        // replaced this editor.
        TGraphicalCueEditorForm& editor = Open();
        EXPECT_FALSE(editor.pcMain->isTabVisible(0)) << "no favourites configured";
        EXPECT_EQ(editor.pcMain->tabText(1), QStringLiteral("Markers"));
        EXPECT_EQ(editor.pcMain->currentIndex(), 1);
    }
    // The settings are written between the two editors, so the first shows the defaults and the
    // second the configured state. The blank after the first comma must not keep FadeOut from
    // being recognised.
    fInstance.fConfig->WriteString(QStringLiteral("gui"), QStringLiteral("CueEditor"),
        QStringLiteral("FavoriteMarkers"), QStringLiteral("CueIn, FadeOut,CueOut"));
    fInstance.fConfig->WriteOnOff(QStringLiteral("gui"), QStringLiteral("CueEditor"),
        QStringLiteral("WaveformScrollbar"), false);
    TGraphicalCueEditorForm& editor = Open();
    EXPECT_TRUE(editor.pcMain->isTabVisible(0));
    EXPECT_EQ(editor.pcMain->tabText(1), QStringLiteral("All"));
    const TCueMarkerListPresenter& favourites = editor.fFavoritesCueMarkerTreeView->Presenter();
    EXPECT_EQ(favourites.Filter(), (TCuePositionTypes { ptCueIn, ptFadeOut, ptCueOut }));
    // Ramp 1 is not in the filter, so the favourites list has no row for it and gives an empty
    // rectangle.
    EXPECT_TRUE(editor.fFavoritesCueMarkerTreeView->RowRect(ptRamp1).isEmpty());
    EXPECT_FALSE(editor.WaveformDisplay()->Options().Contains(woScrollbar));
    EXPECT_TRUE(editor.WaveformDisplay()->Options().Contains(woTimeline));
    // A display built directly, with the setting still off, has its scroll bar: the editor applies
    // the setting to its own display, and the default stays as it is.
    EXPECT_TRUE(TWaveformDisplay(nullptr, Instance()).Options().Contains(woScrollbar))
        << "other displays keep their scroll bar";

    EXPECT_TRUE(editor.btnExportTag->isEnabled());
    EXPECT_TRUE(editor.btnExportQMD->isEnabled());
    // The tone is a plain file, so it can take tags and a QMD file but has no database to go to;
    // the stream below can take neither of the first two.
    EXPECT_FALSE(editor.btnExportDatabase->isEnabled());
    Ref<TStreamPlaylistItem> stream(NewObject<TStreamPlaylistItem>(Instance()));
    stream->SetURL(QStringLiteral("http://radio.example/stream"));
    editor.SetItem(Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(stream.get())));
    EXPECT_FALSE(editor.btnExportTag->isEnabled());
    EXPECT_FALSE(editor.btnExportQMD->isEnabled());
    editor.SetItem(nullptr);
    EXPECT_FALSE(editor.btnPlay->isEnabled());
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Cue Editor"));
}

TEST_F(CueEditorGuiTest, TheWaveformZoomsAroundAMarkerAndPlaysOnADoubleClick)
{
    fItem->SetCuePosition(ptFadeOut, 30);
    TGraphicalCueEditorForm& editor = Open();
    TWaveformPresenter& waveform = editor.WaveformDisplay()->Presenter();
    // The time at an x position depends on the width, so the display must have been laid out
    // before the zoom is measured.
    ASSERT_GT(waveform.Width(), 100);
    QTest::mouseClick(editor.fAllCueMarkerTreeView->Button(ptFadeOut, btZoom), Qt::LeftButton);
    // The zoom shows two seconds on each side of the marker: 30 - 2 = 28 at the left edge and 30 +
    // 2 = 32 at the right.
    EXPECT_NEAR(waveform.XToTime(0), 28, 0.1);
    EXPECT_NEAR(waveform.XToTime(waveform.Width()), 32, 0.1);
    // Going back to level 1 first gives the next command a known start, from which one step in
    // leads to level 2.
    Execute(QStringLiteral("CUEEDITOR ZOOM OUT FULL"));
    EXPECT_EQ(waveform.ZoomLevel(), 1);
    Execute(QStringLiteral("CUEEDITOR ZOOM IN"));
    EXPECT_EQ(waveform.ZoomLevel(), 2);

    // No control exists up to here; the double click has to request one and start it.
    QTest::mouseDClick(
        editor.WaveformDisplay(), Qt::LeftButton, {}, editor.WaveformDisplay()->rect().center());
    ASSERT_TRUE(Control()) << fErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Control()->GetState(), scsPlaying);
}

TEST_F(CueEditorGuiTest, TheTextEditorsTrackBarSeeksInWholeSeconds)
{
    fItem->SetDuration(200.5);
    TTextCueEditorForm& editor = Open<TTextCueEditorForm>();
    // Read as thousandths of 200.5 s, 999 is about 200.3 and 500 is 100.25; the fraction is
    // dropped, giving 200 and 100. 1001 ends at 200 as well. 500 comes last so that the position
    // stays at 100 for the check after the item is cleared.
    for (int bar : { 999, 1001, 500 }) {
        SCOPED_TRACE(bar);
        editor.tbPlaybackPosition->setValue(bar);
        EXPECT_DOUBLE_EQ(editor.Presenter().GetPosition(), bar == 500 ? 100 : 200);
    }
    // Clearing moves the bar to 0 from code. That change must not count as a seek, or the stored
    // position would drop to 0 too.
    editor.SetItem(nullptr);
    EXPECT_EQ(editor.tbPlaybackPosition->value(), 0);
    EXPECT_FALSE(editor.tbPlaybackPosition->isEnabled());
    EXPECT_DOUBLE_EQ(editor.Presenter().GetPosition(), 100) << "clearing the item seeks nowhere";
    EXPECT_TRUE(fControls.isEmpty());
}

TEST_F(CueEditorGuiTest, TheFactoryGivesTheGraphicalEditorFirst)
{
    // The caller owns the form behind the returned editor, so the test puts it into a unique_ptr.
    std::unique_ptr<TBaseInstanceForm> form(CreateCueEditor(nullptr, Instance())->Form());
    EXPECT_NE(dynamic_cast<TGraphicalCueEditorForm*>(form.get()), nullptr);
}

} // namespace
