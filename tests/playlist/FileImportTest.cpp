// File import: what files become as playlist items (text files, playlist files, audio
// files), the conventions read from file names, the metadata readers' chain, side-car
// marker files, database items for known files, and playlist files that list themselves.

#include "PlaylistTestSupport.h"

#include "core/InstanceDataIntf.h"
#include "playlist/FileImport.h"
#include "playlist/PlaylistFileGuard.h"
#include "playlist/PlaylistItem.h"
#include "playlist/storage/LineBasedPlaylistImporter.h"
#include "playlist/storage/StorageAttributes.h"

#include "app/DatabaseIntf.h"
#include "app/DatabaseList.h"
#include "app/Factory.h"
#include "app/IniFileConfiguration.h"

#include "core/ConfigObject.h"
#include "core/FileRoutines.h"
#include "audio/intf/MetadataHandlerIntf.h"
#include "core/StringsIntf.h"
#include "playlist/PlaylistCreators.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <vector>

namespace {

// What the scripted metadata handler does; set by each test.
struct TReaderScript {
    double Duration = 200;
    bool FailCustomTag = false;
    // Levels the side-car file holds (peak, true peak, loudness); none when empty.
    std::vector<double> Levels;
    QStringList Calls;
};
// The factory creates the handler, so a test has no object to configure and passes its script
// through this variable. The fixture resets it for each test.
TReaderScript gScript;

// A metadata handler that supplies only the duration and records which readers ran.
class TScriptedMetadataHandler : public TUpdateObject, public IMetadataHandler {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TScriptedMetadataHandler, TUpdateObject>(
            "TScriptedMetadataHandler", Attributes(ClassIDAttribute("Scripted")));
        return sInfo;
    }
    using TUpdateObject::TUpdateObject;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IMetadataHandler>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TUpdateObject::QueryInterface(iIID, oObject);
    }

    // The readers write their results into this item, so it has to be set before any of them runs.
    void SetItem(const Ref<IPlaylistItem>& iItem) override { fItem = iItem; }
    void ReadQMDEx(TMetadataParts& ioParts, TCuePositionTypes&) override
    {
        // Each reader notes its call first, before it does anything, so the list shows the exact
        // order and also includes a reader that throws.
        gScript.Calls << "QMD";
        // The parts are what the import still wants. A reader fills in only what is among them.
        if (gScript.Levels.size() == 3 && ioParts.Contains(mpLoudness)) {
            // The level type serves as the index, so the script has to list the levels in the
            // order peak, true peak, loudness.
            for (TLevelType type : { ltPeak, ltTruePeak, ltLoudness })
                fItem->AsFile()->SetLevel(type, gScript.Levels[type]);
            // Taking the part out tells the readers after this one that it has been supplied.
            ioParts.Exclude(mpLoudness);
        }
    }
    void ReadDurationEx(TMetadataParts& ioParts, TCuePositionTypes&) override
    {
        gScript.Calls << "Duration";
        if (ioParts.Contains(mpDuration)) {
            fItem->SetDuration(gScript.Duration);
            ioParts.Exclude(mpDuration);
        }
    }
    void ReadCustomTagEx(TMetadataParts&, TCuePositionTypes&) override
    {
        gScript.Calls << "Tag";
        // Thrown from the middle of the chain, so that a test can see which readers still run and
        // what the item keeps.
        if (gScript.FailCustomTag)
            throw Exception(QStringLiteral("damaged tag"));
    }
    void ReadNativeTagsEx(TMetadataParts&, TCuePositionTypes&) override
    {
        gScript.Calls << "Native";
    }
    bool ReadAlbumArt(QString&, QByteArray&) override { return false; }
    // The import goes through the variants with parts; these remain empty because the interface
    // requires them.
    void ReadQMD() override { }
    void ReadDuration() override { }
    void ReadCustomTag() override { }
    void ReadNativeTags() override { }
    QString GetTagData(const QString&) override { return {}; }
    void WriteQMD() override { }
    void WriteCustomTag() override { }

