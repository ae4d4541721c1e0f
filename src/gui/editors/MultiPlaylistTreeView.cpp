/*
 * Replaces the base view's time for an item row with its place on the container's time line,
 * falling back to the base value when the item or its metadata is not available.
 */
#include "gui/editors/MultiPlaylistTreeView.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/DateTimeRoutines.h"

double TMultiPlaylistTreeView::GetTimeValue(TListTreeNode* iNode)
{
    const double value = TTextPlaylistTreeView::GetTimeValue(iNode);
    if (!iNode || iNode->Kind != TListTreeNode::kItemNode)
        return value;
    if (iNode->Parent != Model()->Root())
        return kTimeUnknown;
    const Ref<IPlaylistItem> item = PlaylistItemOfNode(iNode);
    const Ref<IMultiPlaylistItemMetadata> metadata
        = Supports<IMultiPlaylistItemMetadata>(iNode->Metadata);
    if (!item || !metadata)
        return value;
    // A cue-in of 2 s and an offset of 10 s give 12 s.
    const double cueIn = item->IsCueable() ? item->GetCuePosition(ptCueIn) : 0;
    return SecondsToDateTime(cueIn + metadata->GetOffset());
}
