#pragma once

// TMusicGenPlaylistImporter: reads a music scheduler's logs (.log): each line starts with
// the database ID of the item and its start time "hh:mm:ss" (blanks may stand for the
// colons). The first item of every hour starts hard at the full hour when the whole file
// is loaded.
//
// Threads: one thread at a time per object.

#include "playlist/storage/LineBasedPlaylistImporter.h"

class TMusicGenPlaylistImporter : public TLineBasedPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    ~TMusicGenPlaylistImporter() override = default;

    void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist, std::int32_t iHour,
        std::int32_t iBlock, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
};
