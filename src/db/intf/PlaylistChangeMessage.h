#pragma once

// Whether a message announces a change of one hour playlist: "NETWORKMSG" of type
// "DB_PLAYLIST_CHANGE" whose payload ({"Database", "Slot", "SubPlaylist", "VersionInfo"})
// names the database, the slot exactly and the sub-playlist, and, when a version record
// is given, a version other than its own (a save of one's own is no news). The payload is
// the message's extra data as the instance sends it, or the JSON text of its third value
// as it comes from the network.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

class IBaseMessage;
class IPersistentObject;
class IPlaylistVersionInfo;

// The announcement's payload object; null when it has none or it is no object.
Ref<IPersistentObject> PlaylistChangePayload(const Ref<IBaseMessage>& iMessage);

bool IsPlaylistChangeMessage(const Ref<IBaseMessage>& iMessage, const QString& iDatabaseID,
    int iSubPlaylist, const Ref<IPlaylistVersionInfo>& iVersionInfo, TDateTime iSlot);
