#pragma once

// TRadiohostCSCInternalIDPlaylistImporter: the RadiohostCSC format whose lines name items by
// internal ID.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BaseRadiohostCSCPlaylistImporter.h"

class TRadiohostCSCInternalIDPlaylistImporter : public TBaseRadiohostCSCPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBaseRadiohostCSCPlaylistImporter::TBaseRadiohostCSCPlaylistImporter;

protected:
    ~TRadiohostCSCInternalIDPlaylistImporter() override = default;

    void ResolveLineItem(const QString& iID, Ref<IPlaylistItem>& oItem) override;
};