private:
    Ref<IPlaylistItem> fItem;
};

// Reads ".lst" files: one file name per line, each made an item by the factory.
class TListImporter : public TLineBasedPlaylistImporter {
public:
    static const TClassInfo& ClassInfo()
    {
        // The extension attribute is what leads the factory to this importer for files ending in
        // ".lst".
        static const TClassInfo sInfo
            = TClassInfo::Of<TListImporter, TLineBasedPlaylistImporter>("TListImporter",
                Attributes(ClassIDAttribute("LST"), SupportsExtensionAttribute("lst")));
        return sInfo;
    }
    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist, std::int32_t,
        std::int32_t, TFileImportTasks iTasks, const Ref<IProgressIndicator>&) override
    {
        // Each line goes back through the factory, so a listed playlist file is opened in its
        // turn. The tests on nesting and on files that list themselves depend on this recursion.
        iPlaylist->Add(fInstance->GetFactory()->CreatePlaylistItemFromFile(iLine, iTasks, {}));
    }
};

// The item a playlist file becomes: a playlist of its own.
class TTestEmbeddedItem : public TPlaylistItem, public IEmbeddedPlaylistPlaylistItem {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TTestEmbeddedItem, TPlaylistItem>(
            "TTestEmbeddedItem", Attributes(ClassIDAttribute("TestEmbedded")));
        return sInfo;
    }
    // The playlist comes from the instance's factory, which therefore must be set before such an
    // item is created.
    explicit TTestEmbeddedItem(const Ref<IInstanceData>& iInstance)
        : TPlaylistItem(iInstance)
        , fPlaylist(iInstance->GetFactory()->CreatePlaylist())
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        // The added interface is asked for first and everything else is left to the base class,
        // which doesn't know it.
        if (QueryInterfaceOf<IEmbeddedPlaylistPlaylistItem>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TPlaylistItem::QueryInterface(iIID, oObject);
    }
    QString GetSummary() override { return GetTitle(); }
    QString ErrorCheck() override { return {}; }
    Ref<IPlaylist> GetPlaylist() override { return fPlaylist; }

private:
    Ref<IPlaylist> fPlaylist;
};

// A database that knows one file.
class TKnowingDatabase : public TConfigObject, public virtual IDatabase {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TKnowingDatabase, TConfigObject>(
            "TKnowingDatabase", Attributes(ClassIDAttribute("KnowingDB")));
        return sInfo;
    }
    using TConfigObject::TConfigObject;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IDatabase>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TConfigObject::QueryInterface(iIID, oObject);
    }
    void SetActiveSync() override { }
    QString GetUniqueID() override { return QStringLiteral("Knowing"); }
    Ref<IPlaylistItem> CreatePlaylistItem(const QString& iID) override
    {
        // No item can be had by its ID here; only the lookup by file name is of interest.
        throw Exception(QStringLiteral("Item %1 not found").arg(iID));
    }
    TDatabaseCapabilities GetCapabilities() override { return fCapabilities; }
    void SavePlaylistItem(const Ref<IPlaylistItem>&) override { }
    Ref<IPlaylistItem> ReverseLookup(const QString& iFilename) override
    {
        // Stands for a database that can't be reached while the import asks it.
        if (fFail)
            throw Exception(QStringLiteral("connection lost"));
        // An empty reference says that the file is unknown, which is not an error.
        return iFilename == fKnownFile ? fKnownItem : Ref<IPlaylistItem>();
    }
    Ref<IStandardAttributeList> GetStandardAttributes() override { return {}; }

    // Tests clear this to get a database that offers no lookup by file name.
    TDatabaseCapabilities fCapabilities { dcReverseLookup };
    bool fFail = false;
    QString fKnownFile;
    Ref<IPlaylistItem> fKnownItem;
};

