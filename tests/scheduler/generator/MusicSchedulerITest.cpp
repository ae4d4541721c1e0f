// The music scheduler on a library of its own: hours from templates with random, specific
// and dummy positions, openers, closers and containers; the separation penalties; runs of
// several hours; the same seed; and a generated week whose stored playlists a script
// outside the program checks for artist separation.

#include "GeneratorTestLibrary.h"

#include "scheduler/DBPlaylistGenerator.h"
#include "scheduler/PlaylistGeneratorService.h"
#include "db/intf/DBPlaylistGeneration.h"
#include "scheduler/model/DBTemplateIntf.h"

#include "core/Exception.h"
#include "playlist/storage/NativePlaylistXML.h"
#include "core/StringsIntf.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

namespace {

// Each test builds its positions first, calls StoreTemplate, and then hands only the returned id
// to GenerateSinglePlaylist, so settings on a template or position have to be made before it is
// stored. The checks read the returned hour and, where the reason for a pick matters, the text of
// the log.
class MusicSchedulerTest : public GeneratorLibraryTest {
protected:
    // The fixed default seed makes the random picks repeatable, so a failing test fails the same
    // way again. Each call gives a new generator with no picks carried over from another one; a
    // test that needs hours to know of each other must keep one generator for all of them.
    std::unique_ptr<TDBPlaylistGenerator> NewGenerator(
        std::optional<std::uint64_t> iSeed = 7, TDateTime iReference = ReferenceSlot())
    {
        return std::make_unique<TDBPlaylistGenerator>(
            Instance(), fAccess, QStringLiteral("1"), iReference, LogFile(), iSeed);
    }
    QString LogFile() { return fDir.File(QStringLiteral("scheduler.log")); }
    // Tests call this while their generator may still be alive, so they rely on log entries having
    // reached the file by the time GenerateSinglePlaylist returns or throws. The open is checked
    // with EXPECT because ASSERT cannot be used in a function that returns a value; after a failed
    // open the text is empty and the searches in it fail as well.
    QString LogText()
    {
        QFile f(LogFile());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }
    // The position is returned after it has joined the template, so a caller can go on to set an
    // opener, timing or options on it until the template is stored.
    Ref<IRandomDBTemplateItem> AddRandom(const Ref<IDBTemplate>& iTemplate, const char* iFolder)
    {
        Ref<IRandomDBTemplateItem> r = AddPosition<IRandomDBTemplateItem>(iTemplate, "Random");
        r->SetFolder(Folder(iFolder));
        return r;
    }
    QString TemplateOfRandoms(const char* iFolder, int iCount)
    {
        Ref<IDBTemplate> t = NewTemplate(QStringLiteral("Randoms"));
        for (int i = 0; i < iCount; ++i)
            AddRandom(t, iFolder);
        return StoreTemplate(t);
    }
    // Reads the top level of the hour only and does not look into containers. That suits templates
    // of plain random positions, where each position gives one item.
    static QStringList Artists(const Ref<IPlaylist>& iHour)
    {
        QStringList artists;
        for (int i = 0; i < iHour->GetCount(); ++i)
            artists << iHour->GetItem(i)->GetArtist();
        return artists;
    }
    static QStringList IDs(const Ref<IPlaylist>& iHour)
    {
        QStringList ids;
        for (int i = 0; i < iHour->GetCount(); ++i)
            ids << iHour->GetItem(i)->GetDatabaseID();
        return ids;
    }

