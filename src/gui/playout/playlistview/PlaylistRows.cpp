/*
 * Keeps the playlist view's rows in step with the playback list, each row being a model node that
 * carries a TPlaylistNodeData. Sync hands the list to SyncTreeNodesWithList, which works on this
 * object through the IListTreeView methods at the end, and EndSync adds or removes the underrun
 * rows that stand before items. State, texts and geometry are cached per row behind validity
 * flags: Reinit and Restate clear the flags, and the Update methods recompute what is no longer
 * valid. The map from item ID to node holds item rows only. RowAtY reads the positions the last
 * UpdateGeometry stored, so that must run first after a change.
 */
#include "core/InstanceAccess.h"
#include "gui/playout/playlistview/PlaylistRows.h"

#include "gui/playout/playlistview/PlaylistViewHost.h"
#include "gui/playout/playlistview/PlaylistViewSkin.h"

#include "gui/framework/ListTreeSync.h"

#include "playout/PlayoutIntf.h"

#include "playlist/intf/ItemTextTemplate.h"
#include "playlist/intf/ContainerItemIntf.h"

#include "core/Exception.h"
#include "core/UpdateScope.h"

#include <QItemSelectionModel>
#include <QStringList>

#include <algorithm>

TPlaylistRows::TPlaylistRows(IPlaylistRowsHost& iHost)
    : fHost(iHost)
    , fModel(new TListTreeModel(this, nullptr))
    , fSelection(new QItemSelectionModel(fModel, nullptr))
{
    fModel->SetColumns({ QString() });
}

TPlaylistRows::~TPlaylistRows()
{
    // Deleting the model can free row data whose OnFree leads back to Forget; the cleared flag
    // makes Forget return before it touches the map. The selection goes before the model it was
    // built on.
    fAlive = false;
    delete fSelection;
    delete fModel;
}

int TPlaylistRows::Count() const
{
    return static_cast<int>(fModel->Root()->Children.size());
}

TListTreeNode* TPlaylistRows::At(int iRow) const
{
    const auto& children = fModel->Root()->Children;
    if (iRow < 0 || iRow >= static_cast<int>(children.size()))
        return nullptr;
    return children[static_cast<std::size_t>(iRow)].get();
}

// Null gives null, so the result of At can be passed in unchecked, even for a row out of range.
// The cast is not verified: whatever is stored as Data in this model must be a TPlaylistNodeData.
TPlaylistNodeData* TPlaylistRows::Data(TListTreeNode* iNode)
{
    return iNode ? static_cast<TPlaylistNodeData*>(iNode->Data.get()) : nullptr;
}

TListTreeNode* TPlaylistRows::NodeOfItemID(TObjectID iID) const
{
    const auto found = fItemIDNodeMap.find(iID);
    return found == fItemIDNodeMap.end() ? nullptr : found->second;
}

void TPlaylistRows::Register(TPlaylistNodeData& iData)
{
    // A playlist holds each item once; should one come twice, its first row stays the one
    // found by the item (an exception here would leave the synchronisation half done).
    fItemIDNodeMap.try_emplace(iData.ItemID, iData.Node);
}

void TPlaylistRows::Forget(TPlaylistNodeData& iData)
{
    if (!fAlive || iData.NodeType != ntItem || iData.ItemID == 0)
        return;
    const auto found = fItemIDNodeMap.find(iData.ItemID);
    // The entry is erased only when it points to this very row. If rows A and B carry the same ID,
    // the map holds A, and freeing B must leave A findable.
    if (found != fItemIDNodeMap.end() && found->second == iData.Node)
        fItemIDNodeMap.erase(found);
}

void TPlaylistRows::InitItemNode(TListTreeNode* iNode, const Ref<IPlaylistItem>& iItem,
    const Ref<IPlaylistItemMetadata>& iMetadata)
{
    Q_ASSERT_X(iMetadata, "TPlaylistRows::InitItemNode", "an item row needs its metadata");
    // The assertion stops debug builds only, so other builds throw here. Nothing has been changed
    // yet at this point, and the node keeps its former data.
    if (!iMetadata)
        throw Exception(QStringLiteral("Assertion failed: item row without metadata"));
    if (TPlaylistNodeData* old = Data(iNode))
        Forget(*old);
    auto data = std::make_unique<TPlaylistNodeData>();
    data->Node = iNode;
    data->NodeType = ntItem;
    data->Item = iItem;
    data->Metadata = iMetadata;
    data->ItemID = iItem->GetObjectID();
    data->Expanded = fHost.Settings().Options.Contains(plgoExpandNewItems);
    data->OnFree = [this](TPlaylistNodeData& iData) { Forget(iData); };
    iNode->Kind = TListTreeNode::kItemNode;
    iNode->Item = Ref<IInterface>(iItem.get());
    iNode->Metadata = Ref<IInterface>(iMetadata.get());
    TPlaylistNodeData& d = *data;
    iNode->Data = std::move(data);
    // Registered only after the old data has been replaced. A Forget run for the old data matches
    // on ID and node, so with the same item in the same node it would erase an entry made earlier.
    Register(d);
    Reinit(iNode);
    fGeometryValid = false;
}

