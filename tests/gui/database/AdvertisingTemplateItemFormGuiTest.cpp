// The dialog of the hour template's advertising position on a music database on SQLite:
// the blocks named as the station's advertising configuration names them, the stored
// block selected and saved, a block outside 1 to 128 shown and saved as the nearest.

#include "../ConfigGuiFixture.h"

#include "gui/database/dialogs/AdvertisingDBTemplateItemConfigForm.h"

#include "db/SQLMusicDatabases.h"

#include "db/intf/DBAccessIntf.h"
#include "scheduler/model/AdvertisingDBTemplateItem.h"

#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>

#include <memory>

namespace {

// The tests open the dialog for an advertising position and check the block list, the selection
// and the block saved by OkClick. The first test creates a real database, stores the station's
// block names in it and passes it to the form; the second opens the form without one. Both go
// through Form, which hands over the database data only if OpenDatabase has run. The password is
// used to set up the new database and again to connect to it.
const QString kAdPassword = QStringLiteral("test-Admin-1");

class AdvertisingTemplateItemFormGuiTest : public ConfigGuiTest {
protected:
    void TearDown() override
    {
        // Access, connection and database are released in the reverse order of their creation,
        // before the base tears down. When no database was opened they are empty and this does
        // nothing.
        fAccess = nullptr;
        fConnection = nullptr;
        fDB.reset();
        ConfigGuiTest::TearDown();
    }
    // Station 1 of a new database, with its advertising configuration.
    void OpenDatabase(const QString& iAdvertisingConfig)
    {
        fDB = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), fDir.Path());
        fDB->Setup(kAdPassword);
        fConnection = fDB->Configured(fInstance.Self(), kAdPassword);
        fAccess
            = fConnection->CreateAccessWithAuthentication(fConnection->GetDefaultAuthData(), true);
        // The names are stored under station "1", the same ID that Form passes, so the dialog
        // looks them up there.
        fAccess->SetStationConfigValue(
            QStringLiteral("1"), QStringLiteral("AdvertisingConfig"), iAdvertisingConfig);
    }
    std::unique_ptr<TAdvertisingDBTemplateItemConfigForm> Form(const Ref<IInterface>& iItem)
    {
        fData.Database = fAccess;
        fData.Station = QStringLiteral("1");
        // fData is a member because the form receives its address; it outlives the forms, which
        // are local to the tests.
        return std::unique_ptr<TAdvertisingDBTemplateItemConfigForm>(
            TBaseConfigForm::New<TAdvertisingDBTemplateItemConfigForm>(
                nullptr, fInstance.Self(), iItem, fAccess ? &fData : nullptr));
    }
    static Ref<IInterface> AsInterface(const Ref<TAdvertisingDBTemplateItem>& iItem)
    {
        return Ref<IInterface>(static_cast<IAdvertisingDBTemplateItem*>(iItem.get()));
    }

    TConfigGuiInstance fInstance;
    testsupport::TempDir fDir;
    std::unique_ptr<TSQLMusicDatabase> fDB;
    Ref<TBaseSQLDBConnection> fConnection;
    Ref<IDBAccess> fAccess;
    TEditDBTemplateData fData;
};

TEST_F(AdvertisingTemplateItemFormGuiTest, TheBlocksAreNamedAsTheStationNamesThem)
{
    // Three of the 128 blocks are configured, the second with an empty name. Both an empty name
    // and a block beyond the list fall back to "Block" and the number.
    OpenDatabase(QStringLiteral(
        "{\"Blocks\":[{\"Name\":\"Morning\"},{\"Name\":\"\"},{\"Name\":\"Noon\"}]}"));
    const Ref<TAdvertisingDBTemplateItem> item(
        NewObject<TAdvertisingDBTemplateItem>(fInstance.Self()));
    const auto form = Form(AsInterface(item));
    EXPECT_EQ(form->findChild<QTabWidget*>("pcMain")->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(form->findChild<QGroupBox*>("gbBlock")->title(), QStringLiteral("Block"));
    ASSERT_EQ(form->cbBlock->count(), 128);
    EXPECT_EQ(form->cbBlock->itemText(0), QStringLiteral("1: Morning"));
    EXPECT_EQ(form->cbBlock->itemText(1), QStringLiteral("2: Block 2"));
    EXPECT_EQ(form->cbBlock->itemText(2), QStringLiteral("3: Noon"));
    EXPECT_EQ(form->cbBlock->itemText(127), QStringLiteral("128: Block 128"));
    // A new position is block 1.
    EXPECT_EQ(form->cbBlock->currentIndex(), 0);
    form->cbBlock->setCurrentIndex(2);
    form->OkClick();
    // Blocks count from 1 and the list from 0, so index 2 is saved as block 3.
    EXPECT_EQ(item->GetBlock(), 3);
}

TEST_F(AdvertisingTemplateItemFormGuiTest, ABlockOutsideTheListShowsAndSavesAsTheNearest)
{
    struct TCase {
        int Stored;
        int Shown;
        int Saved;
    };
    // The stored block is brought into 1 to 128 and shown at that number minus one. So 200 becomes
    // 128 at index 127, -3 becomes 1 at index 0, and 64 stays 64 at index 63. The cases 128 and 0
    // test the two edges.
    for (const TCase& c : std::initializer_list<TCase> {
             { 200, 127, 128 }, { 128, 127, 128 }, { 64, 63, 64 }, { 0, 0, 1 }, { -3, 0, 1 } }) {
        const Ref<TAdvertisingDBTemplateItem> item(
            NewObject<TAdvertisingDBTemplateItem>(fInstance.Self()));
        item->SetBlock(c.Stored);
        // Without a database every block has its generic name.
        const auto form = Form(AsInterface(item));
        EXPECT_EQ(form->cbBlock->itemText(0), QStringLiteral("1: Block 1"));
        EXPECT_EQ(form->cbBlock->currentIndex(), c.Shown) << c.Stored;
        // Nothing is edited, so pressing OK alone replaces an out-of-range block with the one
        // shown.
        form->OkClick();
        EXPECT_EQ(item->GetBlock(), c.Saved) << c.Stored;
    }
}

} // namespace
