#pragma once

// The advertising update until the advertising scheduler lands: it knows no advertising
// database, so it inspects every advertising container of the playlist, changes none, and
// says for each why: "Database information missing" without a database binding,
// "Unknown database: %s" with one.

#include "gui/playout/playlistview/PlaylistAdvertisingUpdate.h"

#include "core/InterfacedObject.h"

class TStandInPlaylistAdvertisingUpdate : public TInterfacedObject,
                                          public virtual IPlaylistAdvertisingUpdate {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
    void UpdatePlaylistAdvertising(const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylist>& iPlaylist, std::int32_t& oInspected,
        const Ref<IProgressIndicator>& iProgress, QStringList& oMessages,
        std::int32_t& oChanged) override;
};
