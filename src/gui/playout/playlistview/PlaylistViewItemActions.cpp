/*
 * Carries out the playlist commands on a selection that the caller hands in, by changing the items
 * themselves or the playlist behind the playback control. Items are matched to the playlist by
 * identity through IndexOf, because a position in the selection says nothing about the position in
 * the playlist. Creating containers and hooks follows one pattern: build the new item, find the
 * selection's lowest index, insert there. Questions to the user are asked while no update scope is
 * open. An empty or null selection leaves the playlist unchanged.
 */
#include "gui/playout/playlistview/PlaylistViewItemActions.h"

#include "gui/framework/EditPlaylistItemWindows.h"
#include "gui/playout/playlistview/PlaylistAdvertisingUpdate.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/ProgressFormIndicator.h"

#include "playout/CartwallIntf.h"
#include "playout/PlayerControlIntf.h"
#include "playout/PlayoutIntf.h"
#include "playout/PlayoutRoutines.h"

#include "playlist/intf/ItemFactoryRoutines.h"
#include "playlist/MultiTrackContainerPlaylistItem.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QApplication>

#include <algorithm>
#include <QMessageBox>

namespace {

// The selection's items with their metadata, in order.
template <class F> void ForEachSelected(const Ref<IPlaylist>& iSelection, F iCall)
{
    // Callers that don't test the selection themselves, such as SetItemStates and SetTiming, rely
    // on null being a no-op here.
    if (!iSelection)
        return;
    for (std::int32_t i = 0; i < iSelection->GetCount(); ++i)
        iCall(iSelection->GetItem(i));
}

} // namespace

TPlaylistViewItemActions::TPlaylistViewItemActions(
    Ref<IInstanceData> iInstance, Ref<IPlaybackControl> iPlaybackControl)
    : fInstance(std::move(iInstance))
    , fPlaybackControl(std::move(iPlaybackControl))
{
}

// Every early exit returns the still empty playlist, so the caller tells "nothing removed" by its
// count and not by null.
Ref<IPlaylist> TPlaylistViewItemActions::DeleteItems(
    const Ref<IPlaylist>& iSelection, bool iIsMove, TPlaylistItemTypes iConfirmTypes)
{
    Ref<IPlaylist> removed = fInstance->GetFactory()->CreateTemporaryPlaylist();
    if (!iSelection || iSelection->GetCount() == 0)
        return removed;
    if (!iIsMove && !iConfirmTypes.IsEmpty()) {
        // Stays empty when no selected item is of a type to confirm; the deletion then goes ahead
        // without a question.
        QString titles;
        ForEachSelected(iSelection, [&](const Ref<IPlaylistItem>& iItem) {
            if (iConfirmTypes.Contains(iItem->GetItemType()))
                titles += iItem->GetTitle() + u'\r';
        });
        if (!titles.isEmpty()
            && !ConfirmYesNo(
                _("Do you really want to delete these items?") + QStringLiteral("\r\r") + titles,
                false))
            return removed;
    }
    // Opened only after the question, so the playlist isn't locked while the dialog waits. The
    // indexes are looked up after it too, so they fit the playlist as it is by then.
    TUpdateScope update(fPlaybackControl.get());
    TUpdateScope collect(removed.get());
    for (std::int32_t i = 0; i < iSelection->GetCount(); ++i) {
        const Ref<IPlaylistItem> item = iSelection->GetItem(i);
        // Looked up anew for each item, since every deletion moves the later ones up: with items
        // at 2 and 5 selected, the second is found at 4 once the first has gone. An item no longer
        // in the playlist gives a negative index and is skipped.
        const std::int32_t index = fPlaybackControl->IndexOf(item);
        if (index < 0)
            continue;
        // Must be read before Delete, after which this index belongs to the next item or to none.
        const Ref<IPlaylistItemMetadata> metadata = fPlaybackControl->GetMetadata(index);
        // An item that the playlist refuses to delete stays out of the result, which so holds just
        // what really went.
        if (fPlaybackControl->Delete(index))
            removed->AddWithMetadata(item, metadata);
    }
    collect.End();
    update.End();
    return removed;
}

void TPlaylistViewItemActions::SetItemStates(
    const Ref<IPlaylist>& iSelection, TPlaylistItemState iState)
{
    TUpdateScope update(fPlaybackControl.get());
    ForEachSelected(iSelection,
        [&](const Ref<IPlaylistItem>& iItem) { fPlaybackControl->SetItemState(iItem, iState); });
    update.End();
}

// Goes over the whole playlist and takes no selection.
void TPlaylistViewItemActions::RecycleAll()
{
    TUpdateScope update(fPlaybackControl.get());
    for (std::int32_t i = 0; i < fPlaybackControl->GetCount(); ++i)
        fPlaybackControl->SetItemState(fPlaybackControl->GetItem(i), pisNormal);
    update.End();
}

