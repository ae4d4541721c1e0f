/*
 * Wraps a cart's playlist item in a new playlist each time drag data is asked for.
 */
#include "core/InstanceDataIntf.h"
#include "gui/cartwall/CartPlayerDragSource.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/FactoryIntf.h"
#include "core/QuorvaneTypes.h"

TCartPlayerDragSource::TCartPlayerDragSource(
    QWidget* iOwner, const Ref<IPlaylistItem>& iItem, const Ref<IInstanceData>& iInstance)
    : QWidget(iOwner)
    , fItem(iItem)
    , fInstance(iInstance)
{
    hide();
}

TCartPlayerDragSource::~TCartPlayerDragSource() = default;

bool TCartPlayerDragSource::HasDragData(const TGUID& iGUID)
{
    return iGUID == IPlaylist::IID;
}

Ref<ISerializableList> TCartPlayerDragSource::GetDragData(const TGUID& iGUID)
{
    if (!HasDragData(iGUID))
        throw EMessage(QStringLiteral("Invalid data type"));
    const Ref<IPlaylist> playlist = fInstance->GetFactory()->CreatePlaylist();
    // The item is cloned, so that the receiver's playlist does not share it with the cart. A null
    // item gives an empty playlist.
    if (fItem)
        playlist->Add(Ref<IInterface>(Supports<IPlaylistItem>(fItem->Clone())));
    return Ref<ISerializableList>(playlist);
}
