// The folder properties without widgets, on a SQLite music library made by the test: a
// folder never configured, every value through a save and a new load, the separation
// settings shown (the database's without the override) stored either way, the typed
// separation values, and the folder manager's level.

#include "DBLibraryGuiTest.h"

#include "gui/database/common/DBFolderConfigPresenter.h"
#include "gui/database/common/DBSchedulerSettingsEdits.h"

#include "db/BaseSQLDBConnection.h"
#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBImportSettings.h"

#include "core/PersistentStorageIntf.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Tests the folder properties presenter, and the limits on typed separation values, on a library
// with one folder. SetUp() stores database-wide separation settings first; each Loaded() then
// builds a fresh presenter and loads it, so a change made in one presenter reaches the next only
// through Save(). Where the stored form itself matters, tests read the folder's JSON text through
// Stored(). The comparison here walks the field table of TDBSchedulerSettingsEdits, so two
// settings are equal when every member listed there is equal.
bool operator==(const TDBSchedulerSettings& a, const TDBSchedulerSettings& b)
{
    for (const TDBSchedulerSettingsEdits::TField& f : TDBSchedulerSettingsEdits::Fields())
        if (a.*f.Member != b.*f.Member)
            return false;
    return true;
}

class DBFolderConfigPresenterTest : public DBLibraryTest {
protected:
    void SetUp() override
    {
        DBLibraryTest::SetUp();
        fFolder = fAccess->CreateFolder(QStringLiteral("Rock"), QString());
        // The database's own separation settings, unlike the defaults.
        for (const auto& [name, value] : { std::pair { "TrackSeparation", "5" },
                 std::pair { "ArtistSeparation", "4" }, std::pair { "MaxPenalty", "9" } })
            fAccess->SetConfigValue(QString::fromLatin1(name), QString::fromLatin1(value));
    }
    // The access decides whose rights apply: the fixture's own without an argument, or one from
    // SignedIn() to act at a given user level.
    std::unique_ptr<TDBFolderConfigPresenter> Loaded(const Ref<IDBAccess>& iAccess = {})
    {
        auto p = std::make_unique<TDBFolderConfigPresenter>(
            fInstance->Instance(), iAccess ? iAccess : fAccess, fFolder, QStringLiteral("1"));
        p->Load();
        return p;
    }
    QString Stored() { return StoredFolderConfig(fFolder); }
    // The order is track, artist and title separation, each followed by its penalty, then the
    // maximum penalty. SetUp() stores 5, 4 and 9; the 2, 1, 3 and 1 between them are the defaults
    // for what it leaves unset.
    TDBSchedulerSettings DatabaseSettings() const { return { 5, 2, 4, 1, 3, 1, 9 }; }

    QString fFolder;
};

TEST_F(DBFolderConfigPresenterTest, AFolderNeverConfiguredShowsTheDatabasesSeparations)
{
    const auto p = Loaded();
    EXPECT_EQ(p->Caption(), QStringLiteral("Folder Properties (ID: %1)").arg(fFolder));
    EXPECT_TRUE(p->CanEdit());
    EXPECT_EQ(p->OpenerID, QString());
    EXPECT_EQ(p->CloserID, QString());
    EXPECT_FALSE(p->SchedulerOverride);
    EXPECT_FALSE(p->ImportOverride);
    EXPECT_TRUE(p->Scheduler == DatabaseSettings());
    EXPECT_EQ(p->ImportSettings()->GetStorage(), QString());
}

TEST_F(DBFolderConfigPresenterTest, EveryValueComesBackAndUnknownOnesStay)
{
    // A value of another program in the folder's object.
    fAccess->ProcessRequestForStation(QStringLiteral("PUT"),
        QStringLiteral("/folders/%1/config").arg(fFolder), QStringLiteral("1"), {},
        JSONToPersistentStorage(QStringLiteral(R"({"Color":"blue"})")), nullptr);
    // All seven differ from the database's 5, 2, 4, 1, 3, 1, 9, so a load that fell back to those
    // would fail the comparison.
    const TDBSchedulerSettings own { 12, 20, 168, 1000, 0, 7, 32767 };
    const TFileImportTasks tasks { fitTags, fitLoudness };
    {
        const auto p = Loaded();
        p->OpenerID = QStringLiteral("17");
        p->CloserID = QStringLiteral("18");
        p->SchedulerOverride = true;
        p->ImportOverride = true;
        p->Scheduler = own;
        const Ref<IDBImportSettings> import = p->ImportSettings();
        import->SetStorage(QStringLiteral("1"));
        import->SetStorageSubfolder(QStringLiteral("%a/%b"));
        import->SetItemType(pitJingle);
        import->SetOverwritePolicy(opSkip);
        import->SetTranscodeCondition(tcOtherFormat);
        import->SetImportTasks(tasks);
        p->Save();
    }
    const auto back = Loaded();
    EXPECT_EQ(back->OpenerID, QStringLiteral("17"));
    EXPECT_EQ(back->CloserID, QStringLiteral("18"));
    EXPECT_TRUE(back->SchedulerOverride);
    EXPECT_TRUE(back->ImportOverride);
    EXPECT_TRUE(back->Scheduler == own);
    const Ref<IDBImportSettings> import = back->ImportSettings();
    EXPECT_EQ(import->GetStorage(), QStringLiteral("1"));
    EXPECT_EQ(import->GetStorageSubfolder(), QStringLiteral("%a/%b"));
    EXPECT_EQ(import->GetItemType(), pitJingle);
    EXPECT_EQ(import->GetOverwritePolicy(), opSkip);
    EXPECT_EQ(import->GetTranscodeCondition(), tcOtherFormat);
    EXPECT_EQ(import->GetImportTasks(), tasks);
    // Save() has to merge its values into the stored object; replacing the object would lose the
    // Color entry.
    EXPECT_TRUE(Stored().contains(QStringLiteral(R"("Color":"blue")"))) << Stored().toStdString();
    // The import settings the importer resolves for the folder are these.
    Ref<IDBImportSettings> resolved(NewObject<TDBImportSettings>(fInstance->Instance()));
    resolved->LoadForFolder(fAccess, QStringLiteral("1"), fFolder);
    EXPECT_EQ(resolved->GetStorageSubfolder(), QStringLiteral("%a/%b"));

    // Cleared again: the items go, the overrides are off.
    back->OpenerID.clear();
    back->CloserID.clear();
    back->SchedulerOverride = false;
    back->ImportOverride = false;
    // The presenter still holds 12, 20, 168 and so on when the override goes off. The next load
    // must show 5, 2, 4 and so on all the same, because a folder without the override follows the
    // database.
    back->Save();
    const auto cleared = Loaded();
    EXPECT_EQ(cleared->OpenerID, QString());
    EXPECT_EQ(cleared->CloserID, QString());
    EXPECT_FALSE(cleared->ImportOverride);
    EXPECT_TRUE(cleared->Scheduler == DatabaseSettings()) << "the override is off";
}

