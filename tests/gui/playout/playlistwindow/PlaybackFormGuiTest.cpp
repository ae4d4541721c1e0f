// The playlist window on a real playback control: which control-bar buttons show and light
// for the automation state and the control-bar options, the duration box's three modes and
// the selection's sum, NEXT in assist mode, and the edit bar, whose edits reach the item at
// once and whose move buttons move it.

#include "../playlistview/PlaylistViewTestSupport.h"

#include "gui/playout/PlaybackForm.h"
#include "gui/playout/PlaybackFormPresenter.h"
#include "support/PlayoutModuleStandIn.h"

#include "gui/editors/EditEventListForm.h"
#include "gui/editors/EventListView.h"

#include "gui/framework/EventSchedulerWindow.h"

#include "gui/widgets/ALButtonToolbarController.h"

#include "playout/PlayoutEngine.h"

#include "app/EventListIntf.h"

#include "core/FactoryIntf.h"

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QFile>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

using namespace playlistviewtest;

namespace {

// Puts a real playlist window over a real playback control and checks that the window and the
// control follow each other. Options go into the configuration and items into the playlist before
// the form is built; after that the tests click widgets or change the control or an item, and read
// the result from the other side. The helpers that click or select end by settling the event loop,
// so their effects can be read at once, while changes that reach the window later are waited for
// with SettleUntil. Rows are found by title in the form's own tree.
class PlaybackFormTest : public PlaylistViewFixture {
protected:
    void SetControlBarOptions(const QList<QPair<QString, bool>>& iOptions)
    {
        // Keys left out of the list keep the value they had, so a test that runs several setups
        // must write each key every time.
        for (const auto& [key, on] : iOptions)
            fInstance.fConfig->WriteOnOff(
                QStringLiteral("gui"), QStringLiteral("ControlBar0"), key, on);
    }
    void MakeForm()
    {
        // Only what does not exist yet is created, so a test can prepare the control first and
        // have the form built on that same control.
        if (!fModule)
            StartGUI();
        if (!fControl)
            MakeControl();
        // The new form is built before the assignment destroys an old one; a test that must not
        // have two at once resets fForm first.
        fForm = std::make_unique<TPlaybackForm>(
            nullptr, Instance(), Ref<IPlaybackControl>(fControl.get()));
        fForm->resize(1000, 600);
        // A child widget reports isVisible() only while its window is shown, so the button and
        // panel checks depend on this.
        fForm->show();
        Settle();
    }
    // The visible control-bar buttons by key.
    QStringList VisibleButtons()
    {
        // Keys are collected in enum order, so an expected list must name its buttons in that
        // order too.
        QStringList keys;
        for (int b = 0; b < kControlBarButtonCount; ++b)
            if (fForm->ControlBar().GetButtonPanel(static_cast<TControlBarButton2>(b))->isVisible())
                keys << TEnum<TControlBarButton2>::ToKey(static_cast<TControlBarButton2>(b));
        return keys;
    }
    QString Caption(TControlBarButton2 iButton)
    {
        TALGraphicButtonEx* button = fForm->ControlBar().GetButton(iButton);
        return button->DynamicCaption().isEmpty() ? button->FixedCaption()
                                                  : button->DynamicCaption();
    }
    void Click(TControlBarButton2 iButton, Qt::KeyboardModifiers iModifiers = {})
    {
        // A real mouse event goes to the widget, which drops it while disabled. To reach the logic
        // behind a disabled button, call the presenter's Click instead.
        QTest::mouseClick(fForm->ControlBar().GetButton(iButton), Qt::LeftButton, iModifiers);
        Settle();
    }
    void SelectOnly(const QString& iTitle)
    {
        // The title must already have a row, because RowOf gives null for one it does not find.
        fForm->TreeView()->SetFocusedNode(RowOf(iTitle), true);
        Settle();
    }
    // Lets the form's view know the playlist, then the rows.
    void FillAndShow(const QStringList& iTitles)
    {
        MakeControl();
        Fill(iTitles);
        MakeForm();
        fView.reset();
        // The rows arrive through the event loop, and RowOf can find nothing before they do.
        ASSERT_TRUE(SettleUntil([&] { return fForm->TreeView()->RowCount() == iTitles.size(); }));
    }
    TListTreeNode* RowOf(const QString& iTitle)
    {
        TPlaybackTreeView* view = fForm->TreeView();
        for (int row = 0; row < view->RowCount(); ++row) {
            const TPlaylistNodeData* data = view->GetPlaylistNodeData(view->NodeAt(row));
            // The node type is tested first, so Item is read on item rows only. With duplicate
            // titles the first row wins, so tests use distinct ones.
            if (data->NodeType == ntItem && data->Item->GetTitle() == iTitle)
                return view->NodeAt(row);
        }
        return nullptr;
    }
    ~PlaybackFormTest() override { fForm.reset(); }

