// Who may change the folder hierarchy, on every engine: a user below the folder manager's
// level is refused by the server itself when it renames, moves, makes or deletes a folder,
// whatever its client offers; the folder manager may.

#include "AuthTestSupport.h"
#include "SQLRouteTest.h"

#include "db/intf/DBTypes.h"

#include "core/Exception.h"

#include <gtest/gtest.h>

namespace {

// Sets up two top-level folders, then sends folder requests as users of two levels and reads the
// folders table directly to see what took effect. Signing in swaps the fixture's backend, so the
// order matters: whatever must exist beforehand is made before the first SignInAs.
class FolderRoutesTest : public SQLRouteTest {
protected:
    void SignInAs(const QString& iName, TDBUserLevel iLevel)
    {
        AddUser(fDB->Connection, ScopeID(fDB->Connection, QStringLiteral("")), iName,
            QStringLiteral("salt"), QStringLiteral("4F4ACB4186A001F273A42E2B9D0F7771"),
            LevelText(fInstance->Instance(), iLevel));
        fBackend = Ref<IDBBackend>(NewObject<TSQLDBBackend>(fInstance->Instance(), fDB->ServerType,
            fDB->Connection, TDBAuthData::NewCredentials(iName, QStringLiteral("Secret")), 25));
    }
    // Returns the new folder's ID as text, empty if the answer has none. Both arguments go into
    // the JSON unescaped, so they must hold no quotes or backslashes.
    QString NewFolder(const char* iName, const char* iParent)
    {
        return Request(QStringLiteral("POST"), QStringLiteral("/folders"), {},
            JSONToPersistentStorage(
                QStringLiteral(R"({"Name":"%1","Parent":"%2"})").arg(iName, iParent)))
            ->AsObject()
            ->FindString(QStringLiteral("ID"), {});
    }
    // A top-level folder has a null parent, which COALESCE turns into "0"; any other gives its
    // parent's ID, comparable with what NewFolder returns.
    QString ParentOf(const QString& iFolder)
    {
        return QueryText(fDB->Connection,
            QStringLiteral("SELECT COALESCE(parent, 0) FROM folders WHERE idx=%1")
                .arg(iFolder.toInt()));
    }
};

TEST_P(FolderRoutesTest, BelowTheFolderManagerTheServerRefusesEveryFolderChange)
{
    const QString music = NewFolder("Music", "root");
    const QString talk = NewFolder("Talk", "root");
    SignInAs(QStringLiteral("dj"), ulVTDJ);
    const auto put = [&](const QString& iFolder, const QString& iJSON) {
        Request(QStringLiteral("PUT"), QStringLiteral("/folders/") + iFolder, {},
            JSONToPersistentStorage(iJSON));
    };
    EXPECT_THROW(put(talk, QStringLiteral(R"({"Parent":"%1"})").arg(music)), EDBBackendException);
    EXPECT_THROW(put(talk, QStringLiteral(R"({"Name":"Speech"})")), EDBBackendException);
    EXPECT_THROW(NewFolder("New", "root"), EDBBackendException);
    EXPECT_THROW(
        Request(QStringLiteral("DELETE"), QStringLiteral("/folders/") + talk), EDBBackendException);
    // An exception alone would not show that nothing was written before it, so the stored parent
    // is read too.
    EXPECT_EQ(ParentOf(talk), QStringLiteral("0")) << "still at the top";

    SignInAs(QStringLiteral("filer"), ulFolderManager);
    // The very move refused above. It also puts Talk below Music, so the last request would close
    // a cycle.
    put(talk, QStringLiteral(R"({"Parent":"%1"})").arg(music));
    EXPECT_EQ(ParentOf(talk), music);
    // Not even the folder manager moves a folder into itself.
    EXPECT_THROW(put(music, QStringLiteral(R"({"Parent":"%1"})").arg(talk)), EInvalidRequest);
}

// The parameter doubles as the test name's suffix, so it must stay alphanumeric.
INSTANTIATE_TEST_SUITE_P(Engines, FolderRoutesTest, testing::Values("SQLite", "PG", "MySQL"),
    [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

} // namespace
