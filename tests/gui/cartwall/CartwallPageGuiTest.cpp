// The cartwall page form on a real cartwall: a click on a cart's panel starts its cart
// player and the panel shows the remaining time as the manual clock moves; a rebuild keeps
// the panels of the carts that stay; in design mode a drag on a cart moves it, a drag of
// an edge handle resizes it and the close button removes it.

#include "CartwallGuiTestSupport.h"

#include "gui/cartwall/CartPlayerDragSource.h"
#include "gui/cartwall/CartPlayerForm.h"
#include "gui/cartwall/CartPlayerPresenter.h"
#include "gui/cartwall/CartResizeNode.h"
#include "gui/cartwall/CartwallItemInfo.h"
#include "gui/cartwall/CartwallPageForm.h"

#include "gui/framework/EditPlaylistItemWindows.h"
#include "gui/framework/ListDragMimeData.h"
#include "gui/framework/StandInEditPlaylistItemWindows.h"
#include "gui/widgets/ALGraphicButton.h"
#include "gui/widgets/Peakmeter.h"

#include "app/RemoteController.h"

#include <QDropEvent>
#include <QMenu>
#include <QSlider>
#include <QTest>

namespace {

using namespace cartwallguitest;

class CartwallPageGuiTest : public CartwallGuiFixture {
protected:
    CartwallPageGuiTest()
    {
        AddNodes(1, 12);
        MakeCartwall({ QStringLiteral("PlayerCountX=6"), QStringLiteral("PlayerCountY=2") });
        fCartwall->SetPadding(4);
    }
    ~CartwallPageGuiTest() override { fForm.reset(); }
    void Show()
    {
        fForm = std::make_unique<TCartwallPageForm>(
            nullptr, fSkin, fPage, Ref<ICartwallControl>(fCartwall), Instance());
        fForm->resize(600, 200);
        fForm->show();
        QApplication::processEvents();
    }
    TCartPlayerForm* PanelOf(const Ref<ICartwallItem>& iCart)
    {
        for (int i = 0; i < fForm->Count(); ++i)
            if (fForm->ItemInfo(i).Item().get() == iCart.get())
                return fForm->ItemInfo(i).Form();
        return nullptr;
    }
    // A drag of iSource's cart over iTarget: whether it is taken; then the drop.
    static bool DragOnto(TCartPlayerForm* iSource, QWidget* iTarget, const QPoint& iAt, bool iDrop)
    {
        TListDragMimeData mime(iSource->DragSource());
        // As a drag arrives: it enters, then moves.
        QDragEnterEvent enter(iAt, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(iTarget, &enter);
        QDragMoveEvent move(iAt, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(iTarget, &move);
        if (!move.isAccepted() || !iDrop)
            return move.isAccepted();
        QDropEvent drop(QPointF(iAt), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(iTarget, &drop);
        return drop.isAccepted();
    }
    std::unique_ptr<TCartwallPageForm> fForm;
};

TEST_F(CartwallPageGuiTest, AClickPlaysTheCartAndThePanelCountsDown)
{
    fCartwall->SetEOFWarning(0.5); // no end-of-file flash before the last half second
    const Ref<IAudioCartwallItem> cart = LoadedCart(2, 0, 2, 1, QStringLiteral("Jingle"));
    Show();
    TCartPlayerForm* panel = PanelOf(cart);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->geometry(), QRect(204, 4, 192, 92));
    EXPECT_EQ(panel->Presenter().TimeText(), QStringLiteral("0:03"));

    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->TitleRect().center());
    EXPECT_EQ(PlayerOf(cart)->GetState(), psPlaying);
    ASSERT_TRUE(SettleUntil([&] { return panel->Presenter().State() == psPlaying; }));
    fDevice1->PlaySeconds(1.2);
    // The panel's timer brings the time text.
    ASSERT_TRUE(SettleUntil([&] { return panel->Presenter().TimeText() == "0:02"; }));
    EXPECT_EQ(panel->Presenter().Category(), cpscActivePlayer);

    // The second click stops the plain cart.
    QTest::mouseClick(panel, Qt::LeftButton, {}, panel->TitleRect().center());
    EXPECT_EQ(PlayerOf(cart)->GetState(), psStopped);
    ASSERT_TRUE(SettleUntil([&] { return panel->Presenter().State() == psStopped; }));
}

TEST_F(CartwallPageGuiTest, ARebuildKeepsThePanelsOfTheCartsThatStay)
{
    const Ref<IAudioCartwallItem> a = AddCart(fPage, 0, 0);
    const Ref<IAudioCartwallItem> b = AddCart(fPage, 1, 0);
    Show();
    const QPointer<TCartPlayerForm> kept = PanelOf(a);
    const QPointer<TCartPlayerForm> gone = PanelOf(b);
    fPage->GetItems()->Remove(Ref<IInterface>(b));
    ASSERT_TRUE(SettleUntil([&] { return fForm->Count() == 1; }));
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(PanelOf(a), kept.data());
    const Ref<IAudioCartwallItem> c = AddCart(fPage, 5, 1);
    ASSERT_TRUE(SettleUntil([&] { return fForm->Count() == 2; }));
    EXPECT_EQ(PanelOf(a), kept.data());
    ASSERT_TRUE(PanelOf(c));
    EXPECT_EQ(PanelOf(c)->geometry(), QRect(504, 104, 92, 92));
}

TEST_F(CartwallPageGuiTest, DesignModeMovesResizesAndCloses)
{
    const Ref<IAudioCartwallItem> cart = LoadedCart(0, 0);
    AddCart(fPage, 2, 0);
    Show();
    fForm->SetDesignMode(true);
    TCartwallItemInfo& info = fForm->ItemInfo(0);
    TCartPlayerForm* panel = info.Form();
    EXPECT_TRUE(info.Node(3)->isVisible());
    EXPECT_FALSE(info.Node(kCartMoveHandle)->isVisible());
    EXPECT_TRUE(info.CloseButton()->isVisible());

    // A drag on the panel moves the cart by a row; it does not play.
    const QPoint centre = panel->rect().center();
    QTest::mousePress(panel, Qt::LeftButton, {}, centre);
    QTest::mouseMove(panel, centre + QPoint(0, 100));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, centre + QPoint(0, 100));
    EXPECT_EQ(cart->GetRect(), (TCellRect { 0, 1, 1, 2 }));
    EXPECT_EQ(PlayerOf(cart)->GetState(), psStopped);
    EXPECT_EQ(fForm->Presenter().Selected(), 0);

