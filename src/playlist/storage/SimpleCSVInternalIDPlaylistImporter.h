#pragma once

// TSimpleCSVInternalIDPlaylistImporter: the simple lists whose lines name items by internal ID.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BaseSimpleCSVPlaylistImporter.h"

class TSimpleCSVInternalIDPlaylistImporter : public TBaseSimpleCSVPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBaseSimpleCSVPlaylistImporter::TBaseSimpleCSVPlaylistImporter;

protected:
    ~TSimpleCSVInternalIDPlaylistImporter() override = default;

    void ResolveLineItem(
        const QString& iValue, const QString& iTitle, Ref<IPlaylistItem>& oItem) override;
};
