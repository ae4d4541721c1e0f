/*
 * Mirrors the carts of a page as a list of entries and tells a host which panels to remove, add or
 * lay out. Changes arrive as messages from the page, the cartwall and each cart, and HandleMessage
 * turns them into a Rebuild or a host callback. Methods that act on carts, such as DragTo, Close
 * and Drop, change the page and not the entries; the entries follow through Rebuild. The host may
 * be null, so calls to it are guarded.
 */
#include "core/InstanceDataIntf.h"
#include "gui/cartwall/CartwallPagePresenter.h"

#include "gui/framework/SkinManagerIntf.h"

#include "playlist/intf/ContainerItemIntf.h"

#include "core/FactoryIntf.h"
#include "core/ListDiff.h"
#include "core/QuorvaneTypes.h"
#include "core/MessageDispatcherIntf.h"
#include "core/UpdateScope.h"
#include "core/VCLMessageQueue.h"

#include <algorithm>

TCartwallPagePresenter::TCartwallPagePresenter(const Ref<IInstanceData>& iInstance,
    const TCartwallSkin& iSkin, const Ref<ISkinManager>& iSkinManager,
    const Ref<ICartwallPageControl>& iPage, const Ref<ICartwallControl>& iCartwall,
    ICartwallPageHost* iHost)
    : fInstance(iInstance)
    , fSkin(iSkin)
    , fSkinManager(iSkinManager)
    , fPage(iPage)
    , fCartwall(iCartwall)
    , fHost(iHost)
    , fSettings(TCartPanelSettings::Read(iInstance))
{
    fQueue = new TVCLMessageQueue(fInstance, QStringLiteral("TCartwallPagePresenter"), false);
    fQueue->SetOnMessage([this](const Ref<IBaseMessage>& iMessage) { HandleMessage(iMessage); });
    // Observing starts before the first Rebuild, so a change made in between still arrives as a
    // message.
    fQueue->BeginObserve(Ref<IObservable>(fPage));
    fQueue->BeginObserve(Ref<IObservable>(fCartwall));
    try {
        Rebuild();
    } catch (...) {
        // The destructor does not run when a constructor throws, so the observations and the queue
        // have to be undone by hand. The entries made so far are included, since each began
        // observing in NewEntry.
        fQueue->EndObserve(Ref<IObservable>(fPage));
        fQueue->EndObserve(Ref<IObservable>(fCartwall));
        for (const auto& entry : fEntries)
            fQueue->EndObserve(Ref<IObservable>(entry->Item));
        delete fQueue;
        throw;
    }
}

TCartwallPagePresenter::~TCartwallPagePresenter()
{
    fQueue->EndObserve(Ref<IObservable>(fPage));
    fQueue->EndObserve(Ref<IObservable>(fCartwall));
    for (const auto& entry : fEntries)
        fQueue->EndObserve(Ref<IObservable>(entry->Item));
    // Deleted only after every observation has ended, because the observed objects can outlive
    // this presenter.
    delete fQueue;
}

void TCartwallPagePresenter::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    const QString type = iMessage->GetMessageType();
    // A message without data counts as a change of everything: all bits are set, so each flag test
    // below succeeds.
    const std::uint32_t flags
        = iMessage->GetDataCount() > 0 ? iMessage->GetData(0).toUInt() : 0xFFFFFFFFu;
    if (type == QLatin1String("CARTWALLPAGE_CHANGE")) {
        if (flags & cdLCPItems)
            Rebuild();
    } else if (type == QLatin1String("CARTWALLCONTROL_CHANGE")) {
        if (fHost) {
            fHost->LayoutChanged();
            fHost->AppearanceChanged();
        }
    } else if (type == QLatin1String("CARTWALLITEM_CHANGE")) {
        // While a cart is dragged its own moves are not laid out from here; DragTo already returns
        // the new bounds to its caller.
        if ((flags & cdLCIRect) && fHost && !Dragging())
            fHost->LayoutChanged();
    }
}

int TCartwallPagePresenter::IndexOf(const Ref<ICartwallItem>& iItem) const
{
    for (std::size_t i = 0; i < fEntries.size(); ++i)
        if (fEntries[i]->Item.get() == iItem.get())
            return static_cast<int>(i);
    return -1;
}

std::unique_ptr<TCartEntry> TCartwallPagePresenter::NewEntry(
    const Ref<ICartwallItem>& iItem, int iIndex)
{
    // Checked before anything is created or observed, so a refused item leaves nothing to undo.
    if (!Supports<IAudioCartwallItem>(iItem))
        throw EMessage(QStringLiteral("Invalid item class"));
    auto entry = std::make_unique<TCartEntry>();
    entry->Item = iItem;
    entry->Presenter = std::make_unique<TCartPlayerPresenter>(
        fInstance, fSkin, fSkinManager, fPage, iIndex, fCartwall, fSettings);
    fQueue->BeginObserve(Ref<IObservable>(iItem));
    return entry;
}

