#pragma once

// Music databases of a test's own on each engine, reached through the configured
// connections of the system: a ".qvdb" file in the test's folder for SQLite, a new
// database on the PostgreSQL or MariaDB server of tests/fixtures (found through the
// environment), dropped again at the end. Each is empty until Setup makes the schema.
// Beside them the instance such connections work in.

#include "db/LocalSQLDBConnection.h"
#include "db/NetworkSQLDBConnection.h"
#include "db/SQLDBConnectionClasses.h"
#include "db/SchemaSetup.h"

#include "app/DatabaseListIntf.h"
#include "app/Factory.h"
#include "app/ModuleList.h"
#include "core/InstanceObject.h"
#include "core/InterfacedObject.h"
#include "core/MessageDispatcherIntf.h"
#include "core/StandardAttributeList.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/storage/PlaylistStorageClasses.h"
#include "support/InstanceStub.h"

#include <QProcessEnvironment>

#include <atomic>

#include <memory>

#include <unistd.h>

// An instance with a root folder, the real class factory with the item, storage and
// database connection classes, standard attributes and (when the test sets one) a database
// list. Release ends the factory's hold on it.
class TSQLMusicInstance : public TInstanceStub<TMessageDispatcher, TInterfacedObject> {
public:
    static Ref<TSQLMusicInstance> New(const QString& iRoot)
    {
        Ref<TSQLMusicInstance> instance(new TSQLMusicInstance);
        instance->fRoot = iRoot;
        instance->fFactory
            = std::make_unique<TFactory>(instance->Instance(), PlaylistFactoryCreators());
        instance->UseFactory(instance->fFactory.get());
        RegisterPlaylistItemClasses(Ref<IFactory>(instance->fFactory.get()));
        RegisterPlaylistStorageClasses(*instance->fFactory);
        RegisterSQLDBConnectionClasses(*instance->fFactory);
        instance->fAttributes = CreateStandardAttributeList(instance->Instance());
        return instance;
    }
    void Release()
    {
        Databases = nullptr;
        FileManager = nullptr;
        Modules = nullptr;
        if (fFactory)
            fFactory->ReleaseInstance();
    }
    TFactory& Factory() { return *fFactory; }

    QString GetRootFolder() override { return fRoot; }
    Ref<IStandardAttributeList> GetStandardAttributes() override { return fAttributes; }
    Ref<IDatabaseList> GetDatabases() override { return Databases; }
    // No modules but those the test adds.
    Ref<IModuleList> GetModules() override
    {
        if (!Modules)
            Modules = Ref<IModuleList>(new TModuleList);
        return Modules;
    }
    TInstanceRunMode GetRunMode() override { return RunMode; }
    QString GetTempFilename(const QString& iExtension) override
    {
        return QStringLiteral("%1temp-%2%3").arg(fRoot).arg(++fTempFiles).arg(iExtension);
    }
    Ref<IFileManager> GetFileManager() override
    {
        return FileManager ? FileManager : TInstanceStubBase::GetFileManager();
    }

    Ref<IDatabaseList> Databases;
    Ref<IModuleList> Modules;
    Ref<IFileManager> FileManager;
    // rmPlayout for a test of what a playing station does.
    TInstanceRunMode RunMode = rmOther;

private:
    QString fRoot;
    std::atomic<int> fTempFiles { 0 };
    std::unique_ptr<TFactory> fFactory;
    Ref<IStandardAttributeList> fAttributes;
};

