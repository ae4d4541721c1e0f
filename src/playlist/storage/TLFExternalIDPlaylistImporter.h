#pragma once

// TTLFExternalIDPlaylistImporter: the TLF format whose lines name items by external ID.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BaseTLFPlaylistImporter.h"

class TTLFExternalIDPlaylistImporter : public TBaseTLFPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBaseTLFPlaylistImporter::TBaseTLFPlaylistImporter;

protected:
    ~TTLFExternalIDPlaylistImporter() override = default;

    void ResolveLineItem(const QString& iID, Ref<IPlaylistItem>& oItem) override;
};
