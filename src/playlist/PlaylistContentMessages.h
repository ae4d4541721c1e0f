#pragma once

// Whether a message a container's queue received is a change of one of its content lists
// or of an item in them ("PLAYLIST_CHANGE", "PLAYLIST_ITEMCHANGE").

#include "core/Interface.h"

class IBaseMessage;

bool IsPlaylistContentMessage(const Ref<IBaseMessage>& iMessage);
