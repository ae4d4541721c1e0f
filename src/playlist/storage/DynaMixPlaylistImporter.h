#pragma once

// TDynaMixPlaylistImporter: reads a traffic system's logs (.log): tab separated lines of
// the start time "h:mm:ss", the file name, the length "m:ss" and the title; other lines
// are skipped. A block is named by minute * 100 + second of its start. The length counts
// only where the file item has none of its own.
//
// Threads: one thread at a time per object.

#include "playlist/storage/LineBasedPlaylistImporter.h"

class TDynaMixPlaylistImporter : public TLineBasedPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    ~TDynaMixPlaylistImporter() override = default;

    void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist, std::int32_t iHour,
        std::int32_t iBlock, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
};
