/*
 * Paints the grid of a cartwall page and holds its cart panels in fItems, where a panel's index
 * matches that of the presenter's entry. Mouse presses and drops are passed to the presenter,
 * which changes its state or the page and answers through the host callbacks. CartRemoving and
 * CartInserted keep fItems in step with the entries, while LayoutChanged and AppearanceChanged
 * bring position, selection and design mode up to date. The panels refer to objects the presenter
 * owns, so they must be destroyed before it.
 */
#include "gui/cartwall/CartwallPageForm.h"

#include "gui/cartwall/CartPlayerDragSource.h"
#include "gui/cartwall/CartPlayerForm.h"
#include "gui/cartwall/CartwallDrops.h"
#include "gui/cartwall/CartwallItemInfo.h"

#include "gui/framework/ColorContrast.h"
#include "gui/framework/QtColor.h"
#include "gui/widgets/DrawingTools.h"
#include "playlist/intf/PlaylistListIntf.h"

#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Enough for large text (the numbers are 24 pt).
constexpr double kEmptyNumberContrast = 3.0;

} // namespace

TCartwallPageForm::TCartwallPageForm(QWidget* iOwner, const TCartwallSkin& iSkin,
    const Ref<ICartwallPageControl>& iPage, const Ref<ICartwallControl>& iCartwall,
    const Ref<IInstanceData>& iInstance)
    : TBaseInstanceForm(iOwner, iInstance)
{
    // A panel inside its owner, not a window of its own.
    setWindowFlags(Qt::Widget);
    // Qt no longer erases the background with this attribute, so paintEvent has to fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
    // The presenter calls back for each cart of its first rebuild.
    fPresenter = std::make_unique<TCartwallPagePresenter>(
        iInstance, iSkin, SkinManager(), iPage, iCartwall, nullptr);
    // The presenter starts without a host because CartInserted reads fPresenter, which is not
    // assigned until its constructor returns. The carts found by then are added here, and the host
    // is set once both lists match.
    for (int i = 0; i < fPresenter->Count(); ++i)
        CartInserted(i);
    fPresenter->SetHost(this);
    LayoutChanged();
}

TCartwallPageForm::~TCartwallPageForm()
{
    // Detached first, so no callback can reach a form that is being taken apart.
    fPresenter->SetHost(nullptr);
    // The panels go before the presenters they render.
    fItems.clear();
    // Members are destroyed in reverse order of declaration, which would free the presenter before
    // fItems; the explicit order here prevents that.
    fPresenter.reset();
}

void TCartwallPageForm::CartRemoving(int iIndex)
{
    if (fShownSelection == iIndex)
        fShownSelection = -1;
    // The presenter calls this before it erases its own entry, so the panel goes while the cart
    // presenter it uses still exists.
    fItems.erase(fItems.begin() + iIndex);
}

void TCartwallPageForm::CartInserted(int iIndex)
{
    // The entry must already be in the presenter's list at this index.
    TCartEntry& entry = fPresenter->At(iIndex);
    auto info = std::make_unique<TCartwallItemInfo>(
        *fPresenter, entry.Item, *entry.Presenter, Instance(), this);
    info->SetDesignMode(fPresenter->DesignMode());
    // Drops on a panel take the same path as drops on the bare page. Capturing this is sound
    // because the form owns the panel.
    info->SetOnPlaylistDropped([this](const Ref<IPlaylist>& iItems, const TCellPoint& iCell) {
        AudioItemsDroppedAt(iCell, iItems);
    });
    fItems.insert(fItems.begin() + iIndex, std::move(info));
}

void TCartwallPageForm::LayoutChanged()
{
    for (const auto& info : fItems)
        info->Resize();
    update();
}

void TCartwallPageForm::AppearanceChanged()
{
    const int selected = fPresenter->Selected();
    for (int i = 0; i < Count(); ++i) {
        ItemInfo(i).SetDesignMode(fPresenter->DesignMode());
        ItemInfo(i).SetSelected(i == selected);
    }
    if (selected != fShownSelection) {
        // Stored before the handler runs, so a handler that leads back here finds the selection
        // unchanged and is not called again.
        fShownSelection = selected;
        if (fOnSelectionChange)
            fOnSelectionChange();
    }
    update();
}

void TCartwallPageForm::SetDesignMode(bool iValue)
{
    fPresenter->SetDesignMode(iValue);
}

void TCartwallPageForm::UpdateControls()
{
    LayoutChanged();
    AppearanceChanged();
    for (const auto& info : fItems)
        info->Form()->UpdateControls();
}

void TCartwallPageForm::DoLoadSkin()
{
    UpdateControls();
}

