// The cartwall window on a real cartwall: the ON and PFL buttons by mode and what a
// click on them does, NEXT, the tab captions, the window's command words (SHOW, HIDE,
// SHOW/HIDE, LOAD PAGE and LOAD PRESET without a prompt), the close prompt of a modified
// page's tab answered in the real box, and sixteen favourites that open the selection
// dialog.

#include "CartwallGuiTestSupport.h"

#include "../ModalAnswer.h"

#include "gui/cartwall/CartwallForm.h"
#include "gui/cartwall/CartwallPageFiles.h"
#include "gui/cartwall/CartwallPageForm.h"

#include "gui/editors/WaveformStripAdapter.h"

#include "gui/framework/WaveformStrip.h"

#include "gui/widgets/ALButtonToolbarController.h"

#include "app/RemoteController.h"

#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/StringsIntf.h"

#include <QDialog>
#include <QMenu>
#include <QTabBar>
#include <QTest>

namespace {

using namespace cartwallguitest;

class CartwallFormGuiTest : public CartwallGuiFixture {
protected:
    CartwallFormGuiTest()
    {
        AddNodes(1, 8);
        MakeCartwall({ QStringLiteral("PlayerCountX=4"), QStringLiteral("PlayerCountY=2") });
    }
    ~CartwallFormGuiTest() override
    {
        fForm.reset();
        fInstance.fRemoteController = nullptr;
    }
    void Show()
    {
        fForm = std::make_unique<TCartwallForm>(
            nullptr, true, Ref<ICartwallControl>(fCartwall), Instance());
        fForm->resize(800, 400);
        fForm->show();
        QApplication::processEvents();
    }
    void Click(TCartwallToolbarButton iButton)
    {
        QTest::mouseClick(fForm->Toolbar().GetButton(iButton), Qt::LeftButton);
    }
    QStringList TabTexts()
    {
        QStringList texts;
        for (int i = 0; i < fForm->Tabs()->count(); ++i)
            texts << fForm->Tabs()->tabText(i);
        return texts;
    }
    std::unique_ptr<TCartwallForm> fForm;
};

TEST_F(CartwallFormGuiTest, TheModeButtonsFollowTheMode)
{
    struct TCase {
        TCartwallOnAirMode Mode;
        bool OnLit;
        bool PFLLit;
        const char* Caption;
        bool Enabled;
        TCartwallOnAirMode AfterOn;
        TCartwallOnAirMode AfterPFL;
        bool Next;
    };
    const TCase cases[] = {
        { oamOnAir, true, false, "ON", true, oamOffAir, oamPFL, true },
        { oamOffAir, false, false, "ON", true, oamOnAir, oamPFL, false },
        { oamPFL, false, true, "ON", true, oamOnAir, oamOffAir, true },
        { oamVT, true, false, "VT", false, oamVT, oamVT, false },
    };
    // A page with a next cart in its sequence.
    const Ref<IAudioCartwallItem> cart = LoadedCart(0, 0);
    const Ref<IStrings> sequence = CreateStrings();
    sequence->Add(cart->GetID());
    fPage->SetSequence(sequence);
    Show();
    TALButtonToolbarController<TCartwallToolbarButton>& bar = fForm->Toolbar();
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        fCartwall->SetOnAirModeEx(c.Mode, true);
        ASSERT_TRUE(SettleUntil([&] { return bar.GetActive(ctbPFL) == c.PFLLit; }));
        ASSERT_TRUE(SettleUntil([&] { return bar.GetEnabled(ctbNext) == c.Next; }));
        EXPECT_EQ(bar.GetActive(ctbOnAir), c.OnLit);
        EXPECT_EQ(bar.GetEnabled(ctbOnAir), c.Enabled);
        EXPECT_EQ(bar.GetEnabled(ctbPFL), c.Enabled);
        EXPECT_EQ(bar.GetButton(ctbOnAir)->text(), QString::fromLatin1(c.Caption));

        fForm->ToolbarButtonClick(ctbOnAir);
        EXPECT_EQ(fCartwall->GetOnAirMode(), c.AfterOn);
        fCartwall->SetOnAirModeEx(c.Mode, true);
        fForm->ToolbarButtonClick(ctbPFL);
        EXPECT_EQ(fCartwall->GetOnAirMode(), c.AfterPFL);
    }

