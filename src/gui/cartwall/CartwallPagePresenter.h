#pragma once

// TCartwallPagePresenter: what a cartwall page shows: one entry per cart of the page, in
// the page's order, each with its cart player and the presenter of its panel; where each
// panel sits on the grid; the background and grid colours and the cell numbers; design
// mode, the selected cart and the handle drags that move and resize carts. Its main-thread
// message queue observes the page, the cartwall and the carts: a change of the page's
// items rebuilds the entries (the carts that stay keep their entries, and with them their
// panels), a cart's new cells lay the page out again. Plain C++ without widgets; the page
// form is its host (ICartwallPageHost). Main thread only; the page is read under its read
// lock, a cart under its own while a drag works out its cells.

#include "gui/cartwall/CartPlayerPresenter.h"
#include "gui/cartwall/CartwallGeometry.h"

#include <functional>
#include <memory>
#include <vector>

class IPlaylist;
class TCartwallSkin;

struct TCartEntry {
    Ref<ICartwallItem> Item;
    std::unique_ptr<TCartPlayerPresenter> Presenter;
};

class ICartwallPageHost {
public:
    // Entry iIndex is about to go (its panel with it).
    virtual void CartRemoving(int iIndex) = 0;
    // A new entry at iIndex (the entries after it moved up by one).
    virtual void CartInserted(int iIndex) = 0;
    // The cells of the carts or the grid changed: every panel to its place.
    virtual void LayoutChanged() = 0;
    // Colours, options, numbering, design mode or selection changed.
    virtual void AppearanceChanged() = 0;

protected:
    ~ICartwallPageHost() = default;
};

class TCartwallPagePresenter {
public:
    // Rebuilds at once; raises "Invalid item class" for a cart that is not an audio cart.
    TCartwallPagePresenter(const Ref<IInstanceData>& iInstance, const TCartwallSkin& iSkin,
        const Ref<ISkinManager>& iSkinManager, const Ref<ICartwallPageControl>& iPage,
        const Ref<ICartwallControl>& iCartwall, ICartwallPageHost* iHost = nullptr);
    ~TCartwallPagePresenter();
    TCartwallPagePresenter(const TCartwallPagePresenter&) = delete;
    TCartwallPagePresenter& operator=(const TCartwallPagePresenter&) = delete;

    void SetHost(ICartwallPageHost* iHost) { fHost = iHost; }
    const Ref<ICartwallPageControl>& Page() const { return fPage; }
    const Ref<ICartwallControl>& Cartwall() const { return fCartwall; }
    const TCartwallSkin& Skin() const { return fSkin; }
    const TCartPanelSettings& Settings() const { return fSettings; }

    int Count() const { return static_cast<int>(fEntries.size()); }
    TCartEntry& At(int iIndex) const { return *fEntries[static_cast<std::size_t>(iIndex)]; }
    int IndexOf(const Ref<ICartwallItem>& iItem) const;

    // Brings the entries in line with the page's carts.
    void Rebuild();

    // The grid on a client area of iClient pixels.
    TCartwallGrid Grid(const QSize& iClient) const;
    QRect PanelBounds(int iIndex, const QSize& iClient) const;
    // The entry whose cells hold the cell; -1 for none.
    int EntryAtCell(const TCellPoint& iCell) const;

    TColor BackgroundColor() const;
    TColor GridColor() const;
    bool ShowsGridLines() const;
    // The number the background shows in the cell (empty when the numbers are not shown).
    QString CellNumber(const TCartwallGrid& iGrid, int iColumn, int iRow) const;

    bool DesignMode() const { return fDesignMode; }
    void SetDesignMode(bool iValue);
    // -1: none.
    int Selected() const { return fSelected; }
    void Select(int iIndex);

    // A handle press: selects the cart and remembers where the drag began.
    void BeginDrag(int iIndex, int iHandle, const QRect& iPanelBounds, const QPoint& iCursor);
    // The cursor moved to iCursor (client coordinates): the cart is asked onto the cells
    // the dragged panel covers (the page refuses cells of another cart); answers the
    // panel's bounds on the cart's cells, moved or not.
    QRect DragTo(const QPoint& iCursor, const QRect& iCurrentBounds, const QSize& iClient);
    void EndDrag() { fDragIndex = -1; }
    bool Dragging() const { return fDragIndex >= 0; }

    // Removes the cart from the page (the page's change rebuilds the entries).
    void Close(int iIndex);

    // Whether a playlist may be dropped on the cell: not onto a cart the page may not
    // replace, and every item must be playable (onto a cart: the first).
    bool CanDrop(const Ref<IPlaylist>& iItems, const TCellPoint& iCell, bool iOntoCart) const;
    // Dropped items from the cell on: a copy of each audio item becomes a cart (the first
    // replaces the cart there when the page allows it); an item that names a cartwall
    // page goes to iOpenPage instead.
    void Drop(const Ref<IPlaylist>& iItems, const TCellPoint& iCell,
        const std::function<void(const Ref<IPlaylistItem>&)>& iOpenPage) const;

private:
    void HandleMessage(const Ref<IBaseMessage>& iMessage);
    std::unique_ptr<TCartEntry> NewEntry(const Ref<ICartwallItem>& iItem, int iIndex);

    Ref<IInstanceData> fInstance;
    const TCartwallSkin& fSkin;
    Ref<ISkinManager> fSkinManager;
    Ref<ICartwallPageControl> fPage;
    Ref<ICartwallControl> fCartwall;
    ICartwallPageHost* fHost;
    TCartPanelSettings fSettings;
    TVCLMessageQueue* fQueue = nullptr;
    std::vector<std::unique_ptr<TCartEntry>> fEntries;
    bool fDesignMode = false;
    int fSelected = -1;
    int fDragIndex = -1;
    int fDragHandle = 0;
    QRect fPressBounds;
    QPoint fPressCursor;
};