class TImportInstance : public TInstanceStub<> {
public:
    Ref<IDatabaseList> GetDatabases() override { return fDatabases; }
    // Stays empty unless a test sets up databases, so the import also has to manage without a
    // list.
    Ref<IDatabaseList> fDatabases;
};

TFactoryCreators ImportCreators()
{
    TFactoryCreators creators = PlaylistFactoryCreators();
    // Replaces the creator for embedded playlists by the one for the test item and leaves the
    // others as they are.
    creators[fokEmbeddedPlaylistPlaylistItem] = [](const Ref<IInstanceData>& iInstance) {
        return Ref<IInterface>(
            static_cast<IEmbeddedPlaylistPlaylistItem*>(NewObject<TTestEmbeddedItem>(iInstance)));
    };
    return creators;
}

class FileImport : public ::testing::Test {
protected:
    FileImport()
    {
        // The factory is built from the instance, so the instance can be told about it only now
        // that both exist.
        fInstance.UseFactory(&fFactory);
        fFactory.RegisterAudioFileExtension("mp3");
        fFactory.RegisterClass(IMetadataHandler::IID,
            TInstanceObject::CreateAdapter(TScriptedMetadataHandler::ClassInfo()), 0);
        fFactory.RegisterClass(
            IPlaylistImporter::IID, TListImporter::CreateAdapter(TListImporter::ClassInfo()), 0);
        // Clears what the test before it left in the script, above all the recorded calls.
        gScript = {};
    }
    ~FileImport() override
    {
        // Done here because the instance and the factory are destroyed only after this body, so
        // the databases can still use them as they go.
        if (fInstance.fDatabases)
            fInstance.fDatabases->Clear();
    }

    QString Write(const QString& iName, const QByteArray& iContent = {})
    {
        const QString path = fDir.filePath(iName);
        // Names such as "music/sub/a.mp3" need their folders first, as opening a file doesn't
        // create them.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iContent);
        return path;
    }
    Ref<IFilePlaylistItem> Import(const QString& iName, TFileImportTasks iTasks)
    {
        // The file is empty, so whatever the item gets comes from the file name, from side-car
        // files or from the script.
        return fFactory.CreateFilePlaylistItem(Write(iName), iTasks);
    }

    QTemporaryDir fDir;
    TImportInstance fInstance;
    // Declared behind the instance, which its constructor takes, and so also destroyed before it.
    TFactory fFactory { &fInstance, ImportCreators() };
};

TEST_F(FileImport, TildeSecondsBeforeTheEndBecomeTheFadeOutWhateverTheLocale)
{
    // A default-constructed locale is the current default, kept here to be restored right after
    // the import.
    const QLocale before;
    // German writes decimals with a comma. Parsing by the default locale would not read "12.5" as
    // twelve and a half.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Ref<IFilePlaylistItem> item = Import("Song~12.5.mp3", { fitDuration, fitTilde });
    QLocale::setDefault(before);

    EXPECT_EQ(item->GetDuration(), 200);
    // 200 - 12.5 seconds.
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptFadeOut), 187.5);
    EXPECT_EQ(item->GetCuePosition(ptStartNext), 0);
    EXPECT_EQ(item->GetTitle(), "Song~12.5");

    // With these options the same position, 200 - 20 = 180, goes to both markers, and the fade-out
    // is no longer set.
    fFactory.SetFileImportOptions({ fioTildeAsStartNext, fioTildeAsOutro });
    item = Import("Bed~20.mp3", { fitDuration, fitTilde });
    EXPECT_EQ(item->GetCuePosition(ptStartNext), 180);
    EXPECT_EQ(item->GetCuePosition(ptOutro), 180);
    EXPECT_EQ(item->GetCuePosition(ptFadeOut), 0);

    // Past the beginning: at the beginning. Without the task: nothing.
    gScript.Duration = 10;
    fFactory.SetFileImportOptions({ fioTildeAsOutro });
    // 10 - 12 would be -2, and storing that would mean two seconds before the end.
    EXPECT_EQ(Import("Short~12.mp3", { fitDuration, fitTilde })->GetCuePosition(ptOutro), 0);
    gScript.Duration = 200;
    EXPECT_EQ(Import("Bed~20.mp3", { fitDuration })->GetCuePosition(ptOutro), 0);
}