void TCartwallPagePresenter::Rebuild()
{
    // Held for the whole rebuild, so the list cannot change between reading it and matching the
    // entries to it.
    TReadScope read(fPage.get());
    const Ref<ICartwallItemList> items = fPage->GetItems();
    std::vector<Ref<ICartwallItem>> newItems;
    const std::int32_t count = items ? items->GetCount() : 0;
    for (std::int32_t i = 0; i < count; ++i)
        newItems.push_back(items->GetItem(i));
    std::vector<IInterface*> a;
    std::vector<IInterface*> b;
    for (const auto& entry : fEntries)
        a.push_back(entry->Item.get());
    for (const Ref<ICartwallItem>& item : newItems)
        b.push_back(item.get());
    // The items common to both lists in the same order keep their entries and panels. With A B C D
    // before and A C E D now, A C D are kept, B goes and E is new. A cart that merely changed
    // places may fall outside this sequence and is then removed and made anew.
    const std::vector<IInterface*> kept = ListDiffLCS(a, b);

    // The entries not kept go, from the back, so that each index stays right.
    std::vector<bool> keep(fEntries.size(), false);
    // One pass is enough because kept follows the order of the old list.
    for (std::size_t i = 0, c = 0; i < fEntries.size(); ++i)
        if (c < kept.size() && a[i] == kept[c]) {
            keep[i] = true;
            ++c;
        }
    for (std::size_t i = fEntries.size(); i-- > 0;) {
        if (keep[i])
            continue;
        const int index = static_cast<int>(i);
        // The selection stays on its cart: with D selected at 3, removing B at 1 moves it to 2. It
        // is cleared when the selected cart itself goes.
        if (fSelected == index)
            fSelected = -1;
        else if (fSelected > index)
            --fSelected;
        if (fDragIndex == index)
            fDragIndex = -1;
        // The host is told while the entry still exists, since its panel uses the entry's
        // presenter. Erasing first would leave the panel with a dangling reference.
        if (fHost)
            fHost->CartRemoving(index);
        fQueue->EndObserve(Ref<IObservable>(fEntries[i]->Item));
        fEntries.erase(fEntries.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Walking forward, all places before i already match the new list, so i is always a valid
    // place to insert. In the example E goes in at 2, and a selection on D moves from 2 back to 3.
    for (std::size_t i = 0, c = 0; i < newItems.size(); ++i) {
        if (c < kept.size() && b[i] == kept[c]) {
            ++c;
            continue;
        }
        const int index = static_cast<int>(i);
        fEntries.insert(
            fEntries.begin() + static_cast<std::ptrdiff_t>(i), NewEntry(newItems[i], index));
        if (fSelected >= index)
            ++fSelected;
        // Called after the insertion, because the host looks the new entry up by this index.
        if (fHost)
            fHost->CartInserted(index);
    }
    if (fHost)
        fHost->LayoutChanged();
}

TCartwallGrid TCartwallPagePresenter::Grid(const QSize& iClient) const
{
    TCartwallGrid grid;
    // A grid has at least one column and one row, so a configured width of 0 becomes 1 and the
    // cell size can be worked out.
    grid.Columns = std::max(fCartwall->GetGridWidth(), 1);
    grid.Rows = std::max(fCartwall->GetGridHeight(), 1);
    grid.Padding = fCartwall->GetPadding();
    grid.Client = iClient;
    return grid;
}

QRect TCartwallPagePresenter::PanelBounds(int iIndex, const QSize& iClient) const
{
    return CartPanelBounds(Grid(iClient), At(iIndex).Item->GetRect());
}

int TCartwallPagePresenter::EntryAtCell(const TCellPoint& iCell) const
{
    for (std::size_t i = 0; i < fEntries.size(); ++i) {
        const TCellRect r = fEntries[i]->Item->GetRect();
        // Right and Bottom are exclusive: a cart with Left 2 and Right 4 covers columns 2 and 3.
        // Where carts overlap, the first in the list is found.
        if (iCell.X >= r.Left && iCell.X < r.Right && iCell.Y >= r.Top && iCell.Y < r.Bottom)
            return static_cast<int>(i);
    }
    return -1;
}

TColor TCartwallPagePresenter::BackgroundColor() const
{
    return fSkinManager->GetEffectiveColor(
        fSkin.PlayerColor(fCartwall->GetOnAirMode(), cpscBackground));
}

TColor TCartwallPagePresenter::GridColor() const
{
    return fSkinManager->GetEffectiveColor(fSkin.PlayerColor(fCartwall->GetOnAirMode(), cpscGrid));
}

bool TCartwallPagePresenter::ShowsGridLines() const
{
    return fDesignMode || fCartwall->GetOptions().Contains(coAlwaysShowGrid);
}

QString TCartwallPagePresenter::CellNumber(const TCartwallGrid& iGrid, int iColumn, int iRow) const
{
    const TCartwallOptions options = fCartwall->GetOptions();
    // In design mode the numbers show whatever the options say; otherwise both options are needed,
    // since numbers never appear without the grid.
    if (!fDesignMode
        && !(options.Contains(coAlwaysShowGrid) && options.Contains(coAlwaysShowGridNumbers)))
        return {};
    return GridCellNumberText(fCartwall->GetNumbering(), iGrid, iColumn, iRow);
}

void TCartwallPagePresenter::SetDesignMode(bool iValue)
{
    fDesignMode = iValue;
    // Leaving design mode ends a drag in progress, after which DragTo returns the bounds it is
    // given.
    if (!iValue)
        fDragIndex = -1;
    if (fHost)
        fHost->AppearanceChanged();
}

void TCartwallPagePresenter::Select(int iIndex)
{
    // Any index outside the list means no selection, which is how a click on the background passes
    // -1.
    fSelected = iIndex >= 0 && iIndex < Count() ? iIndex : -1;
    if (fHost)
        fHost->AppearanceChanged();
}

void TCartwallPagePresenter::BeginDrag(
    int iIndex, int iHandle, const QRect& iPanelBounds, const QPoint& iCursor)
{
    Select(iIndex);
    // Taken from the selection, which Select has already checked, so an invalid index starts no
    // drag.
    fDragIndex = fSelected;
    fDragHandle = iHandle;
    // The press position and bounds stay fixed during the drag, so each move is measured from the
    // start and rounding to cells does not add up.
    fPressBounds = iPanelBounds;
    fPressCursor = iCursor;
}

QRect TCartwallPagePresenter::DragTo(
    const QPoint& iCursor, const QRect& iCurrentBounds, const QSize& iClient)
{
    if (fDragIndex < 0)
        return iCurrentBounds;
    const Ref<ICartwallItem>& item = At(fDragIndex).Item;
    const TCartwallGrid grid = Grid(iClient);
    const QRect bounds
        = DraggedPanelBounds(fDragHandle, iCurrentBounds, fPressBounds, fPressCursor, iCursor);
    TCellRect cells;
    {
        // The read scope ends with this block, before PositionItem changes the same item.
        TReadScope read(item.get());
        const TCellRect current = item->GetRect();
        cells = DraggedCellRect(grid, fDragHandle, bounds,
            QSize(current.Right - current.Left, current.Bottom - current.Top));
    }
    // PositionItem takes the last cell inclusively, hence the minus one: Left 2 and Right 4 are
    // passed as 2 and 3.
    fPage->PositionItem(item, { cells.Left, cells.Top, cells.Right - 1, cells.Bottom - 1 });
    // Read back from the item, so the panel shows the place the page really gave it, which may
    // differ from the one requested.
    return CartPanelBounds(grid, item->GetRect());
}

void TCartwallPagePresenter::Close(int iIndex)
{
    if (iIndex < 0 || iIndex >= Count())
        return;
    // A copy of the reference keeps the cart alive until the removal is finished. The entry itself
    // goes later, in Rebuild.
    const Ref<ICartwallItem> item = At(iIndex).Item;
    if (const Ref<ICartwallItemList> items = fPage->GetItems())
        items->Remove(Ref<IInterface>(item));
}

bool TCartwallPagePresenter::CanDrop(
    const Ref<IPlaylist>& iItems, const TCellPoint& iCell, bool iOntoCart) const
{
    if (!iItems || iItems->GetCount() == 0)
        return false;
    // The page itself: the entries may not have caught up with it yet.
    if (const Ref<ICartwallItem> under = fPage->GetItemAtPos(iCell);
        under && !fPage->CanCloseItem(under))
        return false;
    // Onto a cart only the first item counts; onto the page every item has to be playable, so a
    // single unplayable one refuses the whole drop.
    const std::int32_t count = iOntoCart ? 1 : iItems->GetCount();
    for (std::int32_t i = 0; i < count; ++i)
        if (const Ref<IPlaylistItem> item = iItems->GetItem(i); !item || !item->IsPlayable())
            return false;
    return true;
}

void TCartwallPagePresenter::Drop(const Ref<IPlaylist>& iItems, const TCellPoint& iCell,
    const std::function<void(const Ref<IPlaylistItem>&)>& iOpenPage) const
{
    if (!iItems)
        return;
    // Audio items are collected first and added in one call, so the page receives them together
    // from the cell on. Page items go to the handler at once, or are skipped when there is none.
    const Ref<IPlaylist> audio = fInstance->GetFactory()->CreatePlaylist();
    for (std::int32_t i = 0; i < iItems->GetCount(); ++i) {
        const Ref<IPlaylistItem> item = iItems->GetItem(i);
        if (Supports<ICartwallPagePlaylistItem>(item)) {
            if (iOpenPage)
                iOpenPage(item);
        } else if (item) {
            // A clone is added, so the dragged item stays with the playlist it came from.
            audio->Add(Ref<IInterface>(Supports<IPlaylistItem>(item->Clone())));
        }
    }
    if (audio->GetCount() > 0)
        fPage->AddPlaylistItems(audio, iCell, true);
}
