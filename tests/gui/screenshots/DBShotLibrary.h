#pragma once

// A SQLite music library made for the database program's shots, in a folder of its own,
// set up and signed in as its administrator; the shots fill it.

#include "db/BaseSQLDBConnection.h"
#include "db/DBAccessIntf.h"
#include "db/SQLMusicDatabases.h"

#include "playlist/PlaylistItemIntf.h"

#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"

#include "support/TestSupport.h"

struct TShotMusicLibrary {
    testsupport::TempDir Folder;
    Ref<TSQLMusicInstance> Instance = TSQLMusicInstance::New(Folder.Path() + u'/');
    TSQLMusicDatabase Database { QStringLiteral("SQLite"), Folder.Path() };
    Ref<TBaseSQLDBConnection> Connection;
    Ref<IDBAccess> Access;

    TShotMusicLibrary()
    {
        const QString password = QStringLiteral("shot-Admin-1");
        Database.Setup(password, Folder.Path());
        Connection = Database.Configured(Instance->Instance(), password);
        Access = Connection->CreateAccessWithAuthentication(Connection->GetDefaultAuthData(), true);
    }

    // A music file item of iFile, added to iFolder (empty: to none); its ID.
    QString AddSong(const QString& iTitle, const QString& iArtist, double iSeconds,
        const QString& iFile, const QString& iFolder = {})
    {
        Ref<IPersistentObject> record = CreatePersistentObject();
        record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
        Ref<IPlaylistItem> item
            = Instance->Factory().CreatePlaylistItemFromPersistentObject(record);
        item->SetTitle(iTitle);
        item->SetArtist(iArtist);
        item->SetItemType(pitMusic);
        item->SetDuration(iSeconds);
        item->AsFile()->SetFilename(iFile);
        return Access->AddPlaylistItem(item, iFolder);
    }
};