    testsupport::TempDir fDir;
};

// Gives a null reference for an item that is not a container, so callers assert the result before
// they use it.
Ref<IPlaylist> ContentOf(const Ref<IPlaylistItem>& iItem)
{
    const Ref<IContainerLikePlaylistItem> c = Supports<IContainerLikePlaylistItem>(iItem);
    return c ? c->GetPlaylist() : Ref<IPlaylist>();
}

// Ten positions give ten items, but not one to one: the jingle position adds its folder's opener
// as an item of its own, and the restricted dummy at the end adds nothing. From item 3 on, an
// item's index is therefore one higher than that of its position.
TEST_P(MusicSchedulerTest, AnHourOfRandomSpecificAndDummyPositions)
{
    Ref<IDBTemplate> t = NewTemplate(QStringLiteral("Afternoon"));
    Ref<IBaseDummyDBTemplateItem> top = AddPosition<IBaseDummyDBTemplateItem>(t, "StartOfHour");
    top->SetItemTitle(QStringLiteral("Top of the hour"));
    top->SetDuration(5);
    // A song with the template's opener, both in one container.
    Ref<IRandomDBTemplateItem> rock = AddRandom(t, "Rock");
    rock->SetOpener(ItemID("jingle3"));
    // Opener and song make two items, so this option puts them into a container. The jingle
    // position below also gets an opener but has no such option, and its two items stand side by
    // side in the hour.
    rock->SetOptions({ tioContainerIfMany });
    // Fixed at half past; the folder's opener comes along.
    Ref<IRandomDBTemplateItem> jingle = AddRandom(t, "Jingles");
    jingle->SetTiming(timHard);
    // The template holds the time as a fraction of a day counted from the start of the hour: 30 /
    // 1440 is half an hour. In the 14:00 hour it becomes 14.5 / 24 of the day.
    jingle->SetFixTime(30.0 / 1440);
    Ref<ISpecificDBTemplateItem> specific = AddPosition<ISpecificDBTemplateItem>(t, "Specific");
    specific->SetItem(ItemID("C"));
    // Unlike tioContainerIfMany, this wraps even a single song, so the result is a container with
    // one item.
    specific->SetOptions({ tioContainerAlways });
    AddRandom(t, "Empty");
    // No song of the library has this ID; the position should leave an error item and not stop the
    // hour.
    AddPosition<ISpecificDBTemplateItem>(t, "Specific")->SetItem(QStringLiteral("999999"));
    // With subfolders, by a pattern condition.
    Ref<IRandomDBTemplateItem> christmas = AddRandom(t, "Pop");
    christmas->SetRecursive(true);
    christmas->GetAttributes()->SetValue(QStringLiteral("Season"), QStringLiteral("~^Chr"));
    Ref<IDummyDBTemplateItem> end = AddPosition<IDummyDBTemplateItem>(t, "Dummy");
    end->SetItemTitle(QStringLiteral("End"));
    end->SetOptions({ tioContainerAlways });
    end->SetOpener(QStringLiteral("0"));
    // Fixed while the hour is balanced, normal when it is done; kept from floating.
    Ref<ISpecificDBTemplateItem> fixed = AddPosition<ISpecificDBTemplateItem>(t, "Specific");
    fixed->SetItem(ItemID("A"));
    fixed->SetTiming(timFixed);
    fixed->SetOptions({ tioResetTiming, tioPreventFloat });
    // Never on Mondays at 14:00.
    Ref<IDummyDBTemplateItem> skipped = AddPosition<IDummyDBTemplateItem>(t, "Dummy");
    // One character for each hour of the week, starting with Monday 00:00: 14 ones, a zero at
    // index 14, then 153 ones, 168 in all. The reference slot, 2026-03-02 14:00, is a Monday, so
    // the zero hits exactly this hour.
    skipped->SetHourRestrictions(QString(14, u'1') + u'0' + QString(168 - 15, u'1'));
    const QString id = StoreTemplate(t);

    const auto generator = NewGenerator();
    const Ref<IPlaylist> hour
        = generator->GenerateSinglePlaylist(id, {}, {}, ReferenceSlot(), 3600, nullptr);
    // An assertion, since the checks below index items up to 9.
    ASSERT_EQ(hour->GetCount(), 10);
    EXPECT_EQ(hour->GetItem(0)->GetTitle(), "Top of the hour");
    EXPECT_EQ(hour->GetItem(0)->GetDuration(), 5);

    const Ref<IPlaylist> opened = ContentOf(hour->GetItem(1));
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->GetCount(), 2);
    EXPECT_EQ(opened->GetItem(0)->GetTitle(), "Jingle 3");
    EXPECT_TRUE(opened->GetItem(1)->GetArtist().startsWith(QStringLiteral("Rock Artist")));

    EXPECT_EQ(hour->GetItem(2)->GetTitle(), "Jingle 0") << "the folder's opener";
    // The hard start goes to the opener because it plays first; the jingle behind it follows with
    // normal timing. Were both hard, they would claim the same moment.
    EXPECT_EQ(hour->GetItem(2)->GetTiming(), timHard);
    EXPECT_NEAR(hour->GetItem(2)->GetFixTime(), 14.5 / 24, 1e-9);
    EXPECT_EQ(hour->GetItem(3)->GetItemType(), pitJingle);
    EXPECT_EQ(hour->GetItem(3)->GetTiming(), timNormal);

