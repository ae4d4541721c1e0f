#pragma once

// TNaturalLogInternalIDPlaylistImporter: the NaturalLog format whose lines name items by internal
// ID.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BaseNaturalLogPlaylistImporter.h"

class TNaturalLogInternalIDPlaylistImporter : public TBaseNaturalLogPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBaseNaturalLogPlaylistImporter::TBaseNaturalLogPlaylistImporter;

protected:
    ~TNaturalLogInternalIDPlaylistImporter() override = default;

    void ResolveLineItem(const QString& iID, Ref<IPlaylistItem>& oItem) override;
};
