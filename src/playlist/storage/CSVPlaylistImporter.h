#pragma once

// TCSVPlaylistImporter: reads CSV lists of timed entries (.csv), one per line in comma
// text: the start time "hh:mm...", the internal ID, the external ID and the file name, the
// first of them that is not empty naming the item. Only the hour of the time counts: it
// selects the lines of a single hour, and a whole-file import puts a hard fixed time at
// the full hour on the first item of every hour. A line that is not of this form (a
// header, a blank line) becomes an error item.
//
// Threads: one thread at a time per object.

#include "playlist/storage/LineBasedPlaylistImporter.h"

class TCSVPlaylistImporter : public TLineBasedPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    ~TCSVPlaylistImporter() override = default;

    void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist, std::int32_t iHour,
        std::int32_t iBlock, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
};
