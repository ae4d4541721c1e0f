#pragma once

// TTalpaOMSPlaylistImporter: reads fixed-column traffic logs (.asc): a 7-character code, a
// blank, 60 characters, two digits, a blank, the start time "hh:mm:ss", a blank and a
// number; the item's external ID is "CB " and the code. The block is named by the minute.
// Lines of another form are skipped.
//
// Threads: one thread at a time per object.

#include "playlist/storage/LineBasedPlaylistImporter.h"

class TTalpaOMSPlaylistImporter : public TLineBasedPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    ~TTalpaOMSPlaylistImporter() override = default;

    void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist, std::int32_t iHour,
        std::int32_t iBlock, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
};
