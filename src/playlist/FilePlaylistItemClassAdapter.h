#pragma once

// The factory's view of the file item class: IFilePlaylistItemClass, answered by the
// class operation of TFilePlaylistItem.

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/FactoryClassAdapter.h"

class TFilePlaylistItemClassAdapter : public TFactoryClassAdapter, public IFilePlaylistItemClass {
public:
    using TFactoryClassAdapter::TFactoryClassAdapter;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    bool SupportsExtension(const QString& iExtension) override;
};