    const Ref<IPlaylist> single = ContentOf(hour->GetItem(4));
    ASSERT_TRUE(single);
    ASSERT_EQ(single->GetCount(), 1);
    EXPECT_EQ(single->GetItem(0)->GetTitle(), "Song C");
    // Item 5 comes from the empty folder, item 6 from the unknown ID. Both positions keep their
    // place in the hour as error items.
    for (int i : { 5, 6 })
        EXPECT_TRUE(Supports<IErrorPlaylistItem>(hour->GetItem(i))) << i;
    EXPECT_EQ(hour->GetItem(5)->GetTitle(),
        QStringLiteral("Folder \"Empty\" (%1) is empty.").arg(Folder("Empty")));
    EXPECT_EQ(hour->GetItem(7)->GetAttributes()->GetValue(QStringLiteral("Season")), "Christmas");
    // A container holds no dummy: the position fails alone.
    EXPECT_TRUE(Supports<IErrorPlaylistItem>(hour->GetItem(8)));
    EXPECT_TRUE(hour->GetItem(8)->GetTitle().contains(QStringLiteral("Dummy (End)")))
        << hour->GetItem(8)->GetTitle().toStdString();
    EXPECT_EQ(hour->GetItem(9)->GetTitle(), "Song A");
    EXPECT_EQ(hour->GetItem(9)->GetTiming(), timNormal);
    EXPECT_TRUE(hour->GetItem(9)->GetOptions().Contains(pioPreventFloat));

    const QString log = LogText();
    EXPECT_TRUE(log.contains(
        QStringLiteral("Generating playlist for 2026-03-02 14:00, template Afternoon")));
    EXPECT_TRUE(log.contains(QStringLiteral("Picked: ID ") + opened->GetItem(1)->GetDatabaseID()));
    EXPECT_TRUE(log.contains(QStringLiteral("Error: Folder \"Empty\"")));
    EXPECT_TRUE(log.contains(QStringLiteral("Item skipped due to weekday/hour restrictions")));
}

TEST_P(MusicSchedulerTest, PenaltiesOfTrackArtistAndTitle)
{
    // Song C by "Duplicate" is placed first; song A was played an hour before the slot.
    Ref<IDBTemplate> t = NewTemplate(QStringLiteral("Penalties"));
    AddPosition<ISpecificDBTemplateItem>(t, "Specific")->SetItem(ItemID("C"));
    AddRandom(t, "Penalty");
    // The log expected below includes the scores of both candidates, not just the winner's. The
    // lower score is picked: D with 2 against A with 7.
    const auto generator = NewGenerator();
    const Ref<IPlaylist> hour = generator->GenerateSinglePlaylist(
        StoreTemplate(t), {}, {}, ReferenceSlot(), 3600, nullptr);
    ASSERT_EQ(hour->GetCount(), 2);
    // A: track (3 - 1) * 2 = 4, artist (2 - 1) * 1, title (3 - 1) * 1: 7 points; D: its
    // artist at 0 hours, 2 points.
    EXPECT_EQ(hour->GetItem(1)->GetDatabaseID(), ItemID("D"));
    const QString log = LogText();
    for (const char* line : { "Track separation is 1", "Track separation penalty is 4",
             "Artist separation for \"SOLO A\" is 1", "Title separation for \"SONG A\" is 1",
             "Overall penalty is 7", "Artist separation for \"DUPLICATE\" is 0",
             "Artist separation penalty is 2", "Overall penalty is 2" })
        EXPECT_TRUE(log.contains(QString::fromLatin1(line))) << line;
    EXPECT_TRUE(
        log.contains(QStringLiteral("Picked: ID %1, artist \"Duplicate\"").arg(ItemID("D"))));
}

