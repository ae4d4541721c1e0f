/*
 * Compares the message's type text exactly, so the same word in other letter case does not count.
 */
#include "playlist/PlaylistContentMessages.h"

#include "core/BaseMessage.h"

bool IsPlaylistContentMessage(const Ref<IBaseMessage>& iMessage)
{
    const QString type = iMessage->GetMessageType();
    return type == QLatin1String("PLAYLIST_CHANGE") || type == QLatin1String("PLAYLIST_ITEMCHANGE");
}
