#pragma once

// The error item that importers put in the place of an entry they could not read: an
// object of the item class "Error" that the factory knows, or the stand-in error item
// while it knows none; titled with the message.

#include "playlist/intf/PlaylistItemIntf.h"

class IInstanceData;

Ref<IPlaylistItem> CreateErrorPlaylistItem(
    const Ref<IInstanceData>& iInstance, const QString& iMessage);