TCellPoint TCartwallPageForm::ClientToGrid(const QPoint& iPoint) const
{
    // The leading colons pick the free function; without them the name would mean this method. The
    // grid is made from the current size, so the result follows every resize.
    return ::ClientToGrid(fPresenter->Grid(size()), iPoint);
}

void TCartwallPageForm::resizeEvent(QResizeEvent* iEvent)
{
    TBaseInstanceForm::resizeEvent(iEvent);
    LayoutChanged();
}

void TCartwallPageForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor background = ToQColor(fPresenter->BackgroundColor());
    painter.fillRect(rect(), background);
    const TCartwallGrid grid = fPresenter->Grid(size());
    // The grid colour is used for the numbers as long as its contrast with the background is at
    // least 3.0; below that, a readable text colour is moved toward the background to that
    // contrast.
    const QColor pen = ToQColor(fPresenter->GridColor());
    // The numbers of empty cells are dimmed like the grid, but stay readable on any skin.
    const QColor number = ContrastRatio(pen, background) >= kEmptyNumberContrast
        ? pen
        : ColorToward(ReadableTextColor(background), background, kEmptyNumberContrast);
    painter.setBrush(Qt::NoBrush);
    QFont font = painter.font();
    font.setPointSize(24);
    painter.setFont(font);
    const bool lines = fPresenter->ShowsGridLines();
    for (int r = 0; r < grid.Rows; ++r)
        for (int c = 0; c < grid.Columns; ++c) {
            const QRect cell = GridCellRect(grid, c, r);
            painter.setPen(pen);
            // Each line is drawn once at full length, from the first row or the first column. The
            // outer edge gets none: 4 columns and 3 rows give 3 vertical and 2 horizontal lines.
            if (lines && r == 0 && c > 0)
                painter.drawLine(cell.x(), 0, cell.x(), height());
            if (lines && c == 0 && r > 0)
                painter.drawLine(0, cell.y(), width(), cell.y());
            const QString text = fPresenter->CellNumber(grid, c, r);
            if (!text.isEmpty()) {
                painter.setPen(number);
                DrawTextCentered(painter, cell, text);
            }
        }
}

void TCartwallPageForm::mousePressEvent(QMouseEvent* iEvent)
{
    // A left press on the bare page clears the selection.
    if (iEvent->button() == Qt::LeftButton)
        fPresenter->Select(-1);
    TBaseInstanceForm::mousePressEvent(iEvent);
}

void TCartwallPageForm::mouseDoubleClickEvent(QMouseEvent* iEvent)
{
    // The base class is not called, since Qt's default handling would treat the double-click as
    // another press.
    if (iEvent->button() == Qt::LeftButton && fOnToggleDesignMode)
        fOnToggleDesignMode();
}

void TCartwallPageForm::AudioItemsDroppedAt(const TCellPoint& iCell, const Ref<IPlaylist>& iItems)
{
    fPresenter->Drop(iItems, iCell, fOnCartwallPageItemDropped);
}

const QWidget* TCartwallPageForm::DragSourceAt(const TCellPoint& iCell) const
{
    // An empty cell gives -1 and so no drag source.
    const int index = fPresenter->EntryAtCell(iCell);
    return index >= 0 && index < Count() ? ItemInfo(index).Form()->DragSource() : nullptr;
}

void TCartwallPageForm::dragEnterEvent(QDragEnterEvent* iEvent)
{
    // The enter event is also a move event, so both are judged by the same test.
    dragMoveEvent(iEvent);
}

void TCartwallPageForm::dragMoveEvent(QDragMoveEvent* iEvent)
{
    const TCellPoint cell = ClientToGrid(iEvent->position().toPoint());
    // The cell's own drag source is passed along so that a cart dragged over itself yields no
    // playlist. The answer is worked out again for each move, as it depends on the cell under the
    // cursor.
    const Ref<IPlaylist> playlist = DraggedPlaylist(iEvent->mimeData(), DragSourceAt(cell));
    if (playlist && fPresenter->CanDrop(playlist, cell, false)) {
        iEvent->setDropAction(Qt::CopyAction);
        iEvent->accept();
    } else {
        iEvent->ignore();
    }
}

void TCartwallPageForm::dropEvent(QDropEvent* iEvent)
{
    const TCellPoint cell = ClientToGrid(iEvent->position().toPoint());
    const Ref<IPlaylist> playlist = DraggedPlaylist(iEvent->mimeData(), DragSourceAt(cell));
    if (!playlist)
        return;
    // The action is always copy, so the view the items come from is not told to remove them.
    iEvent->setDropAction(Qt::CopyAction);
    iEvent->accept();
    AudioItemsDroppedAt(cell, playlist);
}
