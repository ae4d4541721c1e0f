#pragma once

// TNaturalLogExternalIDPlaylistImporter: the NaturalLog format whose lines name items by external
// ID.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BaseNaturalLogPlaylistImporter.h"

class TNaturalLogExternalIDPlaylistImporter : public TBaseNaturalLogPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBaseNaturalLogPlaylistImporter::TBaseNaturalLogPlaylistImporter;

protected:
    ~TNaturalLogExternalIDPlaylistImporter() override = default;

    void ResolveLineItem(const QString& iID, Ref<IPlaylistItem>& oItem) override;
};
