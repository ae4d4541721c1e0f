// The import manager: the file of a slot by the name pattern, the part each import style
// and split mode gives, each file read and split once, the settings copied at creation,
// unknown importers, and an external importer asked in place of files; the import
// settings' keys round-trip.

#include "StorageTestSupport.h"

#include "playlist/DummyPlaylistItem.h"
#include "playlist/storage/PlaylistImportManager.h"
#include "playlist/storage/PlaylistImportSettings.h"
#include "playlist/storage/SchedulerImportClasses.h"

#include "core/ClassAttributes.h"
#include "core/ConfigIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Exception.h"
#include "core/PersistentAttributes.h"

#include <QDateTime>

namespace {

// An outside scheduler: one dummy item titled with its "Station" setting and the request.
class TTestScheduler : public TBaseConfigObject, public virtual IExtPlaylistImporter {
public:
    // The table is a function-local static, so it is built on the first call and shared
    // afterwards. The class ID in it, "TestScheduler", is the text the settings must give as
    // external source, and the "Station" attribute ties fStation to the config key of that name.
    static const TClassInfo& ClassInfo()
    {
        using T = TTestScheduler;
        static const TClassInfo sInfo = TClassInfo::Of<T, TBaseConfigObject>("TTestScheduler",
            Attributes(ClassIDAttribute("TestScheduler"),
                PersistentFields(Field(&T::fStation, PersistentStringAttribute("Station", "")))));
        return sInfo;
    }
    explicit TTestScheduler(const Ref<IInstanceData>& iInstance)
        : TBaseConfigObject(iInstance)
    {
        // Counts constructions, which lets a test see whether a manager makes one importer or one
        // for each request.
        ++sMade;
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        // The importer interface is answered here and any other IID goes on to the base class.
        // Without this branch a query for IExtPlaylistImporter would depend on the base, which
        // does not derive from it.
        if (QueryInterfaceOf<IExtPlaylistImporter>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TBaseConfigObject::QueryInterface(iIID, oObject);
    }
    // Spells the request into the title of a single item, so comparing titles checks slot, block,
    // region and tasks together. The item lookup is ignored.
    Ref<IPlaylist> GetPlaylist(TDateTime iSlot, std::int32_t iBlock, std::int32_t iRegion,
        const Ref<IItemLookup>&, TFileImportTasks iTasks) override
    {
        Ref<IPlaylist> playlist = fInstance->GetFactory()->CreatePlaylist();
        Ref<IPlaylistItem> item(
            static_cast<IPlaylistItem*>(NewObject<TDummyPlaylistItem>(fInstance)));
        // The two-argument arg() fills %1 and %2 in one pass, then each later call fills the
        // lowest marker left. Slot hour 6, block 2, region 3 and no tasks give "Radio 2 2026121906
        // block 2 region 3 tasks none" for the station "Radio 2".
        item->SetTitle(
            QStringLiteral("%1 %2 block %3 region %4 tasks %5")
                .arg(ReadField(fStation), DateTimeToQDateTime(iSlot).toString(u"yyyyMMddhh"))
                .arg(iBlock)
                .arg(iRegion)
                .arg(iTasks.IsEmpty() ? QStringLiteral("none") : QStringLiteral("some")));
        playlist->Add(item);
        return playlist;
    }

    // Runs on for the whole process and is not reset between tests, so only a difference between
    // two readings means anything.
    static inline int sMade = 0;

private:
    QString fStation;
};

class PlaylistImportManagerTest : public StorageTest {
protected:
    // Both registrations must come before a manager is asked for a playlist, since importers are
    // found by class name. The empty task set is what makes the external importer's titles end in
    // "tasks none".
    PlaylistImportManagerTest()
    {
        RegisterSchedulerImportClasses(fStorageFactory);
        fStorageFactory.Register<TTestScheduler>(IExtPlaylistImporter::IID);
        fSettings->SetSourceFolder(fFolder.path());
        fSettings->SetFileImportTasks({});
    }

    // 19 December 2026 at iHour.
    static TDateTime Slot(int iHour) { return EncodeDateTime(2026, 12, 19, iHour); }

