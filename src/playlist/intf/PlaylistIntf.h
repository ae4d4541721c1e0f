#pragma once

// The playlist and item model as the rest of the system uses it: the item and playlist
// interfaces, the marker and item-state types and the legacy class-name mapping.
//
// Items and playlists are program objects of the central instance (their constructors
// take the instance); they are read and changed under their own lock (BeginRead/EndRead,
// BeginUpdate/EndUpdate), and every getter of their interfaces takes the read lock itself.
//
// It includes the parts by area; a source that needs one area only includes that part.

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/intf/CueDataIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "playlist/intf/PlaylistStorageIntf.h"
#include "playlist/intf/PlaylistTypes.h"