    // A real click: ON in PFL mode switches to ON.
    fCartwall->SetOnAirModeEx(oamPFL, true);
    ASSERT_TRUE(SettleUntil([&] { return bar.GetActive(ctbPFL); }));
    Click(ctbOnAir);
    EXPECT_EQ(fCartwall->GetOnAirMode(), oamOnAir);
}

TEST_F(CartwallFormGuiTest, TabsShowCaptionsFileNamesAndModifications)
{
    fPage->SetCaption(QStringLiteral("Jingles"));
    const Ref<ICartwallPageControl> named = fCartwall->AddPage(false);
    named->SetFilename(fDir.File(QStringLiteral("Morning Show.qcp")));
    named->SetModified(true);
    const Ref<ICartwallPageControl> untitled = fCartwall->AddPage(false);
    untitled->SetModified(true);
    fPage->SetModified(false);
    Show();
    const QStringList expected { "Jingles", "*Morning Show", "(Untitled)" };
    EXPECT_EQ(fForm->Presenter().TabCaptions(), expected);
    EXPECT_EQ(TabTexts(), expected);
    EXPECT_EQ(fForm->Tabs()->currentIndex(), 0);

    // Selecting a tab shows its page; a change of caption reaches the tab.
    fForm->Tabs()->setCurrentIndex(1);
    ASSERT_TRUE(SettleUntil([&] {
        return fForm->PageForm() && fForm->PageForm()->Presenter().Page().get() == named.get();
    }));
    EXPECT_EQ(fCartwall->GetActivePageIndex(), 1);
    untitled->SetCaption(QStringLiteral("Beds"));
    EXPECT_TRUE(SettleUntil([&] { return TabTexts().value(2) == "*Beds"; }));

    // Without pages nothing is shown below the tabs and the page entries are hidden.
    fCartwall->DeletePage(2);
    fCartwall->DeletePage(1);
    fCartwall->DeletePage(0);
    ASSERT_TRUE(SettleUntil([&] { return fForm->Tabs()->count() == 0; }));
    EXPECT_EQ(fForm->PageForm(), nullptr);
    fForm->PreparePageMenu(QPoint());
    for (QAction* action : fForm->PageMenu()->actions())
        if (action->text() == "Rename Page" || action->text() == "Page Settings...") {
            EXPECT_FALSE(action->isVisible());
        }
}

