#pragma once

// TBasePlaylistExporter: the base of every playlist exporter; each format writes the
// playlist in SavePlaylist.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BaseFileStorage.h"

class TBasePlaylistExporter : public TBaseFileStorage, public virtual IPlaylistExporter {
public:
    static const TClassInfo& ClassInfo();

    using TBaseFileStorage::TBaseFileStorage;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

protected:
    ~TBasePlaylistExporter() override = default;
};
