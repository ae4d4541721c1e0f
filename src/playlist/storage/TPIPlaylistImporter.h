#pragma once

// TTPIPlaylistImporter: reads text playlists (.tpi, .txt, UTF-8) whose lines carry a start
// time, a timing letter, a line type and its value, cut at tabs when the line has one,
// else at commas. Line types: "O" options for the lines after it (ItemType, ImportTasks),
// "B" block starts (numbered, or counting on per file), "D" dummies, "E" and "I" items by
// external or internal ID, "F" files with title, artist and item type, "R" remarks. Lines
// without a time belong to the hour of the last line that had one.
//
// Threads: one thread at a time per object.

#include "playlist/storage/LineBasedPlaylistImporter.h"

class TTPIPlaylistImporter : public TLineBasedPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    ~TTPIPlaylistImporter() override = default;

    TLineEncoding GetEncoding() override { return leUTF8; }
    void BeginParse(const Ref<IPlaylist>& iPlaylist, std::int32_t iHour, std::int32_t iBlock,
        const Ref<IItemLookup>& iLookup, TFileImportTasks iFileImportTasks) override;
    void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist, std::int32_t iHour,
        std::int32_t iBlock, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;

private:
    // Forced on the file items of the following lines; pitUnknown for none.
    TPlaylistItemType fOverrideItemType = pitUnknown;
    TFileImportTasks fImportTasks;
};
