#pragma once

// TVoiceTrackLibraryImport: the database family's import of the voice tracks the playout
// window records (gui/framework/LibraryFileImport.h). The track goes into the first
// connected database of the instance that takes voice tracks of the playout window
// (dboImportVoiceTracksPlayout), with an access of its own, as its default station, into
// the folder its station names in "VoiceTrackImportFolder" ("unsorted" when empty),
// through ImportFilesToDatabase. Main thread only.

#include "gui/framework/LibraryFileImport.h"

class TVoiceTrackLibraryImport : public ILibraryFileImport {
public:
    bool ImportVoiceTrack(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iVoiceTrack) override;
};