// Measured levels are turned into the amplification when the import normalizes, by the
// configured method (true peak when unset: to -1 dB).
TEST_F(FileImport, NormalizationSetsTheAmplificationFromTheLevels)
{
    // In the order of the level types: peak, true peak, loudness.
    gScript.Levels = { -6, -5, -20 };
    // The true peak of -5 dB is raised to -1 dB, which takes 4 dB. In the last case the levels are
    // read, but without normalizing the amplification stays at 0. The first case doesn't ask for
    // loudness, yet the levels must arrive, so normalizing has to request them by itself.
    struct {
        TFileImportTasks Tasks;
        double Amplification;
    } cases[] = {
        { { fitQMD, fitNormalize }, 4 },
        { { fitQMD, fitLoudness, fitNormalize }, 4 },
        { { fitQMD, fitLoudness }, 0 },
    };
    for (const auto& c : cases) {
        Ref<IFilePlaylistItem> item = Import("Loud.mp3", c.Tasks);
        EXPECT_DOUBLE_EQ(item->GetLevel(ltTruePeak), -5);
        EXPECT_DOUBLE_EQ(item->GetAmplification(), c.Amplification)
            << c.Tasks.Contains(fitLoudness);
    }
}

TEST_F(FileImport, BracketNumbersGiveCueInRampAndAMarkerBeforeTheEnd)
{
    // The numbers are tenths of a second: 15 is a cue-in at 1.5 and 30 a ramp at 3. The 50 counts
    // back from the end, 200 - 5 = 195, and the last number selects the marker placed there, 0
    // being the start-next.
    Ref<IFilePlaylistItem> item = Import("Artist - Song [15-30-50-0].mp3", { fitDuration });
    EXPECT_EQ(item->GetTitle(), "Song");
    EXPECT_EQ(item->GetArtist(), "Artist");
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptCueIn), 1.5);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptRamp1), 3);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptStartNext), 195);

    struct TCase {
        const char* Name;
        TCuePositionType Marker; // ptAnchor: none of the three
    };
    // 1 selects the fade-out and 10 the cue-out, while 11 selects nothing. In the last name the
    // third number is 0, so no marker is set although 1 is a known choice.
    for (const TCase& c :
        { TCase { "A - B [0-0-50-1].mp3", ptFadeOut }, TCase { "A - B [0-0-50-10].mp3", ptCueOut },
            TCase { "A - B [0-0-50-11].mp3", ptAnchor },
            TCase { "A - B [0-0-0-1].mp3", ptAnchor } }) {
        item = Import(c.Name, { fitDuration });
        // All three markers are checked each time, so one set in addition to the right one is
        // noticed. For ptAnchor none of them matches and all have to be 0.
        for (TCuePositionType type : { ptFadeOut, ptCueOut, ptStartNext })
            EXPECT_EQ(item->GetCuePosition(type), type == c.Marker ? 195 : 0)
                << c.Name << " " << int(type);
    }
}

