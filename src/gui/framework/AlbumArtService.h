#pragma once

// TAlbumArtService: the pictures embedded in audio files, kept in AlbumArt.db in the
// instance's root folder under the file name as the caller passed it, and served from
// there while the file is unchanged (IAlbumArtService). Created by the core GUI module;
// reference-counted.
//
// Threads: any, without a lock of its own: each thread has its own connection and
// SQLite's file locking (with a busy time-out) keeps concurrent calls apart. Errors never
// reach the caller: they become system-log warnings and a false result.

#include "gui/framework/AlbumArtReader.h"
#include "gui/framework/CoreGUIModuleIntf.h"
#include "gui/framework/SQLiteCacheFile.h"

#include "core/InstanceObject.h"

class TAlbumArtService : public TInstanceObject, public virtual IAlbumArtService {
public:
    static const TClassInfo& ClassInfo();

    // Prunes entries not used for 30 days. iReader reads a file's picture on a miss.
    explicit TAlbumArtService(
        const Ref<IInstanceData>& iInstance, TAlbumArtReader iReader = ReadEmbeddedPicture);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    bool ExtractArtwork(const QString& iFilename, QString& oMimeType, QByteArray& oData) override;

    static constexpr int kPruneDays = 30;

protected:
    ~TAlbumArtService() override = default;

private:
    TAlbumArtReader fReader;
    TSQLiteCacheFile fFile;
};
