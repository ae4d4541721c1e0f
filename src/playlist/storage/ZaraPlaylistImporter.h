#pragma once

// TZaraPlaylistImporter: reads the playlist files of the outside radio program
// ZaraStudio (.lst): tab-separated lines whose second field is the file name; lines
// without a tab are skipped. The file has no hours of its own, so a single hour of it is
// the whole file.
//
// Threads: one thread at a time per object.

#include "playlist/storage/LineBasedPlaylistImporter.h"

class TZaraPlaylistImporter : public TLineBasedPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    ~TZaraPlaylistImporter() override = default;

    void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist, std::int32_t iHour,
        std::int32_t iBlock, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
};
