#pragma once

// A station's music database on a real engine (SQLite, or PostgreSQL from tests/fixtures)
// with a few advertising items ("A" to "D", "Opener", "Closer", "Inliner"), reached
// through the configured connection of the instance's database list, as the program
// reaches it; the helpers store advertising blocks and campaigns through the requests.

#include "db/DBTestInstance.h"
#include "db/SQLMusicDatabases.h"

#include "app/DatabaseList.h"
#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"
#include "db/intf/DBAccessIntf.h"
#include "db/ItemStore.h"
#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/DBTemplateIntf.h"
#include "playlist/intf/ContainerItemIntf.h"
#include "support/HourTemplates.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <map>
#include <memory>

// A station's spots and advertising configuration on a real database, reached through the
// configured connection of the instance's database list.
class StationDBTest : public testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "schedulergen_itests";
            static char* argv[] = { name, nullptr };
            new QCoreApplication(argc, argv);
        }
    }
    void SetUp() override
    {
        fDB = std::make_unique<TSQLMusicDatabase>(QLatin1String(GetParam()), fFolder.Path());
        if (!fDB->SkipReason.isEmpty())
            GTEST_SKIP() << fDB->SkipReason.toStdString();
        fDB->Setup(kAdminPassword);
        fInstance = TSQLMusicInstance::New(fFolder.Path());
        {
            const SQLConnectionPtr c = fDB->Connect();
            TItemStore store(Instance(), c);
            for (const char* name : { "A", "B", "C", "D", "Opener", "Closer", "Inliner" }) {
                const Ref<IPlaylistItem> item = Factory()->CreateFilePlaylistItem(
                    QStringLiteral("/storages/1/files/%1.mp3").arg(QLatin1String(name)), {});
                item->SetTitle(QString::fromLatin1(name));
                item->SetItemType(pitAdvertising);
                item->SetDuration(30);
                fItems[name] = QString::number(store.Insert(item));
            }
        }
        fInstance->Databases = Ref<IDatabaseList>(NewObject<TDatabaseList>(Instance()));
        fConnection = fDB->Configured(Instance(), kAdminPassword);
        fConnection->SetDefaultStation(QStringLiteral("1"));
        fConnection->ConnectSync(amCredentials, QString(), QString());
        fInstance->Databases->Add(Ref<IInterface>(static_cast<IDatabase*>(fConnection.get())));
        fAccess = fConnection->CreateAccess(false);
    }
    void TearDown() override
    {
        fAccess = nullptr;
        if (fConnection)
            fConnection->SetActive(false);
        fConnection = nullptr;
        if (fInstance)
            fInstance->Release();
        fDB.reset();
    }
    const Ref<IInstanceData>& Instance() { return fInstance->Instance(); }
    Ref<IFactory> Factory() { return Instance()->GetFactory(); }
    QString ID(const char* iName) { return fItems.at(iName); }

    // The blocks as JSON objects (the keys of the stored configuration).
    void SetBlocks(const QStringList& iBlocks)
    {
        fAccess->SetStationConfigValue(QStringLiteral("1"), QStringLiteral("AdvertisingConfig"),
            QStringLiteral("{\"Blocks\":[%1]}").arg(iBlocks.join(u',')));
    }
    // Replaces the campaigns of the spot; each a JSON object without "Item".
    void SetCampaigns(const char* iSpot, const QStringList& iCampaigns)
    {
        fAccess->ProcessRequest(QStringLiteral("PUT"),
            QStringLiteral("/items/%1/campaigns").arg(ID(iSpot)), nullptr,
            JSONToPersistentStorage(QStringLiteral("[%1]").arg(iCampaigns.join(u','))), nullptr);
    }
    // A weekly booking of Monday 14:00 in the blocks.
    static QString Booking(
        std::initializer_list<int> iBlocks, int iPriority = 0, const QString& iExtra = QString())
    {
        QStringList entries;
        for (int b : iBlocks)
            entries << QStringLiteral("{\"Weekday\":1,\"Hour\":14,\"Block\":%1}").arg(b);
        return QStringLiteral("{\"Priority\":%1,\"Enabled\":true,\"Stations\":[\"1\"],"
                              "\"Entries\":[%2]%3}")
            .arg(iPriority)
            .arg(entries.join(u','))
            .arg(iExtra);
    }
    // An hour template of one specific item; its number.
    QString StoreHour(const char* iName, const QString& iItem)
    {
        return testsupport::PostSpecificHourTemplate(
            fAccess, Instance(), QString::fromLatin1(iName), iItem);
    }
    // The template for the hours of every weekday of the station's sub-playlist 0.
    void Assign(const QString& iTemplate, std::initializer_list<int> iHours,
        const QString& iStation = QStringLiteral("1"))
    {
        testsupport::PutHourAssignment(fAccess, iTemplate, iHours, iStation);
    }
    static QStringList Titles(const Ref<IPlaylist>& iList)
    {
        QStringList titles;
        for (std::int32_t i = 0; i < iList->GetCount(); ++i)
            titles << iList->GetItem(i)->GetTitle();
        return titles;
    }
    static Ref<IPlaylist> ContentOf(const Ref<IPlaylistItem>& iContainer)
    {
        return Supports<IContainerLikePlaylistItem>(iContainer)->GetPlaylist();
    }

    testsupport::TempDir fFolder;
    std::unique_ptr<TSQLMusicDatabase> fDB;
    Ref<TSQLMusicInstance> fInstance;
    Ref<TBaseSQLDBConnection> fConnection;
    Ref<IDBAccess> fAccess;
    std::map<std::string, QString> fItems;
};
