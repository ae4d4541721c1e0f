/*
 * Turns the input a playlist view receives into changes of the playlist and calls to the playback
 * control. Keys, clicks, drops and command words arrive through the view's input interface; most
 * edits take the view's selection as a playlist and pass it to the item actions or the transfer
 * object, while row, focus and option requests go back to the view. Album art makes a round trip:
 * a pass over the rows asks the worker for pictures, the worker posts a message to the view's
 * queue when it has finished, and a later pass collects the results. The controller must detach
 * itself from the view before its parts go.
 */
#include "gui/playout/playlistview/PlaybackTreeViewController.h"

#include "gui/framework/EditPlaylistItemWindows.h"
#include "gui/playout/playlistview/PlaylistAlbumArtWorker.h"
#include "gui/playout/playlistview/PlaylistNodeData.h"
#include "gui/playout/playlistview/PlaylistViewContextMenu.h"
#include "gui/playout/playlistview/PlaylistViewCommands.h"
#include "gui/playout/playlistview/PlaylistViewItemActions.h"
#include "gui/playout/playlistview/PlaylistViewTransfer.h"

#include "gui/framework/Clipboard.h"
#include "gui/framework/CoreGUIModuleIntf.h"
#include "gui/framework/ListDragMimeData.h"

#include "playout/PlayerControlIntf.h"
#include "playout/PlayoutIntf.h"
#include "playout/SourceControlIntf.h"

#include "core/BaseMessage.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/ModuleListIntf.h"

#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <memory>

namespace {

// Gives null when the instance has no module list or the core GUI module is not found in it; the
// caller hands that null on to the worker as it is.
Ref<IAlbumArtService> AlbumArtServiceOf(const Ref<IInstanceData>& iInstance)
{
    const Ref<IModuleList> modules = iInstance->GetModules();
    const Ref<ICoreGUIModule> module
        = modules ? Supports<ICoreGUIModule>(modules->Find(ICoreGUIModule::IID, false)) : nullptr;
    return module ? module->GetAlbumArtService() : Ref<IAlbumArtService>();
}

} // namespace

TPlaybackTreeViewController* TPlaybackTreeViewController::Attach(
    IPlaybackTreeViewControllerHost& iView)
{
    // The constructor makes the view's widget the QObject parent, so the pointer returned here
    // carries no ownership.
    return new TPlaybackTreeViewController(iView);
}

// The order matters: the transfer and the commands are both built on *fActions, so the actions
// have to exist first. The members are declared in the same order, so on destruction the actions
// also go after the two that were given a reference to them.
TPlaybackTreeViewController::TPlaybackTreeViewController(IPlaybackTreeViewControllerHost& iView)
    : QObject(iView.ViewWidget())
    , fView(iView)
{
    const Ref<IInstanceData> instance = iView.Instance();
    const Ref<IPlaybackControl> control = iView.PlaybackControl();
    fActions = std::make_unique<TPlaylistViewItemActions>(instance, control);
    fTransfer = std::make_unique<TPlaylistViewTransfer>(instance, control, *fActions);
    fCommands = std::make_unique<TPlaylistViewCommands>(*this, *fActions);
    // The worker reports on its own thread: a message to the view's queue, which the
    // dispatcher drops once the queue is gone.
    const Ref<IMessageDispatcher> dispatcher = instance->GetMessageDispatcher();
    // The handle is fetched here on the main thread and captured by value together with the
    // dispatcher. The callback runs on the worker's thread and so touches neither the view nor
    // this controller.
    const TMessageHandle queue = iView.MessageQueueHandle();
    fAlbumArtWorker = std::make_unique<TPlaylistAlbumArtWorker>(
        AlbumArtServiceOf(instance), [dispatcher, queue] {
            if (dispatcher && queue)
                dispatcher->PostMessage(queue,
                    TBaseMessage::New(0,
                        QString::fromLatin1(IPlaybackTreeViewControllerHost::kAlbumArtWorkDone)));
        });

    // The view's input comes here until the controller goes (the view frees it first).
    iView.SetInput(this);
    // Without mouse tracking Qt sends move events only while a button is held, and the pointer
    // shape would not follow plain hovering.
    iView.RowsViewport()->setMouseTracking(true);
    iView.RowsViewport()->installEventFilter(this);
    // The first pass needs the worker and may reach any row, so it comes last, when everything
    // above is in place.
    UpdateArtwork();
}

