#pragma once

// TBaseNaturalLogPlaylistImporter: reads generic text logs (.log): each line starts with
// the start time "hh:mm:ss", a blank and a 20-character ID column; the block is named by
// the minute. The subclasses say which kind of ID it is.
//
// Threads: one thread at a time per object.

#include "playlist/storage/LineBasedPlaylistImporter.h"

class TBaseNaturalLogPlaylistImporter : public TLineBasedPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    ~TBaseNaturalLogPlaylistImporter() override = default;

    void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist, std::int32_t iHour,
        std::int32_t iBlock, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
    // The item a line's ID names.
    virtual void ResolveLineItem(const QString& iID, Ref<IPlaylistItem>& oItem) = 0;
};