    // The right edge two cells on: the cell of the other cart is taken, so one cell.
    TCartResizeNode* right = info.Node(3);
    const QPoint edge = right->rect().center();
    QTest::mousePress(right, Qt::LeftButton, {}, edge);
    QTest::mouseMove(right, edge + QPoint(100, 0));
    QTest::mouseRelease(right, Qt::LeftButton, {}, edge + QPoint(100, 0));
    EXPECT_EQ(cart->GetRect(), (TCellRect { 0, 1, 2, 2 }));
    EXPECT_EQ(panel->geometry(), QRect(4, 104, 192, 92));

    QTest::mouseClick(info.CloseButton(), Qt::LeftButton);
    ASSERT_TRUE(SettleUntil([&] { return fForm->Count() == 1; }));
    EXPECT_EQ(fPage->GetItems()->GetCount(), 1);
}

} // namespace

TEST_F(CartwallPageGuiTest, ACartDraggedOntoAnotherOrTheBackgroundIsCopied)
{
    const Ref<IAudioCartwallItem> a = LoadedCart(0, 0, 1, 1, QStringLiteral("Alpha"));
    const Ref<IAudioCartwallItem> b = LoadedCart(1, 0, 1, 1, QStringLiteral("Beta"));
    Show();
    TCartPlayerForm* alpha = PanelOf(a);
    TCartPlayerForm* beta = PanelOf(b);
    EXPECT_FALSE(DragOnto(alpha, alpha, QPoint(10, 10), false)); // not onto itself

    // Onto a playing cart: refused.
    PlayerOf(b)->Play();
    EXPECT_FALSE(DragOnto(alpha, beta, QPoint(10, 10), false));
    PlayerOf(b)->Stop();
    EXPECT_TRUE(DragOnto(alpha, beta, QPoint(10, 10), true));
    EXPECT_EQ(fPage->GetItemAtPos({ 1, 0 })->GetCaption(), QStringLiteral("Alpha"));

    // Onto the free cell at column 4 of row 1.
    EXPECT_TRUE(DragOnto(alpha, fForm.get(), QPoint(450, 150), true));
    ASSERT_TRUE(fPage->GetItemAtPos({ 4, 1 }));
    EXPECT_EQ(fPage->GetItemAtPos({ 4, 1 })->GetCaption(), QStringLiteral("Alpha"));
    ASSERT_TRUE(SettleUntil([&] { return fForm->Count() == 3; }));
    EXPECT_EQ(fPage->GetItems()->GetCount(), 3);
}

TEST_F(CartwallPageGuiTest, TheVolumeSliderAndThePeakMeterFollowTheirOptions)
{
    fInstance.fConfig->WriteOnOff(QStringLiteral("gui"), QStringLiteral("Cartwall"),
        QStringLiteral("PeakmeterVisible"), true);
    const Ref<IAudioCartwallItem> cart = LoadedCart(0, 0, 2, 1);
    Show();
    TCartPlayerForm* panel = PanelOf(cart);
    EXPECT_FALSE(panel->VolumeSlider()->isVisible());
    EXPECT_TRUE(panel->Peakmeter()->isVisible());
    EXPECT_TRUE(panel->Peakmeter()->Muted()); // idle

    fCartwall->SetOptions(fCartwall->GetOptions().Include(coVolumeSlider));
    ASSERT_TRUE(SettleUntil([&] { return panel->VolumeSlider()->isVisible(); }));
    // The strips sit right of the title area: the slider at the edge, the meter beside it.
    EXPECT_LE(panel->TitleRect().right(), panel->Peakmeter()->geometry().left());
    EXPECT_LE(panel->Peakmeter()->geometry().right(), panel->VolumeSlider()->geometry().left());
    EXPECT_EQ(panel->VolumeSlider()->value(), 0); // 0 dB at the top

    panel->VolumeSlider()->setValue(50);
    const float volume = PlayerOf(cart)->GetVolume();
    EXPECT_LT(volume, 0.0f);
    EXPECT_EQ(TCartPlayerPresenter::VolumeToSliderPosition(volume), 50);
    EXPECT_EQ(panel->VolumeSlider()->toolTip(), TCartPlayerPresenter::VolumeHint(volume));

    PlayerOf(cart)->Play();
    ASSERT_TRUE(SettleUntil([&] { return !panel->Peakmeter()->Muted(); }));
}