TEST_F(CartwallFormGuiTest, TheWindowObeysItsCommandWords)
{
    QString file;
    EXPECT_EQ(TCartwallPresenter::ParseCommand("CARTWALL LOAD PAGE /a b.qcp", file), cwcLoadPage);
    EXPECT_EQ(file, "/a b.qcp");
    EXPECT_EQ(TCartwallPresenter::ParseCommand("cartwall show", file), cwcNone);
    EXPECT_EQ(TCartwallPresenter::ParseCommand("CARTWALL LOAD PAGE ", file), cwcNone);

    fInstance.fRemoteController = Ref<IRemoteController>(
        static_cast<IRemoteController*>(NewObject<TRemoteController>(Instance())));
    // Each showing and hiding is told to the background scripts.
    TMessageRecorder recorder(fInstance.GetMessageDispatcher().get());
    for (const char* type : { "CARTWALL_SHOW", "CARTWALL_HIDE" })
        fInstance.GetMessageDispatcher()->SubscribeToMessage(
            recorder.Handle(), QString::fromLatin1(type));
    Show();
    const Ref<IRemoteController> remotes = fInstance.fRemoteController;
    remotes->ExecuteCommand(QStringLiteral("CARTWALL HIDE"));
    EXPECT_TRUE(SettleUntil([&] { return fForm->isHidden(); }));
    remotes->ExecuteCommand(QStringLiteral("CARTWALL SHOW/HIDE"));
    EXPECT_TRUE(SettleUntil([&] { return fForm->isVisible(); }));
    remotes->ExecuteCommand(QStringLiteral("CARTWALL SHOW/HIDE"));
    EXPECT_TRUE(SettleUntil([&] { return fForm->isHidden(); }));
    remotes->ExecuteCommand(QStringLiteral("CARTWALL SHOW"));
    EXPECT_TRUE(SettleUntil([&] { return fForm->isVisible(); }));
    EXPECT_TRUE(SettleUntil([&] {
        return recorder.Count(QStringLiteral("CARTWALL_SHOW")) == 3
            && recorder.Count(QStringLiteral("CARTWALL_HIDE")) == 2;
    })) << recorder.Count(QStringLiteral("CARTWALL_SHOW"))
        << " " << recorder.Count(QStringLiteral("CARTWALL_HIDE"));

    // A page file and a preset naming it: LOAD PAGE opens the page; LOAD PRESET replaces
    // the pages without asking about the modified one.
    const Ref<ICartwallPageControl> saved = fCartwall->AddPage(false);
    AddCart(saved, 0, 0, 1, 1, QStringLiteral("Saved"));
    saved->SetCaption(QStringLiteral("Saved Page"));
    const QString page = fDir.File(QStringLiteral("saved page.qcp"));
    saved->SaveToFile(page);
    fCartwall->DeletePage(1);
    remotes->ExecuteCommand(QStringLiteral("CARTWALL LOAD PAGE ") + page);
    // (The tab may read "*Saved Page": the cart's length, learnt as its player loads,
    // counts as a change of the page.)
    ASSERT_TRUE(SettleUntil([&] { return TabTexts().join('|').contains("Saved Page"); }));
    const QString preset = fDir.File(QStringLiteral("one.qcpx"));
    fCartwall->DeletePage(0); // the untitled page
    fCartwall->SavePageListToFile(preset);
    fCartwall->AddPage(true)->SetModified(true);
    SetOption(coSaveConfirmation, true);
    // Any box that came up would be counted (and closed) by this watch of the window's.
    int boxes = 0;
    auto* watch = new QTimer(fForm.get());
    QObject::connect(watch, &QTimer::timeout, fForm.get(), [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxes;
            box->reject();
        }
    });
    watch->start(10);
    remotes->ExecuteCommand(QStringLiteral("CARTWALL LOAD PRESET ") + preset);
    EXPECT_TRUE(SettleUntil(
        [&] { return TabTexts().size() == 1 && TabTexts().first().endsWith("Saved Page"); }));
    EXPECT_EQ(boxes, 0);
}

// The tab's close button on a modified page: the real box asks, Cancel keeps the tab;
// No closes it.
TEST_F(CartwallFormGuiTest, ClosingAModifiedTabAsksFirst)
{
    SetOption(coSaveConfirmation, true);
    fCartwall->AddPage(false);
    fPage->SetModified(true);
    Show();
    ASSERT_EQ(fForm->Tabs()->count(), 2);
    QWidget* close = fForm->Tabs()->tabButton(0, QTabBar::RightSide);
    ASSERT_TRUE(close);
    QString asked;
    AnswerMessageBox(QMessageBox::Cancel, &asked);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(asked, "Cartwall page has been modified. Save it?");
    EXPECT_EQ(fCartwall->GetPages()->GetCount(), 2);
    AnswerMessageBox(QMessageBox::No, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(fCartwall->GetPages()->GetCount(), 1);
    EXPECT_TRUE(SettleUntil([&] { return fForm->Tabs()->count() == 1; }));
}

// The favourites button shows only with favourites; sixteen open the selection dialog,
// fifteen the menu.
TEST_F(CartwallFormGuiTest, SixteenFavoritesOpenTheSelectionDialog)
{
    Show();
    EXPECT_FALSE(fForm->Toolbar().GetVisible(ctbFavorites));
    fForm.reset();

    const Ref<IStrings> items = CreateStrings();
    for (int i = 1; i <= 16; ++i)
        items->Add(fDir.File(QStringLiteral("page%1.qcp").arg(i)));
    fInstance.GetConfig()->WriteSectionItems(
        QStringLiteral("gui"), QStringLiteral("Cartwall Favorites"), items);
    Show();
    EXPECT_TRUE(fForm->Toolbar().GetVisible(ctbFavorites));
    QString seen;
    auto* timer = new QTimer(fForm.get());
    QObject::connect(timer, &QTimer::timeout, fForm.get(), [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            seen = dialog->objectName() + '|' + dialog->windowTitle();
            dialog->reject();
        }
    });
    timer->start(10);
    Click(ctbFavorites);
    timer->stop();
    EXPECT_EQ(seen, "SelectSingleItem|Open...");
    EXPECT_EQ(fForm->FavoritesMenu()->actions().size(), 0);
    EXPECT_EQ(fCartwall->GetPages()->GetCount(), 1);
}

