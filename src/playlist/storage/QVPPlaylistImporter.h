#pragma once

// TQVPPlaylistImporter: reads the playlist file (.qvp), an XML document whose root element
// is the playlist's own element. The item lookup, the import tasks and the progress are
// not used.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BasePlaylistImporter.h"

class TQVPPlaylistImporter : public TBasePlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistImporter::TBasePlaylistImporter;

protected:
    ~TQVPPlaylistImporter() override = default;
    Ref<IPlaylist> DoLoadPlaylist(const QString& iFilename, const Ref<IItemLookup>& iLookup,
        TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
};
