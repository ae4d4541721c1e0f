/*
 * Tells where a drop comes from and turns its data into a playlist, or null when there is none to
 * take.
 */
#include "gui/editors/PlaylistDropData.h"

#include "gui/framework/Clipboard.h"
#include "gui/framework/ListDragMimeData.h"
#include "gui/framework/ListTreeViewIntf.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/ListIntf.h"

#include <QMimeData>
#include <QWidget>

bool IsInternalPlaylistDrop(const QMimeData* iData)
{
    const auto* mime = qobject_cast<const TListDragMimeData*>(iData);
    return mime && mime->Source();
}

Ref<IPlaylist> DroppedPlaylist(
    const Ref<IInstanceData>& iInstance, const QMimeData* iData, const QObject* iTarget)
{
    if (!iData)
        return {};
    // Drag data of this type is settled inside this block and never reaches the clipboard format
    // below, so a control can't take back its own drag that way.
    if (const auto* mime = qobject_cast<const TListDragMimeData*>(iData)) {
        if (!mime->Source() || mime->Source() == iTarget)
            return {};
        auto* source = dynamic_cast<ISerializableListDragSource*>(mime->Source());
        if (!source || !source->HasDragData(IPlaylist::IID))
            return {};
        return Supports<IPlaylist>(source->GetDragData(IPlaylist::IID));
    }
    if (!iData->hasFormat(ClipboardMimeType(QString::fromLatin1(kPlaylistClipboardFormat))))
        return {};
    try {
        return ReadPlaylist(iInstance, iData);
    } catch (const std::exception&) {
        // Data that fails to parse counts as no playlist.
        return {};
    }
}
