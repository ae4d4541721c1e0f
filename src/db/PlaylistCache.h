#pragma once

// The local copy of the coming hours' playlists of one station of a music database,
// from which playout goes on while the database cannot be reached.
//
// Files: "<root>/PlaylistCache/<database ID>/<station>/yyyy-mm-dd-hh.qvp" holds the
// hour's master playlist (sub-playlist 0) in the native playlist format; each further
// sub-playlist N of the hour has its own file "yyyy-mm-dd-hh-N.qvp", so that a category
// never plays the master playlist's items. Each file is written to a temporary file
// beside it and renamed into place, so a reader finds the old or the new playlist.
//
// A pass writes the files of the hours from the current one on and then deletes the
// files of hours before it; other files in the folder are left alone.
//
// Threads: any; a pass works on the access object it is given.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

#include <functional>

class IDBAccess;

class TPlaylistCache {
public:
    struct TPass {
        // The station's cache folder (CacheFolder).
        QString Folder;
        QString Station;
        // Hours written from the current one on.
        int Hours = 24;
        // Sub-playlists 0 .. SubPlaylists - 1 are written.
        int SubPlaylists = 1;
    };
    // A message of the pass: its category (lcDebug, lcError) and text.
    using TLog = std::function<void(int iCategory, const QString& iText)>;
    using TStop = std::function<bool()>;

    static QString CacheFolder(
        const QString& iRootFolder, const QString& iDatabaseID, const QString& iStation);
    static QString CacheFile(const QString& iFolder, TDateTime iHour, int iSubPlaylist);

    // One pass at iNow: the playlists of the hours from iNow's hour on, then the removal
    // of older files. iStop is asked before every hour.
    static void RunPass(const Ref<IDBAccess>& iAccess, const TPass& iPass, TDateTime iNow,
        const TStop& iStop, const TLog& iLog);
    // The files of hours before iStartHour.
    static void DeleteOlder(const QString& iFolder, TDateTime iStartHour, const TLog& iLog);
};
