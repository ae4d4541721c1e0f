#pragma once

// How the playout window hands a recorded voice track to the music library: the database
// program's family installs its file import here (the run mode does), so that the
// playout family stores voice tracks without knowing the databases. Main thread only.

#include "core/Interface.h"

class IInstanceData;
class IPlaylistItem;
class QWidget;

class ILibraryFileImport {
public:
    virtual ~ILibraryFileImport() = default;

    // Imports the voice track's file into the first connected database that takes the
    // voice tracks of the playout window, through the import dialog owned by iOwner; true
    // when it was imported, false when no database takes it or the user cancelled. Reports
    // its own errors.
    virtual bool ImportVoiceTrack(
        QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iVoiceTrack)
        = 0;
};

// The installed import; null while none is.
ILibraryFileImport* LibraryFileImport();
void SetLibraryFileImport(ILibraryFileImport* iImport);
