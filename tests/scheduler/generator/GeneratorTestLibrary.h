/*
 * Sets up a fresh database for each test, fills it with a fixed music library and opens an access
 * to it. The library is written first, straight through the SQL connection and the item store; the
 * access is created afterwards, and templates and settings then go through it. Tests build an hour
 * template with NewTemplate and AddPosition, store it for its number and hand that number to a
 * generator. Folders and chosen items are found by name through two maps that the filling leaves
 * behind. The artists, durations, attributes and plays are fixed values on which tests base their
 * expected results.
 */
#pragma once

// A music library of the scheduler tests' own on a real database (SQLite, or PostgreSQL
// from tests/fixtures): about 2,000 items in several folders, a subfolder, a folder with
// an opener, an empty folder, and last-use data from stored playlists of the hours
// before the reference slot. The access goes through the real request routes.

#include "db/DBTestInstance.h"
#include "platform/sql/SQLTestEngines.h"
#include "db/SchemaTestDatabase.h"

#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/TemplateItemClasses.h"

#include "app/Factory.h"
#include "app/FactoryCreators.h"
#include "core/DateTimeRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceObject.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "db/intf/DBAccessIntf.h"
#include "db/ItemStore.h"
#include "db/SQLDBAccess.h"
#include "db/SchemaSetup.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/TrackCueDataItem.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

// The test parameter is the name of the database engine, which SetUp passes on to the test
// database. Derived fixtures call this SetUp first and return if it skipped.
class GeneratorLibraryTest : public testing::TestWithParam<const char*> {
protected:
    // The hour the run starts with: a Monday.
    static TDateTime ReferenceSlot() { return EncodeDateTime(2026, 3, 2, 14); }
    // TDateTime counts in days, so an hour is 1/24; the division by 24.0 keeps the fraction.
    static TDateTime Hours(int iHours) { return iHours / 24.0; }

    void SetUp() override
    {
        fDB = std::make_unique<TSchemaTestDatabase>(QString::fromUtf8(GetParam()));
        // Without a connection the test is skipped here, before the instance, the factory and the
        // access exist. TearDown still runs after a skip and has to cope with that.
        if (!fDB->Connection)
            GTEST_SKIP() << fDB->SkipReason.toStdString();
        SetupDatabase(fDB->Connection, fDB->ServerType, {}, kAdminPassword);
        fInstance = Ref<TDBTestInstance>(new TDBTestInstance);
        // The instance gets a plain pointer to the factory, while fFactory stays the owner. The
        // classes registered next are what CreateFilePlaylistItem and AddPosition depend on later.
        fFactory = std::make_unique<TFactory>(Instance(), PlaylistFactoryCreators());
        fInstance->UseFactory(fFactory.get());
        RegisterPlaylistItemClasses(Factory());
        RegisterTemplateItemClasses(Factory());
        Factory()->RegisterClass(
            ICueDataItem::IID, TInstanceObject::CreateAdapter(TTrackCueDataItem::ClassInfo()), 0);
        // Needs the factory from above, since the items are built as playlist items before they
        // are inserted. It comes before the access is created, so the access starts on a filled
        // database.
        FillLibrary();
        TDBAccessConfig config;
        config.DefaultStation = QStringLiteral("1");
        config.OverrideLocations = CreateStrings();
        config.BackupLocations = CreateStrings();
        config.CacheLocations = CreateStrings();
        // Logs in with the same administrator password that SetupDatabase received; the two have
        // to stay equal.
        fAccess = Ref<IDBAccess>(
            NewObject<TSQLDBAccess>(Instance(), config, true, fDB->ServerType, fDB->Connection,
                TDBAuthData::NewCredentials(QStringLiteral("admin"), kAdminPassword), 25));
    }
    void TearDown() override
    {
        // The access goes first, while the factory and the connection are still there. After a
        // skipped set-up it is empty already and fFactory is null, hence the check below.
        fAccess = nullptr;
        if (fFactory)
            fFactory->ReleaseInstance();
    }

    const Ref<IInstanceData>& Instance() { return fInstance->Instance(); }
    Ref<IFactory> Factory() { return Ref<IFactory>(fFactory.get()); }
    // An unknown name makes at() throw, so a misspelt folder ends the test instead of yielding a
    // number that does not exist.
    QString Folder(const char* iName) { return QString::number(fFolders.at(iName)); }
    // Just the items entered in fItems can be asked for: "jingle0" to "jingle49", "A", "C" and
    // "D". The songs of the large folders have no name here.
    QString ItemID(const char* iName) { return QString::number(fItems.at(iName)); }