// D's 2 points come from its artist alone, so with artist separation at 0 it scores 0 and passes a
// limit of 1. Song A would still have 4 for the track and 2 for the title, and stays out.
TEST_P(MusicSchedulerTest, AFolderKeepsItsOwnSettingsOnlyWhenItSaysSo)
{
    // After song C, song D scores 2 and song A 7 (above).
    Ref<IDBTemplate> t = NewTemplate(QStringLiteral("Settings"));
    AddPosition<ISpecificDBTemplateItem>(t, "Specific")->SetItem(ItemID("C"));
    AddRandom(t, "Penalty");
    const QString id = StoreTemplate(t);
    // Takes the folder's settings as "name=value" pairs split by commas, so
    // "SchedulerSettingsOverride=on,MaxPenalty=1" becomes two rows for station 1, the station the
    // generator runs for. The old rows are deleted first, otherwise a setting from an earlier call
    // would still count. Item 1 is returned because item 0 is always song C.
    const auto pickAfter = [&](const char* iOverride) {
        Exec(QStringLiteral("DELETE FROM folder_config WHERE folder=%1").arg(Folder("Penalty")));
        for (const QString& pair : QString::fromLatin1(iOverride).split(u',', Qt::SkipEmptyParts))
            Exec(QStringLiteral("INSERT INTO folder_config (folder, station, name, value) VALUES "
                                "(%1, 1, '%2', '%3')")
                     .arg(Folder("Penalty"), pair.section(u'=', 0, 0), pair.section(u'=', 1)));
        return NewGenerator()
            ->GenerateSinglePlaylist(id, {}, {}, ReferenceSlot(), 3600, nullptr)
            ->GetItem(1);
    };
    EXPECT_EQ(pickAfter("MaxPenalty=1")->GetDatabaseID(), ItemID("D")) << "not overridden";
    // With the override on, the limit of 1 rules out both D and A, and the position ends as an
    // item that carries the message.
    const Ref<IPlaylistItem> none = pickAfter("SchedulerSettingsOverride=on,MaxPenalty=1");
    EXPECT_EQ(none->GetTitle(), "Did not find any item that matches all filters.");
    EXPECT_TRUE(LogText().contains(QStringLiteral("Maximum penalty of 1 exceeded, skipping")));
    // Without artist separation D is free.
    EXPECT_EQ(
        pickAfter("SchedulerSettingsOverride=on,ArtistSeparation=0,MaxPenalty=1")->GetDatabaseID(),
        ItemID("D"));
}

TEST_P(MusicSchedulerTest, HoursOfOneRunKeepArtistsApart)
{
    // Fifteen artists with two songs each; six songs an hour.
    const QString id = TemplateOfRandoms("Few", 6);
    // One generator makes both hours. The first hour is never saved here, so the second can only
    // avoid its artists through what the generator itself remembers.
    const auto generator = NewGenerator();
    const QStringList first
        = Artists(generator->GenerateSinglePlaylist(id, {}, {}, ReferenceSlot(), 3600, nullptr));
    const QStringList second = Artists(
        generator->GenerateSinglePlaylist(id, {}, {}, ReferenceSlot() + Hours(1), 3600, nullptr));
    ASSERT_EQ(first.size(), 6);
    ASSERT_EQ(second.size(), 6);
    const QSet<QString> a(first.begin(), first.end());
    const QSet<QString> b(second.begin(), second.end());
    // A set drops duplicates, so a size of 6 means no artist came twice within the hour. Both
    // hours together need 12 different artists of the 15, which leaves the scheduler room to
    // succeed.
    EXPECT_EQ(a.size(), 6) << first.join(u',').toStdString();
    EXPECT_EQ(b.size(), 6) << second.join(u',').toStdString();
    EXPECT_FALSE(a.intersects(b)) << first.join(u',').toStdString() << " / "
                                  << second.join(u',').toStdString();
}

TEST_P(MusicSchedulerTest, TheSameSeedGivesTheSamePlaylist)
{
    const QString id = TemplateOfRandoms("Rock", 12);
    // A new generator for each call, so that the seed is the only thing that differs between the
    // runs.
    const auto hourOf = [&](std::uint64_t iSeed) {
        return IDs(NewGenerator(iSeed)->GenerateSinglePlaylist(
            id, {}, {}, ReferenceSlot(), 3600, nullptr));
    };
    const QStringList once = hourOf(11);
    EXPECT_EQ(once.size(), 12);
    EXPECT_EQ(hourOf(11), once);
    EXPECT_NE(hourOf(12), once);
}

TEST_P(MusicSchedulerTest, ARefusedScriptFailsTheHourAndIsLogged)
{
    Ref<IDBTemplate> t = NewTemplate(QStringLiteral("Scripted"));
    AddRandom(t, "Rock");
    // The name leads out of the folder given to SetScriptFolder. The Rock position alone could be
    // filled, so the exception comes from the script: unlike a position that fails, a refused
    // script leaves no hour at all.
    t->SetPostprocessingScript(QStringLiteral("..\\..\\etc\\passwd"));
    const QString id = StoreTemplate(t);
    const auto generator = NewGenerator();
    generator->SetScriptFolder(fDir.Path());
    EXPECT_THROW(
        generator->GenerateSinglePlaylist(id, {}, {}, ReferenceSlot(), 3600, nullptr), Exception);
    EXPECT_TRUE(LogText().contains(QStringLiteral("is not run")));
}

