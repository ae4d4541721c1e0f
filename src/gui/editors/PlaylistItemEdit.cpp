/*
 * Holds one item reference and keeps the box's text and its two buttons in step with it. Clearing,
 * a confirmed edit and a drop all go through UserChange, which notifies the owner; SetItem changes
 * the item without notifying. The drag events only ask CanDropData or DropData and accept or
 * ignore the event accordingly, so the same checks can be run without a real drag.
 */
#include "gui/editors/PlaylistItemEdit.h"

#include "gui/editors/EditPlaylistItemForm.h"
#include "gui/editors/PlaylistDropData.h"

#include "gui/framework/SVGCache.h"

#include "playlist/ItemRoutines.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/InstanceDataIntf.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

TPlaylistItemEdit::TPlaylistItemEdit(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : QLineEdit(iOwner)
    , fInstance(iInstance)
{
    setReadOnly(true);
    setAcceptDrops(true);
    TSVGCache& icons = TSVGCache::Program();
    fEditAction = addAction(icons.GetIcon(QStringLiteral("icons8\\edit")), LeadingPosition);
    fEditAction->setToolTip(tr("Edit"));
    fClearAction = addAction(icons.GetIcon(QStringLiteral("icons8\\cancel")), TrailingPosition);
    fClearAction->setToolTip(tr("Clear"));
    connect(fClearAction, &QAction::triggered, this, [this] { ClearClick(); });
    connect(fEditAction, &QAction::triggered, this, [this] { EditClick(); });
    // A default only: the owner may replace it, and EditClick copes with an empty one.
    OnEditItem = [this](const Ref<IPlaylistItem>& iItem) {
        TEditPlaylistItemForm form(this, fInstance, iItem, nullptr, omFirst, false, false, false);
        return form.ShowModal() == mrOk;
    };
    // Runs last because it enables and disables the two actions created above.
    UpdateDisplay();
}

TPlaylistItemEdit::~TPlaylistItemEdit() = default;

void TPlaylistItemEdit::SetItem(const Ref<IPlaylistItem>& iItem)
{
    fItem = iItem;
    UpdateDisplay();
}

void TPlaylistItemEdit::UpdateDisplay()
{
    setText(fItem ? GetItemArtistTitle(fItem) : QString());
    fClearAction->setEnabled(fItem != nullptr);
    fEditAction->setEnabled(fItem != nullptr);
}

void TPlaylistItemEdit::UserChange(const Ref<IPlaylistItem>& iItem)
{
    fItem = iItem;
    // fItem is already the new item when the handler runs, while the text still shows the old one.
    if (OnItemChange)
        OnItemChange();
    UpdateDisplay();
}

void TPlaylistItemEdit::ClearClick()
{
    if (fItem)
        UserChange(nullptr);
}

void TPlaylistItemEdit::EditClick()
{
    // After OK the same reference is passed on, to notify the owner and refresh the text; a cancel
    // does neither.
    if (fItem && OnEditItem && OnEditItem(fItem))
        UserChange(fItem);
}

bool TPlaylistItemEdit::CanDropData(const QMimeData* iData) const
{
    const Ref<IPlaylist> playlist = DroppedPlaylist(fInstance, iData, this);
    return playlist && playlist->GetCount() > 0;
}

bool TPlaylistItemEdit::DropData(const QMimeData* iData)
{
    const Ref<IPlaylist> playlist = DroppedPlaylist(fInstance, iData, this);
    if (!playlist || playlist->GetCount() == 0)
        return false;
    UserChange(playlist->GetItem(0));
    return true;
}

void TPlaylistItemEdit::dragEnterEvent(QDragEnterEvent* iEvent)
{
    if (CanDropData(iEvent->mimeData()))
        iEvent->acceptProposedAction();
    else
        iEvent->ignore();
}

void TPlaylistItemEdit::dragMoveEvent(QDragMoveEvent* iEvent)
{
    if (CanDropData(iEvent->mimeData()))
        iEvent->acceptProposedAction();
    else
        iEvent->ignore();
}

void TPlaylistItemEdit::dropEvent(QDropEvent* iEvent)
{
    if (DropData(iEvent->mimeData()))
        iEvent->acceptProposedAction();
    else
        iEvent->ignore();
}