    // Stores the hour template through the template route; answers its number.
    QString StoreTemplate(const Ref<IDBTemplate>& iTemplate)
    {
        // Sends the saved template as a client of the route would and reads the new number from
        // the answer. Changes to the template object after this call are not in the database.
        const Ref<IPersistentStorage> answer = fAccess->ProcessRequest(QStringLiteral("POST"),
            QStringLiteral("/templates/hour/items"), {}, iTemplate->Save(0), nullptr);
        return answer->AsObject()->FindString(QStringLiteral("ID"), QString());
    }
    Ref<IDBTemplate> NewTemplate(const QString& iName)
    {
        Ref<IDBTemplate> t(static_cast<IDBTemplate*>(NewObject<TDBTemplate>(Instance())));
        t->SetName(iName);
        return t;
    }
    // Goes through the registered template item classes and creates the first one that answers to
    // the class ID. The item is added before it is returned, and callers set its block, folder or
    // times afterwards on that same object. An unknown ID is reported as a test failure and gives
    // an empty reference.
    template <class T> Ref<T> AddPosition(const Ref<IDBTemplate>& iTemplate, const char* iClassID)
    {
        for (const Ref<IFactoryClass>& c : Factory()->GetClasses(IDBTemplateItem::IID))
            if (c->SupportsClassID(QString::fromLatin1(iClassID))) {
                Ref<T> item = Supports<T>(c->CreateInstance(Instance()));
                iTemplate->Add(item);
                return item;
            }
        ADD_FAILURE() << iClassID;
        return {};
    }
    void SetConfig(const QString& iName, const QString& iValue)
    {
        fAccess->SetConfigValue(iName, iValue);
    }
    void Exec(const QString& iSQL) { ExecSQL(fDB->Connection, iSQL); }

