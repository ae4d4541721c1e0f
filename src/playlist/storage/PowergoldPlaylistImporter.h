#pragma once

// TPowergoldPlaylistImporter: reads a music scheduler's automation files (.ptm): each
// line holds a start time "hh:mm:ss" and, after blanks, the database ID of the item,
// anywhere in the line. The first item of every hour starts hard at the full hour when
// the whole file is loaded.
//
// Threads: one thread at a time per object.

#include "playlist/storage/LineBasedPlaylistImporter.h"

class TPowergoldPlaylistImporter : public TLineBasedPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    ~TPowergoldPlaylistImporter() override = default;

    void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist, std::int32_t iHour,
        std::int32_t iBlock, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
};
