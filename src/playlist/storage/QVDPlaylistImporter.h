#pragma once

// TQVDPlaylistImporter: reads the first playlist of a desktop or template file (.qvd,
// .qvt): the first "Playlist" of a "PlaybackControl" under the root "Quorvane".
//
// Threads: one thread at a time per object.

#include "playlist/storage/BasePlaylistImporter.h"

class TQVDPlaylistImporter : public TBasePlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistImporter::TBasePlaylistImporter;

protected:
    ~TQVDPlaylistImporter() override = default;
    Ref<IPlaylist> DoLoadPlaylist(const QString& iFilename, const Ref<IItemLookup>& iLookup,
        TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
};