    // Members are destroyed in reverse order of declaration, so the database, declared first,
    // outlives the access, the factory and the instance.
    std::unique_ptr<TSchemaTestDatabase> fDB;
    Ref<TDBTestInstance> fInstance;
    std::unique_ptr<TFactory> fFactory;
    Ref<IDBAccess> fAccess;
    std::map<std::string, int> fFolders;
    std::map<std::string, int> fItems;

private:
    // Counts up with each item, which gives every item a file path of its own.
    int fFileCount = 0;
    int fStorage = 0;
    int AddFolder(const char* iName, int iParent = 0)
    {
        SQLInsertStatementPtr insert
            = fDB->Connection->PrepareInsertStatement(QStringLiteral("idx"),
                QStringLiteral("INSERT INTO folders (parent, name) VALUES (:parent, :name)"));
        // A folder at the top has NULL as its parent, not 0.
        if (iParent > 0)
            insert->SetIntByName(QStringLiteral("parent"), iParent);
        else
            insert->SetNullByName(QStringLiteral("parent"), ftInteger);
        insert->SetStringByName(QStringLiteral("name"), QString::fromLatin1(iName));
        const int id = int(insert->ExecuteInsert());
        fFolders[iName] = id;
        return id;
    }
    int AddItem(TItemStore& ioStore, int iFolder, const QString& iArtist, const QString& iTitle,
        TPlaylistItemType iType = pitMusic, const QStringList& iAttributes = {})
    {
        // File items, which containers take; the files themselves are not needed.
        const Ref<IPlaylistItem> item = Factory()->CreateFilePlaylistItem(
            QStringLiteral("/storages/%1/files/%2.mp3").arg(fStorage).arg(++fFileCount), {});
        item->SetArtist(iArtist);
        item->SetTitle(iTitle);
        item->SetItemType(iType);
        // Jingles and songs alike last 180 seconds. Fill tests calculate with this: twenty items
        // make exactly one hour of 3600 seconds.
        item->SetDuration(180);
        for (const QString& attribute : iAttributes)
            item->GetAttributes()->Add(attribute);
        const int id = ioStore.Insert(item);
        // Folder 0 means that the item belongs to no folder, as with song C.
        if (iFolder > 0)
            Exec(QStringLiteral("INSERT INTO item_folders (item, folder) VALUES (%1, %2)")
                     .arg(id)
                     .arg(iFolder));
        return id;
    }
    void Played(int iItem, TDateTime iSlot, int iPos)
    {
        // Writes the playlist row directly, without saving a playlist. The slot goes in as text,
        // where "nn" stands for the minutes.
        Exec(QStringLiteral("INSERT INTO playlist (station, subplaylist, slot, pos, item) VALUES "
                            "(1, 0, '%1', %2, %3)")
                 .arg(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), iSlot))
                 .arg(iPos)
                 .arg(iItem));
    }
    void FillLibrary()
    {
        const SQLConnectionPtr& c = fDB->Connection;
        // One transaction spans the 1,983 items and their folder and playlist rows, so they are
        // not committed one by one.
        c->BeginTransaction();
        TItemStore store(Instance(), c);
        // The storage comes before the items because its number is part of their file paths.
        fStorage = int(c->PrepareInsertStatement(QStringLiteral("idx"),
                            QStringLiteral("INSERT INTO storages (name) VALUES ('Music')"))
                           ->ExecuteInsert());
        const int rock = AddFolder("Rock");
        const int pop = AddFolder("Pop");
        const int oldies = AddFolder("Oldies", pop);
        const int jingles = AddFolder("Jingles");
        const int few = AddFolder("Few");
        const int penalty = AddFolder("Penalty");
        AddFolder("Empty");
        std::vector<int> rockItems;
        // The artist number wraps at 200 and is padded to three digits: song 205 is by "Rock
        // Artist 005". Artists 000 to 099 get five songs, the others four.
        for (int i = 0; i < 900; ++i)
            rockItems.push_back(AddItem(store, rock,
                QStringLiteral("Rock Artist %1").arg(i % 200, 3, 10, QLatin1Char('0')),
                QStringLiteral("Rock Song %1").arg(i)));
        for (int i = 0; i < 600; ++i)
            AddItem(store, pop,
                QStringLiteral("Pop Artist %1").arg(i % 150, 3, 10, QLatin1Char('0')),
                QStringLiteral("Pop Song %1").arg(i));
        // Where i % 50 is 7, the season is Christmas: 7, 57 and so on up to 357, eight songs out
        // of 400.
        for (int i = 0; i < 400; ++i)
            AddItem(store, oldies,
                QStringLiteral("Oldie Artist %1").arg(i % 100, 3, 10, QLatin1Char('0')),
                QStringLiteral("Oldie %1").arg(i), pitMusic,
                { i % 50 == 7 ? QStringLiteral("Season=Christmas")
                              : QStringLiteral("Season=Summer") });
        for (int i = 0; i < 50; ++i)
            fItems["jingle" + std::to_string(i)]
                = AddItem(store, jingles, QString(), QStringLiteral("Jingle %1").arg(i), pitJingle);
        // Songs i and i + 15 share an artist but differ in parity, so each of the 15 artists has
        // one energetic, fast song and one calm, slow one.
        for (int i = 0; i < 30; ++i)
            // Calm songs are slow ones; a code that sends a careless pattern backtracking.
            AddItem(store, few, QStringLiteral("Few %1").arg(i % 15, 2, 10, QLatin1Char('0')),
                QStringLiteral("Few Song %1").arg(i), pitMusic,
                { i % 2 ? QStringLiteral("Mood=Calm") : QStringLiteral("Mood=Energetic"),
                    i % 2 ? QStringLiteral("Tempo=Slow") : QStringLiteral("Tempo=Fast"),
                    QStringLiteral("Code=") + QString(40, u'a') + u'!' });
        fItems["A"] = AddItem(store, penalty, QStringLiteral("Solo A"), QStringLiteral("Song A"));
        // Songs D and C have the same artist, one inside the Penalty folder and one in no folder,
        // so artist rules can be tested across folders.
        fItems["D"]
            = AddItem(store, penalty, QStringLiteral("Duplicate"), QStringLiteral("Song D"));
        fItems["C"] = AddItem(store, 0, QStringLiteral("Duplicate"), QStringLiteral("Song C"));
        Exec(QStringLiteral("INSERT INTO folder_config (folder, station, name, value) VALUES "
                            "(%1, 1, 'Opener', '%2')")
                 .arg(jingles)
                 .arg(fItems["jingle0"]));
        // The day before: a hundred rock songs, four an hour; song A an hour before.
        for (int i = 0; i < 100; ++i)
            Played(
                rockItems[static_cast<std::size_t>(i)], ReferenceSlot() - Hours(25 - i / 4), i % 4);
        // The loop above ends at 25 - 99 / 4 = 1 hour before the reference slot, so its last four
        // songs share the hour with song A. They take positions 0 to 3; position 10 keeps A clear
        // of them.
        Played(fItems["A"], ReferenceSlot() - Hours(1), 10);
        c->CommitTransaction();
    }
};
