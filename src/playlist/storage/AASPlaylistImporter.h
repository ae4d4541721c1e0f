#pragma once

// TAASPlaylistImporter: reads fixed-column traffic logs (.asc): a 10-character external
// ID, a blank, 30 characters, two digits, a blank and the start time "hh:mm:ss"; the block
// is named by the minute. Lines of another form are skipped.
//
// Threads: one thread at a time per object.

#include "playlist/storage/LineBasedPlaylistImporter.h"

class TAASPlaylistImporter : public TLineBasedPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    ~TAASPlaylistImporter() override = default;

    void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist, std::int32_t iHour,
        std::int32_t iBlock, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
};