    std::unique_ptr<TPlaybackForm> fForm;
};

} // namespace

TEST_F(PlaybackFormTest, ControlBarFollowsTheAutomationStateAndTheOptions)
{
    struct TCase {
        const char* Name;
        bool AllowAutomation;
        bool Separate;
        bool AssistNext;
        bool Automation;
        QStringList Visible;
    };
    // These four show in every case, whatever the automation state or options, and follow the
    // varying buttons in enum order.
    const QStringList right { "Event", "EndTime", "AutoFloat", "EditBar" };
    // One AssistAuto switch or the separate Assist and Auto pair appears only where automation is
    // allowed. Automation that is on adds Stop, Play and Next; in assist mode Next depends on its
    // own option.
    const std::vector<TCase> cases {
        { "switch, assist", true, false, false, false, QStringList { "AssistAuto" } + right },
        { "switch, auto", true, false, false, true,
            QStringList { "AssistAuto", "Stop", "Play", "Next" } + right },
        { "separate, assist with NEXT", true, true, true, false,
            QStringList { "Assist", "Auto", "Next" } + right },
        { "no automation allowed", false, false, true, false, QStringList { "Next" } + right },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The form goes before the control it was built on, and each case then starts with a new
        // pair.
        fForm.reset();
        fControl = nullptr;
        // Both keys are written on every pass, so no value carries over from the case before.
        SetControlBarOptions(
            { { "SeparateAutomationButtons", c.Separate }, { "AssistNextButton", c.AssistNext } });
        MakeControl();
        TPlaybackControlOptions options = fControl->GetOptions();
        // The option is set or cleared explicitly, so the result does not rest on the control's
        // default.
        if (c.AllowAutomation)
            options.Include(plcoAllowAutomation);
        else
            options.Exclude(plcoAllowAutomation);
        fControl->SetOptions(options);
        MakeForm();
        if (c.Automation) {
            fControl->SetAutomation(true);
            // The caption follows the control with a delay. The one case that turns automation on
            // has the single switch, whose caption this reads.
            ASSERT_TRUE(SettleUntil([&] { return Caption(cbbAssistAuto) == "AUTO"; }));
        }
        EXPECT_EQ(VisibleButtons(), c.Visible);
        if (!c.Separate && c.AllowAutomation) {
            EXPECT_EQ(Caption(cbbAssistAuto), c.Automation ? "AUTO" : "ASSIST");
            EXPECT_EQ(fForm->ControlBar().GetActive(cbbAssistAuto), c.Automation);
            // The switch's face: red when on, green when off.
            const TALButtonSkin& skin = fForm->ControlBar().GetSkin(cbbAssistAuto);
            EXPECT_EQ(skin.StateConfig(bsActive).Color.ToString(),
                TColorConfig::Predefined(pcRed).ToString());
            EXPECT_EQ(skin.StateConfig(bsInactive).Color.ToString(),
                TColorConfig::Predefined(pcGreen).ToString());
        }
        if (c.Automation) {
            // Not playing: STOP lit, PLAY not.
            EXPECT_TRUE(fForm->ControlBar().GetActive(cbbStop));
            EXPECT_FALSE(fForm->ControlBar().GetActive(cbbPlay));
        }
        fControl->SetAutomation(false);
        Settle();
    }
}

TEST_F(PlaybackFormTest, SwitchClicksTurnAutomationOnAndOffAndAutoFloatToggles)
{
    MakeControl();
    MakeForm();
    Click(cbbAssistAuto);
    EXPECT_TRUE(fControl->GetAutomation());
    ASSERT_TRUE(SettleUntil([&] { return VisibleButtons().contains("Stop"); }));
    Click(cbbAssistAuto);
    EXPECT_FALSE(fControl->GetAutomation());
    // The starting value is read and its opposite expected, so the test holds for either default.
    const bool autoFloat = fControl->GetOptions().Contains(plcoAutoFloat);
    Click(cbbAutoFloat);
    EXPECT_EQ(fControl->GetOptions().Contains(plcoAutoFloat), !autoFloat);
    ASSERT_TRUE(
        SettleUntil([&] { return fForm->ControlBar().GetActive(cbbAutoFloat) == !autoFloat; }));
}

TEST_F(PlaybackFormTest, NextInAssistModeWithAutomationLeavesAutomationOff)
{
    SetControlBarOptions({ { "AssistNextButtonAutomation", true } });
    FillAndShow({ "A", "B" });
    ASSERT_FALSE(fControl->GetAutomation());
    Click(cbbNext);
    EXPECT_FALSE(fControl->GetAutomation());
    // Shift is the second way to press the button, and it too must leave automation off.
    Click(cbbNext, Qt::ShiftModifier);
    EXPECT_FALSE(fControl->GetAutomation());
}

