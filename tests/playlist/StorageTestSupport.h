#pragma once

// A small instance for the playlist storage tests: a factory that makes real playlists,
// knows the item kinds of the playlist model and the native importers and exporters, and
// a temporary folder with helpers to write and read files.

#include "PlaylistTestSupport.h"

#include "support/PlaylistStorageFactory.h"

#include "playlist/Playlist.h"
#include "playlist/StandInErrorPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/storage/PlaylistStorageClasses.h"

#include "core/InstanceObjectIntf.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

class StorageTest : public PlaylistTest {
protected:
    StorageTest() { fInstance.UseFactory(&fStorageFactory); }

    Ref<IPlaylist> NewPlaylist() { return fStorageFactory.CreatePlaylist(); }
    Ref<IFilePlaylistItem> NewFileItem(const QString& iFilename, const QString& iTitle = {})
    {
        Ref<IFilePlaylistItem> item(
            static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(Instance())));
        item->SetFilename(iFilename);
        item->SetTitle(iTitle);
        return item;
    }
    Ref<IPlaylistImporter> Importer(const QString& iClassID)
    {
        return Supports<IPlaylistImporter>(
            fStorageFactory.CreateObjectByClassID(IPlaylistImporter::IID, iClassID));
    }
    Ref<IPlaylistExporter> Exporter(const QString& iClassID)
    {
        return Supports<IPlaylistExporter>(
            fStorageFactory.CreateObjectByClassID(IPlaylistExporter::IID, iClassID));
    }
    QString Path(const QString& iName) { return fFolder.filePath(iName); }
    QString Write(const QString& iName, const QByteArray& iBytes)
    {
        QFile file(Path(iName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iBytes);
        return Path(iName);
    }
    static QByteArray Read(const QString& iPath)
    {
        QFile file(iPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The titles of the entries, in order.
    static QStringList Titles(const Ref<IPlaylist>& iPlaylist)
    {
        QStringList titles;
        for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i)
            titles.append(iPlaylist->GetItem(i)->GetTitle());
        return titles;
    }

    TStorageFactory fStorageFactory { &fInstance };
    QTemporaryDir fFolder;
};
