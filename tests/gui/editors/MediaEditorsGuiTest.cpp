// The cue editors on a real PFL source control over a manual-clock output, the real class
// factory and remote controller: what TEST, Play and END MON play, the PFL command words,
// the favourites tab, the export buttons, the waveform's zoom and double click, and the
// text editor's track bar. The item dialog's media pages on real items: what they show
// and commit, Analyze beside ffmpeg's EBU R128 filter on the same file, the cue editor
// page's preview; and the marker import beside cuebreakpoints on the same CUE sheet.

#include "../../audio/MetadataTestSupport.h"
#include "../GuiFixture.h"
#include "../PlayoutGuiSupport.h"
#include "playout/PlaybackControlTestSupport.h"
#include "support/QtPrinters.h"
#include "support/ToolRunner.h"

#include "gui/editors/CueDataImport.h"
#include "gui/editors/CueEditorEditPlaylistItemPageForm.h"
#include "gui/editors/CueMarkerDrag.h"
#include "gui/editors/EditPlaylistItemForm.h"
#include "gui/editors/EditPlaylistItemPages.h"
#include "gui/editors/CueMarkerTreeView.h"
#include "gui/editors/FileEditPlaylistItemPageForm.h"
#include "gui/editors/LiveFeedEditPlaylistItemPageForm.h"
#include "gui/editors/StreamEditPlaylistItemPageForm.h"
#include "gui/editors/GraphicalCueEditorForm.h"
#include "gui/editors/MediaEditorClasses.h"
#include "gui/editors/TextCueEditorForm.h"
#include "gui/editors/WaveformDisplay.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/CueEditorIntf.h"
#include "gui/widgets/ALGraphicButton.h"

#include "playout/SourceControlIntf.h"

#include "app/RemoteController.h"
#include "audio/intf/AudioRoutingIntf.h"
#include "audio/ItemAudioServices.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "audio/BassAutoCueEngine.h"
#include "audio/BassLoudnessAnalyzer.h"
#include "playlist/ActionsCueDataItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/FiniteLiveFeedPlaylistItem.h"
#include "playlist/TrackCueDataItem.h"
#include "playlist/StreamPlaylistItem.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QWheelEvent>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

namespace {

// Gives each test a real instance whose sound output moves on only when the test says so, and a
// tone item of 40 seconds. Open() shows an editor on that item and plays its host; the controls it
// creates are kept in fControls, so their number tells how often the editor asked for one.
class CueEditorGuiTest : public ::testing::Test {
protected:
    CueEditorGuiTest()
    {
        EnsureWidgetApplication();
        // Sets global creators, which the destructor replaces with empty ones so that they do not
        // last into other tests.
        InstallItemAudioCreators();
        fInstance.CreateServices();
        // The manual output lets a test play an exact length with PlaySeconds, so positions can be
        // checked without waiting in real time.
        fDevice = playbacktest::AddManualOutput(fInstance);
        fModule = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
        fInstance.fRemoteController = Ref<IRemoteController>(
            static_cast<IRemoteController*>(NewObject<TRemoteController>(Instance())));
        RegisterCueEditors(*fInstance.fFactory.Get());
        fItem = playoutguitest::NewToneItem(Instance(), fInstance.fDir, QStringLiteral("Long Tone"),
            40, QStringLiteral("The Tones"));
    }
    ~CueEditorGuiTest() override
    {
        // The editor goes first because its handlers use this fixture and its controls. Settle
        // then lets events that are still queued run while the instance is alive, and only after
        // that are the controls, the item and the services let go.
        fEditor.reset();
        Settle();
        fControls.clear();
        fItem = nullptr;
        fInstance.fRemoteController = nullptr;
        fModule->Finalize();
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
    }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    // The editor with a host that makes a PFL control of the shown item when asked.
    template <class T = TGraphicalCueEditorForm> T& Open()
    {
        // The raw pointer is for the callbacks below; fEditor owns the form. Resetting fEditor
        // destroys the editor of an earlier Open, so older references end here.
        auto* editor = new T(nullptr, Instance());
        fEditor.reset(editor);
        // Errors are collected instead of shown, so a test can assert that there were none or
        // print them when a control fails to appear.
        editor->SetOnError([this](const QString& iText) { fErrors << iText; });
        // Builds the control for the item the editor shows at that moment and not for fItem, so it
        // stays right after a later SetItem. Keeping the control in fControls means that it lives
        // on when the editor drops it.
        editor->SetOnGetPFLSourceControl([this, editor] {
            const TPlaybackDeviceSet devices
                = fInstance.GetPlaybackRouting()->GetPlaybackDevices(QStringLiteral("CueEditor"));
            fControls << CreateExtPFLSourceControl(Instance(), editor->Item(), devices);
            return fControls.last();
        });
        editor->SetItem(fItem);
        // A fixed size gives the waveform a known, sufficient width; the zoom and drop tests turn
        // pixels into seconds and depend on it.
        editor->resize(900, 620);
        editor->show();
        return *editor;
    }
    // The control made last, or null as long as the editor has not asked for one.
    Ref<ISourceControl> Control() { return fControls.isEmpty() ? nullptr : fControls.last(); }
    // Handling an event can post another one, so the queue is worked through several times and not
    // just once.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    // Sends the command through the remote controller and lets queued events run, so that its
    // effect can be checked as soon as this returns.
    void Execute(const QString& iCommand)
    {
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
    // Testing a loop from Loop In would mean waiting for the whole loop. Playback starts one
    // second before Loop Out instead, at 30 - 1 = 29, so that the jump is heard soon.
    QTest::mouseClick(editor.fAllCueMarkerTreeView->Button(ptLoopIn, btTest), Qt::LeftButton);
    ASSERT_TRUE(Control()) << fErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Control()->GetState(), scsPlaying);
    EXPECT_NEAR(Control()->GetPosition(), 29, 0.01);
    EXPECT_TRUE(Control()->GetOptions().Contains(scoLoop));
    EXPECT_TRUE(editor.Presenter().LoopMode());
    // Pressing a button in a marker's row also makes that marker the focused one.
    EXPECT_EQ(editor.fAllCueMarkerTreeView->Presenter().Focused(), ptLoopIn);

