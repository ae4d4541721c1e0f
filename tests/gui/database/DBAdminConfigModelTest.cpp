// What the database configuration dialog reads and writes, on a SQLite music library made
// by the test: an administrator's save writes the key table, anybody else's nothing; the
// sub-playlists' gap check; the stations that cannot be removed; the attribute list whose
// stored text does not parse is never overwritten.

#include "DBLibraryGuiTest.h"

#include "gui/database/dialogs/DBAdminConfigModel.h"

#include "core/ConfigIntf.h"
#include "core/StandardAttributeList.h"
#include "core/StringsIntf.h"

#include <gtest/gtest.h>

namespace {

// These tests drive the model without widgets: load it, change its fields and lists, call Save,
// and compare what the database then holds. Save returns an empty text on success or the message
// that stopped it, and reports through its argument whether a restart is needed. Stations are the
// exception to this path, as adding, renaming and removing them takes effect without Save.
// Stations and sub-playlists are therefore checked through a fresh sign-in.
class DBAdminConfigModelTest : public DBLibraryTest {
protected:
    // Load runs before the model is handed out, so a test starts from the stored values and
    // changes only its own model.
    TDBAdminConfigModel Loaded(const Ref<IDBAccess>& iAccess, const QString& iStation = "1")
    {
        TDBAdminConfigModel model(fInstance->Instance(), iAccess, iStation);
        model.Load();
        return model;
    }
    // The default tells a key that was never written from one stored with an empty text; the
    // attribute list tests depend on that difference.
    QString Config(const char* iKey)
    {
        return fAccess->GetAllConfigValues()->ReadString(QString::fromLatin1(iKey), "<absent>");
    }
    QString AllConfig() { return fAccess->GetAllConfigValues()->GetText(); }
    // A new sign-in, which reads the stations and sub-playlists anew.
    Ref<IDBAccess> Fresh()
    {
        return fConnection->CreateAccessWithAuthentication(fConnection->GetDefaultAuthData(), true);
    }
    // Read through a new sign-in, so the names are the stored ones and not those fAccess read
    // earlier.
    QString SubPlaylistNames()
    {
        QStringList names;
        for (const TDBSubPlaylistInfo& s : Fresh()->GetSubPlaylists())
            names << s.Name;
        return names.join(u',');
    }
};

TEST_F(DBAdminConfigModelTest, BelowTheAdministratorOKWritesNothing)
{
    // 9 lies past the last day of the week, and the model offers 7 for it.
    fAccess->SetConfigValue(QStringLiteral("FirstDayOfWeek"), QStringLiteral("9"));
    const QString before = AllConfig();
    TDBAdminConfigModel model = Loaded(SignedIn(ulManager));
    EXPECT_FALSE(model.Writable());
    EXPECT_EQ(model.FirstDayOfWeek, 7);
    // The fields accept changes even when the model is not writable; it is Save that holds them
    // back.
    model.ArtistGroups = { { "A" } };
    model.DummyOption = true;
    // Starts as true, so that false afterwards shows that Save set it.
    bool restart = true;
    // Writing nothing for lack of rights is not reported as an error.
    EXPECT_EQ(model.Save(restart), QString());
    EXPECT_FALSE(restart);
    EXPECT_EQ(AllConfig(), before);
}

TEST_F(DBAdminConfigModelTest, AnAdministratorsOKWritesTheKeyTable)
{
    fAccess->SetConfigValue(QStringLiteral("FirstDayOfWeek"), QStringLiteral("9"));
    fAccess->SetConfigValue(QStringLiteral("ArtistGroups"), QStringLiteral("no JSON"));
    TDBAdminConfigModel model = Loaded(fAccess);
    ASSERT_TRUE(model.Writable());
    EXPECT_EQ(model.FirstDayOfWeek, 7);
    // Text that is not JSON gives an empty list, and loading goes on.
    EXPECT_TRUE(model.ArtistGroups.empty());
    // The test stores no week reference. The model supplies this date, a Monday, and Save writes
    // it to the key table.
    EXPECT_EQ(model.WeekReference, QStringLiteral("2017-01-02"));
    // The quotes in the name check that it is escaped in the stored JSON.
    model.ArtistGroups = { { "Ann \"A\"", "Ben" }, { "Cy" } };
    model.SchedulerSettings.ArtistSeparation = 5;
    model.DummyOption = true;
    model.AutoCreateErrorItem = true;
    model.AlternativeTitlesAttribute = QStringLiteral("AltTitle");
    model.VoiceTrackImportFolder = QStringLiteral("12");
    bool restart = true;
    EXPECT_EQ(model.Save(restart), QString());
    // Nothing that needs a restart changed.
    EXPECT_FALSE(restart);
    // The corrected day replaces the stored 9 although the test never set the field.
    EXPECT_EQ(Config("FirstDayOfWeek"), QStringLiteral("7"));
    EXPECT_EQ(Config("ArtistGroups"), QStringLiteral(R"([["Ann \"A\"","Ben"],["Cy"]])"));
    EXPECT_EQ(Config("ArtistSeparation"), QStringLiteral("5"));
    EXPECT_EQ(Config("Dummy"), QStringLiteral("on"));
    EXPECT_EQ(Config("AutoCreateErrorItem"), QStringLiteral("on"));
    EXPECT_EQ(Config("AlternativeTitlesAttribute"), QStringLiteral("AltTitle"));
    EXPECT_EQ(Config("WeekReference"), QStringLiteral("2017-01-02"));
    // Unchanged attribute lists are not written.
    EXPECT_EQ(Config("StandardAttributes"), QStringLiteral("<absent>"));
    // This folder is kept with the station's values and not in the database's key table.
    EXPECT_EQ(
        fAccess->GetStationConfigValue("1", "VoiceTrackImportFolder", {}), QStringLiteral("12"));
    // The override was not touched, but it is stored as an explicit "off".
    EXPECT_EQ(
        fAccess->GetStationConfigValue("1", "ImportSettingsOverride", {}), QStringLiteral("off"));
    EXPECT_EQ(Loaded(fAccess).ArtistGroups, model.ArtistGroups);
}

