#pragma once

// TQVPEPlaylistImporter: reads a playlist with its files (.qvpe): a playlist file whose
// file items name their audio files bare, beside it. Every such name gets the file's
// folder in front; URLs and names that are already absolute stay as they are.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BasePlaylistImporter.h"

class TQVPEPlaylistImporter : public TBasePlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistImporter::TBasePlaylistImporter;

protected:
    ~TQVPEPlaylistImporter() override = default;

    Ref<IPlaylist> DoLoadPlaylist(const QString& iFilename, const Ref<IItemLookup>& iLookup,
        TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
};
