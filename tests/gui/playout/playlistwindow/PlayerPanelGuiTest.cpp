// The player panel of a playlist's player on a real playback control playing tone files on
// the manual clock: the waveform, the time and the progress bar follow the playing item,
// the time click changes the display mode, a GUIOPTION command re-lays the panel out, the
// menu shows the option menus only with their feature, and the drop target: a drag of the
// program's playlist format from another program opens one item, a dropped file list is
// imported (with its progress window) and loaded, and anything else is never offered.

#include "../playlistview/PlaylistViewTestSupport.h"

#include "gui/playout/OrdinaryPlayerForm.h"
#include "gui/playout/OrdinaryPlayerPresenter.h"

#include "gui/framework/Clipboard.h"
#include "gui/framework/CueEditorIntf.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistDropTarget.h"
#include "gui/framework/SkinManagerIntf.h"
#include "gui/framework/WaveformStrip.h"
#include "gui/widgets/ALGraphicButton.h"

#include "playout/SourceControlIntf.h"

#include "app/RemoteController.h"

#include "core/ConfigurationIntf.h"
#include "core/TextRoutines.h"
#include "core/FactoryIntf.h"

#include <QFile>
#include <QMenu>
#include <QSlider>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <vector>

using namespace playlistviewtest;

namespace {

// A cue editor that keeps what its host gives it.
class TRecordingCueEditor : public TBaseInstanceForm, public ICueEditor {
public:
    TRecordingCueEditor(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
        : TBaseInstanceForm(iOwner, iInstance)
    {
    }
    // Kept so that a test can compare the item and the source control with the player's own ones
    // after the panel has opened the editor.
    void SetItem(const Ref<IPlaylistItem>& iItem) override { fItem = iItem; }
    void SetSourceControl(const Ref<ISourceControl>& iValue) override { fControl = iValue; }
    // The callback is dropped, so the test sees the PFL source only through SetSourceControl.
    void SetOnGetPFLSourceControl(std::function<Ref<ISourceControl>()>) override { }
    void SetExportButtons(bool iValue) override { fExportButtons = iValue; }
    void SetBaseCaption(const QString& iValue) override { setWindowTitle(iValue); }
    void ReleaseFile() override { }
    bool KeyPressReceived(int) override { return false; }
    TBaseInstanceForm* Form() override { return this; }

    Ref<IPlaylistItem> fItem;
    Ref<ISourceControl> fControl;
    // Starts as true so that finding it false proves the host called SetExportButtons(false); a
    // false default would pass without any call.
    bool fExportButtons = true;
};

// Describes the recorder to the form framework: an ID and a function that makes one.
// CreateFormAdapter turns it into the factory class that the PFL test registers for ICueEditor.
const TFormClass& RecordingCueEditorClass()
{
    // Built on the first call and kept in a static, so the returned reference stays valid for as
    // long as the adapter may use it.
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("TRecordingCueEditor");
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) -> TBaseInstanceForm* {
            return new TRecordingCueEditor(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

// Owns the panel under test on top of the base fixture's control, device and instance. A test
// first puts settings, skin files or a remote controller in place, then calls MakePanel, then
// drives the player or the panel and waits for the presenter to follow.
class PlayerPanelTest : public PlaylistViewFixture {
protected:
    // The playlist holds two tones of 4 seconds: index 0 is "One" and index 1 is "Two". The tests
    // count on both the order and the length.
    PlayerPanelTest()
    {
        StartGUI();
        MakeControl();
        TUpdateScope update(fControl.get());
        for (const char* title : { "One", "Two" })
            fControl->Add(Ref<IInterface>(NewToneItem(QString::fromLatin1(title), 4).get()));
        update.End();
        // The sink captures this fixture, so it must be taken out again before fMessages is
        // destroyed.
        SetInformationSink([this](const QString& iText) { fMessages << iText; });
    }
    // The panel goes first, while the player and the control it was made on still exist in the
    // base class. Then the sink that points here is removed, and the remote controller that one
    // test installs is let go.
    ~PlayerPanelTest() override
    {
        fPanel.reset();
        SetInformationSink({});
        fInstance.fRemoteController = nullptr;
    }
    Ref<IPlaylistPlayerControl> Player(int iIndex) { return fControl->GetPlayer(iIndex); }
    // Anything the panel should find at its start has to be set up before this call. The index
    // picks the player of fControl that the panel shows, and a second call replaces the earlier
    // panel.
    void MakePanel(int iPlayer = 0)
    {
        // No parent widget is given, so fPanel is the sole owner and reset() really destroys the
        // form.
        fPanel = std::make_unique<TOrdinaryPlayerForm>(
            nullptr, Instance(), Player(iPlayer), Ref<IPlaybackControl>(fControl.get()));
        fPanel->resize(520, fPanel->OptimalHeight());
        fPanel->show();
        Settle();
    }
    TOrdinaryPlayerPresenter& P() { return fPanel->Presenter(); }
    // The playlist format as another program puts it in a drag.
    std::unique_ptr<QMimeData> PlaylistData(std::initializer_list<int> iIndexes)
    {
        const Ref<IPlaylist> items = Factory()->CreateTemporaryPlaylist();
        // Clones go into the temporary playlist, so the control's own items are not put into a
        // second one.
        for (int i : iIndexes)
            items->Add(Ref<IInterface>(fControl->GetItem(i)->Clone().get()));
        return std::unique_ptr<QMimeData>(CreatePlaylistMimeData(Instance(), items));
    }

    // Empty until MakePanel runs, so P() must not be used before that.
    std::unique_ptr<TOrdinaryPlayerForm> fPanel;
    QStringList fMessages;
};

} // namespace

// Walks one item through the panel: empty, loaded, on air, display mode changed, closed. After 1
// of 4 seconds the remaining time reads "-0:03" and the elapsed time "+0:01".
TEST_F(PlayerPanelTest, WaveformTimeAndProgressFollowThePlayingItem)
{
    // The bar is off unless configured.
    fInstance.fConfig->WriteOnOff(QStringLiteral("gui"), QStringLiteral("Player0_0"),
        QStringLiteral("ProgressBarEnabled"), true);
    // Made after the option is written, so the bar's setting is already there when the panel is
    // built.
    MakePanel();
    EXPECT_FALSE(fPanel->Waveform()->Item());
    // The rectangle is filled in by painting the time, and without an item there is none to paint.
    EXPECT_TRUE(fPanel->TimeRect().isEmpty());
    Player(0)->OpenSync(fControl->GetItem(0), fControl->GetMetadata(0), {});
    // Waits for the presenter rather than the player, because the checks that follow read what the
    // panel has taken over.
    ASSERT_TRUE(SettleUntil([&] { return P().State() == psLoaded; }));
    EXPECT_EQ(fPanel->Waveform()->Item(), fControl->GetItem(0));
    Player(0)->Start();
    ASSERT_TRUE(SettleUntil([&] { return P().State() == psPlaying; }));
    EXPECT_EQ(P().StateText(), "ON AIR");
    // The manual clock moves only when told to, so exactly one second is played however long the
    // test itself takes.
    fDevice->PlaySeconds(1.0);
    ASSERT_TRUE(SettleUntil([&] {
        // Ticked by hand in each poll, so the time text is refreshed without depending on a real
        // timer.
        fPanel->TimerTick();
        return P().TimeText() == "-0:03"; // 3 s of 4 left
    })) << P().TimeText().toStdString();
    // A missing item gives -1, which is 2 away from the expected 1.0 and fails the check far
    // outside the 0.05 allowed.
    EXPECT_NEAR(fPanel->Waveform()->Item() ? P().PlayPosition() : -1, 1.0, 0.05);
    // Pending paints have to run first, since the time rectangle read next comes from painting.
    Settle();
    EXPECT_FALSE(fPanel->TimeRect().isEmpty()) << "the time was painted";
    EXPECT_FALSE(fPanel->ProgressBarRect().isEmpty());
    EXPECT_EQ(fPanel->Button(btnStart)->isEnabled(), true);

    // A click on the time shows the elapsed time; the next item in the other player.
    QTest::mouseClick(fPanel.get(), Qt::LeftButton, {}, fPanel->TimeRect().center());
    // The position has not moved since the last check. Only the mode differs, so the same second
    // now counts up from the start.
    EXPECT_EQ(P().DisplayMode(), dmElapsed);
    EXPECT_EQ(P().TimeText(), "+0:01");
    Player(0)->Stop();
    Player(0)->Close();
    // Once the player is closed, waveform and title must be empty too, not only the state.
    ASSERT_TRUE(SettleUntil([&] { return P().State() == psEmpty; }));
    EXPECT_FALSE(fPanel->Waveform()->Item());
    EXPECT_EQ(P().Title(), "");
}

// Checks two things at each width: every button lies inside the panel, and no two buttons
// intersect.
TEST_F(PlayerPanelTest, ANarrowPanelShrinksItsButtonsSoNoneOverlaps)
{
    MakePanel();
    for (const int width : { 520, 300, 200 }) {
        fPanel->resize(width, fPanel->OptimalHeight());
        Settle();
        std::vector<QRect> shown;
        // A kind for which Button() gives null is left out. Visibility is not looked at, so the
        // geometry of a hidden button would count as well.
        for (int b = 0; b < kPlayerButtonCount; ++b)
            if (const auto* button = fPanel->Button(static_cast<TPlayerButton>(b)))
                shown.push_back(button->geometry());
        // With an empty list both loops below would run zero times and the test would pass without
        // checking anything.
        ASSERT_FALSE(shown.empty());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // geometry() is relative to the parent widget, so this comparison with the panel's
            // rect counts on the buttons being its direct children. Buttons inside a container
            // would need mapTo, as in the XML layout test.
            EXPECT_TRUE(fPanel->rect().contains(shown[i])) << width;
            // Starting at i + 1 compares each pair once and never a button with itself; 5 buttons
            // give 10 pairs.
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(shown[i].intersects(shown[j])) << width << ": " << i << " and " << j;
        }
    }
}

// Each case names its layout file in skin.ini, reloads the skin and builds a new panel. The good
// layout must yield the placed rectangles, the broken one a single warning and the standard
// buttons.
TEST_F(PlayerPanelTest, AnXMLLayoutPlacesWhatItNamesAndABrokenOneKeepsTheStandard)
{
    // A failed ASSERT leaves only this lambda, not the test. The file is closed when the lambda
    // returns, so its text is on disk before the skin is reloaded.
    const auto write = [&](const QString& iName, const QByteArray& iText) {
        QFile file(fInstance.GetConfigFolder() + QLatin1Char('/') + iName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iText);
    };
    // Of the 90 pixels of height, the title takes 20 at the top and the container 30 at the
    // bottom. In the container the start button takes 30 of the width and the time gets the rest.
    write(QStringLiteral("panel.xml"),
        "<?xml version=\"1.0\"?>\n<Layout Height=\"90\">\n"
        "  <Object Name=\"Title\" Align=\"Top\" Height=\"20\"/>\n"
        "  <Container Align=\"Bottom\" Height=\"30\">\n"
        "    <Object Name=\"StartButton\" Align=\"Left\" Width=\"30\"/>\n"
        "    <Object Name=\"Time\" Align=\"Client\"/>\n"
        "  </Container>\n</Layout>\n");
    // The Object element is never closed, so this is not well-formed XML and loading it has to
    // fail.
    write(QStringLiteral("broken.xml"), "<Layout><Object Name=\"Title\"></Layout>");
    struct TCase {
        const char* File;
        bool Custom;
    };
    for (const TCase c : { TCase { "panel.xml", true }, TCase { "broken.xml", false } }) {
        SCOPED_TRACE(c.File);
        // The previous case's panel is gone before its skin is replaced, so it can neither react
        // to the reload nor add to the log.
        fPanel.reset();
        write(QStringLiteral("skin.ini"), QByteArray("[Player]\r\nXMLLayout=") + c.File + "\r\n");
        GetSkinManager(Instance())->Reload();
        // Cleared after the reload and just before the panel is made, so the warnings counted
        // below come from building the panel.
        fInstance.fLog.Clear();
        MakePanel();
        QStringList warnings;
        for (const auto& entry : fInstance.fLog.Entries())
            if (entry.Category == lcWarning)
                warnings << entry.Message;
        EXPECT_EQ(fPanel->XMLLayout() != nullptr, c.Custom);
        EXPECT_EQ(warnings.size(), c.Custom ? 0 : 1) << warnings.join('|').toStdString();
        if (!c.Custom) {
            EXPECT_TRUE(warnings.value(0).startsWith("Error loading XML layout for Player0_0: "))
                << warnings.value(0).toStdString();
            EXPECT_TRUE(fPanel->Button(btnStop)->isVisible()) << "the standard layout stays";
            // The rest of the loop checks positions that only the custom layout defines.
            continue;
        }
        EXPECT_EQ(fPanel->OptimalHeight(), 90);
        fPanel->resize(400, 90);
        Settle();
        EXPECT_TRUE(fPanel->Button(btnStart)->isVisible());
        EXPECT_FALSE(fPanel->Button(btnStop)->isVisible()) << "not placed: hidden";
        // The container is docked at the bottom, whatever size the window manager left.
        const int bottom = fPanel->height() - 30;
        const QWidget* start = fPanel->Button(btnStart);
        // mapTo turns the button's own origin into panel coordinates, whichever widget is its
        // parent. At a height of 90 the expected rectangle is (0, 60, 30, 30).
        EXPECT_EQ(QRect(start->mapTo(fPanel.get(), QPoint(0, 0)), start->size()),
            QRect(0, bottom, 30, 30));
        // The time is painted in its region, right of the start button, and clicks reach it.
        Player(0)->OpenSync(fControl->GetItem(0), fControl->GetMetadata(0), {});
        ASSERT_TRUE(SettleUntil([&] { return P().State() == psLoaded; }));
        // repaint() paints at once instead of queueing, so the rectangle can be read in the same
        // poll.
        ASSERT_TRUE(SettleUntil([&] {
            fPanel->TimerTick();
            fPanel->repaint();
            return !fPanel->TimeRect().isEmpty();
        })) << "the loaded item's time is painted";
        // In a panel of 400 by 90 this is (30, 60, 370, 30): all that the start button leaves of
        // the container.
        EXPECT_EQ(fPanel->TimeRect(), QRect(30, bottom, fPanel->width() - 30, 30));
        // The mode is noted rather than assumed, since the click only has to change it.
        const TPlayerDisplayMode before = P().DisplayMode();
        QTest::mouseClick(fPanel.get(), Qt::LeftButton, {}, fPanel->TimeRect().center());
        EXPECT_NE(P().DisplayMode(), before);
    }
}

TEST_F(PlayerPanelTest, GuiOptionCommandSwapsTheLinesAndAsksForALayout)
{
    // Installed before the panel is made. The cast selects the interface base of the new object
    // that the Ref is to hold.
    fInstance.fRemoteController = Ref<IRemoteController>(
        static_cast<IRemoteController*>(NewObject<TRemoteController>(Instance())));
    MakePanel();
    int layouts = 0;
    fPanel->SetOnAppearanceChanged([&](TBasePlayerForm*) { ++layouts; });
    // A command starts with the player's command ID, which routes it to this player; the words
    // after it name the option and its value.
    fInstance.fRemoteController->ExecuteCommand(
        Player(0)->GetCommandID() + " GUIOPTION swapartisttitle ON/OFF");
    ASSERT_TRUE(SettleUntil([&] { return P().Options().Contains(poSwapArtistTitle); }));
    // Any number above zero will do, as one command may ask for a new layout more than once.
    EXPECT_GT(layouts, 0);
    // Measured after the swap, so the growth checked at the end is due to the progress bar alone.
    const int height = fPanel->OptimalHeight();
    fInstance.fRemoteController->ExecuteCommand(
        Player(0)->GetCommandID() + " PROGRESSBAR Enabled ON");
    ASSERT_TRUE(SettleUntil([&] { return P().ProgressBarOptions().Contains(pboEnabled); }));
    EXPECT_GT(fPanel->OptimalHeight(), height);
}

// The lists are compared in full and in order, so a new, renamed or moved menu entry has to be
// added here too.
TEST_F(PlayerPanelTest, MenuShowsTheOptionMenusOnlyWithTheirFeature)
{
    MakePanel();
    const auto visible = [&] {
        // Called before each reading, because this is where the entries' visibility is brought up
        // to date.
        fPanel->PrepareMenu();
        QStringList texts;
        for (QAction* action : fPanel->Menu()->actions())
            if (!action->isSeparator() && action->isVisible())
                texts << action->text();
        return texts;
    };
    EXPECT_EQ(visible(), QStringList({ "PFL", "Peakmeter", "Item Types", "Properties" }));
    // The panel and its menu are not made again, so the feature must be looked up each time the
    // menu is prepared.
    fInstance.fFeatures.Include(mfRuntimePlayerOptions);
    EXPECT_EQ(visible(),
        QStringList({ "PFL", "Options", "GUI Options", "Progress Bar", "Waveform", "Peakmeter",
            "Item Types", "Properties" }));
}

TEST_F(PlayerPanelTest, ExternalPlaylistDragOpensOneItem)
{
    MakePanel();
    TPlaylistDropTarget* target = fPanel->DropTarget();
    // Two items are never taken; one is.
    const auto two = PlaylistData({ 0, 1 });
    // Refused, yet the data has been read: source type and both items are available while the drag
    // is over the panel.
    EXPECT_FALSE(target->DragEnter(two.get()));
    EXPECT_EQ(target->SourceType(), stPlaylist);
    EXPECT_EQ(target->DragItems()->GetCount(), 2);
    // Ends the refused drag, so the next DragEnter starts afresh.
    target->DragLeave();
    const auto one = PlaylistData({ 1 });
    ASSERT_TRUE(TPlaylistDropTarget::Handles(one.get()));
    // Drop follows an accepted DragEnter, the order in which a real drag delivers them.
    EXPECT_TRUE(target->DragEnter(one.get()));
    EXPECT_TRUE(target->Drop(one.get()));
    ASSERT_TRUE(SettleUntil([&] { return P().State() == psLoaded; }));
    EXPECT_EQ(P().Title(), "Two");
    EXPECT_EQ(target->DragItems()->GetCount(), 0) << "cleared after the drop";

    // Neither format, and text that is no playlist: nothing is offered.
    int asked = 0;
    // Counts how often the owner is asked. The count must stay 0, so both refusals below happen
    // before the question is put.
    target->SetOnCanDrop([&](auto*, const Ref<IPlaylist>&, bool&) { ++asked; });
    QMimeData text;
    text.setText("just text");
    EXPECT_FALSE(TPlaylistDropTarget::Handles(&text));
    EXPECT_FALSE(target->DragEnter(&text));
    QMimeData broken;
    broken.setData(ClipboardMimeType(kPlaylistClipboardFormat), EncodeClipboardText("<no"));
    // The format is the right one but "<no" cannot be read as a playlist, so it is the content
    // that gets this drag refused.
    EXPECT_FALSE(target->DragEnter(&broken));
    EXPECT_EQ(asked, 0);
}

TEST_F(PlayerPanelTest, DroppedFileIsImportedAndLoaded)
{
    MakePanel(1);
    TPlaylistDropTarget* target = fPanel->DropTarget();
    const QString file = fControl->GetItem(0)->GetTitle().isEmpty()
        ? QString()
        : Supports<IFilePlaylistItem>(fControl->GetItem(0))->GetFilename();
    // Stops the test if the item has no title or no file name, since an empty path would make the
    // drop meaningless.
    ASSERT_FALSE(file.isEmpty());
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(file) });
    EXPECT_TRUE(target->DragEnter(&data));
    EXPECT_EQ(target->SourceType(), stFiles);
    EXPECT_TRUE(target->Drop(&data));
    // The import may still be running when Drop returns, so loading is waited for.
    ASSERT_TRUE(SettleUntil([&] { return P().State() == psLoaded; }));
    // File names are compared, not items: the import makes an item of its own for the file.
    EXPECT_EQ(Supports<IFilePlaylistItem>(P().Item())->GetFilename(), file);
    EXPECT_TRUE(fMessages.isEmpty()) << fMessages.join("\n").toStdString();
}

