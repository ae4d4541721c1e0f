#pragma once

// The fixture of the database program's base tests: a SQLite music library made by the
// test, its configured connection, and the access signed in as its administrator.

#include "../GuiFixture.h"

#include "db/BaseSQLDBConnection.h"
#include "db/DBAccessIntf.h"
#include "db/DBTestInstance.h"
#include "db/SQLMusicDatabases.h"

#include "playlist/PlaylistIntf.h"

#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StandardAttribute.h"
#include "core/StandardAttributeList.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

class DBLibraryGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
    void SetUp() override
    {
        fInstance = TSQLMusicInstance::New(fDir.Path() + u'/');
        fDB = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), fDir.Path());
        fDB->Setup(kAdminPassword, fDir.Path());
        fConnection = fDB->Configured(fInstance->Instance(), kAdminPassword);
        fAccess
            = fConnection->CreateAccessWithAuthentication(fConnection->GetDefaultAuthData(), true);
    }
    void TearDown() override
    {
        fAccess = nullptr;
        fConnection = nullptr;
        fInstance->Release();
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

    testsupport::TempDir fDir;
    Ref<TSQLMusicInstance> fInstance;
    std::unique_ptr<TSQLMusicDatabase> fDB;
    Ref<TBaseSQLDBConnection> fConnection;
    Ref<IDBAccess> fAccess;
};