TEST_F(DBAdminConfigModelTest, ANamedSubPlaylistAfterAGapStopsTheSave)
{
    TDBAdminConfigModel model = Loaded(fAccess);
    EXPECT_EQ(model.SubPlaylists()[0].Name, QStringLiteral("Master Playlist"));
    // An entry without a name still has a target duration, one hour.
    EXPECT_EQ(model.SubPlaylists()[64].TargetDuration, 3600);
    // The values are name, group and target duration in seconds. Index 4 is skipped, so S5 stands
    // behind a gap.
    for (int i : { 1, 2, 3, 5 })
        model.SetSubPlaylist(i, { QStringLiteral("S%1").arg(i), {}, 1800 });
    model.DummyOption = true;
    bool restart = false;
    EXPECT_EQ(model.Save(restart), QStringLiteral("You must specify a name for sub-playlist 5"));
    // The gap is found before anything is written: S1 to S3 are not stored, and neither is the
    // unrelated option set above.
    EXPECT_EQ(SubPlaylistNames(), QStringLiteral("Master Playlist"));
    EXPECT_EQ(Config("Dummy"), QStringLiteral("<absent>"));

    model.SetSubPlaylist(4, { QStringLiteral("S4"), QStringLiteral("G"), 60 });
    // Clearing the last entry leaves no gap, as no name follows it, so the stored list simply ends
    // with S4.
    model.SetSubPlaylist(5, {});
    EXPECT_EQ(model.Save(restart), QString());
    // Changed sub-playlists need a restart, unlike the plain settings of the test before.
    EXPECT_TRUE(restart);
    EXPECT_EQ(SubPlaylistNames(), QStringLiteral("Master Playlist,S1,S2,S3,S4"));
    const TDBAdminConfigModel again = Loaded(Fresh());
    EXPECT_EQ(again.SubPlaylists()[4].Group, QStringLiteral("G"));
    EXPECT_EQ(again.SubPlaylists()[4].TargetDuration, 60);
    // The cleared entry comes back with the one-hour default and not with the 1800 seconds it had.
    EXPECT_EQ(again.SubPlaylists()[5].TargetDuration, 3600);
}

