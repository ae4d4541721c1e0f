#pragma once

// TRadiohostCSCExternalIDPlaylistImporter: the RadiohostCSC format whose lines name items by
// external ID.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BaseRadiohostCSCPlaylistImporter.h"

class TRadiohostCSCExternalIDPlaylistImporter : public TBaseRadiohostCSCPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBaseRadiohostCSCPlaylistImporter::TBaseRadiohostCSCPlaylistImporter;

protected:
    ~TRadiohostCSCExternalIDPlaylistImporter() override = default;

    void ResolveLineItem(const QString& iID, Ref<IPlaylistItem>& oItem) override;
};
