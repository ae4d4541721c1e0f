/*
 * Resolves the requested place to an index in the target playlist, inserts the items there and
 * returns that index.
 */
#include "gui/playout/mainform/BrowserInsertion.h"

#include "playout/PlayoutIntf.h"

#include "playlist/intf/PlaylistListIntf.h"

std::int32_t InsertFromBrowser(const Ref<IPlayoutEngine>& iEngine, int iTarget,
    const Ref<IPlaylist>& iItems, TInsertPosition iPosition, Qt::KeyboardModifiers iModifiers,
    std::optional<std::int32_t> iInsertionPoint)
{
    if (!iEngine || iTarget < 0 || iTarget >= iEngine->GetPlaybackControlCount() || !iItems
        || iItems->GetCount() == 0)
        return -1;
    const Ref<IPlaybackControl> playlist = iEngine->GetPlaybackControl(iTarget);
    const Ref<IBaseList> items = iItems;
    // Shift is tested first, so Shift and Ctrl together give the top. After this the modifiers no
    // longer matter.
    if (iPosition == ipAuto)
        iPosition = (iModifiers & Qt::ShiftModifier) ? ipTop
            : (iModifiers & Qt::ControlModifier)     ? ipBottom
                                                     : ipCursor;
    std::int32_t index = 0;
    switch (iPosition) {
    case ipAuto:
    case ipCursor:
        index = iInsertionPoint.value_or(playlist->GetCount());
        break;
    case ipNext:
        index = playlist->GetNextIndex();
        break;
    case ipTop:
        index = 0;
        break;
    case ipBottom:
        // The count is read before the append, because afterwards it would include the new items:
        // 12 entries before give 12 as the first new place.
        index = playlist->GetCount();
        playlist->Append(items, true);
        return index;
    }
    playlist->InsertList(index, items, true);
    return index;
}