TEST_F(FileImport, ArtistTitleAndYearComeFromTheFileNameConventions)
{
    struct TCase {
        const char* Name;
        const char* Artist;
        const char* Title;
        const char* Year;
    };
    // A third part counts as the year if it looks like one; "Live" stays in the title. After a
    // double dash the title ends at the tilde. A leading track number is dropped, and the name in
    // round brackets behind it is the artist.
    for (const TCase& c : { TCase { "A - T - 2020.mp3", "A", "T", "2020" },
             TCase { "The Band - A Song - Live.mp3", "The Band", "A Song - Live", "" },
             TCase { "A - T.mp3", "A", "T", "" },
             TCase { "Artist -- Title~x.mp3", "Artist", "Title", "" },
             TCase { "Artist -- Title.mp3", "Artist", "Title", "" },
             TCase { "07 (Band) Song.mp3", "Band", "Song", "" },
             TCase { "Plain.mp3", "", "Plain", "" } }) {
        // No tasks are given, so these rules apply to the bare name without any metadata being
        // read.
        Ref<IFilePlaylistItem> item = Import(c.Name, {});
        EXPECT_EQ(item->GetArtist(), c.Artist) << c.Name;
        EXPECT_EQ(item->GetTitle(), c.Title) << c.Name;
        EXPECT_EQ(item->GetAttributes()->GetValue("Year"), c.Year) << c.Name;
    }

    // Without options the name isn't split at all, so the conventions above belong to the
    // factory's default options.
    fFactory.SetFileImportOptions({});
    EXPECT_EQ(Import("A - T.mp3", {})->GetTitle(), "A - T");
}

TEST_F(FileImport, ExternalIDsComeFromTheFileNameAsTheOptionsSay)
{
    fFactory.SetFileImportOptions({ fioExtractExternalID });
    fFactory.SetDefaultItemType(pitJingle);
    Ref<IFilePlaylistItem> item = Import("Station ID##J042.mp3", {});
    // The double hash separates the title from the ID and appears in neither.
    EXPECT_EQ(item->GetTitle(), "Station ID");
    EXPECT_EQ(item->GetExternalID(), "J042");
    EXPECT_EQ(item->GetItemType(), pitJingle);

    // With both options the whole file name is the ID, and since nothing is extracted the title
    // keeps its ending too.
    fFactory.SetFileImportOptions({ fioFilenameAsExternalID, fioExtractExternalID });
    item = Import("Station ID##J042.mp3", {});
    EXPECT_EQ(item->GetTitle(), "Station ID##J042");
    EXPECT_EQ(item->GetExternalID(), "Station ID##J042");
}

TEST_F(FileImport, AFailingReaderLeavesNameTitleAndTypeAndRaisesNothing)
{
    gScript.FailCustomTag = true;
    fFactory.SetDefaultItemType(pitJingle);
    Ref<IFilePlaylistItem> item;
    // The reader's exception has to end inside the import: a damaged tag must not cost the user
    // the item.
    ASSERT_NO_THROW(item = Import("Jingle~2.mp3", { fitQMD, fitTags, fitDuration, fitTilde }));
    EXPECT_EQ(item->GetFilename(), fDir.filePath("Jingle~2.mp3"));
    EXPECT_EQ(item->GetTitle(), "Jingle~2");
    EXPECT_EQ(item->GetItemType(), pitJingle);
    // The chain breaks at the tag reader, so neither the duration nor the native tags are read.
    EXPECT_EQ(gScript.Calls, QStringList({ "QMD", "Tag" }));
    // Without a duration there is no end to count the 2 seconds back from.
    EXPECT_EQ(item->GetCuePosition(ptFadeOut), 0);
}

TEST_F(FileImport, ACueSheetNamedAfterTheWholeFileNameIsLoaded)
{
    const QByteArray sheet = "FILE \"Song.mp3\" MP3\r\n  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n"
                             "    INDEX 01 00:00:00\r\n  TRACK 02 AUDIO\r\n    TITLE \"Two\"\r\n"
                             "    INDEX 01 01:00:00\r\n";
    // The extension is added to the complete name, "Song.mp3" included. "Other.cue" lacks that
    // part and is not taken for "Other.mp3".
    Write("Song.mp3.cue", sheet);
    Write("Other.cue", sheet);
    // The sheet is loaded without any task being set, and each of its two tracks gives one marker.
    EXPECT_EQ(Import("Song.mp3", {})->GetCueData()->GetCount(), 2);
    EXPECT_EQ(Import("Other.mp3", {})->GetCueData()->GetCount(), 0);
}

