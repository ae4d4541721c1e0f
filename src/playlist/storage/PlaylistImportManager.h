#pragma once

// TPlaylistImportManager: the playlists of another program for the slots the schedulers
// fill, by one set of import settings (a copy taken at creation, so that later edits of
// the caller's settings do not reach it). Asked for the playlist of a date, hour, block and
// region it either asks the external importer the settings name (made once by class
// identifier and configured with the settings' ExtConfig), or works out the file name from
// the source folder and the file name pattern and loads the part the import style says
// through the playlist importer of the settings' file format. Each distinct file has an
// importer object of its own, kept for the manager's life, so that a file is read and cut
// into hours and blocks once, whatever is asked of it later.
//
// Failures: an unknown file format "Unknown class: %s" (nothing cached); an unknown
// external source the factory's error; missing files and split errors as the importer
// raises them.
//
// Threads: one at a time (an importer keeps per-file state).

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QHash>
#include <QString>

#include <cstdint>

class IExtPlaylistImporter;
class IInstanceData;
class IItemLookup;
class IPlaylist;
class IPlaylistImporter;
class IPlaylistImportSettings;

class TPlaylistImportManager {
public:
    // iLookup may be null.
    TPlaylistImportManager(const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistImportSettings>& iSettings, const Ref<IItemLookup>& iLookup);
    ~TPlaylistImportManager();
    TPlaylistImportManager(const TPlaylistImportManager&) = delete;
    TPlaylistImportManager& operator=(const TPlaylistImportManager&) = delete;

    // The playlist of hour slot iSlot, block iBlock (from 1) and region iRegion.
    Ref<IPlaylist> GetPlaylist(TDateTime iSlot, std::int32_t iBlock, std::int32_t iRegion);

private:
    Ref<IInstanceData> fInstance;
    Ref<IPlaylistImportSettings> fSettings;
    Ref<IItemLookup> fItemLookup;
    QHash<QString, Ref<IPlaylistImporter>> fImporterCache; // by file name
    QHash<QString, Ref<IExtPlaylistImporter>> fExtImporterCache; // by class identifier
};
