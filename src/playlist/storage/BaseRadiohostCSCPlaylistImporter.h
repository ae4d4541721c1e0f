#pragma once

// TBaseRadiohostCSCPlaylistImporter: reads a traffic system's schedules (.csc): each line
// starts with the hour and minute "hhmm" of its block, a number, and the ID of the item
// (trailing blanks included). The subclasses say which kind of ID it is.
//
// Threads: one thread at a time per object.

#include "playlist/storage/LineBasedPlaylistImporter.h"

class TBaseRadiohostCSCPlaylistImporter : public TLineBasedPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    ~TBaseRadiohostCSCPlaylistImporter() override = default;

    void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist, std::int32_t iHour,
        std::int32_t iBlock, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
    // The item a line's ID names.
    virtual void ResolveLineItem(const QString& iID, Ref<IPlaylistItem>& oItem) = 0;
};
