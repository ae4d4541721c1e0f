#pragma once

// TSimpleCSVExternalIDPlaylistImporter: the simple lists whose lines name items by external ID.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BaseSimpleCSVPlaylistImporter.h"

class TSimpleCSVExternalIDPlaylistImporter : public TBaseSimpleCSVPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBaseSimpleCSVPlaylistImporter::TBaseSimpleCSVPlaylistImporter;

protected:
    ~TSimpleCSVExternalIDPlaylistImporter() override = default;

    void ResolveLineItem(
        const QString& iValue, const QString& iTitle, Ref<IPlaylistItem>& oItem) override;
};