TEST_F(DBAdminConfigModelTest, TheCurrentAndTheDefaultStationCannotBeRemoved)
{
    TDBAdminConfigModel model = Loaded(fAccess);
    model.AddStation(QStringLiteral("New station"));
    model.AddStation(QStringLiteral("Second"));
    ASSERT_EQ(model.Stations().size(), 3U);
    model.RenameStation(1, QStringLiteral("Renamed"));
    // Opened on the third station, so index 2 is the current one, index 0 the default one and
    // index 1 neither. The fresh sign-in already sees the additions and the new name, with no Save
    // in between.
    TDBAdminConfigModel opened = Loaded(Fresh(), model.Stations()[2].ID);
    ASSERT_EQ(opened.Stations().size(), 3U);
    EXPECT_EQ(opened.Stations()[1].Name, QStringLiteral("Renamed"));
    const QString refusal
        = QStringLiteral("You cannot remove the station that is currently active.");
    EXPECT_EQ(opened.RemoveRefusal(0), refusal);
    EXPECT_EQ(opened.RemoveRefusal(2), refusal);
    EXPECT_EQ(opened.RemoveRefusal(1), QString());
    // RemoveStation keeps to the refusal by itself: a caller that did not ask RemoveRefusal first
    // still removes nothing.
    opened.RemoveStation(0);
    EXPECT_EQ(Fresh()->GetStations().size(), 3U);
    opened.RemoveStation(1);
    EXPECT_EQ(Fresh()->GetStations().size(), 2U);
    bool restart = false;
    // The stations were added through the other model, so the restart asked for here comes from
    // the removal alone.
    opened.Save(restart);
    EXPECT_TRUE(restart);
}

TEST_F(DBAdminConfigModelTest, AnAttributeListThatDoesNotParseIsNeverOverwritten)
{
    // Cut off inside a tag, so it cannot be parsed as XML.
    const QString broken = QStringLiteral("<StandardAttributes><StandardAttribute Name=");
    fAccess->SetConfigValue(QStringLiteral("StandardAttributes"), broken);
    TDBAdminConfigModel model = Loaded(fAccess);
    EXPECT_TRUE(model.StandardAttributesUnreadable());
    EXPECT_FALSE(model.PlaylistAttributesUnreadable());
    bool restart = true;
    EXPECT_EQ(model.Save(restart), QString());
    // A list that could not be read does not count as changed, so it asks for no restart either.
    EXPECT_FALSE(restart);
    EXPECT_EQ(Config("StandardAttributes"), broken);

    // A list that parses and is changed is written, and asks for a restart.
    fAccess->SetConfigValue(QStringLiteral("StandardAttributes"), QString());
    TDBAdminConfigModel fine = Loaded(fAccess);
    Ref<IStandardAttribute> a(
        static_cast<IStandardAttribute*>(NewObject<TStandardAttribute>(fInstance->Instance())));
    a->SetName(QStringLiteral("Mood"));
    // The accessor gives the model's own list, so adding to it is enough for Save to find the
    // change.
    fine.PlaylistAttributes()->Add(Ref<IInterface>(a.get()));
    EXPECT_EQ(fine.Save(restart), QString());
    EXPECT_TRUE(restart);
    EXPECT_TRUE(Config("PlaylistAttributes").contains(QStringLiteral("Mood")));
    // Still the empty text set above: changing one list does not cause the other to be written.
    EXPECT_EQ(Config("StandardAttributes"), QString());
}

} // namespace