class TSQLMusicDatabase {
public:
    // "SQLite", "PG" or "MySQL"; iFolder holds the SQLite file.
    TSQLMusicDatabase(const QString& iEngine, const QString& iFolder,
        const QString& iFileName = QStringLiteral("music.qvdb"))
    {
        if (iEngine == QLatin1String("SQLite")) {
            ServerType = stSQLite;
            Database = iFolder + u'/' + iFileName;
            return;
        }
        ServerType = iEngine == QLatin1String("PG") ? stPG : stMySQL;
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString p = ServerType == stPG ? QStringLiteral("QUORVANE_PG_")
                                             : QStringLiteral("QUORVANE_MYSQL_");
        Port = env.value(p + QStringLiteral("PORT"));
        if (Port.isEmpty()) {
            SkipReason = QStringLiteral("%1 server not started: %2PORT is not set; run the tests "
                                        "through scripts/run-tests.sh (tests/fixtures)")
                             .arg(iEngine, p);
            return;
        }
        Host = env.value(p + QStringLiteral("HOST"));
        User = env.value(p + QStringLiteral("USER"));
        Password = env.value(p + QStringLiteral("PASSWORD"));
        static int sCounter = 0;
        Database = QStringLiteral("quorvane_test_conn_%1_%2").arg(getpid()).arg(++sCounter);
        fAdmin = TNetworkSQLDBConnection::CreateConnection(ServerType, Host, Port,
            env.value(p + QStringLiteral("DATABASE")), User, Password, QString());
        fAdmin->PrepareStatement(QStringLiteral("CREATE DATABASE %1").arg(Database))
            ->ExecuteUpdatePrepared();
    }
    ~TSQLMusicDatabase()
    {
        if (fAdmin)
            fAdmin->PrepareStatement(QStringLiteral("DROP DATABASE %1").arg(Database))
                ->ExecuteUpdatePrepared();
    }
    TSQLMusicDatabase(const TSQLMusicDatabase&) = delete;
    TSQLMusicDatabase& operator=(const TSQLMusicDatabase&) = delete;

    // A new connection of the caller's own (the file is made when missing).
    SQLConnectionPtr Connect() const
    {
        return ServerType == stSQLite
            ? TLocalSQLDBConnection::CreateConnection(Database, QString(), QString())
            : TNetworkSQLDBConnection::CreateConnection(
                ServerType, Host, Port, Database, User, Password, QString());
    }
    // The schema with the administrator's password, and a storage "Music" in iLocation.
    void Setup(const QString& iAdminPassword, const QString& iLocation = QStringLiteral("/music"))
    {
        const SQLConnectionPtr c = Connect();
        SetupDatabase(c, ServerType, {}, iAdminPassword);
        const SQLStatementPtr storage = c->PrepareStatement(QStringLiteral(
            "INSERT INTO storages (name, defaultLocation) VALUES (:name, :location)"));
        storage->SetStringByName(QStringLiteral("name"), QStringLiteral("Music"));
        storage->SetStringByName(QStringLiteral("location"), iLocation);
        storage->ExecuteUpdatePrepared();
    }
    // The "dbid" of its config table.
    QString DatabaseID() const
    {
        const SQLResultSetPtr r
            = Connect()
                  ->PrepareStatement(QStringLiteral("SELECT value FROM config WHERE name = 'dbid'"))
                  ->ExecuteQueryPrepared();
        return r->First() ? r->GetString(1) : QString();
    }
    // The configured connection of the system to this database (of the ID it holds now),
    // signed in as the administrator with iAdminPassword.
    Ref<TBaseSQLDBConnection> Configured(
        const Ref<IInstanceData>& iInstance, const QString& iAdminPassword) const
    {
        Ref<TBaseSQLDBConnection> result;
        if (ServerType == stSQLite) {
            Ref<TLocalSQLDBConnection> local(NewObject<TLocalSQLDBConnection>(iInstance));
            local->SetFilename(Database);
            result = local;
        } else {
            Ref<TNetworkSQLDBConnection> network(NewObject<TNetworkSQLDBConnection>(iInstance));
            network->SetServerType(ServerType);
            network->SetHost(Host);
            network->SetPort(Port);
            network->SetDatabase(Database);
            network->SetUser(User);
            network->SetPassword(Password);
            result = network;
        }
        result->SetDatabaseID(DatabaseID());
        result->SetAuthPassword(iAdminPassword);
        result->SetPlaylistCacheHours(0);
        return result;
    }

    QString SkipReason;
    TDBSQLServerType ServerType = stSQLite;
    // The file name on SQLite.
    QString Database;
    QString Host;
    QString Port;
    QString User;
    QString Password;

private:
    SQLConnectionPtr fAdmin;
};