// Drops everything cached for the row. The texts of an item row are read again at once; state,
// skin, layout and height wait until they are next asked for.
void TPlaylistRows::Reinit(TListTreeNode* iNode)
{
    TPlaylistNodeData* data = Data(iNode);
    if (!data)
        return;
    data->CacheValid = false;
    data->SkinCacheValid = false;
    data->LayoutCacheValid = false;
    data->IconCacheValid = false;
    data->DataCacheValid = false;
    data->HeightMeasured = false;
    fGeometryValid = false;
    if (data->NodeType == ntItem)
        UpdateNodeData(iNode);
}

// The lighter form of Reinit: only the playback state is read again, while texts and height stay.
// Skin and layout follow only if UpdateNodeState finds a difference.
void TPlaylistRows::Restate(TListTreeNode* iNode)
{
    if (TPlaylistNodeData* data = Data(iNode))
        data->CacheValid = false;
}

void TPlaylistRows::UpdateNodeState(TListTreeNode* iNode)
{
    TPlaylistNodeData* data = Data(iNode);
    if (!data || data->CacheValid)
        return;
    const TPlayerState formerState = data->State;
    const std::int32_t formerPlayer = data->InPlayer;
    if (data->NodeType == ntItem) {
        IPlaybackControl* control = fHost.PlaybackControl().get();
        TReadScope read(control);
        // An item that is not in the list counts as empty and without a player. CacheValid stays
        // false on this path, so the next call looks the item up again.
        if (control->IndexOf(Ref<IInterface>(data->Item.get())) < 0) {
            data->State = psEmpty;
            data->InPlayer = -1;
            return;
        }
        data->InPlayer = control->GetPlayerOfItem(data->Item);
        const TPlaylistItemState state = data->Metadata->GetState();
        // The order of the tests is the precedence. Played and skipped win even while the item is
        // in a player; without a player an error outranks an overflow.
        if (state == pisPlayed) {
            data->State = psPlayed;
        } else if (state == pisSkipped) {
            data->State = psSkipped;
        } else if (data->InPlayer < 0) {
            const TPlaylistItemStatusFlags flags = data->Metadata->GetStatusFlags();
            if (flags.Contains(pisfError) || flags.Contains(pisfPrebufferError)
                || data->Item->GetOptions().Contains(pioErrorCheckError))
                data->State = psError;
            else if (flags.Contains(pisfOverflow))
                data->State = psOverflow;
            else
                data->State = psEmpty;
        } else {
            const Ref<IPlaylistPlayerControl> player = control->GetPlayer(data->InPlayer);
            data->State = player->GetState();
            // Later tests override earlier ones: a player that is both next and in PFL ends as
            // psPFL, whatever its own state is.
            if (player->GetIsNext())
                data->State = psNext;
            if (player->GetPFL())
                data->State = psPFL;
        }
    }
    // Skin and layout were made for the former state and player. An item going from no player (-1)
    // to player 0 drops both, even if its state stays the same.
    if (data->State != formerState || data->InPlayer != formerPlayer) {
        data->SkinCacheValid = false;
        data->LayoutCacheValid = false;
    }
    data->CacheValid = true;
}