    // From 29 the loop end at 30 is reached after one second, and the remaining half second plays
    // from 10 on. The position must therefore drop below 29 but never under 10.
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
    // Both lists follow the command, the favourites too, even though no favourites are configured.
    EXPECT_EQ(editor.fAllCueMarkerTreeView->Presenter().Focused(), ptCueIn);
    EXPECT_EQ(editor.fFavoritesCueMarkerTreeView->Presenter().Focused(), ptCueIn);
    EXPECT_TRUE(fControls.isEmpty());

    struct TCase {
        const char* Command;
        TCuePositionType Type;
        double Expected;
    };
    fItem->SetCuePosition(ptFadeOut, 33);
    // The rows run in order on the same item, so each one starts from what the rows before it
    // left. PLUS and MINUS move a marker by 0.01 s: 12.5 becomes 12.51 and 33 becomes 32.99. The
    // last row leaves Cue In at 12.51, the value that "PFL 0" returns to further down.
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
        // The steps of 0.01 are not exact in binary, so the values are compared with a tiny
        // tolerance.
        EXPECT_NEAR(fItem->GetCuePosition(c.Type), c.Expected, 1e-9);
    }
    EXPECT_TRUE(fControls.isEmpty()) << "no word above needed the control";

    // The first word that cannot do without a control, so the editor asks its host for one here.
    // The commands after it go on using that same control.
    Execute(QStringLiteral("PFL PLAY"));
    ASSERT_TRUE(Control());
    EXPECT_EQ(Control()->GetState(), scsPlaying);
    Control()->SetPosition(20);
    // The number is a distance in milliseconds, counted from where playback stands: 20 s less 5000
    // ms is 15 s.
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
    EXPECT_EQ(fControls.size(), 1) << "one control for one item";
    EXPECT_TRUE(fErrors.isEmpty());