namespace {

// The stand-in extra PFL windows, and a record of the modal dialogs asked for; in use
// while it lives.
class TRecordingItemWindows : public TStandInEditPlaylistItemWindows {
public:
    TRecordingItemWindows() { SetEditPlaylistItemWindows(this); }
    ~TRecordingItemWindows() override { SetEditPlaylistItemWindows(nullptr); }
    bool EditModal(const Ref<IInstanceData>&, const Ref<IPlaylistItem>& iItem) override
    {
        fEdited.push_back(iItem);
        return true;
    }
    std::vector<Ref<IPlaylistItem>> fEdited;
};

QAction* ActionOf(QMenu* iMenu, const QString& iText)
{
    for (QAction* action : iMenu->actions())
        if (action->text() == iText)
            return action;
    return nullptr;
}

} // namespace

// The menu's PFL entry and the EXTRAPFL command words open, close and toggle the cart's
// extra PFL window (commands only with the extra PFL feature, by number or for the
// selected carts); Item Properties asks for the modal dialog; Cart Settings is disabled
// while no settings dialog is registered for the cart.
TEST_F(CartwallPageGuiTest, TheCartMenuAndTheCommandWordsReachTheItemWindows)
{
    TRecordingItemWindows windows;
    fInstance.fRemoteController = Ref<IRemoteController>(
        static_cast<IRemoteController*>(NewObject<TRemoteController>(Instance())));
    Ref<IAudioCartwallItem> first = LoadedCart(0, 0);
    Ref<IAudioCartwallItem> third = LoadedCart(2, 0);
    ASSERT_TRUE(WaitForLoads(fPage));
    SettlePage(fPage);
    Show();
    TCartPlayerForm* panel = PanelOf(first);
    ASSERT_TRUE(panel);
    const Ref<IPlaylistItem> item = first->GetPlaylistItem();
    const Ref<IPlaylistItem> other = third->GetPlaylistItem();

    panel->PrepareMenu();
    QStringList texts;
    for (QAction* action : panel->Menu()->actions())
        if (!action->isSeparator())
            texts << action->text();
    EXPECT_EQ(texts,
        QStringList(
            { "PFL", "Options", "Cart Settings...", "Copy", "Close", "Item Properties..." }));
    EXPECT_FALSE(ActionOf(panel->Menu(), QStringLiteral("Cart Settings..."))->isEnabled());
    ActionOf(panel->Menu(), QStringLiteral("PFL"))->trigger();
    EXPECT_TRUE(windows.IsOpen(item));
    ActionOf(panel->Menu(), QStringLiteral("Item Properties..."))->trigger();
    ASSERT_EQ(windows.fEdited.size(), 1u);
    EXPECT_EQ(windows.fEdited[0], item);

    const Ref<IRemoteController> remotes = fInstance.fRemoteController;
    const auto execute = [&](const QString& iCommand, const std::function<bool()>& iDone) {
        remotes->ExecuteCommand(iCommand);
        return SettleUntil(iDone);
    };
    // Without the feature the words do nothing: once a title change behind the command has
    // reached the panel, the command has too.
    remotes->ExecuteCommand(QStringLiteral("CARTWALL 1 EXTRAPFL OFF"));
    item->SetTitle(QStringLiteral("After the command"));
    ASSERT_TRUE(SettleUntil(
        [&] { return panel->Presenter().TitleText().startsWith(QStringLiteral("After")); }));
    EXPECT_TRUE(windows.IsOpen(item));
    fInstance.fFeatures.Include(mfExtraPFL);
    EXPECT_TRUE(
        execute(QStringLiteral("CARTWALL 3 EXTRAPFL ON"), [&] { return windows.IsOpen(other); }));
    EXPECT_TRUE(execute(
        QStringLiteral("CARTWALL 1 EXTRAPFL ON/OFF"), [&] { return !windows.IsOpen(item); }));
    EXPECT_TRUE(windows.IsOpen(other)); // the command was cart 1's only
    EXPECT_TRUE(
        execute(QStringLiteral("CARTWALL 3 EXTRAPFL OFF"), [&] { return !windows.IsOpen(other); }));
    fPage->SelectItem(first);
    EXPECT_TRUE(execute(
        QStringLiteral("CARTWALL SELECTED EXTRAPFL ON"), [&] { return windows.IsOpen(item); }));
    EXPECT_FALSE(windows.IsOpen(other)); // not selected

    windows.Close(item);
    fForm.reset();
    fInstance.fRemoteController = nullptr;
}