TEST_F(PlaybackFormTest, DurationBoxCyclesAndSumsTheSelection)
{
    FillAndShow({ "A", "B", "C" });
    // The tick is made by hand, so the caption is recomputed now and not whenever a timer fires.
    fForm->TimerTick();
    // Three items of three minutes each, nothing played.
    const QString endTime = Caption(cbbEndTime);
    EXPECT_TRUE(endTime.startsWith("3 / ")) << endTime.toStdString();
    // Three clicks go round the cycle: end time, remaining time, total time, and back to end time.
    Click(cbbEndTime);
    EXPECT_EQ(fForm->Presenter().DurationButtonType(), dbtRemainingTime);
    Click(cbbEndTime);
    EXPECT_EQ(fForm->Presenter().DurationButtonType(), dbtTotalTime);
    fForm->TimerTick();
    // Three items of 3 minutes make 9 minutes.
    EXPECT_EQ(Caption(cbbEndTime), "3 / 00:09:00");
    EXPECT_EQ(
        fForm->ControlBar().GetButton(cbbEndTime)->toolTip(), "3 items, total duration 00:09:00");
    Click(cbbEndTime);
    EXPECT_EQ(fForm->Presenter().DurationButtonType(), dbtEndTime);

    // Two selected items show their count and sum in any mode.
    fForm->TreeView()->SetFocusedNode(RowOf("A"), true);
    // C joins the selection without dropping A, so the sum is 2 x 3 = 6 minutes.
    fForm->TreeView()->SetSelected(RowOf("C"), true);
    Settle();
    fForm->TimerTick();
    EXPECT_EQ(Caption(cbbEndTime), "( 2 / 00:06:00 )");
    EXPECT_EQ(fForm->ControlBar().GetButton(cbbEndTime)->toolTip(), "2 items selected, 00:06:00");
    EXPECT_EQ(Caption(cbbEvent), "E  --:--:--");
}

TEST_F(PlaybackFormTest, EditBarWritesThroughToTheSelectedItem)
{
    FillAndShow({ "A", "B", "C" });
    EXPECT_FALSE(fForm->EditBarPanel()->isVisible());
    Click(cbbEditBar);
    ASSERT_TRUE(fForm->EditBarPanel()->isVisible());
    EXPECT_TRUE(fForm->WaveformPanel()->isVisible());
    EXPECT_TRUE(fForm->ControlBar().GetActive(cbbEditBar));
    // Nothing selected: everything disabled.
    EXPECT_FALSE(fForm->CommentEdit()->isEnabled());
    EXPECT_FALSE(fForm->EditBarButton(ebbEditTiming)->isEnabled());

    SelectOnly("B");
    const Ref<IPlaylistItem> b = fControl->GetItem(1);
    // The bar edits the very object in the playlist, not a copy, which is why the checks below can
    // read b directly.
    ASSERT_EQ(fForm->Presenter().EditItem(), b);
    EXPECT_TRUE(fForm->CommentEdit()->isEnabled());
    EXPECT_TRUE(fForm->DurationEdit()->isEnabled());
    // B stands between A and C, so it can move both ways.
    EXPECT_TRUE(fForm->EditBarButton(ebbEditMoveUp)->isEnabled());
    EXPECT_TRUE(fForm->EditBarButton(ebbEditMoveDown)->isEnabled());
    // A normal timing keeps the fixed time closed.
    EXPECT_FALSE(fForm->FixTimeEdit()->isEnabled());

    fForm->CommentEdit()->setPlainText("Talk over the intro");
    // Read with no settling in between: the edit must reach the item within the call.
    EXPECT_EQ(b->GetComment(), "Talk over the intro");
    QTest::keyClicks(fForm->EndTypeEdit(), "F");
    EXPECT_EQ(b->GetEndType(), "F");
    fForm->DurationEdit()->setTime(QTime(0, 2, 30));
    // 2 min 30 s is 2 x 60 + 30 = 150 seconds.
    EXPECT_DOUBLE_EQ(b->GetDuration(), 150.0);

    // A hard timing from the menu opens the fixed time, which writes its time of day.
    fForm->TimingMenu()->actions().at(timHard)->trigger();
    EXPECT_EQ(b->GetTiming(), timHard);
    Settle();
    ASSERT_TRUE(fForm->FixTimeEdit()->isEnabled());
    fForm->FixTimeEdit()->setTime(QTime(14, 30, 0));
    // The fixed time is a fraction of a day: 14:30 is 14.5 / 24, about 0.604. The tolerance of
    // 1e-9 day is under a tenth of a millisecond.
    EXPECT_NEAR(b->GetFixTime(), 14.5 / 24, 1e-9);
    QTest::mouseClick(fForm->EditBarButton(ebbEditHourlyFixTime), Qt::LeftButton);
    EXPECT_TRUE(b->GetOptions().Contains(pioHourlyFixTime));

    // A change made elsewhere shows in the bar.
    b->SetComment("Changed elsewhere");
    ASSERT_TRUE(
        SettleUntil([&] { return fForm->CommentEdit()->toPlainText() == "Changed elsewhere"; }));
}

