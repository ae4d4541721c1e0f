/*
 * Lets the loaded item of a player be dragged as if it were a playlist. HasDragData answers
 * whether there is something to offer, and GetDragData builds the list anew for each request, so
 * the drag works on a list of its own.
 */
#include "gui/playout/PlayerDragPanel.h"

#include "playout/PlayerControlIntf.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/QuorvaneTypes.h"
#include "core/UpdateScope.h"

TPlayerDragPanel::TPlayerDragPanel(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IPlayerControl>& iPlayerControl)
    : QWidget(iOwner)
    , fInstance(iInstance)
    , fPlayerControl(iPlayerControl)
{
    hide();
}

TPlayerDragPanel::~TPlayerDragPanel() = default;

bool TPlayerDragPanel::HasDragData(const TGUID& iGUID)
{
    return iGUID == IPlaylist::IID && fPlayerControl->GetItem();
}

Ref<ISerializableList> TPlayerDragPanel::GetDragData(const TGUID& iGUID)
{
    if (iGUID != IPlaylist::IID)
        throw EMessage(QStringLiteral("Invalid data type"));
    // The item is fetched and added within one read scope. If the player has been emptied since
    // HasDragData was asked, the result is an empty playlist rather than an error.
    const Ref<IPlaylist> playlist = fInstance->GetFactory()->CreateTemporaryPlaylist();
    TReadScope read(fPlayerControl.get());
    if (const Ref<IPlaylistItem> item = fPlayerControl->GetItem())
        playlist->Add(Ref<IInterface>(item));
    return Ref<ISerializableList>(playlist);
}
