#include "gui/framework/EditPlaylistItemWindows.h"

#include "gui/framework/StandInEditPlaylistItemWindows.h"

namespace {

IEditPlaylistItemWindows* gWindows = nullptr;

} // namespace

IEditPlaylistItemWindows& EditPlaylistItemWindows()
{
    static TStandInEditPlaylistItemWindows sStandIn;
    return gWindows ? *gWindows : sStandIn;
}

void SetEditPlaylistItemWindows(IEditPlaylistItemWindows* iWindows)
{
    gWindows = iWindows;
}

void ShowEditPlaylistItem(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, bool iOnAir, const Ref<IPlaylistItemMetadata>& iMetadata)
{
    EditPlaylistItemWindows().Show(iOwner, iInstance, iItem, iOnAir, iMetadata);
}

void CloseEditPlaylistItem(const Ref<IPlaylistItem>& iItem)
{
    EditPlaylistItemWindows().Close(iItem);
}

bool EditPlaylistItemModal(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem)
{
    return EditPlaylistItemWindows().EditModal(iInstance, iItem);
}

bool MassEditPlaylistItems(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iItems)
{
    return EditPlaylistItemWindows().MassEdit(iOwner, iInstance, iItems);
}

void ToggleEditPlaylistItem(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistItem>& iItem, bool iOnAir, const Ref<IPlaylistItemMetadata>& iMetadata)
{
    IEditPlaylistItemWindows& windows = EditPlaylistItemWindows();
    if (windows.IsOpen(iItem))
        windows.Close(iItem);
    else
        windows.Show(iOwner, iInstance, iItem, iOnAir, iMetadata);
}