TEST_F(FileImport, ADatabaseItemForTheFileIsReturnedUnchanged)
{
    fInstance.fDatabases = Ref<IDatabaseList>(NewObject<TDatabaseList>(&fInstance, false));
    const Ref<IInstanceData> instance(&fInstance);
    TKnowingDatabase* failing = NewObject<TKnowingDatabase>(instance);
    // This database is asked first, and its exception must not keep the import from asking the
    // others.
    failing->fFail = true;
    TKnowingDatabase* without = NewObject<TKnowingDatabase>(instance);
    // Holds the same file and item, but doesn't announce the lookup among its capabilities.
    without->fCapabilities = {};
    TKnowingDatabase* knowing = NewObject<TKnowingDatabase>(instance);
    const QString file = Write("Known.mp3");
    without->fKnownFile = knowing->fKnownFile = file;
    // The item is made for another name, and with no tasks that file needn't exist. Its title
    // can't have come from the name of the file looked up.
    Ref<IFilePlaylistItem> known = fFactory.CreateFilePlaylistItem(fDir.filePath("x.mp3"), {});
    known->SetTitle("From the database");
    without->fKnownItem = knowing->fKnownItem = known;
    for (TKnowingDatabase* database : { failing, without, knowing })
        fInstance.fDatabases->Add(Ref<IDatabase>(database));

    Ref<IFilePlaylistItem> item = fFactory.CreateFilePlaylistItem(
        file, { fitDatabaseLookup, fitQMD, fitTags, fitAutoSaveQMD });
    // The same object and not a copy of it.
    EXPECT_EQ(item.get(), known.get());
    EXPECT_EQ(item->GetTitle(), "From the database");
    // Tags were requested as well, but reading them would overwrite what the database holds.
    EXPECT_TRUE(gScript.Calls.isEmpty());

    // Without the lookup task the databases are left alone and a new item is named after the file.
    EXPECT_EQ(fFactory.CreateFilePlaylistItem(file, { fitQMD })->GetTitle(), "Known");
}

TEST_F(FileImport, ATextFileBecomesADummyItemFromItsHeaderLines)
{
    // The extension is in capitals on purpose: it has to be recognized in any case. The duration
    // line stands behind ordinary text to show that such lines are found further down too.
    const QString file
        = Write("news.TXT", "#TITLE News\r\nFirst line\r\n#DURATION 1:30\r\nSecond line\r\n");
    Ref<IPlaylistItem> item = fFactory.CreatePlaylistItemFromFile(file, {}, {});
    EXPECT_FALSE(item->IsFile());
    EXPECT_EQ(item->GetTitle(), "News");
    // 1:30 is one minute and 30 seconds.
    EXPECT_EQ(item->GetDuration(), 90);
    // The lines with a hash keyword are taken out and the others keep their order.
    EXPECT_EQ(item->GetComment(), "First line\r\nSecond line\r\n");

    item = fFactory.CreatePlaylistItemFromFile(Write("plain.txt", "Only a note"), {}, {});
    // Without a title line the name without its extension is used, and the comment gets a line
    // break at its end that the file doesn't have.
    EXPECT_EQ(item->GetTitle(), "plain");
    EXPECT_EQ(item->GetComment(), "Only a note\r\n");
}

TEST_F(FileImport, APlaylistFileBecomesAnItemOfTheFilesItLists)
{
    const QString list = Write("Show.lst", (Write("a.mp3") + "\n" + Write("b.mp3")).toUtf8());
    // The factory returns a general item. The query gives an empty reference if it isn't a
    // playlist, which the assertion below catches.
    Ref<IEmbeddedPlaylistPlaylistItem> item = Supports<IEmbeddedPlaylistPlaylistItem>(
        fFactory.CreatePlaylistItemFromFile(list, {}, {}));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetTitle(), "Show");
    ASSERT_EQ(item->GetPlaylist()->GetCount(), 2);
    EXPECT_EQ(item->GetPlaylist()->GetItem(1)->AsFile()->GetFilename(), fDir.filePath("b.mp3"));
}