// The page menu's Options submenu sets the listed options and keeps the two toolbar
// options as they are; moving a tab moves its page.
TEST_F(CartwallFormGuiTest, TheOptionsMenuAndTabMovesReachTheCartwall)
{
    SetOption(coOnAirButton, false);
    SetOption(coPFLButton, true);
    SetOption(coShowArtist, false);
    fPage->SetCaption(QStringLiteral("First"));
    fCartwall->AddPage(false)->SetCaption(QStringLiteral("Second"));
    for (int i = 0; i < 2; ++i)
        fCartwall->GetPages()->GetItem(i)->SetModified(false);
    Show();
    EXPECT_FALSE(fForm->Toolbar().GetVisible(ctbOnAir));
    EXPECT_TRUE(fForm->Toolbar().GetVisible(ctbPFL));
    fForm->PreparePageMenu(QPoint());
    QMenu* options = nullptr;
    for (QAction* action : fForm->PageMenu()->actions())
        if (action->menu() && action->text() == "Options")
            options = action->menu();
    ASSERT_TRUE(options);
    QStringList captions;
    for (QAction* action : options->actions())
        captions << action->text();
    EXPECT_EQ(captions.size(), 20);
    EXPECT_FALSE(captions.contains("Show ON button in toolbar"));
    for (QAction* action : options->actions())
        if (action->text() == "Show artist")
            action->trigger();
    const TCartwallOptions after = fCartwall->GetOptions();
    EXPECT_TRUE(after.Contains(coShowArtist));
    EXPECT_FALSE(after.Contains(coOnAirButton));
    EXPECT_TRUE(after.Contains(coPFLButton));

    fForm->Tabs()->moveTab(0, 1);
    EXPECT_EQ(fCartwall->GetPages()->GetItem(0)->GetCaption(), "Second");
    EXPECT_TRUE(SettleUntil([&] { return TabTexts() == QStringList({ "Second", "First" }); }));
}

// The waveform shows the audio cart that started last on any page.
TEST_F(CartwallFormGuiTest, TheWaveformShowsTheCartThatStartedLast)
{
    const Ref<IAudioCartwallItem> first = LoadedCart(0, 0, 1, 1, QStringLiteral("First"));
    const Ref<ICartwallPageControl> second = fCartwall->AddPage(false);
    const Ref<IAudioCartwallItem> later = AddCart(second, 0, 0, 1, 1, QStringLiteral("Later"));
    ASSERT_TRUE(WaitForLoads(second));
    InstallWaveformStrip();
    Show();
    UninstallWaveformStrip();
    IWaveformStrip* strip = fForm->Waveform();
    ASSERT_TRUE(strip);
    EXPECT_TRUE(fForm->Toolbar().GetVisible(ctbWaveform)); // by default
    EXPECT_FALSE(fForm->Presenter().CurrentItem());
    // The cart of the second page starts first, the first page's one a tick later.
    dynamic_cast<TCartPlayerControl*>(second->GetPlayerControlOfItem(later).get())->Play();
    Ref<ICartwallItem> current;
    std::int64_t started = 0;
    ASSERT_TRUE(SettleUntil([&] {
        second->GetCurrentItemEx(current, started);
        return current && started > 0;
    }));
    ASSERT_TRUE(
        testsupport::WaitFor([&] { return TickCount64() > started + 1; }, std::chrono::seconds(5)));
    PlayerOf(first)->Play();
    Ref<ICartPlayerControl> player;
    EXPECT_TRUE(
        SettleUntil([&] { return fForm->Presenter().CurrentItem(&player).get() == first.get(); }));
    EXPECT_EQ(player.get(), fPage->GetPlayerControlOfItem(first).get());
    EXPECT_TRUE(SettleUntil([&] { return strip->Item().get() == first->GetPlaylistItem().get(); }));
    PlayerOf(first)->Stop();
    dynamic_cast<TCartPlayerControl*>(second->GetPlayerControlOfItem(later).get())->Stop();
}

} // namespace
