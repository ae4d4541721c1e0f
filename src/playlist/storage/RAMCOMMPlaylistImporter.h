#pragma once

// TRAMCOMMPlaylistImporter: reads a traffic system's logs (.txt) of comma separated
// records: "20" opens a block at its time "hh:mm" (the block is named by the minute), "21"
// closes it, "11" is a spot whose cart number names a file in the cart folder (setting
// "BaseDir" of section "RAM-COMM", else the log's folder) with the extension of setting
// "FileExtension" (".mp3"). Spots outside a block belong to no hour and no block.
//
// Threads: one thread at a time per object.

#include "playlist/storage/LineBasedPlaylistImporter.h"

class TRAMCOMMPlaylistImporter : public TLineBasedPlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    ~TRAMCOMMPlaylistImporter() override = default;

    void BeginImport(const QString& iFilename, const Ref<IItemLookup>& iLookup) override;
    void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist, std::int32_t iHour,
        std::int32_t iBlock, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;

private:
    // The cart folder, ending in "/" unless empty, and the carts' extension.
    QString fBaseDir;
    QString fExtension;
};