    // Initialised after the StorageTest base and before the constructor body, which already writes
    // to it.
    Ref<IPlaylistImportSettings> fSettings { static_cast<IPlaylistImportSettings*>(
        NewObject<TPlaylistImportSettings>(Instance())) };
};

TEST_F(PlaylistImportManagerTest, TheFileOfABlockIsNamedBySlotAndBlock)
{
    fSettings->SetImportStyle(isBlock);
    fSettings->SetFileFormat(QStringLiteral("M3U"));
    // The name is made of the date and the block padded to two digits: block 3 on 19 December 2026
    // gives 2026121903.m3u. The hour has no place in it, so slots at 10 and 22 differ only by
    // their block.
    fSettings->SetFilenameFormat(QStringLiteral("%Y%M%D%2B.m3u"));
    Write(QStringLiteral("2026121903.m3u"), "third.mp3\r\nfourth.mp3\r\n");
    Write(QStringLiteral("2026121904.m3u"), "later.mp3\r\n");
    TPlaylistImportManager manager(Instance(), fSettings, {});
    // with one file per block, the hour only counts through the name
    EXPECT_EQ(Titles(manager.GetPlaylist(Slot(10), 3, 1)),
        QStringList({ QStringLiteral("third"), QStringLiteral("fourth") }));
    EXPECT_EQ(
        Titles(manager.GetPlaylist(Slot(22), 4, 1)), QStringList({ QStringLiteral("later") }));
    // Block 5 leads to 2026121905.m3u, which was not written; a file that is not there throws
    // instead of giving an empty playlist.
    EXPECT_THROW(manager.GetPlaylist(Slot(10), 5, 1), Exception);
}

TEST_F(PlaylistImportManagerTest, EachStyleAndSplitGivesItsPart)
{
    // The times put A and B into hour 8 and C into hour 9, which is what the automatic hour split
    // goes by. The M3U text carries no times.
    const QByteArray csv = "08:00,a.mp3,A\r\n08:30,b.mp3,B\r\n09:00,c.mp3,C\r\n";
    const QByteArray m3u = "a.mp3\r\nNEWS.mp3\r\nb.mp3\r\n";
    struct TCase {
        const char* Name;
        TPlaylistImportStyle Style;
        const char* Format;
        // Counts for day files. The last case sets smAutomatic with M3U as well, yet expects no
        // error, because an hour file is not split into hours.
        TPlaylistSplitMode HourSplit;
        TPlaylistSplitMode BlockSplit;
        int Hour;
        int Block;
        QStringList Titles; // empty with Error: the load fails with that text
        const char* Error;
    } cases[] = {
        { "a day file unsplit is hour 0", isDay, "M3U", smNone, smNone, 0, 1, { "a", "NEWS", "b" },
            nullptr },
        { "other hours of an unsplit day are empty", isDay, "M3U", smNone, smNone, 5, 1, {},
            nullptr },
        { "automatic hours of a format that knows them", isDay, "SimpleCSVFilename", smAutomatic,
            smNone, 8, 1, { "A", "B" }, nullptr },
        { "the next hour", isDay, "SimpleCSVFilename", smAutomatic, smNone, 9, 1, { "C" },
            nullptr },
        { "automatic hours of a format that does not", isDay, "M3U", smAutomatic, smNone, 8, 1, {},
            "Automatic splitting of hours is not supported for this file type." },
        { "an hour file cut into blocks at a title", isHour, "M3U", smAutomatic, smTitle, 7, 2,
            { "NEWS", "b" }, nullptr },
    };
    // Settings, file and manager are set up anew for each case, as a manager copies its settings
    // and keeps what it has read.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fSettings->SetImportStyle(c.Style);
        fSettings->SetFileFormat(QString::fromUtf8(c.Format));
        fSettings->SetFilenameFormat(QStringLiteral("day.txt"));
        fSettings->SetHourSplitMode(c.HourSplit);
        fSettings->SetBlockSplitMode(c.BlockSplit);
        // Set for every case but used only with smTitle. There the matching item opens the new
        // block and stays in it: a, NEWS, b gives block 1 "a" and block 2 "NEWS", "b".
        fSettings->SetBlockSplitParameter(QStringLiteral("NEWS"));
        // The first letter of the format picks the content, so a new case whose format starts with
        // M gets the M3U text and any other the CSV.
        Write(QStringLiteral("day.txt"), c.Format[0] == 'M' ? m3u : csv);
        TPlaylistImportManager manager(Instance(), fSettings, {});
        if (c.Error) {
            try {
                manager.GetPlaylist(Slot(c.Hour), c.Block, 1);
                // Reached only if nothing was thrown; without it a load that wrongly succeeds
                // would pass unnoticed.
                ADD_FAILURE() << "loaded";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), QString::fromUtf8(c.Error));
            }
            continue;
        }
        EXPECT_EQ(Titles(manager.GetPlaylist(Slot(c.Hour), c.Block, 1)), c.Titles);
    }
}

TEST_F(PlaylistImportManagerTest, AFileIsReadAndSplitOnceAndLaterEditsDoNotReachTheManager)
{
    fSettings->SetImportStyle(isHour);
    fSettings->SetFileFormat(QStringLiteral("M3U"));
    fSettings->SetFilenameFormat(QStringLiteral("%h.m3u"));
    // Unlike smTitle, this mode drops the matching item: block 1 is "a", block 2 is "b", and BREAK
    // is in neither.
    fSettings->SetBlockSplitMode(smTitleRemove);
    fSettings->SetBlockSplitParameter(QStringLiteral("BREAK"));
    const QString file = Write(QStringLiteral("07.m3u"), "a.mp3\r\nBREAK.mp3\r\nb.mp3\r\n");
    TPlaylistImportManager manager(Instance(), fSettings, {});
    // Changed after the manager was made, so the manager still reads M3U. The second manager below
    // is created from the changed settings and does see it.
    fSettings->SetFileFormat(QStringLiteral("NoSuchFormat"));
    EXPECT_EQ(Titles(manager.GetPlaylist(Slot(7), 1, 1)), QStringList({ QStringLiteral("a") }));
    // With the file gone, block 2 can only come from the split kept by the first request. An
    // assertion, since the next check would prove nothing if the file were still there.
    ASSERT_TRUE(QFile::remove(file));
    EXPECT_EQ(Titles(manager.GetPlaylist(Slot(7), 2, 1)), QStringList({ QStringLiteral("b") }));

    // an unknown format is named, and nothing is kept for it
    TPlaylistImportManager unknown(Instance(), fSettings, {});
    // The second attempt must fail with the same text, which shows that the first failure did not
    // leave an empty result to be served later.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            unknown.GetPlaylist(Slot(7), 1, 1);
            ADD_FAILURE() << "loaded";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Unknown class: NoSuchFormat"));
        }
    }
}

