// The page's presenter on a real cartwall page: a rebuild keeps the entries of the carts
// that stay (and tells its host only of those that go or come), drags move and resize
// carts on the page and refuse occupied cells, the background shows the numbers only when
// asked, and a cart that is not an audio cart is refused.

#include "CartwallGuiTestSupport.h"

#include "gui/cartwall/CartwallPagePresenter.h"

#include "playout/BaseCartwallItem.h"

#include "playlist/CartwallPagePlaylistItem.h"

#include "core/Exception.h"

namespace {

using namespace cartwallguitest;

class TRecordingHost : public ICartwallPageHost {
public:
    void CartRemoving(int iIndex) override { Events << QStringLiteral("-%1").arg(iIndex); }
    void CartInserted(int iIndex) override { Events << QStringLiteral("+%1").arg(iIndex); }
    void LayoutChanged() override { ++Layouts; }
    void AppearanceChanged() override { ++Appearances; }
    QStringList Events;
    int Layouts = 0;
    int Appearances = 0;
};

class CartwallPagePresenterTest : public CartwallGuiFixture {
protected:
    CartwallPagePresenterTest()
    {
        AddNodes(1, 12);
        MakeCartwall({ QStringLiteral("PlayerCountX=6"), QStringLiteral("PlayerCountY=2") });
        fCartwall->SetPadding(4);
    }
    std::unique_ptr<TCartwallPagePresenter> NewPresenter()
    {
        return std::make_unique<TCartwallPagePresenter>(
            Instance(), fSkin, SkinManager(), fPage, Ref<ICartwallControl>(fCartwall), &fHost);
    }
    TRecordingHost fHost;
};

TEST_F(CartwallPagePresenterTest, ARebuildKeepsTheCartsThatStay)
{
    const Ref<IAudioCartwallItem> a = AddCart(fPage, 0, 0);
    const Ref<IAudioCartwallItem> b = AddCart(fPage, 1, 0);
    const Ref<IAudioCartwallItem> c = AddCart(fPage, 2, 0);
    const auto presenter = NewPresenter();
    ASSERT_EQ(presenter->Count(), 3);
    TCartPlayerPresenter* kept = presenter->At(2).Presenter.get();
    fHost.Events.clear();

    fPage->GetItems()->Remove(Ref<IInterface>(b));
    ASSERT_TRUE(SettleUntil([&] { return presenter->Count() == 2; }));
    EXPECT_EQ(fHost.Events, QStringList({ "-1" }));
    EXPECT_EQ(presenter->At(1).Presenter.get(), kept);

    fHost.Events.clear();
    const Ref<IAudioCartwallItem> d = AddCart(fPage, 3, 1);
    ASSERT_TRUE(SettleUntil([&] { return presenter->Count() == 3; }));
    EXPECT_EQ(fHost.Events, QStringList({ "+2" }));
    EXPECT_EQ(presenter->At(1).Presenter.get(), kept);
    EXPECT_EQ(presenter->IndexOf(Ref<ICartwallItem>(d)), 2);
    EXPECT_EQ(presenter->EntryAtCell({ 3, 1 }), 2);
    EXPECT_EQ(presenter->EntryAtCell({ 4, 1 }), -1);
    (void)a;
    (void)c;
}

TEST_F(CartwallPagePresenterTest, DragsMoveAndResizeOnFreeCellsOnly)
{
    const Ref<IAudioCartwallItem> cart = AddCart(fPage, 2, 0, 2, 1);
    AddCart(fPage, 0, 1);
    const auto presenter = NewPresenter();
    const QSize client(600, 200);
    const int index = presenter->IndexOf(Ref<ICartwallItem>(cart));
    const QRect panel = presenter->PanelBounds(index, client);
    EXPECT_EQ(panel, QRect(204, 4, 192, 92));

    // The move handle, far to the right: the last columns that hold the cart.
    presenter->BeginDrag(index, kCartMoveHandle, panel, QPoint(300, 50));
    EXPECT_EQ(presenter->Selected(), index);
    QRect bounds = presenter->DragTo(QPoint(3000, 50), panel, client);
    EXPECT_EQ(cart->GetRect(), (TCellRect { 4, 0, 6, 1 }));
    EXPECT_EQ(bounds, QRect(404, 4, 192, 92));
    // Down and to the left, onto the other cart's cell: refused, the cart stays.
    bounds = presenter->DragTo(QPoint(-100, 150), bounds, client);
    EXPECT_EQ(cart->GetRect(), (TCellRect { 4, 0, 6, 1 }));
    EXPECT_EQ(bounds, QRect(404, 4, 192, 92));
    presenter->EndDrag();

    // The bottom edge down a row: two rows high.
    presenter->BeginDrag(index, 5, bounds, QPoint(500, 96));
    presenter->DragTo(QPoint(500, 196), bounds, client);
    EXPECT_EQ(cart->GetRect(), (TCellRect { 4, 0, 6, 2 }));
    presenter->EndDrag();
    EXPECT_FALSE(presenter->Dragging());
}

TEST_F(CartwallPagePresenterTest, TheBackgroundShowsNumbersWhenAsked)
{
    const auto presenter = NewPresenter();
    const TCartwallGrid grid = presenter->Grid(QSize(600, 200));
    TCartwallOptions options = fCartwall->GetOptions();
    fCartwall->SetOptions(options.Exclude(coAlwaysShowGrid));
    EXPECT_FALSE(presenter->ShowsGridLines());
    EXPECT_EQ(presenter->CellNumber(grid, 1, 1), QString());
    presenter->SetDesignMode(true);
    EXPECT_TRUE(presenter->ShowsGridLines());
    EXPECT_EQ(presenter->CellNumber(grid, 1, 1), QStringLiteral("8"));
    presenter->SetDesignMode(false);
    fCartwall->SetOptions(options.Include(coAlwaysShowGrid).Include(coAlwaysShowGridNumbers));
    fCartwall->SetNumbering(cnTopToBottom);
    EXPECT_EQ(presenter->CellNumber(grid, 1, 1), QStringLiteral("4"));
    EXPECT_EQ(presenter->BackgroundColor(),
        SkinManager()->GetEffectiveColor(TColorConfig::Skin(scCartwallBackground)));
}

TEST_F(CartwallPagePresenterTest, DropsBecomeCartsAndPageItemsOpenPages)
{
    const Ref<IAudioCartwallItem> there = LoadedCart(1, 0);
    const auto presenter = NewPresenter();
    const Ref<IPlaylist> dropped = fFactory.CreatePlaylist();
    Ref<TCartwallPagePlaylistItem> pageItem(NewObject<TCartwallPagePlaylistItem>(Instance()));
    dropped->Add(Ref<IInterface>(NewItem(QStringLiteral("First"))));
    dropped->Add(Ref<IInterface>(static_cast<IPlaylistItem*>(pageItem.get())));
    dropped->Add(Ref<IInterface>(NewItem(QStringLiteral("Second"))));

    // Onto the idle cart: the first audio item replaces it, the second takes the next cell.
    EXPECT_TRUE(presenter->CanDrop(dropped, { 1, 0 }, true));
    QList<Ref<IPlaylistItem>> opened;
    presenter->Drop(dropped, { 1, 0 }, [&](const Ref<IPlaylistItem>& iItem) { opened << iItem; });
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].get(), static_cast<IPlaylistItem*>(pageItem.get()));
    const Ref<ICartwallItemList> items = fPage->GetItems();
    ASSERT_EQ(items->GetCount(), 2);
    EXPECT_EQ(fPage->GetItemAtPos({ 1, 0 })->GetCaption(), QStringLiteral("First"));
    EXPECT_EQ(fPage->GetItemAtPos({ 2, 0 })->GetCaption(), QStringLiteral("Second"));
    // The carts hold copies: the dropped playlist keeps its items.
    EXPECT_NE(Supports<IAudioCartwallItem>(fPage->GetItemAtPos({ 1, 0 }))->GetPlaylistItem().get(),
        dropped->GetItem(0).get());
    EXPECT_EQ(dropped->GetCount(), 3);

    // A playing cart is not replaced; nothing empty or unplayable is taken.
    // The dropped carts' players load on the page's own message: wait for the load. A
    // load that ran before the page numbered the cart fails and is made again under the
    // cart's number, so an error on the way is not the end.
    const Ref<ICartPlayerControl> first
        = fPage->GetPlayerControlOfItem(fPage->GetItemAtPos({ 1, 0 }));
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return first->GetState() == psStopped; }, std::chrono::seconds(20)))
        << qPrintable(first->GetErrorMessage());
    first->Play();
    ASSERT_EQ(first->GetState(), psPlaying);
    EXPECT_FALSE(presenter->CanDrop(dropped, { 1, 0 }, true));
    EXPECT_FALSE(presenter->CanDrop(fFactory.CreatePlaylist(), { 4, 1 }, false));
    const Ref<IPlaylist> unplayable = fFactory.CreatePlaylist();
    unplayable->Add(Ref<IInterface>(
        static_cast<IPlaylistItem*>(NewObject<TCartwallPagePlaylistItem>(Instance()))));
    EXPECT_FALSE(presenter->CanDrop(unplayable, { 4, 1 }, false));
    EXPECT_TRUE(presenter->CanDrop(dropped, { 4, 1 }, true));
    (void)there;
}

// A cart of the base class: no audio.
class TPlainCart : public TBaseCartwallItem {
public:
    using TBaseCartwallItem::TBaseCartwallItem;
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TPlainCart, TBaseCartwallItem>(
            "TPlainCart", Attributes(ClassIDAttribute("Plain")));
        return sInfo;
    }
};

TEST_F(CartwallPagePresenterTest, ACartThatIsNotAnAudioCartIsRefused)
{
    Ref<ICartwallItem> plain(static_cast<ICartwallItem*>(NewObject<TPlainCart>(Instance())));
    plain->SetRect({ 0, 0, 1, 1 });
    fPage->GetItems()->Add(Ref<IInterface>(plain));
    try {
        NewPresenter();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid item class"));
    }
}

} // namespace
