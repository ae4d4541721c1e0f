#pragma once

// The station of an auto importer run, as the configuration program and a librarian leave
// it: a SQLite music library under the test's folder with its storage folder ("music"),
// one library folder "Imports", and the importer's watched folder ("drop") that imports
// into it with iTasks, its import log beside them. The importer run mode started on Root
// (iRoot, by default the folder "root") finds it all in the root folder's configuration.

#include "db/DBTestInstance.h"
#include "db/SQLMusicDatabases.h"

#include "app/IniFileConfiguration.h"
#include "core/ConfigStringList.h"
#include "core/ConfigurationIntf.h"
#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBImportSettings.h"
#include "db/DBImporterFolder.h"
#include "db/DBImporterFolderList.h"
#include "support/TestSupport.h"

#include <QDir>

#include <memory>

class TDBImporterStation {
public:
    explicit TDBImporterStation(const QString& iFolder, TFileImportTasks iTasks = { fitDuration },
        const QString& iRoot = {})
        : Root(iRoot.isEmpty() ? iFolder + QStringLiteral("/root/") : iRoot)
        , Music(iFolder + QStringLiteral("/music"))
        , Drop(iFolder + QStringLiteral("/drop"))
        , LogFile(iFolder + QStringLiteral("/import-%Y.log"))
    {
        QDir().mkpath(Music);
        QDir().mkpath(Drop);
        fInstance = TSQLMusicInstance::New(Root);
        RegisterDBImporterClasses(fInstance->Factory());
        DB = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), iFolder);
        DB->Setup(kAdminPassword, Music);
        const QString id = DB->DatabaseID();
        QDir().mkpath(Root + QStringLiteral("config"));
        testsupport::WriteFileBytes(Root + QStringLiteral("config/database.ini"),
            QStringLiteral("[Database0]\r\nType=DBLocalSQL\r\nFilename=%1\r\nDatabaseID=%2\r\n"
                           "AuthUser=admin\r\nAuthPassword=%3\r\nPlaylistCacheHours=0\r\n")
                .arg(DB->Database, id, TConfigStringList::PasswordToText(kAdminPassword))
                .toUtf8());

        const Ref<TBaseSQLDBConnection> connection
            = DB->Configured(fInstance->Instance(), kAdminPassword);
        const Ref<IDBAccess> access
            = connection->CreateAccessWithAuthentication(connection->GetDefaultAuthData(), false);
        const QString dbFolder = access->CreateFolder(QStringLiteral("Imports"), QString());

        Ref<TDBImporterFolderList> list(NewObject<TDBImporterFolderList>(fInstance->Instance()));
        Ref<IDBImporterFolder> folder(NewObject<TDBImporterFolder>(fInstance->Instance()));
        folder->SetFolder(Drop);
        folder->SetDBFolder(dbFolder);
        folder->SetImportTasks(iTasks);
        folder->SetImportSettingsOverride(true);
        folder->GetImportSettings()->SetStorage(QStringLiteral("1"));
        list->Add(folder);
        Ref<IConfiguration> config(new TIniFileConfiguration(Root + QStringLiteral("config")));
        list->WriteTo(config, id);
        config->WriteString(TDBImporterFolderList::kConfigCategory, QStringLiteral("Options"),
            QStringLiteral("Logfile"), LogFile);
    }
    ~TDBImporterStation() { fInstance->Release(); }
    TDBImporterStation(const TDBImporterStation&) = delete;
    TDBImporterStation& operator=(const TDBImporterStation&) = delete;

    const QString Root;
    const QString Music;
    const QString Drop;
    const QString LogFile;
    std::unique_ptr<TSQLMusicDatabase> DB;

private:
    Ref<TSQLMusicInstance> fInstance;
};
