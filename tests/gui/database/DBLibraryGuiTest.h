#pragma once

// The fixture of the database program's base tests: a SQLite music library made by the
// test, its configured connection, and the access signed in as its administrator;
// DBLibraryTest for the presenters, DBLibraryGuiTest for the windows.

#include "../GuiFixture.h"

#include "db/AuthTestSupport.h"
#include "db/BaseSQLDBConnection.h"
#include "db/DBAccessIntf.h"
#include "db/DBPermissions.h"
#include "db/DBTestInstance.h"
#include "db/SQLMusicDatabases.h"

#include "playlist/PlaylistIntf.h"

#include "app/PasswordHash.h"
#include "core/PersistentStorageIntf.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

class DBLibraryTest : public ::testing::Test {
protected:
    // The engine of the library: "SQLite", or "PG" or "MySQL" of the fixture servers (skipped
    // when they are not running).
    virtual QString Engine() const { return QStringLiteral("SQLite"); }
    void SetUp() override
    {
        fInstance = TSQLMusicInstance::New(fDir.Path() + u'/');
        fDB = std::make_unique<TSQLMusicDatabase>(Engine(), fDir.Path());
        if (!fDB->SkipReason.isEmpty())
            GTEST_SKIP() << fDB->SkipReason.toStdString();
        fDB->Setup(kAdminPassword, fDir.Path());
        fConnection = fDB->Configured(fInstance->Instance(), kAdminPassword);
        fAccess
            = fConnection->CreateAccessWithAuthentication(fConnection->GetDefaultAuthData(), true);
    }
    void TearDown() override
    {
        fAccess = nullptr;
        fConnection = nullptr;
        if (fInstance)
            fInstance->Release();
    }
    // The JSON text of a folder's settings for station 1, as the server keeps them.
    QString StoredFolderConfig(const QString& iFolder)
    {
        return fAccess
            ->ProcessRequestForStation(QStringLiteral("GET"),
                QStringLiteral("/folders/%1/config").arg(iFolder), QStringLiteral("1"), {}, {},
                nullptr)
            ->AsJSon();
    }

    // A file item of a short file made here, added to the library in the folder (none:
    // unsorted); its ID.
    QString AddItem(const QString& iTitle, double iDuration, const QString& iFolder = {})
    {
        const QString file = fDir.File(iTitle + QStringLiteral(".wav"));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF....WAVE");
        Ref<IPersistentObject> record = CreatePersistentObject();
        record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
        Ref<IPlaylistItem> item
            = fInstance->Factory().CreatePlaylistItemFromPersistentObject(record);
        item->SetTitle(iTitle);
        item->SetDuration(iDuration);
        item->AsFile()->SetFilename(file);
        return fAccess->AddPlaylistItem(item, iFolder);
    }
    // A new user of that level and library rights, signed in.
    Ref<IDBAccess> SignedIn(
        TDBUserLevel iLevel, TDBLibraryPermissions iLibrary = TDBLibraryPermissions::FromBits(0xFF))
    {
        const SQLConnectionPtr c = fDB->Connect();
        Ref<TDBPermissions> p(NewObject<TDBPermissions>(fInstance->Instance()));
        p->SetUserLevel(iLevel);
        p->SetLibraryPermissions(iLibrary);
        const QString name = QStringLiteral("user%1").arg(++fUsers);
        AddUser(c, ScopeID(c, QStringLiteral("")), name, QStringLiteral("-"),
            TPasswordHash::Hash(QStringLiteral("Secret"), 1000), p->AsString());
        return fConnection->CreateAccessWithAuthentication(
            TDBAuthData::NewCredentials(name, QStringLiteral("Secret")), true);
    }

    testsupport::TempDir fDir;
    Ref<TSQLMusicInstance> fInstance;
    std::unique_ptr<TSQLMusicDatabase> fDB;
    Ref<TBaseSQLDBConnection> fConnection;
    Ref<IDBAccess> fAccess;
    int fUsers = 0;
};

class DBLibraryGuiTest : public DBLibraryTest {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
};
