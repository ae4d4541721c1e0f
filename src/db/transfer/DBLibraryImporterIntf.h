#pragma once

// A library importer: reads a file of another program (or a spreadsheet's export) and
// reports what it would change in the library, writing nothing itself: the items it
// describes that the library lacks go to the playlist of new items (unsaved, without a
// database ID), a changed copy of each stored item whose data the file changes (still
// with its database ID) to the playlist of modified items. Items the file leaves as they
// are stored are not reported. The database program shows both for checking and saves
// what the user accepts. The class (IFileStorageClass) names the file's extensions.
//
// Threads: one import at a time per object.

#include "core/UpdateObjectIntf.h"

#include <QString>

class IDBAccess;
class IPlaylist;
class IProgressIndicator;

class IDBLibraryImporter : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{D3F1A862-5C07-4B9E-A41D-7E28B6C09F53}");

    // Raises to stop the whole import (the playlists then hold what was reported so far,
    // which the caller drops). iProgress may be null.
    virtual void ImportFile(const Ref<IDBAccess>& iDatabase, const QString& iFilename,
        const Ref<IPlaylist>& iPlaylistModified, const Ref<IPlaylist>& iPlaylistNew,
        const Ref<IProgressIndicator>& iProgress)
        = 0;
};
