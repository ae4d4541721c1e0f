#pragma once

// TZillenbillerSA1PlaylistImporter: reads commercial block files (.sa1): a line that
// starts "hh:mm" opens the block of that hour and minute; a line that starts with two
// blanks is a spot of the current block, its title in columns 10 to 34 ("_" for blanks)
// and its file name from column 37 on. Spots before the first block belong to hour 0,
// block 1. Other lines are skipped.
//
// Threads: one thread at a time per object.

#include "playlist/storage/LineBasedPlaylistImporter.h"

class TZillenbillerSA1PlaylistImporter : public TLineBasedPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    ~TZillenbillerSA1PlaylistImporter() override = default;

    void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist, std::int32_t iHour,
        std::int32_t iBlock, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
};
