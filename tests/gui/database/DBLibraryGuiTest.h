#pragma once

// The fixture of the database program's base tests: a SQLite music library made by the
// test, its configured connection, and the access signed in as its administrator;
// DBLibraryTest for the presenters, DBLibraryGuiTest for the windows.

#include "../GuiFixture.h"

#include "db/AuthTestSupport.h"
#include "db/BaseSQLDBConnection.h"
#include "db/intf/DBAccessIntf.h"
#include "db/DBPermissions.h"
#include "db/DBTestInstance.h"
#include "db/SQLLibraryTest.h"
#include "db/SQLMusicDatabases.h"

#include "playlist/intf/PlaylistIntf.h"

#include "app/PasswordHash.h"
#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StandardAttribute.h"
#include "core/StandardAttributeList.h"

#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

class DBLibraryTest : public SQLLibraryTest {
protected:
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

    // A standard attribute of the instance.
    void AddAttribute(const char* iName, TAttributeKind iKind)
    {
        Ref<IStandardAttribute> attribute(
            static_cast<IStandardAttribute*>(NewObject<TStandardAttribute>(fInstance->Instance())));
        attribute->SetName(QString::fromUtf8(iName));
        attribute->SetKind(iKind);
        fInstance->GetStandardAttributes()->Add(Ref<IInterface>(attribute.get()));
    }
    // A music file item of the library's folder, not yet stored.
    Ref<IPlaylistItem> NewItem(const QString& iTitle, const QString& iArtist, double iDuration)
    {
        const Ref<IPersistentObject> record = CreatePersistentObject();
        record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
        Ref<IPlaylistItem> item
            = fInstance->Factory().CreatePlaylistItemFromPersistentObject(record);
        item->SetTitle(iTitle);
        item->SetArtist(iArtist);
        item->SetDuration(iDuration);
        item->SetItemType(pitMusic);
        item->AsFile()->SetFilename(fDir.Path() + QStringLiteral("/%1.mp3").arg(iTitle));
        return item;
    }

    int fUsers = 0;
};

class DBLibraryGuiTest : public DBLibraryTest {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
};
