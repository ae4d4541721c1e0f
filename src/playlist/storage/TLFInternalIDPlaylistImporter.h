#pragma once

// TTLFInternalIDPlaylistImporter: the TLF format whose lines name items by internal ID.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BaseTLFPlaylistImporter.h"

class TTLFInternalIDPlaylistImporter : public TBaseTLFPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBaseTLFPlaylistImporter::TBaseTLFPlaylistImporter;

protected:
    ~TTLFInternalIDPlaylistImporter() override = default;

    void ResolveLineItem(const QString& iID, Ref<IPlaylistItem>& oItem) override;
};
