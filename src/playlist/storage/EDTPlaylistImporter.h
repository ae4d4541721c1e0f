#pragma once

// TEDTPlaylistImporter ("EDT", .edt): a show of a radio editor: key=value lines in UTF-8,
// "Mark" opening the next audio part. The parts are the files "0", "1", ... in the
// folder named after the show beside it (morning.edt: morning/0, morning/1, ...); "Name"
// gives "artist - title" or the title, "Length" the duration in ms, "Position" the start
// of the part in the show (the part before starts the next one there), "Fade" the volume
// envelope as "~<ms>!<dB>" points, closed with -999 dB at the end and the start where the
// points leave the level there.
//
// Threads: one thread at a time per object.

#include "playlist/storage/BasePlaylistImporter.h"

class TEDTPlaylistImporter : public TBasePlaylistImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistImporter::TBasePlaylistImporter;

protected:
    ~TEDTPlaylistImporter() override = default;

    Ref<IPlaylist> DoLoadPlaylist(const QString& iFilename, const Ref<IItemLookup>& iLookup,
        TFileImportTasks iFileImportTasks,
        const Ref<IProgressIndicator>& iProgressIndicator) override;
};