void TPlaylistViewItemActions::ChangeLinked(const Ref<IPlaylist>& iSelection, TSwitchChange iChange)
{
    ForEachSelected(iSelection, [&](const Ref<IPlaylistItem>& iItem) {
        // The whole option set is read, changed in one member and written back, so the item's
        // other options survive. With scToggle each item flips on its own state: a linked and an
        // unlinked item swap states instead of becoming equal.
        TPlaylistItemOptions options = iItem->GetOptions();
        if (SwitchedOn(options.Contains(pioLinked), iChange))
            options.Include(pioLinked);
        else
            options.Exclude(pioLinked);
        iItem->SetOptions(options);
    });
}

void TPlaylistViewItemActions::SetTiming(const Ref<IPlaylist>& iSelection, TTiming iTiming)
{
    ForEachSelected(
        iSelection, [&](const Ref<IPlaylistItem>& iItem) { iItem->SetTiming(iTiming); });
}

std::int32_t TPlaylistViewItemActions::LowestIndex(const Ref<IPlaylist>& iSelection)
{
    TReadScope read(fPlaybackControl.get());
    // Starting from the count makes "none found" an insertion at the end. In a playlist of 10, a
    // selection at 7, 3 and one item not in it goes from 10 to 7 to 3.
    std::int32_t lowest = fPlaybackControl->GetCount();
    ForEachSelected(iSelection, [&](const Ref<IPlaylistItem>& iItem) {
        const std::int32_t index = fPlaybackControl->IndexOf(iItem);
        if (index >= 0 && index < lowest)
            lowest = index;
    });
    return lowest;
}

void TPlaylistViewItemActions::InsertAndOfferRemoval(
    const Ref<IPlaylist>& iSelection, const Ref<IPlaylistItem>& iContainer)
{
    // The container goes in before the question, so No leaves it next to the originals. The index
    // is taken while the originals are still there to mark the place.
    fPlaybackControl->Insert(LowestIndex(iSelection), iContainer);
    if (!ConfirmYesNo(_("Container has been created. Delete original items?"), true))
        return;
    TUpdateScope update(fPlaybackControl.get());
    // Removed by item and not by index, because the inserted container has already shifted the
    // originals.
    ForEachSelected(
        iSelection, [&](const Ref<IPlaylistItem>& iItem) { fPlaybackControl->Remove(iItem); });
    update.End();
}

void TPlaylistViewItemActions::CreateContainer(const Ref<IPlaylist>& iSelection)
{
    if (iSelection && iSelection->GetCount() > 0)
        InsertAndOfferRemoval(iSelection, CreateContainerItem(fInstance, iSelection, true));
}

void TPlaylistViewItemActions::CreateMultiTrackContainer(const Ref<IPlaylist>& iSelection)
{
    if (!iSelection || iSelection->GetCount() == 0)
        return;
    Ref<IMultiTrackContainerPlaylistItem> container(
        NewObject<TMultiTrackContainerPlaylistItem>(fInstance));
    // The container's timeline is given a copy of the selection, so its items are separate from
    // the originals that may be removed afterwards.
    const Ref<IPlaylist> copy = fInstance->GetFactory()->CreatePlaylist();
    copy->Copy(Ref<ISerializableList>(iSelection));
    container->GetPlaylist()->AddPlaylist(copy, 0, false, 0, 0, 0, {});
    InsertAndOfferRemoval(iSelection, Ref<IPlaylistItem>(container.get()));
}

void TPlaylistViewItemActions::CreateHookContainer(const Ref<IPlaylist>& iSelection)
{
    if (!iSelection || iSelection->GetCount() == 0)
        return;
    const Ref<IPlaylistItem> hooks(fInstance->GetFactory()->CreateHookContainer(iSelection).get());
    // Unlike the containers above, hooks are added without offering to remove the originals.
    fPlaybackControl->Insert(LowestIndex(iSelection), hooks);
}

Ref<IPlaylist> TPlaylistViewItemActions::NewHooks(const Ref<IPlaylist>& iSelection)
{
    const Ref<IFactory> factory = fInstance->GetFactory();
    Ref<IPlaylist> hooks = factory->CreatePlaylist();
    ForEachSelected(iSelection, [&](const Ref<IPlaylistItem>& iItem) {
        // The factory makes one hook container from a whole playlist, so each item is wrapped in a
        // playlist of its own to get one hook per item. The result keeps the selection's order.
        Ref<IPlaylist> one = factory->CreateTemporaryPlaylist();
        one->Add(iItem);
        hooks->Add(Ref<IPlaylistItem>(factory->CreateHookContainer(one).get()));
    });
    return hooks;
}