TEST_F(DBFolderConfigPresenterTest, WithoutTheOverrideTheShownSeparationsAreStored)
{
    const auto p = Loaded();
    ASSERT_FALSE(p->SchedulerOverride);
    // Saving without a change writes all seven shown values as quoted strings, the four defaults
    // included, next to the override flag as off.
    p->Save();
    const QString stored = Stored();
    SCOPED_TRACE(stored.toStdString());
    for (const char* pair : { R"("SchedulerSettingsOverride":"off")", R"("TrackSeparation":"5")",
             R"("TrackSeparationPenalty":"2")", R"("ArtistSeparation":"4")",
             R"("ArtistSeparationPenalty":"1")", R"("TitleSeparation":"3")",
             R"("TitleSeparationPenalty":"1")", R"("MaxPenalty":"9")" })
        EXPECT_TRUE(stored.contains(QString::fromLatin1(pair))) << pair;
}

TEST_F(DBFolderConfigPresenterTest, BelowTheFolderManagerNothingIsStored)
{
    const auto dj = Loaded(SignedIn(ulVTDJ));
    EXPECT_FALSE(dj->CanEdit());
    // The presenter accepts the value; the refusal comes from Save(), which throws and leaves the
    // stored object empty.
    dj->OpenerID = QStringLiteral("3");
    EXPECT_THROW(dj->Save(), EDBBackendException);
    EXPECT_EQ(Stored(), QStringLiteral("{}"));
    const auto manager = Loaded(SignedIn(ulFolderManager));
    EXPECT_TRUE(manager->CanEdit());
    manager->OpenerID = QStringLiteral("3");
    manager->Save();
    EXPECT_EQ(Loaded()->OpenerID, QStringLiteral("3"));
}

TEST(DBSchedulerSettingsEditsTest, TypedTextsTakeTheirRange)
{
    struct TCase {
        int Field;
        const char* Text;
        int Value;
    } cases[] = {
        { 0, "12", 12 },
        { 0, "200", 168 },
        { 0, "abc", 168 },
        { 0, "", 168 },
        { 0, " 7 ", 7 },
        { 0, "1.5", 7 },
        { 0, "-5", 0 },
        { 0, "99999999999", 168 },
        { 1, "1001", 1000 },
        { 2, "168", 168 },
        { 5, "x1", 0 },
        { 6, "40000", 32767 },
    };
    // One editor serves all cases, so their order counts: text that is not a whole number leaves
    // the earlier value. After 200 is cut to 168, abc and the empty text still give 168; after 7,
    // 1.5 still gives 7. A number too large for 32 bits is cut to the upper limit as well. Nothing
    // was typed into field 5 before, so x1 leaves its initial 0.
    TDBSchedulerSettingsEdits edits;
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Field << " '" << c.Text << "'");
        EXPECT_EQ(edits.Type(c.Field, QString::fromLatin1(c.Text)), c.Value);
        EXPECT_EQ(edits.Value(c.Field), c.Value);
    }
    EXPECT_EQ(edits.Settings().TrackSeparation, 168);
    // Settings handed over as a whole meet the same limits: 300 becomes 168 and -1 becomes 0,
    // while 6 is in range and stays.
    edits.SetSettings({ 300, -1, 2, 3, 4, 5, 6 });
    EXPECT_EQ(edits.Settings().TrackSeparation, 168);
    EXPECT_EQ(edits.Settings().TrackSeparationPenalty, 0);
    EXPECT_EQ(edits.Settings().MaxPenalty, 6);
}

} // namespace
