#pragma once

// TQVPJPlaylistImporter: reads the JSON playlist (.qvpj, .json): one object with the
// playlist's fields and the array "Items".
//
// Threads: one thread at a time per object.

#include "playlist/storage/BasePlaylistImporter.h"

class TQVPJPlaylistImporter : public TBasePlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistImporter::TBasePlaylistImporter;

protected:
    ~TQVPJPlaylistImporter() override = default;
    Ref<IPlaylist> DoLoadPlaylist(const QString& iFilename, const Ref<IItemLookup>& iLookup,
        TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
};
