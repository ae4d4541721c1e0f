/*
 * Builds the widgets of one cart and links them to the page presenter. Presses on a handle, or on
 * the panel in design mode, run through Press, Move and Release, which hand the drag to the
 * presenter and apply the rectangle it returns. The cart's index is looked up afresh for each use
 * rather than stored, so it stays right when the page's list changes. Whenever the panel's
 * geometry is set, PlaceDecorations must follow, since handles and close button are siblings that
 * do not move with it.
 */
#include "gui/cartwall/CartwallItemInfo.h"

#include "gui/cartwall/CartPlayerForm.h"
#include "gui/cartwall/CartResizeNode.h"
#include "gui/cartwall/CartwallPagePresenter.h"

#include "gui/framework/QtColor.h"
#include "gui/framework/SVGCache.h"
#include "gui/framework/SkinManagerIntf.h"
#include "gui/widgets/ALGraphicButton.h"

#include <QMouseEvent>

TCartwallItemInfo::TCartwallItemInfo(TCartwallPagePresenter& iPage, const Ref<ICartwallItem>& iItem,
    TCartPlayerPresenter& iPresenter, const Ref<IInstanceData>& iInstance, QWidget* iParent)
    : fPage(iPage)
    , fItem(iItem)
    , fParent(iParent)
{
    fForm = new TCartPlayerForm(iParent, iPresenter, iInstance);
    // The panel reports positions in its own coordinates; mapToParent brings them into the item
    // area's, which the drag calls and the panel geometry share.
    fForm->SetPressIntercept([this](QMouseEvent* iEvent) { return InterceptPress(iEvent); },
        [this](QMouseEvent* iEvent) { Move(fForm->mapToParent(iEvent->position().toPoint())); },
        [this](QMouseEvent*) { Release(); });
    // Evaluated at each drop, not once here, so a cart that has been moved reports its present
    // first cell.
    const auto cell = [this] {
        const TCellRect cells = fItem->GetRect();
        return TCellPoint { cells.Left, cells.Top };
    };
    fForm->SetDropHooks(
        [this, cell](const Ref<IPlaylist>& iItems) { return fPage.CanDrop(iItems, cell(), true); },
        [this, cell](const Ref<IPlaylist>& iItems) {
            if (fOnPlaylistDropped)
                fOnPlaylistDropped(iItems, cell());
        });
    for (int h = 0; h < kCartHandleCount; ++h) {
        auto* node = new TCartResizeNode(iParent, h);
        node->SetHooks([this](int iHandle, const QPoint& iPos) { Press(iHandle, iPos); },
            [this](int, const QPoint& iPos) { Move(iPos); },
            [this](int, const QPoint&) { Release(); });
        fNodes[static_cast<std::size_t>(h)] = node;
    }
    fCloseButton = new TALGraphicButton(iParent);
    fCloseButton->setIcon(TSVGCache::Program().GetIcon(QStringLiteral("icons8\\close-window")));
    fCloseButton->setIconSize(QSize(16, 16));
    fCloseButton->setToolTip(QStringLiteral("Close"));
    fCloseButton->hide();
    // With fForm as context object, Qt drops the connection when the panel is destroyed.
    QObject::connect(fCloseButton, &QAbstractButton::clicked, fForm, [this] {
        const int index = fPage.IndexOf(fItem);
        fPage.Close(index);
    });
    SetSelected(false);
    // Places nothing unless the page already lists the item, because Resize gives up on a negative
    // index.
    Resize();
    fForm->show();
}

TCartwallItemInfo::~TCartwallItemInfo()
{
    // Deleting a child takes it off its Qt parent, so the parent does not delete it again. The
    // reverse does not hold: this object must go before the parent widget, or these pointers
    // dangle.
    delete fCloseButton;
    for (TCartResizeNode* node : fNodes)
        delete node;
    delete fForm;
}

void TCartwallItemInfo::Resize()
{
    const int index = fPage.IndexOf(fItem);
    if (index < 0)
        return;
    fForm->setGeometry(fPage.PanelBounds(index, fParent->size()));
    PlaceDecorations();
}

void TCartwallItemInfo::PlaceDecorations()
{
    const QRect panel = fForm->geometry();
    for (int h = 0; h < kCartHandleCount; ++h) {
        TCartResizeNode* node = fNodes[static_cast<std::size_t>(h)];
        node->setGeometry(CartHandleRect(h, panel));
        // Raised in turn above the panel and each other, so the handles stay reachable; the close
        // button comes last and ends on top.
        node->raise();
    }
    fCloseButton->setGeometry(CartCloseButtonRect(panel));
    fCloseButton->raise();
}

void TCartwallItemInfo::SetDesignMode(bool iValue)
{
    fDesignMode = iValue;
    // Stops short of the move handle, whose visibility is not changed here; in design mode
    // InterceptPress makes the whole panel act as that handle.
    for (int h = 0; h < kCartMoveHandle; ++h)
        fNodes[static_cast<std::size_t>(h)]->setVisible(iValue);
    fCloseButton->setVisible(iValue);
    PlaceDecorations();
}

void TCartwallItemInfo::SetSelected(bool iValue)
{
    fSelected = iValue;
    const TCartwallSkin& skin = fPage.Skin();
    const TColor color = fForm->SkinManager()->GetEffectiveColor(
        skin.Colors[iValue ? ccResizeNodeActive : ccResizeNodeInactive]);
    for (TCartResizeNode* node : fNodes)
        node->SetColor(ToQColor(color));
    // The button's face keeps the inactive on-air player colour whether selected or not; only its
    // border changes along with the handles.
    const TColor face = fForm->SkinManager()->GetEffectiveColor(
        fPage.Skin().PlayerColor(oamOnAir, cpscInactivePlayer));
    fCloseButton->SetColor(ToQColor(face));
    fCloseButton->SetBorderColor(ToQColor(color));
}

void TCartwallItemInfo::Press(int iHandle, const QPoint& iParentPos)
{
    fPage.BeginDrag(fPage.IndexOf(fItem), iHandle, fForm->geometry(), iParentPos);
}

void TCartwallItemInfo::Move(const QPoint& iParentPos)
{
    // Moves also arrive without a drag under way, for instance when the press was not intercepted,
    // and must leave the panel where it is.
    if (!fPage.Dragging())
        return;
    fForm->setGeometry(fPage.DragTo(iParentPos, fForm->geometry(), fParent->size()));
    PlaceDecorations();
}

void TCartwallItemInfo::Release()
{
    fPage.EndDrag();
}

bool TCartwallItemInfo::InterceptPress(QMouseEvent* iEvent)
{
    // Outside design mode no drag begins and false reports the press as not taken.
    if (!fDesignMode)
        return false;
    Press(kCartMoveHandle, fForm->mapToParent(iEvent->position().toPoint()));
    return true;
}