void TPlaylistRows::UpdateNodeData(TListTreeNode* iNode)
{
    TPlaylistNodeData* data = Data(iNode);
    if (!data || data->NodeType != ntItem || data->DataCacheValid)
        return;
    const TPlaybackTreeViewSettings& settings = fHost.Settings();
    data->DataCacheContent.clear();
    if (const Ref<IContainerPlaylistItem> container
        = Supports<IContainerPlaylistItem>(data->Item)) {
        QStringList entries;
        if (const Ref<IPlaylist> inner = container->GetPlaylist()) {
            // The inner playlist has its own lock, held across the count and the reads so that the
            // indexes stay valid.
            TReadScope read(inner.get());
            const std::int32_t count = inner->GetCount();
            for (std::int32_t i = 0; i < count; ++i) {
                const Ref<IPlaylistItem> item = inner->GetItem(i);
                entries.append(QStringLiteral("%1 (%2)").arg(item->GetTitle(),
                    FormatTimeValue(
                        settings.TimeFormatDuration, true, item->GetEffectivePlaybackDuration())));
            }
        }
        data->DataCacheContent = entries.join(fHost.ViewSkin().ContentSeparator);
    }
    const QString comment = data->Item->GetComment();
    if (!settings.AutoCommentFormat.isEmpty()) {
        data->DataCacheComment = ExpandTextTemplate(settings.AutoCommentFormat, fHost.Instance(),
            data->Item, 0, QString(), InstanceNow(fHost.Instance()), 0);
        // The item's own comment follows the expanded template on a new line: template text "X"
        // and comment "Y" give "X\r\nY". Without a template the comment stands alone.
        if (!comment.isEmpty())
            data->DataCacheComment += QStringLiteral("\r\n") + comment;
    } else {
        data->DataCacheComment = comment;
    }
    // A row with neither content nor comment has nothing to unfold and is set to expanded.
    data->CanExpand = !data->DataCacheContent.isEmpty() || !data->DataCacheComment.isEmpty();
    if (!data->CanExpand)
        data->Expanded = true;
    data->DataCacheValid = true;
}

void TPlaylistRows::Sync()
{
    IPlaybackControl* control = fHost.PlaybackControl().get();
    {
        TReadScope read(control);
        for (const auto& child : fModel->Root()->Children)
            if (TPlaylistNodeData* data = Data(child.get()))
                data->Marked = true;
        SyncTreeNodesWithList(static_cast<IListTreeView*>(this), fModel->Root(),
            Ref<IBaseList>(static_cast<IBaseList*>(control)));
    }
    // A row that moved from an odd place to an even one or back takes the other skin.
    bool odd = false;
    for (const auto& child : fModel->Root()->Children) {
        TPlaylistNodeData* data = Data(child.get());
        if (!data || data->NodeType != ntItem)
            continue;
        // Only item rows count for odd and even, so an underrun row coming or going does not flip
        // the rows below it. If the first of three items is removed, the second moves from odd to
        // even and the third from even to odd, and both lose their skin and layout.
        if (data->SkinCacheValid && data->SkinOddPlace != odd) {
            data->SkinCacheValid = false;
            data->LayoutCacheValid = false;
        }
        odd = !odd;
    }
    fGeometryValid = false;
}

// Works by mark and sweep: every underrun row is marked, those still needed are reused or inserted
// and unmarked, and what stays marked is removed. The collected items are in row order, so one
// pass with a single index finds them all.
void TPlaylistRows::UpdateUnderrunRows()
{
    auto& children = fModel->Root()->Children;
    for (const auto& child : children)
        if (TPlaylistNodeData* data = Data(child.get()); data && data->NodeType == ntUnderrun)
            data->Marked = true;
    // The rows' underruns read under one take of the list's lock, which the time
    // calculation holds while it runs: a wait for each row would hold the window up.
    std::vector<const TListTreeNode*> underruns;
    {
        TReadScope read(fHost.PlaybackControl().get());
        for (const auto& child : children) {
            const TPlaylistNodeData* data = Data(child.get());
            if (data && data->NodeType == ntItem && data->Metadata
                && data->Metadata->GetCalculatedDuration(cdtUnderrun) > 0)
                underruns.push_back(child.get());
        }
    }
    bool changed = false;
    std::size_t next = 0;
    for (int row = 0; row < static_cast<int>(children.size()) && next < underruns.size(); ++row) {
        TListTreeNode* node = children[static_cast<std::size_t>(row)].get();
        TPlaylistNodeData* data = Data(node);
        if (node != underruns[next])
            continue;
        ++next;
        TListTreeNode* before
            = row > 0 ? children[static_cast<std::size_t>(row - 1)].get() : nullptr;
        TPlaylistNodeData* beforeData = Data(before);
        if (!beforeData || beforeData->NodeType != ntUnderrun) {
            before = fModel->InsertNodes(fModel->Root(), row, 1).front();
            auto underrun = std::make_unique<TPlaylistNodeData>();
            underrun->Node = before;
            underrun->NodeType = ntUnderrun;
            beforeData = underrun.get();
            before->Kind = 2;
            before->Data = std::move(underrun);
            changed = true;
            // The insertion pushed the item down by one. With rows A, B and an underrun at B, the
            // new row takes place 1 and B moves to 2, so row follows it there.
            ++row;
        }
        // The underrun row shares the item and metadata of the row below it. A reused row gets
        // them anew, since a different item may now follow it.
        beforeData->Item = data->Item;
        beforeData->Metadata = data->Metadata;
        before->Item = node->Item;
        before->Metadata = node->Metadata;
        beforeData->Marked = false;
        fHost.RepaintNode(before);
    }
    // Runs from the end so that a removal does not shift the rows still to be visited.
    for (int row = static_cast<int>(children.size()) - 1; row >= 0; --row) {
        TPlaylistNodeData* data = Data(children[static_cast<std::size_t>(row)].get());
        if (data && data->NodeType == ntUnderrun && data->Marked) {
            fModel->RemoveNodes(fModel->Root(), row, 1);
            changed = true;
        }
    }
    if (changed)
        fGeometryValid = false;
}