TEST_F(PlaylistImportManagerTest, AnExternalImporterIsMadeOnceConfiguredAndAsked)
{
    // No file format or name pattern is set in this test: once an external source is named, the
    // request goes to that importer.
    fSettings->SetExtSource(QStringLiteral("TestScheduler"));
    Ref<IConfigValues> config = CreateConfigValues();
    config->WriteString(QStringLiteral("Station"), QStringLiteral("Radio 2"));
    fSettings->SetExtConfig(config);
    const int before = TTestScheduler::sMade;
    TPlaylistImportManager manager(Instance(), fSettings, {});
    EXPECT_EQ(Titles(manager.GetPlaylist(Slot(6), 2, 3)),
        QStringList({ QStringLiteral("Radio 2 2026121906 block 2 region 3 tasks none") }));
    // Another slot, block and region reach the same importer object, so the answer is made afresh
    // for each request while the importer is kept.
    EXPECT_EQ(Titles(manager.GetPlaylist(Slot(7), 1, 1)),
        QStringList({ QStringLiteral("Radio 2 2026121907 block 1 region 1 tasks none") }));
    EXPECT_EQ(TTestScheduler::sMade - before, 1);

    fSettings->SetExtSource(QStringLiteral("Elsewhere"));
    TPlaylistImportManager unknown(Instance(), fSettings, {});
    // An unregistered importer shows up at the first request; creating the manager with it does
    // not throw.
    EXPECT_THROW(unknown.GetPlaylist(Slot(6), 1, 1), Exception);
}

TEST_F(PlaylistImportManagerTest, SettingsKeepTheirKeys)
{
    fSettings->SetImportStyle(isHour);
    fSettings->SetHourSplitMode(smDuration);
    fSettings->SetHourSplitParameter(QStringLiteral("3600"));
    fSettings->SetFileFormat(QStringLiteral("TPI"));
    fSettings->SetFilenameFormat(QStringLiteral("%Y%M%D%h.tpi"));
    fSettings->SetFileImportTasks({ fitTags, fitDuration });
    Ref<IConfigValues> ext = CreateConfigValues();
    ext->WriteString(QStringLiteral("Host"), QStringLiteral("traffic"));
    fSettings->SetExtConfig(ext);
    const Ref<IConfigValues> config = fSettings->GetConfig();
    EXPECT_EQ(config->ReadString(QStringLiteral("ImportStyle"), {}), QStringLiteral("Hour"));
    EXPECT_EQ(config->ReadString(QStringLiteral("HourSplitMode"), {}), QStringLiteral("Duration"));
    // Never set in this test, so this is the default, written out by name like the modes that were
    // set.
    EXPECT_EQ(config->ReadString(QStringLiteral("BlockSplitMode"), {}), QStringLiteral("None"));
    EXPECT_EQ(
        config->ReadString(QStringLiteral("FileImportTasks"), {}), QStringLiteral("Tags,Duration"));

    // A fresh object, so whatever the checks below find must have come through the config.
    Ref<IPlaylistImportSettings> back(
        static_cast<IPlaylistImportSettings*>(NewObject<TPlaylistImportSettings>(Instance())));
    back->SetConfig(config);
    EXPECT_EQ(back->GetImportStyle(), isHour);
    EXPECT_EQ(back->GetHourSplitMode(), smDuration);
    EXPECT_EQ(back->GetHourSplitParameter(), QStringLiteral("3600"));
    EXPECT_EQ(back->GetFileFormat(), QStringLiteral("TPI"));
    EXPECT_EQ(back->GetFilenameFormat(), QStringLiteral("%Y%M%D%h.tpi"));
    EXPECT_EQ(back->GetFileImportTasks(), (TFileImportTasks { fitTags, fitDuration }));
    EXPECT_EQ(
        back->GetExtConfig()->ReadString(QStringLiteral("Host"), {}), QStringLiteral("traffic"));
    // The source folder was set by the fixture, and here it has travelled through the config too;
    // the summary consists of just that path.
    EXPECT_EQ(back->GetSummary(), fFolder.path());
    back->SetFileImportTasks({});
    // An empty task set is written as "-", so the key still holds a text that can be told from a
    // key with no value.
    EXPECT_EQ(
        back->GetConfig()->ReadString(QStringLiteral("FileImportTasks"), {}), QStringLiteral("-"));
}

} // namespace