// Only watches the moves and returns false for every event, so the view still handles each of them
// itself. The cursor is set on each move, back to the arrow too, because a hand left from the
// previous position would otherwise stay.
bool TPlaybackTreeViewController::eventFilter(QObject* iObject, QEvent* iEvent)
{
    if (iObject == fView.RowsViewport() && iEvent->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(iEvent);
        TPlaylistRowHit hit = prhNone;
        TListTreeNode* node = fView.NodeAtPoint(move->position().toPoint(), &hit, nullptr);
        const bool hand = node && fView.IsItemNode(node)
            && (hit == prhExpandIcon || hit == prhLinkIcon
                || (hit == prhIcon && fView.Options().Contains(plgoIconClickPFL)));
        fView.RowsViewport()->setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    return false;
}

TPlaybackTreeViewController::~TPlaybackTreeViewController()
{
    // The view frees its controller before its own parts: it is whole here.
    fView.SetInput(nullptr);
    // Waits for a running extraction.
    fAlbumArtWorker.reset();
}

void TPlaybackTreeViewController::Execute(const QString& iCommand)
{
    fCommands->Execute(iCommand);
}

void TPlaybackTreeViewController::ContextMenu(const QPoint& iGlobalPosition)
{
    // The menu object is a temporary that lives until Popup returns.
    TPlaylistViewContextMenu(*this).Popup(iGlobalPosition);
}

void TPlaybackTreeViewController::Copy()
{
    fTransfer->Copy(fView.GetSelection());
}

void TPlaybackTreeViewController::Cut()
{
    fTransfer->Cut(fView.GetSelection(), GetDeleteConfirmationItemTypes());
}

// The focused row is read as a drop just above it, so pasting follows the same placement rules as
// dropping. When there is no valid place, nothing is pasted.
void TPlaybackTreeViewController::Paste()
{
    std::int32_t index = 0;
    if (fView.GetInsertionIndex(fView.FocusedNode(), dmAbove, index))
        fTransfer->Paste(index);
}

Ref<IPlaylist> TPlaybackTreeViewController::DeleteSelectedItems(bool iIsMove)
{
    return fActions->DeleteItems(fView.GetSelection(), iIsMove, GetDeleteConfirmationItemTypes());
}

// Can be called repeatedly: a row is marked as processed only once a result has been taken for its
// file. A row whose picture is not ready stays unmarked and is asked for again in the next call.
// The returns inside the lambda skip one row, not the whole pass.
void TPlaybackTreeViewController::UpdateArtwork()
{
    if (!fView.Options().Contains(plgoAlbumArt))
        return;
    TPlaylistAlbumArtWorker::TPass pass(*fAlbumArtWorker);
    fView.ForEachItemNode([&](TListTreeNode* iNode, TPlaylistNodeData& iData) {
        if (iData.AlbumArtProcessed)
            return;
        const QString file = TPlaylistAlbumArtWorker::AlbumArtFile(iData.Item);
        TPlaylistAlbumArtWorker::TResult result;
        if (file.isEmpty() || !pass.Take(file, result))
            return;
        // Set even when the file turned out to have no picture, so that the row is not looked up
        // again in every later pass.
        iData.AlbumArtProcessed = true;
        iData.AlbumArtFound = result.HasAlbumArt;
        if (!result.HasAlbumArt)
            return;
        iData.AlbumArtMimeType = result.MimeType;
        iData.AlbumArtData = result.Data;
        // The cached icon picture has to be discarded before the repaint, or the row would be
        // painted with the old one.
        fView.InvalidateIconCache(iNode);
        fView.RepaintNode(iNode);
    });
}

// The answer tells whether a drop is possible here. A drag from another program has no
// TListDragMimeData, so its source is null, both source tests fail and it is accepted; what it
// contains is looked at in the drop. Another list of this program is accepted only if it can
// deliver a playlist.
bool TPlaybackTreeViewController::DragMove(QDragMoveEvent* iEvent, TListTreeNode* iNode, TDropMode)
{
    const auto* mime = qobject_cast<const TListDragMimeData*>(iEvent->mimeData());
    QWidget* source = mime ? mime->Source() : nullptr;
    if (source == fView.ViewWidget())
        // Onto a selected row is no move (the rows have no parents).
        return !iNode || !fView.IsSelected(iNode);
    if (auto* list = dynamic_cast<ISerializableListDragSource*>(source))
        return list->HasDragData(IPlaylist::IID);
    return true;
}

void TPlaybackTreeViewController::Drop(QDropEvent* iEvent, TListTreeNode* iNode, TDropMode iMode)
{
    std::int32_t index = 0;
    if (!fView.GetInsertionIndex(iNode, iMode, index))
        return;
    // The view moves and copies itself: no source is to delete anything, nor another
    // program its files.
    iEvent->setDropAction(Qt::CopyAction);
    // A plain accept() keeps the copy action set just before; acceptProposedAction() would put the
    // proposed action back.
    iEvent->accept();
    const bool autoRecycle = fView.Options().Contains(plgoAutoRecycle);
    // Shift matters only for content from elsewhere; a move within the view ignores it.
    const bool asContainer = iEvent->modifiers() & Qt::ShiftModifier;
    const auto* mime = qobject_cast<const TListDragMimeData*>(iEvent->mimeData());
    QWidget* source = mime ? mime->Source() : nullptr;
    // This test must come before the cast below: the view is itself an
    // ISerializableListDragSource, so its own rows would otherwise be inserted a second time
    // instead of moved. The index was determined while the moved items were still in the list.
    if (source == fView.ViewWidget()) {
        fTransfer->MoveItems(fView.GetSelection(), index, autoRecycle);
        return;
    }
    if (auto* list = dynamic_cast<ISerializableListDragSource*>(source)) {
        fTransfer->InsertDroppedPlaylist(index,
            Supports<IPlaylist>(list->GetDragData(IPlaylist::IID)), asContainer, autoRecycle);
        return;
    }
    fTransfer->InsertDroppedFiles(index, iEvent->mimeData(), asContainer, autoRecycle);
}

void TPlaybackTreeViewController::StartDrag()
{
    const Ref<IPlaylist> selection = fView.GetSelection();
    if (!selection || selection->GetCount() == 0)
        return;
    // Naming the view as source is what lets DragMove and Drop tell a move within the view from an
    // insertion. The playlist content is built in a separate object, so its formats are copied
    // over one by one before that object is freed.
    auto* mime = new TListDragMimeData(fView.ViewWidget());
    const std::unique_ptr<QMimeData> content(CreatePlaylistMimeData(fView.Instance(), selection));
    for (const QString& format : content->formats())
        mime->setData(format, content->data(format));
    auto* drag = new QDrag(fView.ViewWidget());
    // The drag takes ownership of the mime data. A drop on this same view is handled while exec()
    // is still running, so the selection fetched above may be out of date afterwards; nothing uses
    // it then.
    drag->setMimeData(mime);
    // Copy only: another program never moves (deletes) the files it is given.
    drag->exec(Qt::CopyAction);
}

// True means the key is used up, false leaves it to the view. Copy, cut and delete use up their
// key even when no item has the focus and nothing happens. Space and Escape are used up only if an
// option gives them a meaning.
bool TPlaybackTreeViewController::KeyPress(QKeyEvent* iEvent)
{
    if (iEvent->matches(QKeySequence::Copy)) {
        if (fView.GetFocusedItem())
            Copy();
        return true;
    }
    if (iEvent->matches(QKeySequence::Cut)) {
        if (fView.GetFocusedItem())
            Cut();
        return true;
    }
    if (iEvent->matches(QKeySequence::Paste)) {
        Paste();
        return true;
    }
    const TPlaylistGUIOptions options = fView.Options();
    const Ref<IPlaybackControl> control = fView.PlaybackControl();
    switch (iEvent->key()) {
    case Qt::Key_Delete:
        if (fView.GetFocusedItem())
            DeleteSelectedItems(false);
        return true;
    case Qt::Key_Space:
        if (!options.Contains(plgoSpacebarAutomationNext))
            return false;
        control->AutomationNext();
        return true;
    case Qt::Key_Escape:
        // Stop takes precedence: with both Escape options set, the break is never reached.
        if (options.Contains(plgoEscapeAutomationStop))
            control->AutomationStop();
        else if (options.Contains(plgoEscapeAutomationBreak))
            control->AutomationBreak();
        else
            return false;
        return true;
    default:
        return false;
    }
}

// Returns true only for clicks that act on an item by themselves; all others, including those on
// underrun rows, go back to the view.
bool TPlaybackTreeViewController::MousePress(
    TListTreeNode* iNode, TPlaylistRowHit iHit, QMouseEvent* iEvent)
{
    if (!iNode || iEvent->button() != Qt::LeftButton || !fView.IsItemNode(iNode))
        return false;
    const TPlaylistNodeData* data = fView.GetPlaylistNodeData(iNode);
    if (!data || !data->Item)
        return false;
    const Ref<IInstanceData> instance = fView.Instance();
    if (iHit == prhIcon && instance->GetFeatures().Contains(mfExtraPFL)
        && fView.Options().Contains(plgoIconClickPFL)) {
        const Ref<IPlaybackControl> control = fView.PlaybackControl();
        ToggleEditPlaylistItem(fView.ViewWidget(), instance, data->Item,
            fActions->IsOnAir(data->Item), control->GetMetadataOfItem(data->Item));
        return true;
    }
    if (iHit == prhLinkIcon) {
        // ChangeLinked works on a playlist, so the clicked item is wrapped in a temporary one.
        // Only this item is toggled, even when other rows are selected.
        Ref<IPlaylist> one = instance->GetFactory()->CreateTemporaryPlaylist();
        one->Add(data->Item);
        fActions->ChangeLinked(one, scToggle);
        return true;
    }
    return false;
}

// The row must be both focused and selected, so a double-click that leaves it unselected, as with
// a toggling modifier key, edits nothing. A double-click on empty space stops at the test for a
// focused row.
void TPlaybackTreeViewController::DoubleClick(TListTreeNode* iNode)
{
    if (!fView.Instance()->GetFeatures().Contains(mfProperties))
        return;
    TListTreeNode* focused = fView.FocusedNode();
    if (focused && focused == iNode && fView.IsSelected(focused) && fView.GetFocusedItem())
        EditItem();
}

Ref<IInstanceData> TPlaybackTreeViewController::GetInstance()
{
    return fView.Instance();
}

Ref<IPlaybackControl> TPlaybackTreeViewController::GetPlaybackControl()
{
    return fView.PlaybackControl();
}

QWidget* TPlaybackTreeViewController::GetWidget()
{
    return fView.ViewWidget();
}

Ref<IPlaylistItem> TPlaybackTreeViewController::GetFocusedItem()
{
    return fView.GetFocusedItem();
}

Ref<IPlaylistItemMetadata> TPlaybackTreeViewController::GetFocusedMetadata()
{
    return fView.GetFocusedMetadata();
}

Ref<IPlaylist> TPlaybackTreeViewController::GetSelection()
{
    return fView.GetSelection();
}

Ref<IPlaylist> TPlaybackTreeViewController::GetFocusedAndPrevious()
{
    return fView.GetFocusedAndPrevious();
}

Ref<IPlaylist> TPlaybackTreeViewController::GetFocusedAndNext()
{
    return fView.GetFocusedAndNext();
}

TPlaylistItemTypes TPlaybackTreeViewController::GetDeleteConfirmationItemTypes()
{
    return fView.Settings().DeleteConfirmationItemTypes;
}

// Counts underrun rows too, so a row number is not a playlist index: with one underrun row in
// front of item 2, counted from 0, that item is in row 3.
int TPlaybackTreeViewController::GetRowCount()
{
    return fView.RowCount();
}

// -1 stands for no focused row.
int TPlaybackTreeViewController::GetFocusedRow()
{
    TListTreeNode* node = fView.FocusedNode();
    return node ? fView.RowOfNode(node) : -1;
}

// A row number without a node changes neither focus nor selection. Otherwise the row becomes the
// only selected one.
void TPlaybackTreeViewController::FocusRow(int iRow, bool iCenter)
{
    TListTreeNode* node = fView.NodeAt(iRow);
    if (!node)
        return;
    fView.SetFocusedNode(node, true);
    fView.ScrollIntoView(node, iCenter);
}

void TPlaybackTreeViewController::ClearFocus()
{
    fView.ClearSelection();
    fView.SetFocusedNode(nullptr, false);
}

void TPlaybackTreeViewController::TakeKeyboardFocus()
{
    fView.TakeFocus();
}

// Underrun rows and items without a player count as not playing. The negative player number must
// be ruled out before the player is fetched. A player that is fading out still counts as playing.
bool TPlaybackTreeViewController::IsRowPlaying(int iRow)
{
    TListTreeNode* node = fView.NodeAt(iRow);
    if (!node || !fView.IsItemNode(node))
        return false;
    const TPlaylistNodeData* data = fView.GetPlaylistNodeData(node);
    if (!data || !data->Item)
        return false;
    const Ref<IPlaybackControl> control = fView.PlaybackControl();
    const std::int32_t player = control->GetPlayerOfItem(data->Item);
    if (player < 0)
        return false;
    const TPlayerState state = control->GetPlayer(player)->GetState();
    return state == psPlaying || state == psFading;
}

// The focused node is asked for only after the synchronisation, which can add and remove rows; a
// node pointer taken before it might no longer be valid.
void TPlaybackTreeViewController::SyncAndShowFocused()
{
    fView.ForceUpdate();
    if (TListTreeNode* node = fView.FocusedNode())
        fView.ScrollIntoView(node, false);
}

// The nodes are collected first and changed afterwards, so no row changes its height while the
// view is walking through its rows. Each new state is worked out from the row's own present state:
// toggling one expanded and one collapsed row swaps the two.
void TPlaybackTreeViewController::ChangeExpanded(bool iAllRows, TSwitchChange iChange)
{
    std::vector<TListTreeNode*> nodes;
    if (iAllRows)
        fView.ForEachItemNode(
            [&](TListTreeNode* iNode, TPlaylistNodeData&) { nodes.push_back(iNode); });
    else
        nodes = fView.SelectedNodes();
    for (TListTreeNode* node : nodes) {
        const TPlaylistNodeData* data = fView.GetPlaylistNodeData(node);
        if (!data)
            continue;
        fView.SetExpanded(node, SwitchedOn(data->Expanded, iChange));
    }
}

TPlaylistGUIOptions TPlaybackTreeViewController::GetOptions()
{
    return fView.Options();
}

// Reloads the skin as well, unlike SetProgressBarOptions, after which the caller has to call
// RefreshNodes itself.
void TPlaybackTreeViewController::SetOptions(TPlaylistGUIOptions iOptions)
{
    fView.SetOptions(iOptions);
}

TProgressBarOptions TPlaybackTreeViewController::GetProgressBarOptions()
{
    return fView.ProgressBarOptions();
}

void TPlaybackTreeViewController::SetProgressBarOptions(TProgressBarOptions iOptions)
{
    fView.SetProgressBarOptions(iOptions);
}

void TPlaybackTreeViewController::RefreshNodes()
{
    fView.RefreshNodes();
}

// The timeout is a point in time, not a duration: to show a text for five seconds, pass the
// current milliseconds since the epoch plus 5000. 0 keeps it until it is replaced.
void TPlaybackTreeViewController::SetFixedOverlay(const QString& iText, std::int64_t iTimeout)
{
    fView.SetFixedOverlay(iText, iTimeout);
}

// The receiver is looked up at each call, since the window clears it before it goes; without one
// the request is dropped silently. The two methods below do the same.
void TPlaybackTreeViewController::EditItem()
{
    if (IPlaylistViewEvents* events = fView.Events())
        events->EditItem();
}

void TPlaybackTreeViewController::PlaylistContentCommand(TPlaylistContentCommand iCommand)
{
    if (IPlaylistViewEvents* events = fView.Events())
        events->PlaylistContentCommand(iCommand);
}

void TPlaybackTreeViewController::MixEditor(const Ref<IPlaylist>& iPlaylist, int iMode)
{
    if (IPlaylistViewEvents* events = fView.Events())
        events->MixEditor(iPlaylist, iMode);
}