void TPlaylistRows::UpdateGeometry()
{
    if (fGeometryValid)
        return;
    int top = 0;
    int row = 0;
    for (const auto& child : fModel->Root()->Children) {
        TPlaylistNodeData* data = Data(child.get());
        if (!data)
            continue;
        if (!data->HeightMeasured) {
            const TNodeSkin& skin = fHost.GetNodeSkin(child.get());
            const int width = fHost.ContentWidth() - skin.Dimension(dtRibbonWidth)
                - skin.Dimension(dtRibbonPadding);
            // At least one pixel, so that tops strictly increase and RowAtY can tell every row
            // apart. Heights 20, 30 and 20 give tops 0, 20 and 50 and a total of 70.
            data->Height = std::max(1, fHost.GetNodeLayout(child.get(), width).TotalHeight);
            data->HeightMeasured = true;
        }
        data->Row = row++;
        data->Top = top;
        top += data->Height;
    }
    fTotalHeight = top;
    fGeometryValid = true;
}

int TPlaylistRows::RowAtY(int iY) const
{
    const auto& children = fModel->Root()->Children;
    if (iY < 0 || iY >= fTotalHeight || children.empty())
        return -1;
    // The last row whose top is at or above iY.
    auto it = std::upper_bound(children.begin(), children.end(), iY,
        [](int iValue, const std::unique_ptr<TListTreeNode>& iNode) {
            return iValue < Data(iNode.get())->Top;
        });
    return static_cast<int>(it - children.begin()) - 1;
}

bool TPlaylistRows::IsItemRow(TListTreeNode* iNode)
{
    const TPlaylistNodeData* data = Data(iNode);
    return data && data->NodeType == ntItem;
}

// ---- IListTreeView --------------------------------------------------------------------

void TPlaylistRows::BeginSync()
{
    fHost.BeginRowChanges();
}

void TPlaylistRows::EndSync()
{
    // Done before EndRowChanges, so that the underrun insertions and removals fall within the same
    // bracket as the synchronisation's own.
    UpdateUnderrunRows();
    fHost.EndRowChanges();
}

// An underrun row answers with the item of the row below it, so two neighbouring rows can report
// the same item; IsItemRow tells them apart.
Ref<IInterface> TPlaylistRows::GetListItemOfNode(TListTreeNode* iNode)
{
    const TPlaylistNodeData* data = Data(iNode);
    return data ? Ref<IInterface>(data->Item.get()) : Ref<IInterface>();
}

void TPlaylistRows::InitNodeWithListItem(
    TListTreeNode* iNode, const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata)
{
    InitItemNode(iNode, Supports<IPlaylistItem>(iItem), Supports<IPlaylistItemMetadata>(iMetadata));
}

void TPlaylistRows::SetMetadata(TListTreeNode* iNode, const Ref<IInterface>& iMetadata)
{
    TPlaylistNodeData* data = Data(iNode);
    // The same metadata object changes nothing. A new one makes only the state stale, as the
    // cached texts do not come from the metadata.
    if (!data || iNode->Metadata.get() == iMetadata.get())
        return;
    iNode->Metadata = iMetadata;
    data->Metadata = Supports<IPlaylistItemMetadata>(iMetadata);
    data->CacheValid = false;
    fHost.RepaintNode(iNode);
}