TEST_F(PlayerPanelTest, PFLOpensTheCueEditorOnThePFLSourceAndClosingItEndsPFL)
{
    // Registered before PFL is switched on, so that the panel's request for an ICueEditor yields
    // the recorder.
    Factory()->RegisterClass(
        ICueEditor::IID, Ref<IFactoryClass>(CreateFormAdapter(RecordingCueEditorClass()).get()), 0);
    MakePanel(1);
    Player(1)->OpenSync(fControl->GetItem(1), fControl->GetMetadata(1), {});
    Player(1)->SetPFL(true);
    ASSERT_TRUE(SettleUntil([&] { return fPanel->CueEditor() != nullptr; }));
    // The cast also proves that the editor came from the class registered above.
    auto* editor = dynamic_cast<TRecordingCueEditor*>(fPanel->CueEditor());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->fItem, fControl->GetItem(1));
    EXPECT_EQ(editor->fControl, Player(1)->GetPFLSourceControl());
    EXPECT_FALSE(editor->fExportButtons);
    EXPECT_EQ(editor->windowTitle(), "PFL Cue Editor");
    // 321 is an odd height on purpose: the configuration is read back below with 0 as default, so
    // only a stored value can match.
    editor->resize(400, 321);

    // Closing it switches PFL off, which frees it and keeps its height.
    editor->close();
    // From here on the editor pointer is dangling and must not be used.
    ASSERT_TRUE(SettleUntil([&] { return !Player(1)->GetPFL() && !fPanel->CueEditor(); }));
    EXPECT_EQ(fInstance.fConfig->ReadInteger(QStringLiteral("preferences"),
                  QStringLiteral("CueEditor"), QStringLiteral("Height"), 0),
        321);

    // Without the option, PFL opens none.
    P().SetPlayerOptions(P().Options() - TPlayerOptions { poCueEditor });
    Player(1)->SetPFL(true);
    ASSERT_TRUE(SettleUntil([&] { return P().PFL(); }));
    // Gives an editor that opens late the chance to appear, so that finding none means something.
    Settle();
    EXPECT_FALSE(fPanel->CueEditor());
    // Leaves the player without PFL before the fixture is torn down.
    Player(1)->SetPFL(false);
}

// Tests both directions: the slider sets the player's gain, and a gain set on the player moves the
// slider without a user's hand.
TEST_F(PlayerPanelTest, VolumeSliderSetsThePlayersGainAndFollowsIt)
{
    MakePanel();
    QSlider* slider = fPanel->VolumeSlider();
    ASSERT_TRUE(slider->isVisible());
    // Top (0) is 0 dB; lower positions attenuate on the meter's scale.
    slider->setValue(50);
    // Slider position 50 stands for 0.5 on the meter's scale. The expected gain comes from the
    // same conversion, so no decibel figure is fixed here.
    EXPECT_NEAR(Player(0)->GetVolume(), MeterPositionToDB(0, 0.5), 0.01);
    EXPECT_EQ(slider->toolTip(), QString::number(Player(0)->GetVolume(), 'f', 1) + " dB");
    // A gain set elsewhere moves the slider.
    Player(0)->SetVolume(0);
    // Polled, because the change reaches the slider by way of the player and not through a direct
    // call.
    ASSERT_TRUE(SettleUntil([&] { return slider->value() == 0; }));
    EXPECT_EQ(slider->toolTip(), "0.0 dB");
}