TEST_P(MusicSchedulerTest, AWeekKeepsEveryArtistApart)
{
    // Three hours apart at least.
    SetConfig(QStringLiteral("ArtistSeparation"), QStringLiteral("3"));
    Ref<IDBTemplate> t = NewTemplate(QStringLiteral("Week"));
    for (int i = 0; i < 8; ++i)
        AddRandom(t, i % 2 ? "Pop" : "Rock")->SetRecursive(true);
    const QString id = StoreTemplate(t);
    // Built directly and not through NewGenerator, with an empty log file name and its own seed.
    // It comes after SetConfig, so the separation of 3 is in place before the generator exists,
    // and it is kept for the whole week so that each hour can take the earlier ones into account.
    const auto generator = std::make_unique<TDBPlaylistGenerator>(
        Instance(), fAccess, QStringLiteral("1"), ReferenceSlot(), QString(), 99);
    const QString folder = fDir.File(QStringLiteral("week"));
    QDir().mkpath(folder);
    for (int h = 0; h < 168; ++h) {
        const TDateTime slot = ReferenceSlot() + Hours(h);
        const Ref<IPlaylist> hour
            = generator->GenerateSinglePlaylist(id, {}, {}, slot, 3600, nullptr);
        ASSERT_EQ(hour->GetCount(), 8) << h;
        // Each slot gets its own file, named by date and hour, for example "2026-03-02 14.qvp".
        // The names sort in the order of time.
        SaveNativePlaylistXML(hour,
            folder + u'/' + FormatDateTime(QStringLiteral("yyyy-mm-dd hh"), slot)
                + QStringLiteral(".qvp"));
    }
    QProcess check;
    // The script gets the folder and the same 3 hours as the configuration above; the two values
    // have to be changed together.
    check.start(QStringLiteral("python3"),
        { QStringLiteral(QUORVANE_SEPARATION_CHECK), folder, QStringLiteral("3") });
    // Also false when python3 cannot be started, so a missing interpreter fails the test here.
    ASSERT_TRUE(check.waitForFinished(60000));
    const QString output
        = QString::fromUtf8(check.readAllStandardOutput() + check.readAllStandardError());
    EXPECT_EQ(check.exitCode(), 0) << output.toStdString();
    // The check saw the songs with their artists (450 in the folders).
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("^168 hours, 1344 songs, (\\d+) artists"))
              .match(output);
    // An exit code of 0 alone could also mean that nothing was read. 168 hours of 8 songs are
    // 1344, and the line must report exactly that.
    ASSERT_TRUE(m.hasMatch()) << output.toStdString();
    EXPECT_GT(m.captured(1).toInt(), 300);
}

// The access object's own way to an hour: the scheduler installed as its generator.
TEST_P(MusicSchedulerTest, TheDatabaseGeneratesAnHourThroughTheInstalledScheduler)
{
    Ref<IDBTemplate> t = NewTemplate(QStringLiteral("Through the database"));
    AddPosition<ISpecificDBTemplateItem>(t, "Specific")->SetItem(ItemID("C"));
    const QString id = StoreTemplate(t);
    // Takes away whatever generator is installed, since the setting does not belong to this test's
    // access object and may stem from elsewhere. The exception then shows that the hour further
    // down really comes from the installed service.
    SetDBPlaylistGenerate({});
    EXPECT_THROW(fAccess->GeneratePlaylist(QStringLiteral("1"), id, {}, {}, 3600), Exception);
    InstallPlaylistGeneratorService();
    const Ref<IPlaylist> hour = fAccess->GeneratePlaylist(QStringLiteral("1"), id, {}, {}, 3600);
    ASSERT_EQ(hour->GetCount(), 1);
    EXPECT_EQ(hour->GetItem(0)->GetDatabaseID(), ItemID("C"));
}

// Every test above runs once for each database engine. The lambda uses the engine's name as the
// suffix of the test name, which must consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Engines, MusicSchedulerTest, testing::Values("SQLite", "PG"),
    [](const testing::TestParamInfo<const char*>& iInfo) { return std::string(iInfo.param); });

} // namespace
