#pragma once

// The fixture of the tests on a library as the database program signs in to it: a SQLite
// music library made by the test, its configured connection, and the access signed in as
// its administrator.

#include "db/BaseSQLDBConnection.h"
#include "db/intf/DBAccessIntf.h"
#include "db/DBTestInstance.h"
#include "db/SQLMusicDatabases.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

class SQLLibraryTest : public ::testing::Test {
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

    testsupport::TempDir fDir;
    Ref<TSQLMusicInstance> fInstance;
    std::unique_ptr<TSQLMusicDatabase> fDB;
    Ref<TBaseSQLDBConnection> fConnection;
    Ref<IDBAccess> fAccess;
};
