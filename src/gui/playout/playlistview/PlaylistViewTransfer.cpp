/*
 * Carries items into and out of a playlist for drag and drop and for the clipboard. Moves and cuts
 * take their items out through the shared item actions and go on with the list of what was really
 * removed. Dropped lists are cloned before they are inserted, while files are first imported into
 * a list and then inserted like one. Item states are reset on the list about to go in, before the
 * playlist receives it.
 */
#include "gui/playout/playlistview/PlaylistViewTransfer.h"

#include "gui/playout/playlistview/PlaylistViewItemActions.h"

#include "gui/framework/Clipboard.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "playout/PlayoutIntf.h"

#include "playlist/intf/ItemFactoryRoutines.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"

namespace {

void SetStatesNormal(const Ref<IPlaylist>& iPlaylist)
{
    for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i)
        iPlaylist->GetMetadata(i)->SetState(pisNormal);
}

} // namespace

TPlaylistViewTransfer::TPlaylistViewTransfer(Ref<IInstanceData> iInstance,
    Ref<IPlaybackControl> iPlaybackControl, TPlaylistViewItemActions& iActions)
    : fInstance(std::move(iInstance))
    , fPlaybackControl(std::move(iPlaybackControl))
    , fActions(iActions)
{
}

// The drop index counts rows before the removal, so it can't be used afterwards. The neighbouring
// items are remembered instead, and their positions looked up again once the selection is gone.
void TPlaylistViewTransfer::MoveItems(
    const Ref<IPlaylist>& iSelection, std::int32_t iIndex, bool iAutoRecycle)
{
    IPlaybackControl* playlist = fPlaybackControl.get();
    TUpdateScope update(playlist);
    const std::int32_t count = playlist->GetCount();
    // The items the moved ones go in front of, or after, found again after the removal.
    const Ref<IPlaylistItem> anchor
        = iIndex >= 0 && iIndex < count ? playlist->GetItem(iIndex) : Ref<IPlaylistItem>();
    // Not set for a drop in front of the last item: if that item is itself being moved, the append
    // below already puts it back at the end.
    const Ref<IPlaylistItem> before
        = iIndex > 0 && iIndex < count - 1 ? playlist->GetItem(iIndex - 1) : Ref<IPlaylistItem>();
    const Ref<IPlaylist> moved = fActions.DeleteItems(iSelection, true, {});
    std::int32_t index = -1;
    // With A B C D and A dropped at 2, the anchor is C. It sits at 1 after the removal, which
    // gives B A C D.
    if (anchor)
        index = playlist->IndexOf(anchor);
    // The anchor was part of the selection. With A B C D and C dropped at 2, B is found at 1, so C
    // returns to 2.
    if (index < 0 && before) {
        index = playlist->IndexOf(before);
        if (index >= 0)
            ++index;
    }
    // GetNextIndex is read after the removal, so both indexes count the same shortened list. A
    // negative index means appending, which also counts as behind the next item.
    if (iAutoRecycle && (index < 0 || index >= fPlaybackControl->GetNextIndex()))
        SetStatesNormal(moved);
    if (index < 0)
        playlist->Append(moved, true);
    else
        playlist->InsertList(index, moved, true);
    update.End();
}

void TPlaylistViewTransfer::InsertDroppedPlaylist(
    std::int32_t iIndex, const Ref<IPlaylist>& iPlaylist, bool iAsContainer, bool iAutoRecycle)
{
    if (!iPlaylist)
        return;
    const Ref<IPlaylist> clone = Supports<IPlaylist>(iPlaylist->CloneList());
    if (iAsContainer) {
        // InsertList takes a list, so the single container is wrapped in a temporary one. This
        // branch returns before the state reset below.
        Ref<IPlaylist> one = fInstance->GetFactory()->CreateTemporaryPlaylist();
        one->Add(CreateContainerItem(fInstance, clone, true));
        fPlaybackControl->InsertList(iIndex, one, false);
        return;
    }
    if (iAutoRecycle && iIndex >= fPlaybackControl->GetNextIndex())
        SetStatesNormal(clone);
    fPlaybackControl->InsertList(iIndex, clone, true);
}

bool TPlaylistViewTransfer::InsertDroppedFiles(
    std::int32_t iIndex, const QMimeData* iData, bool iAsContainer, bool iAutoRecycle)
{
    const Ref<IStrings> files = GetDroppedFileNames(iData);
    // Stops before the import starts, so a drop without files leaves the playlist untouched.
    if (files->GetCount() == 0)
        return false;
    const Ref<IPlaylist> items = InsertFilesIntoPlaylist(
        fInstance, files, fInstance->GetFactory()->GetDefaultImportTasks());
    if (!items)
        return false;
    InsertDroppedPlaylist(iIndex, items, iAsContainer, iAutoRecycle);
    return true;
}

void TPlaylistViewTransfer::Copy(const Ref<IPlaylist>& iSelection)
{
    CopyPlaylistToClipboard(fInstance, iSelection);
}

void TPlaylistViewTransfer::Cut(const Ref<IPlaylist>& iSelection, TPlaylistItemTypes iConfirmTypes)
{
    // The deletion runs first and its result is copied, so items the user declined to delete don't
    // reach the clipboard.
    CopyPlaylistToClipboard(fInstance, fActions.DeleteItems(iSelection, false, iConfirmTypes));
}

bool TPlaylistViewTransfer::CanPaste()
{
    // Tests the same two sources as Paste; keep them in step, or the command is offered when Paste
    // would return false.
    return IsClipboardFormatPresent(kPlaylistClipboardFormat) || HasClipboardFiles();
}

bool TPlaylistViewTransfer::Paste(std::int32_t iIndex)
{
    // The program's own format wins when the clipboard also holds files.
    if (IsClipboardFormatPresent(kPlaylistClipboardFormat)) {
        fPlaybackControl->InsertList(iIndex, ReadPlaylistFromClipboard(fInstance), true);
        return true;
    }
    if (!HasClipboardFiles())
        return false;
    Ref<IStrings> files = CreateStrings();
    for (const QString& file : ReadClipboardFiles())
        files->Add(file);
    const Ref<IPlaylist> items = InsertFilesIntoPlaylist(
        fInstance, files, fInstance->GetFactory()->GetDefaultImportTasks());
    if (!items)
        return false;
    fPlaybackControl->InsertList(iIndex, items, true);
    return true;
}