TEST_F(FileImport, APlaylistFileThatListsItselfIsRefusedAtTheRepeatedPlace)
{
    const QString self = fDir.filePath("self.lst");
    // The only line of the file is its own path.
    Write("self.lst", self.toUtf8());
    const QString first = fDir.filePath("first.lst");
    const QString second = fDir.filePath("second.lst");
    Write("first.lst", second.toUtf8());
    // A detour over two files: first lists second, and second lists a song and then first again.
    Write("second.lst", (Write("song.mp3") + "\n" + first).toUtf8());

    Ref<IEmbeddedPlaylistPlaylistItem> item = Supports<IEmbeddedPlaylistPlaylistItem>(
        fFactory.CreatePlaylistItemFromFile(self, {}, {}));
    ASSERT_TRUE(item);
    ASSERT_EQ(item->GetPlaylist()->GetCount(), 1);
    // The refused file isn't left out. An item whose title carries the message takes its place, so
    // the user sees where the playlist broke off.
    EXPECT_EQ(item->GetPlaylist()->GetItem(0)->GetTitle(),
        QStringLiteral("The playlist file %1 contains itself").arg(self));

    item = Supports<IEmbeddedPlaylistPlaylistItem>(
        fFactory.CreatePlaylistItemFromFile(first, {}, {}));
    Ref<IEmbeddedPlaylistPlaylistItem> inner
        = Supports<IEmbeddedPlaylistPlaylistItem>(item->GetPlaylist()->GetItem(0));
    ASSERT_TRUE(inner);
    // The song before the repeated file is kept: only the one entry that closes the circle is
    // refused.
    ASSERT_EQ(inner->GetPlaylist()->GetCount(), 2);
    EXPECT_TRUE(inner->GetPlaylist()->GetItem(0)->IsFile());
    EXPECT_EQ(inner->GetPlaylist()->GetItem(1)->GetTitle(),
        QStringLiteral("The playlist file %1 contains itself").arg(first));

    // Unpacking into a playlist refuses the same way.
    Ref<IPlaylist> playlist = fFactory.CreatePlaylist();
    Ref<IStrings> files = CreateStrings();
    files->Add(self);
    // The count is 1 and doesn't grow with further passes through the file.
    EXPECT_EQ(playlist->InsertFiles(0, files, { fitUnpackPlaylists }), 1);
}

TEST_F(FileImport, NestingDeeperThanTheLimitIsRefused)
{
    // Writes level0 up to level kMaxPlaylistFileDepth + 1, each listing the one after it, so the
    // chain is longer than the limit allows.
    for (int i = 0; i < kMaxPlaylistFileDepth + 2; ++i)
        Write(QStringLiteral("level%1.lst").arg(i),
            fDir.filePath(QStringLiteral("level%1.lst").arg(i + 1)).toUtf8());
    // An empty file ends the chain, so that the last list names a file that exists.
    Write(QStringLiteral("level%1.lst").arg(kMaxPlaylistFileDepth + 2));
    Ref<IPlaylistItem> item
        = fFactory.CreatePlaylistItemFromFile(fDir.filePath("level0.lst"), {}, {});
    int depth = 0;
    // Goes down one level per pass and ends at the first item that isn't a playlist, which here is
    // the one with the message.
    while (Ref<IEmbeddedPlaylistPlaylistItem> embedded
        = Supports<IEmbeddedPlaylistPlaylistItem>(item)) {
        ++depth;
        // Makes sure there is an item 0 before the next step down reads it.
        ASSERT_EQ(embedded->GetPlaylist()->GetCount(), 1);
        item = embedded->GetPlaylist()->GetItem(0);
    }
    // Counting from level0, exactly as many files as the limit are opened and the next one is
    // refused.
    EXPECT_EQ(depth, kMaxPlaylistFileDepth);
    EXPECT_TRUE(item->GetTitle().startsWith("Playlist files are nested too deeply"));
}

