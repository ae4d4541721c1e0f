/*
 * Does the housekeeping on the playlist of fOwner: unpacks embedded playlists, sends done entries
 * back to the end or deletes them, marks the player that comes next and rebuilds the list of
 * coming items. The methods work on fOwner's state, and the first three read its options afresh at
 * each call and return whether they did anything. plcoRepeatMode decides between ApplyRepeatMode
 * and CleanUpHistory, so only one of the two acts on done entries under a given setting.
 */
#include "playout/PlaylistUpkeep.h"

#include "playout/OrdinaryPlayerControl.h"
#include "playout/PlaybackControl.h"
#include "playout/SourceControlIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/UpdateScope.h"
#include "playlist/intf/ContainerItemIntf.h"

namespace {

// A new entry of iList for iItem with the expected start time iExpected.
void AddExpected(const Ref<IPlaylist>& iList, const Ref<IPlaylistItem>& iItem, TDateTime iExpected)
{
    const std::int32_t index = iList->Add(iItem);
    iList->GetMetadata(index)->SetStartTime(sttExpected, iExpected);
}

} // namespace

bool TPlaylistUpkeep::UnpackEmbeddedPlaylists()
{
    if (!fOwner.TakeEmbeddedPlaylistsCheck())
        return false;
    if (!fOwner.DoGetOptions().Contains(plcoAutoUnpackEmbeddedPlaylists))
        return false;
    bool changed = false;
    std::int32_t index = 0;
    while (index < fOwner.GetCount()) {
        const Ref<IPlaylistItem> item = fOwner.GetItem(index);
        // The loop relies on UnpackEmbeddedPlaylist taking the embedded entry out of this place;
        // were it to stay, the same index would be tried for ever.
        if (Supports<IEmbeddedPlaylistPlaylistItem>(item)) {
            // The same index again: nested content and the dummy come next.
            fOwner.UnpackEmbeddedPlaylist(item);
            changed = true;
        } else {
            ++index;
        }
    }
    return changed;
}

bool TPlaylistUpkeep::ApplyRepeatMode()
{
    if (!fOwner.DoGetOptions().Contains(plcoRepeatMode))
        return false;
    bool changed = false;
    // Each done place at the top goes to the end once; a list of only done places thus
    // keeps its order and becomes waiting.
    std::int32_t remaining = fOwner.GetCount();
    // With A and B done and C waiting, A and then B move to the end, giving C, A, B; C then stops
    // the loop.
    while (remaining-- > 0 && fOwner.GetCount() > 0) {
        const Ref<IPlaylistItemMetadata> metadata = fOwner.GetMetadata(0);
        if (!TPlaybackControl::IsDone(metadata->GetState()))
            break;
        metadata->SetState(pisNormal);
        if (const Ref<IPlaybackControlItemMetadata> place
            = Supports<IPlaybackControlItemMetadata>(metadata)) {
            // ReleaseIfFinished is called while the place still refers to the source; the place
            // then drops it, so the entry waits for its next round without an old source.
            if (const Ref<ISourceControl> parked = place->GetSourceControl())
                parked->ReleaseIfFinished();
            place->SetSourceControl(nullptr);
        }
        fOwner.Move(0, fOwner.GetCount());
        changed = true;
    }
    return changed;
}

bool TPlaylistUpkeep::CleanUpHistory()
{
    const TPlaybackControlOptions options = fOwner.DoGetOptions();
    if (options.Contains(plcoRepeatMode))
        return false;
    const std::int32_t limit = fOwner.DoGetMaxHistoryCount();
    bool changed = false;
    std::int32_t index = 0;
    while (index < fOwner.GetCount()) {
        // Asked anew each round: with a limit of 2 and a total of 5 that falls by one per
        // deletion, three entries go, starting from the top.
        if (limit != 0 && limit >= fOwner.GetTotalHistoryCount())
            break;
        // A deletion brings the next entry to this index, so index moves on only when Delete
        // refuses; otherwise a refused entry would be tried for ever.
        if (TPlaybackControl::IsDone(fOwner.GetMetadata(index)->GetState())) {
            // The remove hook refuses items that a busy player still holds.
            if (fOwner.Delete(index))
                changed = true;
            else
                ++index;
        } else if (options.Contains(plcoCleanUpHistoryTop)) {
            // With this option only done entries above the first waiting one go; without it the
            // loop steps over waiting entries to done ones further down.
            break;
        } else {
            ++index;
        }
    }
    return changed;
}

void TPlaylistUpkeep::UpdateIsNext()
{
    std::int32_t next = -1;
    std::int32_t nextIndex = -1;
    for (std::int32_t n = 0; n < fOwner.GetPlayerCount(); ++n) {
        TOrdinaryPlayerControl& player = fOwner.DoGetPlayer(n);
        if (player.GetState() != psLoaded)
            continue;
        const Ref<IPlaylistItem> item = player.GetItem();
        const std::int32_t index = item ? fOwner.IndexOf(item) : -1;
        // The loaded item nearest the top wins: with player 0 at index 4 and player 1 at index 2,
        // next becomes 1. Items not in the list have index -1 and are passed over.
        if (index >= 0 && (next < 0 || index < nextIndex)) {
            next = n;
            nextIndex = index;
        }
    }
    // Each player is set, so an old mark is cleared; with next still -1 no player is marked.
    for (std::int32_t n = 0; n < fOwner.GetPlayerCount(); ++n)
        fOwner.DoGetPlayer(n).SetIsNext(n == next);
}

void TPlaylistUpkeep::UpdateNextItems()
{
    const std::int32_t limit = fOwner.GetNextItemsLimit();
    if (limit == 0)
        return;
    const Ref<IPlaylist> list = InstanceFactory(fOwner.GetInstanceData())->CreatePlaylist();
    {
        TUpdateScope update(list.get());
        std::int32_t n = 0;
        for (std::int32_t i = 0; i < fOwner.GetCount(); ++i) {
            const Ref<IPlaylistItemMetadata> metadata = fOwner.GetMetadata(i);
            if (TPlaybackControl::IsDone(metadata->GetState())
                || metadata->GetStatusFlags().Contains(pisfOverflow))
                continue;
            const Ref<IPlaylistItem> item = fOwner.GetItem(i);
            const TDateTime start = metadata->GetStartTime(sttCalculated);
            AddExpected(list, item, start);
            if (++n > limit)
                break;
            if (const Ref<IContainerPlaylistItem> container
                = Supports<IContainerPlaylistItem>(item)) {
                const Ref<IPlaylist> content = container->GetPlaylist();
                TReadScope read(content.get());
                // Its first item comes along even at the limit.
                for (std::int32_t k = 0; k < content->GetCount(); ++k) {
                    // A nested item's calculated start counts from the start of its container, so
                    // the two are added.
                    AddExpected(list, content->GetItem(k),
                        start + content->GetMetadata(k)->GetStartTime(sttCalculated));
                    // With a limit of 3, a container at the front takes one place and its first
                    // two items the others; with a limit of 1 the list gets two entries.
                    if (++n >= limit)
                        break;
                }
            }
            if (n >= limit)
                break;
        }
        update.End();
    }
    const Ref<IPlaylist> next = fOwner.GetNextItemsList();
    TUpdateScope update(next.get());
    next->Assign(list);
    for (std::int32_t i = 0; i < next->GetCount() && i < list->GetCount(); ++i)
        next->GetMetadata(i)->SetStartTime(
            sttExpected, list->GetMetadata(i)->GetStartTime(sttExpected));
    update.End();
}