    // No host that supplies a control: every word that needs one gives the error.
    TCueEditorPresenter alone(Instance());
    alone.SetItem(fItem);
    for (const char* command : { "PFL PLAY", "PFL END MON", "PFL JUMP 100", "PFL CUEOUT TEST" }) {
        SCOPED_TRACE(command);
        try {
            alone.Execute(QString::fromLatin1(command));
            // Reached only if the command did not throw. Adding a failure does not throw by
            // itself, so the loop still goes on to the other commands.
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
    // Set before any control exists; the first Play has to carry this position over to the control
    // it creates.
    editor.Presenter().SetPosition(12.5);
    QTest::mouseClick(editor.btnPlay, Qt::LeftButton);
    ASSERT_TRUE(Control());
    EXPECT_NEAR(Control()->GetPosition(), 12.5, 0.01);
    fDevice->PlaySeconds(1);
    // One second on from 12.5 is 13.5. The limit lies a little lower, so that the check does not
    // depend on the very last moment of the played second.
    ASSERT_TRUE(ServeEventsUntil([&] { return Control()->GetPosition() > 13.4; }));
    QTest::keyClick(&editor, Qt::Key_Space);
    EXPECT_EQ(Control()->GetState(), scsPaused);
    const double paused = Control()->GetPosition();
    // The stored 12.5 counts for a new control only. If it were applied again, this second Play
    // would jump back from about 13.5.
    QTest::keyClick(&editor, Qt::Key_Space);
    EXPECT_NEAR(Control()->GetPosition(), paused, 0.01) << "a later Play goes on where it stands";
    editor.UpdateToolbar();
    EXPECT_FALSE(editor.btnElapsed->text().isEmpty());

    // END MON plays the instance's end-monitor time (half a second here) before the end.
    const Ref<IPlaylistItem> shortItem
        = playoutguitest::NewToneItem(Instance(), fInstance.fDir, QStringLiteral("Short"), 4);
    // Keeps the fixture's item the same as the one shown; the host callback itself goes by the
    // editor's item.
    fItem = shortItem;
    editor.SetItem(shortItem);
    // The control belongs to the old item, so keeping it would play the wrong sound. The next
    // command has to ask for a new one, which is why the count becomes 2.
    EXPECT_EQ(editor.Presenter().SourceControl(), nullptr) << "the old control is dropped";
    QTest::mouseClick(editor.btnEndMon, Qt::LeftButton);
    ASSERT_EQ(fControls.size(), 2) << fErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Control()->GetItem().get(), shortItem.get());
    // Four seconds less the half second of end-monitor time.
    EXPECT_NEAR(Control()->GetPosition(), 3.5, 0.01);
    EXPECT_EQ(Control()->GetState(), scsPlaying);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Cue Editor - Short"));
}

TEST_F(CueEditorGuiTest, FavouritesAndExportsFollowTheSettingsAndTheItem)
{
    {
        // Opened in a scope of its own because the next Open destroys this editor, and the
        // reference must not be used after that.
        TGraphicalCueEditorForm& editor = Open();
        EXPECT_FALSE(editor.pcMain->isTabVisible(0)) << "no favourites configured";
        EXPECT_EQ(editor.pcMain->tabText(1), QStringLiteral("Markers"));
        EXPECT_EQ(editor.pcMain->currentIndex(), 1);
    }
    // The settings are written before another editor is opened, as that one is to start with them.
    // The uneven spaces in the list must not matter.
    fInstance.fConfig->WriteString(QStringLiteral("gui"), QStringLiteral("CueEditor"),
        QStringLiteral("FavoriteMarkers"), QStringLiteral("CueIn, FadeOut,CueOut"));
    fInstance.fConfig->WriteOnOff(QStringLiteral("gui"), QStringLiteral("CueEditor"),
        QStringLiteral("WaveformScrollbar"), false);
    fInstance.fConfig->WriteString(QStringLiteral("gui"), QStringLiteral("CueEditor"),
        QStringLiteral("WaveformBackgroundColor"), QStringLiteral("$00123456"));
    TGraphicalCueEditorForm& editor = Open();
    const TColorConfig background = editor.WaveformDisplay()->Skin().Color(wcBackground);
    // The setting has blue first and red last, so $00123456 means blue 12, green 34 and red 56,
    // written #563412 in the usual order.
    EXPECT_EQ(background.ToString(), QStringLiteral("#563412"));
    // A switch of the skin mode reloads the skin; the editor's own values stay on top.
    fModule->GetSkinManager()->SetMode(smDark);
    Settle();
    EXPECT_EQ(
        editor.WaveformDisplay()->Skin().Color(wcBackground).ToString(), background.ToString());
    // The callback is what puts the editor's own colour back after a skin was loaded. With it
    // removed, the next switch lets the skin's colour through, which shows that the colour
    // surviving the first switch was no accident of a skin that never reloaded.
    editor.WaveformDisplay()->OnSkinLoaded = nullptr;
    fModule->GetSkinManager()->SetMode(smLight);
    EXPECT_TRUE(ServeEventsUntil([&] {
        return editor.WaveformDisplay()->Skin().Color(wcBackground).ToString()
            != background.ToString();
    })) << "the switch did reload the skin";
    EXPECT_TRUE(editor.pcMain->isTabVisible(0));
    // Next to a favourites tab the full list is called "All"; without one the same tab was called
    // "Markers".
    EXPECT_EQ(editor.pcMain->tabText(1), QStringLiteral("All"));
    const TCueMarkerListPresenter& favourites = editor.fFavoritesCueMarkerTreeView->Presenter();
    EXPECT_EQ(favourites.Filter(), (TCuePositionTypes { ptCueIn, ptFadeOut, ptCueOut }));
    // A marker outside the filter has no row, and its rectangle is empty.
    EXPECT_TRUE(editor.fFavoritesCueMarkerTreeView->RowRect(ptRamp1).isEmpty());
    EXPECT_FALSE(editor.WaveformDisplay()->Options().Contains(woScrollbar));
    EXPECT_TRUE(editor.WaveformDisplay()->Options().Contains(woTimeline));
    // A display made on its own still has the scroll bar, so the setting reaches the cue editor's
    // waveform only.
    EXPECT_TRUE(TWaveformDisplay(nullptr, Instance()).Options().Contains(woScrollbar))
        << "other displays keep their scroll bar";

    EXPECT_TRUE(editor.btnExportTag->isEnabled());
    EXPECT_TRUE(editor.btnExportQMD->isEnabled());
    EXPECT_FALSE(editor.btnExportDatabase->isEnabled());
    // A stream has no file to write a tag into or to place a QMD file beside, so both exports are
    // switched off as soon as it is shown.
    Ref<TStreamPlaylistItem> stream(NewObject<TStreamPlaylistItem>(Instance()));
    stream->SetURL(QStringLiteral("http://radio.example/stream"));
    editor.SetItem(Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(stream.get())));
    EXPECT_FALSE(editor.btnExportTag->isEnabled());
    EXPECT_FALSE(editor.btnExportQMD->isEnabled());
    // Without an item there is nothing to play, and the title loses the " - name" part.
    editor.SetItem(nullptr);
    EXPECT_FALSE(editor.btnPlay->isEnabled());
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Cue Editor"));
}

TEST_F(CueEditorGuiTest, TheWaveformZoomsAroundAMarkerAndPlaysOnADoubleClick)
{
    fItem->SetCuePosition(ptFadeOut, 30);
    TGraphicalCueEditorForm& editor = Open();
    TWaveformPresenter& waveform = editor.WaveformDisplay()->Presenter();
    // The times below are read at whole pixels. Across a window of four seconds, more than 100
    // pixels make a pixel finer than the 0.1 s allowed.
    ASSERT_GT(waveform.Width(), 100);
    QTest::mouseClick(editor.fAllCueMarkerTreeView->Button(ptFadeOut, btZoom), Qt::LeftButton);
    // The zoom button shows two seconds on each side of the marker, so 30 s gives a window from 28
    // to 32.
    EXPECT_NEAR(waveform.XToTime(0), 28, 0.1);
    EXPECT_NEAR(waveform.XToTime(waveform.Width()), 32, 0.1);
    // ZOOM OUT FULL returns to level 1 from any depth, which gives the single step in that follows
    // a known start.
    Execute(QStringLiteral("CUEEDITOR ZOOM OUT FULL"));
    EXPECT_EQ(waveform.ZoomLevel(), 1);
    Execute(QStringLiteral("CUEEDITOR ZOOM IN"));
    EXPECT_EQ(waveform.ZoomLevel(), 2);

    // No control exists yet, so the double click has to obtain one as well as start it.
    QTest::mouseDClick(
        editor.WaveformDisplay(), Qt::LeftButton, {}, editor.WaveformDisplay()->rect().center());
    ASSERT_TRUE(Control()) << fErrors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Control()->GetState(), scsPlaying);
}

