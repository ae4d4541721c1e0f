#pragma once

// TPlaybackLinks: the features of a playback control that look at neighbouring places.
//
// Linked items: an item with pioLinked is followed without a gap by the next waiting
// item, its link slave, which its master's player starts as soon as the linked item no
// longer holds the air (the linked item sounds on in the background): at once when the
// slave was prebuffered, else as soon as its background open has loaded it, so that no
// open runs under the control's lock. A linked item that
// is cueable and has a padding is instead played detached together with the item after
// it. The link flags of the places say which is which: pisfInLinkChain (the place follows
// a linked item), pisfLinkSlave (played by the link mechanism, not on its own) and
// pisfLinkSlavePadded (a padded linked item). Only waiting and playing places take part;
// done places are passed over without breaking a chain.
//
// Auto hook containers are filled, before they open and after every update cycle, with
// the waiting music items that follow them: from the first marker after them on, unless
// another auto hook container comes before a marker.
//
// It keeps no state; every operation runs under the control's lock.

#include "core/Interface.h"

class IPlaylistItem;
class TPlaybackControl;
class TPlayerControl;

class TPlaybackLinks {
public:
    explicit TPlaybackLinks(TPlaybackControl& iOwner)
        : fOwner(iOwner)
    {
    }

    // Recomputes the three link flags of every place.
    void UpdateLinkFlags();
    // Starts the link slave of the player's item in that player, or opens it there to
    // start once loaded; whether it took one.
    bool AdvanceLinkChain(TPlayerControl& iPlayer);
    // Starts the item of a player that was to start once its background open had loaded
    // it (a link slave, an item loaded on demand by a start).
    void StartOnceLoaded(TPlayerControl& iPlayer);
    // Fills the auto hook container iItem, or every waiting one when iItem is none.
    void UpdateAutoHookContainers(const Ref<IPlaylistItem>& iItem);

private:
    // Starts the player's loaded item and notes its start.
    void StartLink(TPlayerControl& iPlayer);

    TPlaybackControl& fOwner;
};
