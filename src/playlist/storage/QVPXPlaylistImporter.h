#pragma once

// TQVPXPlaylistImporter: reads a playlist package (.qvpx): under the root "Playlists" one
// "Playlist" element per hour, tagged with the attribute "Hour" (0 to 23) and, for a
// block, the attribute "Block". The package is parsed once per import; an hour or block
// gives the entries of every playlist tagged so, in document order.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BasePlaylistImporter.h"

class ISXMLDocument;

class TQVPXPlaylistImporter : public TBasePlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistImporter::TBasePlaylistImporter;

protected:
    ~TQVPXPlaylistImporter() override;

    void BeginImport(const QString& iFilename, const Ref<IItemLookup>& iLookup) override;
    Ref<IPlaylist> DoLoadPlaylist(const QString& iFilename, const Ref<IItemLookup>& iLookup,
        TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
    Ref<IPlaylist> DoLoadPlaylistFiltered(const QString& iFilename, std::int32_t iHour,
        std::int32_t iBlock, const Ref<IItemLookup>& iLookup, TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;

private:
    // The parsed package of the current import.
    Ref<ISXMLDocument> fDocument;
};