TEST_F(CueEditorGuiTest, TheMarkerListTakesWheelTypedValuesAndDragsOntoTheWaveform)
{
    TGraphicalCueEditorForm& editor = Open();
    TCueMarkerTreeView* list = editor.fAllCueMarkerTreeView;
    // The selected marker is Hook In, while the pointer will be over the row of Cue In. That keeps
    // the two apart: the wheel must move the selected marker and not the one beneath the pointer.
    list->SelectPositionType(ptHookIn);
    fItem->SetCuePosition(ptHookIn, 12);
    // Takes the focus away from the list, which must react to the wheel all the same.
    editor.btnPlay->setFocus();
    const QPoint inside = list->RowRect(ptCueIn).center();
    // One notch of the wheel is 120 units. Together with Ctrl it moves the marker by a full
    // second, from 12 to 13.
    QWheelEvent up(inside, list->Rows()->mapToGlobal(inside), {}, { 0, 120 }, Qt::NoButton,
        Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->Rows(), &up);
    EXPECT_DOUBLE_EQ(fItem->GetCuePosition(ptHookIn), 13) << "the wheel nudges while unfocused";

    // Stands in for the input box. It checks the marker's caption and returns a text in minutes
    // and seconds, so 1:02.5 is stored as 60 + 2.5 = 62.5.
    list->SetValueQuery([](const QString& iCaption, QString& ioText) {
        EXPECT_EQ(iCaption, QStringLiteral("Outro"));
        ioText = QStringLiteral("1:02.5");
        return true;
    });
    const QRect outro = list->RowRect(ptOutro);
    list->ensureVisible(outro.center().x(), outro.center().y());
    QTest::mouseDClick(list->Rows(), Qt::LeftButton, Qt::ShiftModifier, { 60, outro.center().y() });
    EXPECT_DOUBLE_EQ(fItem->GetCuePosition(ptOutro), 62.5);
    EXPECT_TRUE(fControls.isEmpty()) << "Shift asks for a value instead of testing";

    // SET takes the position at the press.
    editor.Presenter().SetPosition(7.25);
    // Only the press is sent before the check. If SET waited for the release, playback would have
    // moved on and the marker would land late.
    QTest::mousePress(list->Button(ptRamp2, btSet), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(fItem->GetCuePosition(ptRamp2), 7.25);
    QTest::mouseRelease(list->Button(ptRamp2, btSet), Qt::LeftButton);

    // A Fade Out dropped on the waveform lands where it was dropped.
    TWaveformDisplay* display = editor.WaveformDisplay();
    const int x = display->Presenter().TimeToX(25);
    // The events merely point to this data and do not own it, so it has to live until both have
    // been handled.
    std::unique_ptr<QMimeData> data(NewCueMarkerDragData(ptFadeOut));
    // Enter comes before the drop, as in a real drag, and its acceptance shows that the display
    // recognises the marker data.
    QDragEnterEvent enter({ x, 20 }, Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(display, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(x, 20), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(display, &drop);
    // The drop point is a whole pixel, and one pixel covers 40 s divided by the width, so the
    // marker can be off by that much.
    EXPECT_NEAR(fItem->GetCuePosition(ptFadeOut), 25, 40.0 / display->Presenter().Width() + 0.01);
}

TEST_F(CueEditorGuiTest, AutoFindsTheCueInWithTheFiledEngineOnlyWhereItCan)
{
    // A second and a half of silence before the sound.
    const QString path = fInstance.fDir.File(QStringLiteral("late.wav"));
    // The factor gte(t,1.5) keeps the sine at zero until 1.5 s, so the right cue-in is known. The
    // escaped comma keeps ffmpeg from reading it as the start of another filter.
    ASSERT_EQ(RunTool(QStringLiteral("ffmpeg"),
                  { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                      QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("aevalsrc=0.5*sin(2*PI*440*t)*gte(t\\,1.5):s=44100:d=6"),
                      QStringLiteral("-c:a"), QStringLiteral("pcm_f32le"), path })
                  .ExitCode,
        0);
    // The test's file item reads its file itself (the instance has no file manager).
    Ref<TTestFileItem> file(NewObject<TTestFileItem>(Instance()));
    file->SetFilename(path);
    file->SetDuration(6);
    // Open() shows fItem, so the file has to take its place before the first editor is made.
    fItem = Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    {
        TGraphicalCueEditorForm& editor = Open();
        EXPECT_FALSE(editor.fAllCueMarkerTreeView->Button(ptCueIn, btAuto)->isEnabled())
            << "no auto-cue engine is filed";
    }
    // Filed between the two editors. The second one is built afterwards, so its Auto button finds
    // the engine.
    fInstance.fFactory.Get()->RegisterClass(
        IAutoCueEngine::IID, TInstanceObject::CreateAdapter(TBassAutoCueEngine::ClassInfo()), 0);
    TGraphicalCueEditorForm& editor = Open();
    TALGraphicButton* autoCue = editor.fAllCueMarkerTreeView->Button(ptCueIn, btAuto);
    ASSERT_TRUE(autoCue->isEnabled());
    // Auto is offered only on markers it can find. For Ramp 1 the button is hidden and not merely
    // disabled.
    EXPECT_FALSE(editor.fAllCueMarkerTreeView->Button(ptRamp1, btAuto)->isVisibleTo(&editor));
    QTest::mouseClick(autoCue, Qt::LeftButton);
    EXPECT_NEAR(file->GetCuePosition(ptCueIn), 1.5, 0.01);
    EXPECT_TRUE(fErrors.isEmpty());

    Ref<TStreamPlaylistItem> stream(NewObject<TStreamPlaylistItem>(Instance()));
    // The engine is still filed, so the button now depends on the item alone.
    editor.SetItem(Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(stream.get())));
    EXPECT_FALSE(autoCue->isEnabled()) << "an item without the auto-cue capability";
}

TEST_F(CueEditorGuiTest, TheTextEditorsTrackBarSeeksInWholeSeconds)
{
    // The half second makes the rounding visible. In thousandths of 200.5 s, bar value 500 is
    // 100.25 and seeks to 100, while 999 is about 200.3 and seeks to 200.
    fItem->SetDuration(200.5);
    TTextCueEditorForm& editor = Open<TTextCueEditorForm>();
    // The 500 comes last on purpose of the check after the loop: it leaves the position at 100,
    // which clearing the item must not change.
    for (int bar : { 999, 1001, 500 }) {
        SCOPED_TRACE(bar);
        editor.tbPlaybackPosition->setValue(bar);
        EXPECT_DOUBLE_EQ(editor.Presenter().GetPosition(), bar == 500 ? 100 : 200);
    }
    // Putting the bar back to 0 is a change of its value like any other, so it has to be kept from
    // being taken as a seek to the start.
    editor.SetItem(nullptr);
    EXPECT_EQ(editor.tbPlaybackPosition->value(), 0);
    EXPECT_FALSE(editor.tbPlaybackPosition->isEnabled());
    EXPECT_DOUBLE_EQ(editor.Presenter().GetPosition(), 100) << "clearing the item seeks nowhere";
    EXPECT_TRUE(fControls.isEmpty());
}

TEST_F(CueEditorGuiTest, TheFactoryGivesTheGraphicalEditorFirstWhichAnnouncesItself)
{
    // Declared ahead of the form and therefore destroyed after it, so it is still there for
    // anything the form sends while closing.
    TMessageRecorder recorder(fInstance.GetMessageDispatcher().get());
    for (const char* type : { "CUEEDITOR_SHOW", "CUEEDITOR_HIDE" })
        fInstance.GetMessageDispatcher()->SubscribeToMessage(
            recorder.Handle(), QString::fromLatin1(type));
    // CreateCueEditor returns the editor's interface; the form behind it has no parent, so the
    // unique_ptr has to delete it.
    std::unique_ptr<TBaseInstanceForm> form(CreateCueEditor(nullptr, Instance())->Form());
    EXPECT_NE(dynamic_cast<TGraphicalCueEditorForm*>(form.get()), nullptr);
    form->show();
    // The message need not have arrived when show() returns, so events are served until it is
    // counted.
    EXPECT_TRUE(
        ServeEventsUntil([&] { return recorder.Count(QStringLiteral("CUEEDITOR_SHOW")) == 1; }));
    form->hide();
    EXPECT_TRUE(
        ServeEventsUntil([&] { return recorder.Count(QStringLiteral("CUEEDITOR_HIDE")) == 1; }));
}

namespace {

    // ffmpeg's EBU R128 summary of a file: sample peak, true peak and integrated loudness.
    std::optional<std::array<double, 3>> FFmpegLevels(const QString& iFile)
    {
        // ffmpeg writes its log, and with it the filter's figures, to the error output; the null
        // format throws the decoded sound away.
        const TToolResult result = RunTool(QStringLiteral("ffmpeg"),
            { QStringLiteral("-nostats"), QStringLiteral("-hide_banner"), QStringLiteral("-i"),
                iFile, QStringLiteral("-af"), QStringLiteral("ebur128=peak=sample+true"),
                QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-") });
        const QString text = QString::fromUtf8(result.Errors);
        // The filter also logs running values while it works. Searching from the last "Summary:"
        // on keeps the patterns from matching one of those.
        const QString summary = text.mid(text.lastIndexOf(QStringLiteral("Summary:")));
        // Gives nothing when a pattern does not match, and that includes a level printed as
        // "-inf", since only digits are accepted. The caller can thus tell an unreadable figure
        // from a level of 0.
        const auto number = [&](const char* iPattern) -> std::optional<double> {
            const QRegularExpressionMatch m
                = QRegularExpression(QString::fromLatin1(iPattern)).match(summary);
            return m.hasMatch() ? std::optional<double>(m.captured(1).toDouble()) : std::nullopt;
        };
        const auto sample = number("Sample peak:\\s+Peak:\\s+(-?[0-9.]+) dBFS");
        const auto truePeak = number("True peak:\\s+Peak:\\s+(-?[0-9.]+) dBFS");
        const auto integrated = number("I:\\s+(-?[0-9.]+) LUFS");
        // The result is all or nothing: one figure that could not be read, or a failed run, makes
        // the whole reference invalid.
        if (result.ExitCode != 0 || !sample || !truePeak || !integrated)
            return std::nullopt;
        return std::array<double, 3> { *sample, *truePeak, *integrated };
    }

} // namespace

TEST_F(CueEditorGuiTest, AnalyzeMeasuresTheFileAsFFmpegDoes)
{
    const QString path = fInstance.fDir.File(QStringLiteral("song.wav"));
    // The bar separates the channels. Left has 997 Hz at 0.4 and gains 3100 Hz at 0.2 after two
    // seconds, right has 440 Hz at 0.3. The highest peak, near 0.6 or -4.4 dBFS, comes only after
    // those two seconds, so measuring just the beginning would give a wrong level.
    ASSERT_EQ(RunTool(QStringLiteral("ffmpeg"),
                  { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                      QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("aevalsrc=0.4*sin(2*PI*997*t)+0.2*sin(2*PI*3100*t)*"
                                     "gt(t\\,2)|0.3*sin(2*PI*440*t):s=44100:d=8"),
                      QStringLiteral("-c:a"), QStringLiteral("pcm_f32le"), path })
                  .ExitCode,
        0);
    const auto reference = FFmpegLevels(path);
    // Stops the test here, because the comparison further down reads the value without asking
    // again.
    ASSERT_TRUE(reference.has_value());
    // The test's file item reads its file itself (the instance has no file manager).
    Ref<TTestFileItem> file(NewObject<TTestFileItem>(Instance()));
    file->SetFilename(path);
    const Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(file.get()));

    TFileEditPlaylistItemPageForm page(nullptr, Instance());
    EXPECT_TRUE(page.SupportsItem(item, {}));
    page.LoadItem(item, {}, item, {});
    // A level that was never measured is stored as -1000, and the page must show it as empty
    // instead of as a number.
    for (QLineEdit* edit : { page.edLevelPeak, page.edLevelTruePeak, page.edLevelLoudness })
        EXPECT_TRUE(edit->text().isEmpty()) << "never measured";
    try {
        page.Analyze();
        ADD_FAILURE() << "no loudness analyser is filed";
    } catch (const Exception&) {
    }
    // The button must be usable again after the exception as well, or one failed attempt would
    // block the next. The item's level is untouched.
    EXPECT_TRUE(page.btnRescan->isEnabled());
    EXPECT_EQ(file->GetLevel(ltLoudness), -1000);

    fInstance.fFactory.Get()->RegisterClass(ILoudnessAnalyzer::IID,
        TInstanceObject::CreateAdapter(TBassLoudnessAnalyzer::ClassInfo()), 0);
    page.Analyze();
    EXPECT_TRUE(page.btnRescan->isEnabled());
    // Both arrays follow the order of FFmpegLevels, namely sample peak, true peak and loudness,
    // because one index is used for all three.
    const TLevelType types[] = { ltPeak, ltTruePeak, ltLoudness };
    QLineEdit* edits[] = { page.edLevelPeak, page.edLevelTruePeak, page.edLevelLoudness };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // ffmpeg prints one decimal, so a closer agreement than 0.1 could not be asked for.
        EXPECT_NEAR(file->GetLevel(types[i]), (*reference)[i], 0.1);
        EXPECT_EQ(edits[i]->text(), QString::asprintf("%.1f", file->GetLevel(types[i])));
    }
}

TEST_F(CueEditorGuiTest, TheMediaPagesShowAndCommitTheirFields)
{
    Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
    file->SetFilename(QStringLiteral("/music/a.wav"));
    file->SetBackupFilename(QStringLiteral("/backup/a.wav"));
    const Ref<IPlaylistItem> fileItem(static_cast<IPlaylistItem*>(file.get()));
    TFileEditPlaylistItemPageForm filePage(nullptr, Instance());
    filePage.LoadItem(fileItem, {}, fileItem, {});
    EXPECT_EQ(filePage.edFilename->text(), QStringLiteral("/music/a.wav"));
    EXPECT_TRUE(filePage.edBackupFilename->isReadOnly());
    EXPECT_TRUE(filePage.edMaxAge->text().isEmpty()) << "a max. age of 0 shows empty";
    // The edits are changed directly and reach the item only with SaveItem.
    filePage.edFilename->setText(QStringLiteral("/music/b.wav"));
    filePage.edMaxAge->setText(QStringLiteral("90"));
    filePage.SaveItem();
    EXPECT_EQ(file->GetFilename(), QStringLiteral("/music/b.wav"));
    EXPECT_EQ(file->GetMaxAge(), 90);
    // The way back of the rule above: 0 shows as empty, and an empty edit is saved as 0.
    filePage.edMaxAge->clear();
    filePage.SaveItem();
    EXPECT_EQ(file->GetMaxAge(), 0);

    Ref<TStreamPlaylistItem> stream(NewObject<TStreamPlaylistItem>(Instance()));
    stream->SetURL(QStringLiteral("http://radio.example/live"));
    const Ref<IPlaylistItem> streamItem(static_cast<IPlaylistItem*>(stream.get()));
    TStreamEditPlaylistItemPageForm streamPage(nullptr, Instance());
    EXPECT_FALSE(streamPage.SupportsItem(fileItem, {}));
    EXPECT_TRUE(streamPage.SupportsItem(streamItem, {}));
    streamPage.LoadItem(streamItem, {}, streamItem, {});
    EXPECT_EQ(streamPage.edURL->text(), QStringLiteral("http://radio.example/live"));
    EXPECT_EQ(streamPage.udTimeout->value(), 10);
    // The spin box itself limits the value to its maximum, so 100 is what SaveItem reads.
    streamPage.udTimeout->setValue(250);
    streamPage.SaveItem();
    EXPECT_EQ(stream->GetTimeout(), 100) << "held at the up-down's maximum";

    Ref<TFiniteLiveFeedPlaylistItem> feed(NewObject<TFiniteLiveFeedPlaylistItem>(Instance()));
    feed->SetRecordDeviceIndex(3);
    feed->SetDelay(1.5);
    const Ref<IPlaylistItem> feedItem(static_cast<IPlaylistItem*>(feed.get()));
    TLiveFeedEditPlaylistItemPageForm feedPage(nullptr, Instance());
    EXPECT_TRUE(feedPage.SupportsItem(feedItem, {}));
    feedPage.LoadItem(feedItem, {}, feedItem, {});
    // The entries are numbered from 1 while the combo box counts from 0. Device 3 is the third
    // entry, and choosing index 15 further down stores device 16.
    EXPECT_EQ(feedPage.cbRecordDevice->count(), 16);
    EXPECT_EQ(feedPage.cbRecordDevice->currentText(), QStringLiteral("Live Feed Input 3"));
    // The delay is written in the user's locale, so the expected text is built the same way and
    // not with a fixed decimal point.
    EXPECT_EQ(feedPage.edDelay->text(), QLocale().toString(1.5));
    struct TCase {
        QString Typed;
        double Delay;
        const char* Shown;
    };
    // A null Shown means that the text comes back as it was typed. "soon" is no number: it is
    // stored as a delay of 0, and a delay of 0 is shown as an empty edit.
    const TCase delays[] = { { QLocale().toString(2.25), 2.25, nullptr },
        { QStringLiteral("soon"), 0, "" }, { QLocale().toString(10.0), 10, nullptr } };
    for (const TCase& c : delays) {
        SCOPED_TRACE(c.Typed.toStdString());
        feedPage.edDelay->setText(c.Typed);
        feedPage.SaveItem();
        EXPECT_DOUBLE_EQ(feed->GetDelay(), c.Delay);
        // Loading again replaces the typed text with what the page makes of the stored value,
        // which is what the next check is about.
        feedPage.LoadItem(feedItem, {}, feedItem, {});
        EXPECT_EQ(feedPage.edDelay->text(), c.Shown ? QString::fromLatin1(c.Shown) : c.Typed);
    }
    feedPage.cbRecordDevice->setCurrentIndex(15);
    feedPage.SaveItem();
    EXPECT_EQ(feed->GetRecordDeviceIndex(), 16);
}

TEST_F(CueEditorGuiTest, TheCueEditorPageAsksTheDialogForItsPreview)
{
    {
        // Without a filed cue editor the page is empty.
        playbacktest::TPlaybackTestInstance bare;
        // An instance of its own, because the fixture's constructor has already filed the cue
        // editors in the other one.
        bare.CreateServices();
        Ref<TCoreGUIModule> module(NewObject<TCoreGUIModule>(&bare));
        bare.fModules->Add(Ref<IModule>(module.get()));
        module->Initialize();
        {
            // The inner scope ends the page before its module is finalised and the services are
            // released.
            TCueEditorEditPlaylistItemPageForm page(nullptr, &bare);
            EXPECT_EQ(page.CueEditor(), nullptr);
            EXPECT_TRUE(page.SupportsItem(fItem, {}));
            // With no editor to pass the item to, loading must simply do nothing and not fail.
            page.LoadItem(fItem, {}, fItem, {});
        }
        module->Finalize();
        bare.fModules->Clear();
        bare.ReleaseServices();
    }
    TCueEditorEditPlaylistItemPageForm page(nullptr, Instance());
    ASSERT_NE(page.CueEditor(), nullptr);
    EXPECT_TRUE(page.IsDefaultPlaybackPage());
    page.LoadItem(fItem, {}, fItem, {});
    auto* editor = dynamic_cast<TBaseCueEditorForm*>(page.CueEditor()->Form());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Item().get(), fItem.get());
    // This editor was made by the page and not by Open(), so it has none of the fixture's handlers
    // yet.
    editor->SetOnError([this](const QString& iText) { fErrors << iText; });
    // Nobody has set OnWantSourceControl so far. The click must end in an error message and not in
    // a call of an empty function.
    QTest::mouseClick(editor->btnPlay, Qt::LeftButton);
    EXPECT_EQ(fErrors, QStringList { QStringLiteral("WantSourceControl not set") });

    // Unlike the callback in Open(), this one returns nothing: the control is handed over by
    // calling SetSourceControl on the page, which passes it on to the editor.
    page.OnWantSourceControl = [&] {
        const TPlaybackDeviceSet devices
            = fInstance.GetPlaybackRouting()->GetPlaybackDevices(QStringLiteral("CueEditor"));
        fControls << CreateExtPFLSourceControl(Instance(), fItem, devices);
        page.SetSourceControl(fControls.last());
    };
    // The key is sent to the page and not to the editor inside it, so the page has to pass it on.
    // The Play that follows asks for the control through the handler just set.
    QTest::keyClick(&page, Qt::Key_Space);
    ASSERT_EQ(fControls.size(), 1);
    EXPECT_EQ(editor->Presenter().SourceControl().get(), fControls.last().get());
    EXPECT_EQ(fControls.last()->GetState(), scsPlaying) << "the space bar reaches the editor";
    // The control is taken away before the item it plays; after ReleaseItem the editor must not
    // hold on to the item either.
    page.SetSourceControl(nullptr);
    page.ReleaseItem();
    EXPECT_EQ(editor->Item(), nullptr);
}

TEST_F(CueEditorGuiTest, TheItemDialogShowsTheMediaPagesOfItsItem)
{
    // The pages are filed in two groups, and the tabs expected below come from both of them
    // together.
    RegisterEditPlaylistItemPages(*fInstance.fFactory.Get());
    RegisterMediaEditPlaylistItemPages(*fInstance.fFactory.Get());
    TEditPlaylistItemForm dialog(nullptr, Instance(), fItem, {}, omPlayback, false, false, false);
    EXPECT_EQ(dialog.VisibleTabs(),
        (QStringList { QStringLiteral("General"), QStringLiteral("Audio File"),
            QStringLiteral("Playback"), QStringLiteral("Attributes"),
            QStringLiteral("Cue Editor") }));
    // InitialPage is a number that can be used directly as an index into the tabs. The page
    // expected there is the one that calls itself the default playback page in the test before.
    EXPECT_EQ(
        dialog.pcMain->tabText(dialog.Presenter().InitialPage()), QStringLiteral("Cue Editor"))
        << "a dialog opened for playback shows the cue editor";
}

TEST_F(CueEditorGuiTest, ACueSheetImportsTheBreakPointsCuebreakpointsReports)
{
    const QString sheet = fInstance.fDir.File(QStringLiteral("live.cue"));
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Times in a CUE sheet are minutes, seconds and frames, with 75 frames to the second. Track 2
    // has both an INDEX 00 and an INDEX 01, so the importer and the tool must agree on which one
    // starts it, and track 3 has more than 59 minutes.
    file.write("PERFORMER \"The Band\"\r\nTITLE \"Live\"\r\nFILE \"live.wav\" WAVE\r\n"
               "  TRACK 01 AUDIO\r\n    TITLE \"Intro\"\r\n    INDEX 01 00:00:00\r\n"
               "  TRACK 02 AUDIO\r\n    TITLE \"Song\"\r\n    PERFORMER \"Singer\"\r\n"
               "    INDEX 00 03:10:20\r\n    INDEX 01 03:12:37\r\n"
               "  TRACK 03 AUDIO\r\n    TITLE \"Encore\"\r\n    INDEX 01 61:05:74\r\n");
    // Closing writes out what is still buffered; the tool reads the file from disk right after
    // this.
    file.close();
    const TToolResult tool = RunTool(QStringLiteral("cuebreakpoints"), { sheet });
    ASSERT_EQ(tool.ExitCode, 0) << "cuetools is in the package list";
    std::vector<double> reference;
    // The part after the dot in the tool's output is a count of frames and not hundredths of a
    // second, so it is divided by 75. 3:12.37 is therefore 192 + 37/75, about 192.493 s.
    static const QRegularExpression kBreak(QStringLiteral("^(\\d+):(\\d\\d)\\.(\\d\\d)$"));
    for (const QString& line :
        QString::fromUtf8(tool.Output).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = kBreak.match(line.trimmed());
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        reference.push_back(
            m.captured(1).toInt() * 60 + m.captured(2).toInt() + m.captured(3).toInt() / 75.0);
    }
    // The start of the first track is no break, so reference[0] belongs to track 2 and
    // reference[1] to track 3.
    ASSERT_EQ(reference.size(), 2u) << "the breaks between three tracks";

    // An action marker and two track markers; Cancel changes nothing, Keep adds, Replace
    // swaps the track markers and keeps the action marker.
    const Ref<ICueData> list = fItem->GetCueData();
    const auto add = [&](ICueDataItem* iMarker) { list->Add(Ref<IInterface>(iMarker)); };
    // The positions are unlike any in the sheet, so markers that were kept and markers that were
    // imported cannot be mistaken for one another.
    add(NewObject<TActionsCueDataItem>(Instance(), 5));
    add(NewObject<TTrackCueDataItem>(Instance(), 100));
    add(NewObject<TTrackCueDataItem>(Instance(), 200));
    int asked = 0;
    TCueDataReplaceAnswer answer = craCancel;
    // Counts the questions and gives whatever answer is set at that moment; each of the three
    // imports below must ask exactly once.
    const auto ask = [&] {
        ++asked;
        return answer;
    };
    EXPECT_FALSE(ImportCueDataFile(list, sheet, ask));
    EXPECT_EQ(list->GetCount(), 3);
    answer = craKeep;
    EXPECT_TRUE(ImportCueDataFile(list, sheet, ask));
    // The three markers already there plus the three tracks of the sheet.
    EXPECT_EQ(list->GetCount(), 6);
    answer = craReplace;
    EXPECT_TRUE(ImportCueDataFile(list, sheet, ask));
    EXPECT_EQ(asked, 3);
    // Replace removes all five track markers, the two from the start and the three just imported.
    // The three new ones and the action marker make four.
    ASSERT_EQ(list->GetCount(), 4);
    std::vector<double> tracks;
    int actions = 0;
    for (int i = 0; i < list->GetCount(); ++i) {
        // The markers are told apart by their interface, and the tracks are gathered in list
        // order, which the comparisons below take to be the order of time.
        if (Supports<ITrackCueDataItem>(list->GetItem(i)))
            tracks.push_back(list->GetItem(i)->GetPosition());
        else
            ++actions;
    }
    EXPECT_EQ(actions, 1);
    ASSERT_EQ(tracks.size(), 3u);
    EXPECT_DOUBLE_EQ(tracks[0], 0);
    EXPECT_NEAR(tracks[1], reference[0], 1e-6);
    EXPECT_NEAR(tracks[2], reference[1], 1e-6);

    // A list without track markers imports without a question; a marker list named in
    // capitals is read as one.
    const Ref<ICueData> empty = Supports<ICueData>(list->CreateEmpty());
    const QString csv = fInstance.fDir.File(QStringLiteral("markers.CSV"));
    QFile markers(csv);
    ASSERT_TRUE(markers.open(QIODevice::WriteOnly));
    // Columns are separated by tabs in spite of the suffix, and the first line holds their names.
    // The start 0:07.250 is 7.25 s.
    markers.write("Name\tStart\tDuration\tTime Format\tType\tDescription\r\n"
                  "Opening\t0:07.250\t0:00.000\tdecimal\tCue\t\r\n");
    markers.close();
    EXPECT_TRUE(ImportCueDataFile(empty, csv, ask));
    // Still three from the earlier imports: with no track marker to lose, there was nothing to
    // ask.
    EXPECT_EQ(asked, 3);
    ASSERT_EQ(empty->GetCount(), 1);
    EXPECT_NEAR(empty->GetItem(0)->GetPosition(), 7.25, 1e-6);
    try {
        // The import has to fail before it changes the list, so the one marker from the CSV file
        // is still there afterwards.
        ImportCueDataFile(empty, fInstance.fDir.File(QStringLiteral("missing.cue")), ask);
        ADD_FAILURE() << "a missing file is an error";
    } catch (const std::exception&) {
    }
    EXPECT_EQ(empty->GetCount(), 1) << "the list keeps what it had";
}

} // namespace
