#pragma once

// TVoiceTrackLibraryImport: the database family's import of the voice tracks the playout
// window records (gui/framework/LibraryFileImport.h). The track goes into the first
// connected database of the instance that takes voice tracks of the playout window
// (dboImportVoiceTracksPlayout), with an access of its own, as its default station, into
// the folder its station names in "VoiceTrackImportFolder" ("unsorted" when empty),
// through ImportFilesToDatabase. Main thread only.
//
// ImportVoiceTrackToLibrary is that import for a given database and station (the database
// window's voice tracks use it too): the library item the import made of the recorded
// file (RecordedVoiceFile), or none when nothing was imported.

#include "gui/framework/LibraryFileImport.h"

class IDBAccess;
class IFilePlaylistItem;

// The recorded file: the track itself, or the voice file of the container that holds it
// with the carts fired during the take; none for anything else.
Ref<IFilePlaylistItem> RecordedVoiceFile(const Ref<IPlaylistItem>& iVoiceTrack);
Ref<IFilePlaylistItem> ImportVoiceTrackToLibrary(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iAccess, const QString& iStation,
    const Ref<IPlaylistItem>& iVoiceTrack);

class TVoiceTrackLibraryImport : public ILibraryFileImport {
public:
    bool ImportVoiceTrack(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iVoiceTrack) override;
};
