/*
 * Decides whether a network message announces a change to one given playlist.
 * IsPlaylistChangeMessage checks the kind of message first, gets the details from
 * PlaylistChangePayload, then compares database, slot and sub-playlist before weighing the
 * version.
 */
#include "db/intf/PlaylistChangeMessage.h"

#include "core/MessageDispatcherIntf.h"
#include "core/PersistentStorageIntf.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"

#include <QVariant>

Ref<IPersistentObject> PlaylistChangePayload(const Ref<IBaseMessage>& iMessage)
{
    // An attached object wins over the JSON text; attached data of another type gives null without
    // trying the text.
    if (Ref<IPersistentStorage> data = Supports<IPersistentStorage>(iMessage->GetExtData()))
        return data->GetType() == ptObject ? data->AsObject() : Ref<IPersistentObject>();
    if (iMessage->GetDataCount() < 3)
        return {};
    try {
        Ref<IPersistentStorage> parsed = JSONToPersistentStorage(iMessage->GetData(2).toString());
        return parsed && parsed->GetType() == ptObject ? parsed->AsObject()
                                                       : Ref<IPersistentObject>();
    } catch (...) {
        // Text that fails to parse is treated like a message without a payload.
        return {};
    }
}

bool IsPlaylistChangeMessage(const Ref<IBaseMessage>& iMessage, const QString& iDatabaseID,
    int iSubPlaylist, const Ref<IPlaylistVersionInfo>& iVersionInfo, TDateTime iSlot)
{
    if (!iMessage || iMessage->GetMessageType() != QLatin1String("NETWORKMSG")
        || iMessage->GetDataCount() < 1
        || iMessage->GetData(0).toString() != QLatin1String("DB_PLAYLIST_CHANGE"))
        return false;
    const Ref<IPersistentObject> payload = PlaylistChangePayload(iMessage);
    if (!payload || payload->FindString(QStringLiteral("Database"), QString()) != iDatabaseID)
        return false;
    if (ISO8601ToDateTime(payload->FindString(QStringLiteral("Slot"), QString()), -1) != iSlot)
        return false;
    // A payload without a SubPlaylist counts as 0, the master playlist.
    if (payload->FindNumber(QStringLiteral("SubPlaylist"), 0) != iSubPlaylist)
        return false;
    // A version equal to the caller's is no change for it. Without iVersionInfo the version is not
    // looked at.
    if (iVersionInfo
        && payload->FindObjectOrEmpty(QStringLiteral("VersionInfo"))
                ->FindString(QStringLiteral("Version"), QString())
            == iVersionInfo->GetVersion())
        return false;
    return true;
}
