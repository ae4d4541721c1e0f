#pragma once

// TCartwallPageForm: one cartwall page as a grid of cells with a cart panel per cart,
// placed by the cart's cells. It paints the page background, the grid lines and the cell
// numbers (in design mode, or when the cartwall always shows them) and, in design mode,
// shows handles and close buttons round the carts (TCartwallItemInfo). What it shows
// comes from its presenter (TCartwallPagePresenter), whose changes it follows: a rebuild
// frees only the panels of carts that left and makes panels only for new carts. A
// double-click on the background asks the owner to toggle design mode. Playlists dragged
// from the program's views onto the page or a cart become carts from the cell under the
// drop on. Main thread only.

#include "gui/cartwall/CartwallPagePresenter.h"

#include "gui/framework/BaseInstanceForm.h"

#include <functional>
#include <memory>
#include <vector>

class IPlaylist;
class IPlaylistItem;
class TCartwallItemInfo;

class TCartwallPageForm : public TBaseInstanceForm, private ICartwallPageHost {
    Q_OBJECT
public:
    // Raises "Invalid item class" for a cart on the page that is not an audio cart.
    TCartwallPageForm(QWidget* iOwner, const TCartwallSkin& iSkin,
        const Ref<ICartwallPageControl>& iPage, const Ref<ICartwallControl>& iCartwall,
        const Ref<IInstanceData>& iInstance);
    ~TCartwallPageForm() override;

    TCartwallPagePresenter& Presenter() const { return *fPresenter; }
    int Count() const { return static_cast<int>(fItems.size()); }
    TCartwallItemInfo& ItemInfo(int iIndex) const
    {
        return *fItems[static_cast<std::size_t>(iIndex)];
    }

    void SetDesignMode(bool iValue);
    // Lays out every cart, recolours and repaints, and refreshes every panel.
    void UpdateControls();
    TCellPoint ClientToGrid(const QPoint& iPoint) const;

    void SetOnToggleDesignMode(std::function<void()> iHandler)
    {
        fOnToggleDesignMode = std::move(iHandler);
    }
    void SetOnSelectionChange(std::function<void()> iHandler)
    {
        fOnSelectionChange = std::move(iHandler);
    }
    // Told of each dropped item that names a cartwall page file (the window opens it).
    void SetOnCartwallPageItemDropped(std::function<void(const Ref<IPlaylistItem>&)> iHandler)
    {
        fOnCartwallPageItemDropped = std::move(iHandler);
    }
    // Dropped items at the cell: page items to the handler above, the others onto the grid.
    void AudioItemsDroppedAt(const TCellPoint& iCell, const Ref<IPlaylist>& iItems);

protected:
    void paintEvent(QPaintEvent* iEvent) override;
    void resizeEvent(QResizeEvent* iEvent) override;
    void mousePressEvent(QMouseEvent* iEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* iEvent) override;
    void DoLoadSkin() override;
    void dragEnterEvent(QDragEnterEvent* iEvent) override;
    void dragMoveEvent(QDragMoveEvent* iEvent) override;
    void dropEvent(QDropEvent* iEvent) override;

private:
    // The drag source of the cart on the cell: a cart is never dropped onto itself.
    const QWidget* DragSourceAt(const TCellPoint& iCell) const;
    void CartRemoving(int iIndex) override;
    void CartInserted(int iIndex) override;
    void LayoutChanged() override;
    void AppearanceChanged() override;

    std::vector<std::unique_ptr<TCartwallItemInfo>> fItems;
    std::unique_ptr<TCartwallPagePresenter> fPresenter;
    std::function<void()> fOnToggleDesignMode;
    std::function<void()> fOnSelectionChange;
    std::function<void(const Ref<IPlaylistItem>&)> fOnCartwallPageItemDropped;
    int fShownSelection = -1;
};
