#pragma once

// TUkimediaPlaylistImporter: reads a scheduler's export files: comma separated lines
// (blanks around fields do not count) of at least six fields, the first the start time
// "hh:mm", the third the database ID. A block is named by its minute. When the whole file
// is loaded, the first item of every new hour or minute starts hard at that time.
//
// Threads: one thread at a time per object.

#include "playlist/storage/LineBasedPlaylistImporter.h"

class TUkimediaPlaylistImporter : public TLineBasedPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    ~TUkimediaPlaylistImporter() override = default;

    void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist, std::int32_t iHour,
        std::int32_t iBlock, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
};
