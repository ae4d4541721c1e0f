#pragma once

// TBaseTLFPlaylistImporter: reads tab separated logs (.tlf) under a "Starttime" column
// header: the start time "hh:mm:ss", the length "mm:ss", free columns, two one-letter
// columns and the ID of the item; the block is named by the minute. The subclasses say
// which kind of ID it is.
//
// Threads: one thread at a time per object.

#include "playlist/storage/LineBasedPlaylistImporter.h"

class TBaseTLFPlaylistImporter : public TLineBasedPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    ~TBaseTLFPlaylistImporter() override = default;

    void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist, std::int32_t iHour,
        std::int32_t iBlock, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
    // The item a line's ID names.
    virtual void ResolveLineItem(const QString& iID, Ref<IPlaylistItem>& oItem) = 0;
};