TEST_F(PlaybackFormTest, MoveButtonsMoveTheSelectedItemWithinTheEnds)
{
    SetControlBarOptions({ { "UpDownButtons", true } });
    FillAndShow({ "A", "B", "C" });
    EXPECT_TRUE(VisibleButtons().contains("MoveUp"));
    SelectOnly("A");
    EXPECT_FALSE(fForm->ControlBar().GetEnabled(cbbMoveUp));
    EXPECT_TRUE(fForm->ControlBar().GetEnabled(cbbMoveDown));
    // Up from the top does nothing; down moves it.
    fForm->Presenter().Click(cbbMoveUp, false);
    EXPECT_EQ(PlaylistTitles(), QStringList({ "A", "B", "C" }));
    Click(cbbMoveDown);
    EXPECT_EQ(PlaylistTitles(), QStringList({ "B", "A", "C" }));
    // A is still selected after its first move, so the second click takes it from the middle to
    // the end.
    Click(cbbMoveDown);
    EXPECT_EQ(PlaylistTitles(), QStringList({ "B", "C", "A" }));
    ASSERT_TRUE(SettleUntil([&] { return !fForm->ControlBar().GetEnabled(cbbMoveDown); }));
    fForm->Presenter().Click(cbbMoveDown, false);
    EXPECT_EQ(PlaylistTitles(), QStringList({ "B", "C", "A" }));

    // Several selected: both disabled.
    fForm->TreeView()->SetSelected(RowOf("B"), true);
    Settle();
    EXPECT_FALSE(fForm->ControlBar().GetEnabled(cbbMoveUp));
    EXPECT_FALSE(fForm->ControlBar().GetEnabled(cbbMoveDown));
}

TEST_F(PlaybackFormTest, TheEventButtonOpensTheSchedulerOnTheEnginesEventsAndSavesThem)
{
    // The real engine behind the window, on the window's control, and the editors'
    // scheduler in the factory.
    MakeControl();
    fInstance.fConfig->WriteOnOff(
        QStringLiteral("Quorvane"), QStringLiteral("Cartwall"), QStringLiteral("Enabled"), false);
    // The callback hands out the fixture's control for whatever is asked, so engine and window
    // work on the same one.
    Ref<TPlayoutEngine> engine(
        NewObject<TPlayoutEngine>(Instance(), [this](const Ref<IInstanceData>&, std::int32_t) {
            return Ref<IPlaybackControl>(fControl.get());
        }));
    Ref<IModule> playout(
        NewObject<TPlayoutModuleStandIn>(Instance(), Ref<IPlayoutEngine>(engine.get())));
    fInstance.fModules->Add(playout);
    // Registered under the scheduler window's interface, so the editor form can be created through
    // the factory.
    Factory()->RegisterClass(IEventSchedulerWindow::IID,
        Ref<IFactoryClass>(CreateFormAdapter(TEditEventListForm::Class()).get()), 0);
    Ref<IEventListItem> event = Factory()->CreateEventListItem();
    event->SetDescription(QStringLiteral("Top of the hour"));
    engine->GetEventList()->Add(Ref<IInterface>(event));
    Fill({ "A" });
    MakeForm();
    fView.reset();
    const QString saved = fInstance.GetConfigFolder() + QStringLiteral("/events.qve");
    // A file left by an earlier run would make the final existence check pass without a save.
    QFile::remove(saved);

    // While the window is open modally: what it shows, then the user closes it.
    TEditEventListForm* shown = nullptr;
    QStringList rows;
    // The click on the event button does not return while the modal window is open, so a timer
    // running inside that window's event loop has to inspect and close it.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TEditEventListForm*>(widget); form && form->isVisible()) {
                shown = form;
                for (const auto& node : form->ListView()->Model()->Root()->Children)
                    rows << form->ListView()->EventOfNode(node.get())->GetDescription();
                // The form can be visible before its rows are filled; the next tick, 5 ms later,
                // looks again.
                if (rows.isEmpty())
                    return;
                // Stopped before the close, so no later tick can add the rows a second time.
                poll.stop();
                form->close();
                return;
            }
    });
    poll.start();
    Click(cbbEvent);
    // The pointer is only compared with null, since the form may be gone once the click returns.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(rows, QStringList { "Top of the hour" });
    EXPECT_TRUE(QFile::exists(saved));
}