void TPlaylistViewItemActions::CreateIndividualHooks(const Ref<IPlaylist>& iSelection)
{
    if (!iSelection || iSelection->GetCount() == 0)
        return;
    const std::int32_t index = LowestIndex(iSelection);
    fPlaybackControl->InsertList(index, NewHooks(iSelection), false);
}

void TPlaylistViewItemActions::AddHooksToCartwall(const Ref<IPlaylist>& iSelection)
{
    const Ref<IPlayoutEngine> engine = TryGetPlayoutEngine(fInstance);
    // Both the engine and its cartwall may be absent; the hooks are built only once both are known
    // to exist.
    const Ref<ICartwallControl> cartwall = engine ? engine->GetCartwallControl() : nullptr;
    if (!cartwall || !iSelection || iSelection->GetCount() == 0)
        return;
    cartwall->AddPlaylistItems(NewHooks(iSelection));
}

bool TPlaylistViewItemActions::IsOnAir(const Ref<IPlaylistItem>& iItem)
{
    const std::int32_t player = fPlaybackControl->GetPlayerOfItem(iItem);
    // A negative player number means that no player holds the item, and must be ruled out before
    // GetPlayer is called.
    return player >= 0 && fPlaybackControl->GetPlayer(player)->GetState() == psPlaying;
}

void TPlaylistViewItemActions::ShowPFLContainer(
    QWidget* iOwner, const Ref<IPlaylist>& iItems, const QString& iTitle)
{
    // This container serves the window alone and is never inserted into the playlist.
    const Ref<IPlaylistItem> item = fInstance->GetFactory()->CreateContainerPlaylistItem();
    item->SetTitle(iTitle);
    const double fade = fInstance->GetDefaultFadeDuration();
    item->SetFadeDuration(fade);
    // The contents are reached through the container interface; the outer and inner fades both get
    // the instance's default duration.
    if (const Ref<IContainerPlaylistItem> container = Supports<IContainerPlaylistItem>(item)) {
        container->SetInnerFadeDuration(fade);
        container->GetPlaylist()->Copy(Ref<ISerializableList>(iItems));
    }
    ShowEditPlaylistItem(iOwner, fInstance, item, false, {});
}

void TPlaylistViewItemActions::SelectionPFL(QWidget* iOwner, const Ref<IPlaylist>& iSelection)
{
    if (!iSelection || iSelection->GetCount() == 0)
        return;
    if (iSelection->GetCount() == 1) {
        // A single item is handed over itself, not as a copy, together with its metadata and
        // on-air state. Several items go in as copies in a container, which is opened as not on
        // air.
        const Ref<IPlaylistItem> item = iSelection->GetItem(0);
        ShowEditPlaylistItem(iOwner, fInstance, item, IsOnAir(item), iSelection->GetMetadata(0));
        return;
    }
    ShowPFLContainer(iOwner, iSelection, _("Selection PFL"));
}

void TPlaylistViewItemActions::MassEdit(QWidget* iOwner, const Ref<IPlaylist>& iSelection)
{
    if (!iSelection || iSelection->GetCount() == 0)
        return;
    // The dialog works on clones, so cancelling leaves the originals untouched.
    const Ref<IPlaylist> copies = Supports<IPlaylist>(iSelection->Clone());
    if (!MassEditPlaylistItems(iOwner, fInstance, copies))
        return;
    // Copies and originals are paired by position; the smaller count keeps both lookups in range
    // should the lists differ in length.
    const std::int32_t count = std::min(iSelection->GetCount(), copies->GetCount());
    for (std::int32_t i = 0; i < count; ++i)
        iSelection->GetItem(i)->Assign(Ref<ISerializable>(copies->GetItem(i).get()));
}

void TPlaylistViewItemActions::PlaylistPFL(QWidget* iOwner)
{
    ShowPFLContainer(iOwner, Ref<IPlaylist>(fPlaybackControl.get()), _("Playlist PFL"));
}

void TPlaylistViewItemActions::UpdateAdvertising(IPlaylistAdvertisingUpdate& iUpdate)
{
    // The counters and messages live here and are filled through references during Run, then read
    // after it has returned.
    std::int32_t inspected = 0;
    std::int32_t changed = 0;
    QStringList messages;
    TProgressFormIndicator progress(
        fInstance, _("Update Advertising"), true, acNoErrors, QApplication::activeWindow());
    progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
        iUpdate.UpdatePlaylistAdvertising(fInstance, Ref<IPlaylist>(fPlaybackControl.get()),
            inspected, iProgress, messages, changed);
    });
    // Shown only when there are messages, whereas the counts below are told in any case.
    if (!messages.isEmpty())
        QMessageBox::information(
            QApplication::activeWindow(), _("Update Advertising"), messages.join(u'\n'));
    QMessageBox::information(QApplication::activeWindow(), _("Update Advertising"),
        _("Advertising containers inspected: %1, changed: %2").arg(inspected).arg(changed));
}
