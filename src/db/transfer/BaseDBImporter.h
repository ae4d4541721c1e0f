#pragma once

// TBaseDBImporter: the base of the library importers. ImportFile hands the descendant two
// callbacks, one for each new item and one for each changed copy of a stored item, which
// append to the playlists of new and of modified items.
//
// Threads: one import at a time per object.

#include "db/transfer/DBLibraryImporterIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/storage/BaseFileStorage.h"

class TBaseDBImporter : public TBaseFileStorage, public virtual IDBLibraryImporter {
public:
    static const TClassInfo& ClassInfo();

    using TBaseFileStorage::TBaseFileStorage;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void ImportFile(const Ref<IDBAccess>& iDatabase, const QString& iFilename,
        const Ref<IPlaylist>& iPlaylistModified, const Ref<IPlaylist>& iPlaylistNew,
        const Ref<IProgressIndicator>& iProgress) override;

protected:
    ~TBaseDBImporter() override = default;

    virtual void ImportWithCallback(const Ref<IDBAccess>& iDatabase, const QString& iFilename,
        const TItemCallback& iCallbackModified, const TItemCallback& iCallbackNew,
        const Ref<IProgressIndicator>& iProgress)
        = 0;
};