TEST_F(FileImport, InsertFilesTakesTheAudioFilesOfFoldersAndEveryFileGiven)
{
    // The extension is in capitals, though it was registered in lower case.
    Write("music/b.MP3");
    Write("music/sub/a.mp3");
    Write("music/notes.txt", "#TITLE Notes");
    const QString single = Write("single.txt", "#TITLE Single");
    // The last argument takes in the subfolders. The files of the folder itself come before those
    // of "sub", although a sorts before b. The text file isn't audio and is missing.
    EXPECT_EQ(FindAudioFiles(&fInstance, fDir.filePath("music/*"), true)->ToStringArray(),
        QStringList({ fDir.filePath("music/b.MP3"), fDir.filePath("music/sub/a.mp3") }));

    Ref<IPlaylist> playlist = fFactory.CreatePlaylist();
    Ref<IStrings> files = CreateStrings();
    // A folder yields only its audio files, but a file named directly is taken whatever its type.
    // Hence two and one make 3, and the notes in the folder don't appear.
    files->Add(fDir.filePath("music"));
    files->Add(single);
    EXPECT_EQ(playlist->InsertFiles(0, files, {}), 3);
    ASSERT_EQ(playlist->GetCount(), 3);
    EXPECT_EQ(playlist->GetItem(0)->GetTitle(), "b");
    EXPECT_EQ(playlist->GetItem(1)->GetTitle(), "a");
    EXPECT_EQ(playlist->GetItem(2)->GetTitle(), "Single");
}

TEST_F(FileImport, BackupAndCacheNamesFollowTheRulesWhoseFolderBeginsTheName)
{
    const QString music = fDir.filePath("Music/");
    // Each rule holds a folder, a backup folder and a cache folder, separated by semicolons. The
    // folder is written in lower case here while the files below use capitals, so the comparison
    // must ignore case.
    const QString rules = QStringLiteral("[AutoBackupCache]\r\nItem0=%1;/backup/;/cache/\r\n"
                                         "Item1=%1live/;;/fast/\r\nItem2=;/never/;/never/\r\n")
                              .arg(music.toLower());
    // The three bytes in front are the UTF-8 byte order mark. Reading has to skip it, or the first
    // section header wouldn't be recognized.
    Write("config/Quorvane.ini", "\xEF\xBB\xBF" + rules.toUtf8());
    Ref<TIniFileConfiguration> config = TIniFileConfiguration::Create(fDir.filePath("config"));
    // A second instance is needed because the configuration has to be in place before the factory
    // is built, and the fixture's factory already exists.
    TImportInstance instance;
    instance.UseConfig(config.get());
    TFactory factory(&instance, PlaylistFactoryCreators());
    instance.UseFactory(&factory);

    Ref<IFilePlaylistItem> item = factory.CreateFilePlaylistItem(music + "Live/Set.mp3", {});
    // Both rules fit this name. The second has no backup folder, so the first one supplies it, and
    // the rest of the path behind "Music/" is appended.
    EXPECT_EQ(item->GetField("BackupFilename").toString(), "/backup/Live/Set.mp3");
    // The cache comes from the second rule, whose folder reaches further, so only "Set.mp3" is
    // left to append.
    EXPECT_EQ(item->GetField("CacheFilename").toString(), "/fast/Set.mp3");
    item = factory.CreateFilePlaylistItem(fDir.filePath("Other/Set.mp3"), {});
    // This file is outside both folders. The third rule has no folder, and if that fitted every
    // name, "/never/" would show up here.
    EXPECT_EQ(item->GetField("BackupFilename").toString(), "");
}

} // namespace
