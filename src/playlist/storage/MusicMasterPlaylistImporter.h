#pragma once

// TMusicMasterPlaylistImporter: reads a music scheduler's older playlist files: comma
// separated lines (blanks around fields do not count) of a start time "hh:mm" and the
// database ID of the item. The first item of every hour starts hard at the full hour when
// the whole file is loaded.
//
// Threads: one thread at a time per object.

#include "playlist/storage/LineBasedPlaylistImporter.h"

class TMusicMasterPlaylistImporter : public TLineBasedPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    ~TMusicMasterPlaylistImporter() override = default;

    void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist, std::int32_t iHour,
        std::int32_t iBlock, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
};
