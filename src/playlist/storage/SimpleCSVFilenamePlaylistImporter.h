#pragma once

// TSimpleCSVFilenamePlaylistImporter: the simple lists whose lines name files, with an
// optional title in the third field.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BaseSimpleCSVPlaylistImporter.h"

class TSimpleCSVFilenamePlaylistImporter : public TBaseSimpleCSVPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBaseSimpleCSVPlaylistImporter::TBaseSimpleCSVPlaylistImporter;

protected:
    ~TSimpleCSVFilenamePlaylistImporter() override = default;

    void ResolveLineItem(
        const QString& iValue, const QString& iTitle, Ref<IPlaylistItem>& oItem) override;
};
