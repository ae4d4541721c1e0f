/*
 * Finds the playback control an action works on and puts an item or a whole playlist into it.
 * Single items and inserted playlists share InsertAtNext, which fixes the place, inserts and
 * optionally plays within one update; loading and appending call the control directly. Whether the
 * control was playing is read before its content changes, because that decides how playback goes
 * on.
 */
#include "playout/actions/PlaylistTargetRoutines.h"

#include "app/actions/BaseAction.h"
#include "playout/PlayoutIntf.h"
#include "playout/PlayoutRoutines.h"

#include "core/Exception.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

Ref<IPlaybackControl> GetActionPlaybackControl(TBaseAction& iAction, std::int32_t iDefaultPlaylist)
{
    const std::int32_t index = iAction.PlaylistIndex(iDefaultPlaylist);
    const Ref<IPlayoutEngine> engine = GetPlayoutEngine(iAction.GetInstanceData());
    if (index >= engine->GetPlaybackControlCount())
        throw Exception(_("Invalid playlist %1").arg(index));
    return engine->GetPlaybackControl(index);
}

std::int32_t NextPlace(const Ref<IPlaybackControl>& iControl)
{
    const std::int32_t next = iControl->GetNextIndex();
    return next < 0 ? 0 : next;
}

namespace {

// iWasPlaying must be the state from before the change: a running playlist moves on to the new
// item, a stopped one is started.
void Play(const Ref<IPlaybackControl>& iControl, bool iWasPlaying)
{
    if (iWasPlaying)
        iControl->AutomationNext();
    else
        iControl->AutomationPlay();
}

// Inside one update of the control: iInsert at the next place, then with iPlay on.
void InsertAtNext(const Ref<IPlaybackControl>& iControl,
    const std::function<void(std::int32_t)>& iInsert, bool iPlay)
{
    TUpdateScope update(iControl.get());
    // Asked only when iPlay is set, and before the insertion, so the new item cannot influence the
    // answer.
    const bool wasPlaying = iPlay && iControl->IsPlaying();
    iInsert(NextPlace(iControl));
    if (iPlay)
        Play(iControl, wasPlaying);
    update.End();
}

} // namespace

void InsertItemAsNext(const Ref<IPlaybackControl>& iControl,
    const std::function<Ref<IPlaylistItem>()>& iMakeItem, bool iPlay)
{
    InsertAtNext(
        iControl,
        [&](std::int32_t iPlace) {
            // The item is made before Insert is called, so a failure leaves the list without a new
            // entry.
            const Ref<IPlaylistItem> item = iMakeItem();
            if (!item)
                throw Exception(QStringLiteral("No item could be made"));
            iControl->Insert(iPlace, Ref<IInterface>(item));
        },
        iPlay);
}

void PutPlaylist(TPlaylistTarget iTarget, const std::function<Ref<IPlaybackControl>()>& iControl,
    const std::function<Ref<IPlaylist>()>& iFetch)
{
    if (iTarget == ptLoadAndPlay) {
        const Ref<IPlaybackControl> control = iControl();
        // Read before the fetch, which may take long; a start or stop during the fetch does not
        // change the choice made here.
        const bool wasPlaying = control->IsPlaying();
        const Ref<IPlaylist> playlist = iFetch();
        control->Assign(Ref<ISerializable>(playlist));
        Play(control, wasPlaying);
        return;
    }
    const Ref<IPlaylist> playlist = iFetch();
    const Ref<IPlaybackControl> control = iControl();
    switch (iTarget) {
    case ptLoad:
        control->Assign(Ref<ISerializable>(playlist));
        break;
    case ptInsert:
    case ptInsertAndPlay:
        InsertAtNext(
            control,
            [&](std::int32_t iPlace) {
                control->InsertList(iPlace, Ref<IBaseList>(playlist), true);
            },
            iTarget == ptInsertAndPlay);
        break;
    case ptAppend:
        control->Append(Ref<IBaseList>(playlist), true);
        break;
    // Handled and returned from above; the case stays so that the switch names every target.
    case ptLoadAndPlay:
        break;
    }
}
