#pragma once

// TEPowerPlaylistImporter: reads fixed-column traffic logs (.asc): a date "dd/mm/yy", the
// start time "hh:mm:ss" and an 8-character external ID, each after one blank; the block is
// named by the minute. Lines of another form are skipped.
//
// Threads: one thread at a time per object.

#include "playlist/storage/LineBasedPlaylistImporter.h"

class TEPowerPlaylistImporter : public TLineBasedPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    ~TEPowerPlaylistImporter() override = default;

    void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist, std::int32_t iHour,
        std::int32_t iBlock, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
};
