// The music schedulers' library import files: the lines of single items from their field
// rules, and a 1,000-item library read back by Python's csv module (Powergold and
// MusicMaster) and by column (MusicGen), titles with commas, quotes and line breaks.

#include "SQLMusicDatabases.h"

#include "db/transfer/DBLibraryTransferClasses.h"
#include "db/transfer/DBTransferQuestionsIntf.h"
#include "db/transfer/MusicGenDBExporter.h"
#include "db/transfer/MusicMasterDBExporter.h"
#include "db/transfer/PowergoldDBExporter.h"
#include "db/transfer/RadugaDBExporters.h"

#include "db/intf/DBAccessIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/InterfacedObject.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <optional>

#include <gtest/gtest.h>

namespace {

// Each test runs in its own temporary directory with its own instance. File builds an item, the
// two Export overloads save items as records and run an exporter over them, and FileLines reads
// the result back as raw bytes, so the tests compare what is on disk and not what the exporter
// holds in memory.
class DBLibraryExportersTest : public testing::Test {
protected:
    void SetUp() override { fInstance = TSQLMusicInstance::New(fDir.Path() + u'/'); }
    void TearDown() override { fInstance->Release(); }
    const Ref<IInstanceData>& Instance() { return fInstance->Instance(); }

    // The duration is in seconds: 0.25 comes out as 250 in the Powergold line, and 65 * 60 as
    // 01:05:00 in the MusicGen one.
    Ref<IPlaylistItem> File(const QString& iID, const QString& iTitle, const QString& iArtist,
        const QString& iFile, double iDuration)
    {
        Ref<IFilePlaylistItem> file
            = Instance()->GetFactory()->CreateFilePlaylistItem(iFile, TFileImportTasks());
        Ref<IPlaylistItem> item = Supports<IPlaylistItem>(file);
        item->SetDatabaseID(iID);
        item->SetTitle(iTitle);
        item->SetArtist(iArtist);
        item->SetDuration(iDuration);
        return item;
    }
    // The file's lines as written by the exporter of that class.
    template <class T>
    QList<QByteArray> Export(const QList<Ref<IPlaylistItem>>& iItems,
        const Ref<IDBAccess>& iDatabase = {}, const QString& iName = QStringLiteral("out.txt"))
    {
        // T stands in no parameter, so it has to be named by the caller. For the same reason the
        // call below, which names no T, can only pick the static overload. Without a name of its
        // own an export goes to out.txt and replaces the previous one, which is harmless because
        // the lines are already in memory by then.
        Ref<T> exporter(NewObject<T>(Instance()));
        const QString path = fDir.File(iName);
        Export(exporter, iItems, iDatabase, path);
        return FileLines(path);
    }
    // The lines of a file written by an exporter, each checked for its CR LF.
    static QList<QByteArray> FileLines(const QString& iPath)
    {
        // Splitting at LF leaves an empty piece after the last line end, which is dropped:
        // "a\r\nb\r\n" gives "a\r", "b\r" and "", and ends as "a" and "b". A line break inside a
        // quoted field is split as well, so the result counts physical lines, not records.
        const QByteArray bytes = testsupport::ReadFileBytes(iPath);
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QList<QByteArray> lines = bytes.split('\n');
        lines.removeLast();
        for (QByteArray& line : lines) {
            // The check does not stop the loop, so chop takes the last byte off even when it was
            // no CR; the failure is then reported here as well as in the caller's comparison.
            EXPECT_TRUE(line.endsWith('\r'));
            line.chop(1);
        }
        return lines;
    }
    // The items as the records the database answers, exported to iFilename.
    static void Export(const Ref<IDBLibraryExporter>& iExporter,
        const QList<Ref<IPlaylistItem>>& iItems, const Ref<IDBAccess>& iDatabase,
        const QString& iFilename)
    {
        const Ref<IPersistentArray> records = CreatePersistentArray();
        // Items are saved anew for each export, so a change made between two exports, such as
        // SetExternalID, shows in the second one.
        for (const Ref<IPlaylistItem>& item : iItems)
            records->Add(item->Save());
        const Ref<IStrings> settings = CreateStrings();
        settings->SetValue(QStringLiteral("Filename"), iFilename);
        iExporter->ExportItems(iDatabase, records, settings, {});
    }
    // A database whose options say whether it uses external IDs.
    Ref<IDBAccess> Database(bool iExternalIDs)
    {
        // The database and its connection are kept in members because the caller gets only the
        // access; both have to live until the export is done. Setup and Configured must be given
        // the same configuration name.
        fDB = std::make_unique<TSQLMusicDatabase>(QStringLiteral("SQLite"), fDir.Path());
        fDB->Setup(QStringLiteral("export-Admin-1"), fDir.Path());
        fConnection = fDB->Configured(Instance(), QStringLiteral("export-Admin-1"));
        TDBOptions options;
        if (iExternalIDs)
            options.Include(dboUseExternalIDs);
        // The options are set before the access is created, so the exporter that gets this access
        // finds them in place.
        fConnection->SetOptions(options);
        return fConnection->CreateAccess(false);
    }

    // Members are destroyed in reverse order: the connection before the database it came from, and
    // the directory last, after the objects that were given its path.
    testsupport::TempDir fDir;
    Ref<TSQLMusicInstance> fInstance;
    std::unique_ptr<TSQLMusicDatabase> fDB;
    Ref<TBaseSQLDBConnection> fConnection;
};

TEST_F(DBLibraryExportersTest, EachFormatWritesItsFieldsAsItsRulesSay)
{
    // This pair covers both sides of several rules: a numeric ID and one that is not, texts with
    // and without a space, a duration of a fraction of a second and none at all.
    Ref<IPlaylistItem> sky = File(QStringLiteral("42"), QStringLiteral("Blue Sky"),
        QStringLiteral("The Band"), QStringLiteral("C:\\m\\sky.mp3"), 0.25);
    Ref<IPlaylistItem> odd = File(QStringLiteral("x7"), QStringLiteral("Solo"),
        QStringLiteral("Me"), QStringLiteral("/m/solo.mp3"), 0);
    // With no database the item's own ID is used, padded to eight digits: "42" gives 00000042, and
    // "x7", which is no number, gives 00000000. Only the texts with a space are quoted. The
    // duration is in milliseconds, and a duration of 0 leaves the last field empty after its
    // comma.
    EXPECT_EQ(Export<TPowergoldDBExporter>({ sky, odd }),
        (QList<QByteArray> { "00000042,\"Blue Sky\",\"The Band\",C:\\m\\sky.mp3,250",
            "00000000,Solo,Me,/m/solo.mp3," }));

    // External IDs, unpadded and quoted only where needed.
    sky->SetExternalID(QStringLiteral("PG 7"));
    odd->SetExternalID(QStringLiteral("PG8"));
    // Only the ID field differs from the export above. "PG 7" is quoted for its space, by the same
    // rule as the titles, and PG8 stays bare.
    EXPECT_EQ(Export<TPowergoldDBExporter>({ sky, odd }, Database(true)),
        (QList<QByteArray> {
            "\"PG 7\",\"Blue Sky\",\"The Band\",C:\\m\\sky.mp3,250", "PG8,Solo,Me,/m/solo.mp3," }));

    // MusicMaster: "nn:ss" (hours not shown), ramps of cueable items, empty otherwise.
    Ref<IPlaylistItem> long_ = File(QStringLiteral("5"), QStringLiteral("Long"),
        QStringLiteral("Band"), QStringLiteral("/m/long.mp3"), 65 * 60);
    // The fraction tells the two formats apart: 12.7 is rounded to 00:13 for MusicMaster but cut
    // to 12 whole seconds for MusicGen.
    long_->SetCuePosition(ptRamp1, 12.7);
    Ref<IPlaylistItem> command = Instance()->GetFactory()->CreateCommandPlaylistItem();
    command->SetDatabaseID(QStringLiteral("6"));
    command->SetTitle(QStringLiteral("Cmd"));
    const QList<QByteArray> master = Export<TMusicMasterDBExporter>({ long_, command });
    // The artist comes before the title here, the other way round from Powergold. The 65 minutes
    // show as 05:00 because the hour is dropped, and the two empty fields before the filename are
    // cue values this item does not have.
    EXPECT_EQ(master[0], QByteArray("5\tBand\tLong\t05:00\t05:00\t00:13\t\t\t/m/long.mp3"));
    // Eight tabs make nine fields, the same as for a file, so the columns stay in place for an
    // item that has no artist and no cues. The prefix checked next already holds all eight tabs
    // and leaves only the ninth field open.
    EXPECT_EQ(master[1].count('\t'), 8) << master[1].toStdString();
    EXPECT_TRUE(master[1].startsWith("6\t\tCmd\t00:00\t00:00\t\t\t\t")) << master[1].toStdString();

    // MusicGen: the header, fixed columns, ramps in whole seconds times 1000, cut to fit.
    Ref<IPlaylistItem> fifty = File(QStringLiteral("9"), QString(50, u'T'), QStringLiteral("A"),
        QStringLiteral("/m/t.mp3"), 200);
    // 123 seconds times 1000 has six digits, one more than the column holds.
    fifty->SetCuePosition(ptRamp1, 123);
    const QList<QByteArray> gen = Export<TMusicGenDBExporter>({ long_, fifty });
    // Two items and the header make three lines; the test stops here if one is missing because the
    // lines below are read by index.
    ASSERT_EQ(gen.size(), 3);
    EXPECT_EQ(gen[0].size(), 448);
    EXPECT_TRUE(gen[0].startsWith("IDENT_____ TITEL" + QByteArray(35, '_') + " INTERPRET"));
    EXPECT_TRUE(gen[0].endsWith(" SP PR AUX" + QByteArray(21, '_')));
    EXPECT_EQ(gen[1].size(), 449);
    // The sums are column widths, each with its separating space: 11 for the ident, 41 for the
    // title, 41 for the artist and 21 for the next column put the ramp at 114. Its five characters
    // and a space put the duration at 120.
    EXPECT_EQ(gen[1].mid(11 + 41 + 41 + 21, 5), QByteArray("12000"));
    EXPECT_EQ(gen[1].mid(11 + 41 + 41 + 21 + 6, 8), QByteArray("01:05:00"));
    // The title of 50 letters is cut to its 40 columns, so it cannot push the later columns out of
    // place.
    EXPECT_EQ(gen[2].mid(11, 40), QByteArray(40, 'T'));
    EXPECT_EQ(gen[2].mid(11 + 41 + 41 + 21, 5), QByteArray("12300")) << "123000 cut to five";
}

// Python's csv reads the comma file back field for field, the tab file with no quoting;
// the fixed columns are read by position.
TEST_F(DBLibraryExportersTest, ALibraryOfAThousandItemsReadsBackFieldForField)
{
    QList<Ref<IPlaylistItem>> items;
    // The titles take turns: 1 has a CR LF, 2 an accented letter and a comma, 3 quotes and a
    // comma. The accented letter is a single byte in the files' code page, so it takes one place
    // in the fixed columns too.
    for (int i = 1; i <= 1000; ++i) {
        const QString title = i % 3 == 0 ? QStringLiteral("Say \"hi\", %1").arg(i)
            : i % 3 == 1                 ? QStringLiteral("Two\r\nlines %1").arg(i)
                                         : QStringLiteral("Caf\u00e9, %1").arg(i);
        // The half second is exact in binary, so the milliseconds compared below have no rounding
        // error: item 1 lasts 181.5 seconds and gives 181500.
        items << File(QString::number(i), title, QStringLiteral("Artist %1").arg(i),
            QStringLiteral("/music/%1 song.mp3").arg(i), 180.5 + i);
    }
    // The lines returned here are of no use for counting: 334 titles have a line break, so this
    // file has 1,334 physical lines for its 1,000 records. Separate names keep the files side by
    // side for Python to read.
    Export<TPowergoldDBExporter>(items, {}, QStringLiteral("pg.txt"));
    Export<TMusicMasterDBExporter>(items, {}, QStringLiteral("mm.txt"));
    const QList<QByteArray> gen = Export<TMusicGenDBExporter>(items, {}, QStringLiteral("mg.txt"));

    QProcess python;
    // newline='' hands the CR LF inside quotes to the csv module unchanged; without it Python
    // would turn it into a bare LF and the titles would differ. QUOTE_NONE takes the quotes in the
    // tab file as plain characters. json.dumps writes non-ASCII letters as escapes, so the
    // encoding of the output stream does not matter.
    python.start(QStringLiteral("python3"),
        { QStringLiteral("-c"),
            QStringLiteral(
                "import csv, json, sys\n"
                "out = {}\n"
                "with open(sys.argv[1], encoding='cp1252', newline='') as f:\n"
                "    out['pg'] = list(csv.reader(f))\n"
                "with open(sys.argv[2], encoding='cp1252', newline='') as f:\n"
                "    out['mm'] = list(csv.reader(f, delimiter='\\t', quoting=csv.QUOTE_NONE))\n"
                "print(json.dumps(out))\n"),
            fDir.File(QStringLiteral("pg.txt")), fDir.File(QStringLiteral("mm.txt")) });
    // This also fails when python3 cannot be started, so the test needs it on the path.
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const Ref<IPersistentObject> read
        = JSONUtf8ToPersistentStorage(python.readAllStandardOutput())->AsObject();
    const Ref<IPersistentArray> pg = read->GetValue(QStringLiteral("pg"))->AsArray();
    const Ref<IPersistentArray> mm = read->GetValue(QStringLiteral("mm"))->AsArray();
    // The counts are asserted because the loop below indexes all three results by row; gen has one
    // line more for its header.
    ASSERT_EQ(pg->GetCount(), 1000);
    ASSERT_EQ(mm->GetCount(), 1000);
    ASSERT_EQ(gen.size(), 1001);
    // The csv module returns text for every field, so numbers too are read and compared as
    // strings.
    auto field = [](const Ref<IPersistentArray>& iRows, int iRow, int iField) {
        return iRows->GetItem(iRow)->AsArray()->GetItem(iField)->AsString()->GetValue();
    };
    for (int i = 0; i < 1000; ++i) {
        const Ref<IPlaylistItem>& item = items[i];
        SCOPED_TRACE(i);
        // Row i holds item i + 1: row 41 must read 00000042.
        EXPECT_EQ(field(pg, i, 0), QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')));
        EXPECT_EQ(field(pg, i, 1), item->GetTitle()) << "the line break kept inside quotes";
        EXPECT_EQ(field(pg, i, 2), item->GetArtist());
        EXPECT_EQ(field(pg, i, 3), item->AsFile()->GetFilename());
        EXPECT_EQ(field(pg, i, 4), QString::number(qlonglong((180.5 + i + 1) * 1000)));
        // CR and LF each become a space of their own, so "Two\r\nlines 1" is expected with two
        // spaces. Without quoting, a line break left in the title would end the row early. The
        // title is copied first because replace works in place.
        const QString plain = QString(item->GetTitle()).replace(u'\r', u' ').replace(u'\n', u' ');
        EXPECT_EQ(mm->GetItem(i)->AsArray()->GetCount(), 9);
        EXPECT_EQ(field(mm, i, 2), plain);
        EXPECT_EQ(field(mm, i, 8), item->AsFile()->GetFilename());
        // The + 1 skips the header. Latin-1 maps each byte to one character, so byte columns and
        // string positions agree.
        const QString line = QString::fromLatin1(gen[i + 1]);
        EXPECT_EQ(line.mid(11, 40).trimmed(), plain.left(40).trimmed());
        // The filename column starts at 129 and is 255 wide; trimming removes the padding that
        // fills it.
        EXPECT_EQ(
            line.mid(11 + 41 + 41 + 21 + 6 + 9, 255).trimmed(), item->AsFile()->GetFilename());
    }
}

TEST_F(DBLibraryExportersTest, TheExportersAreRegisteredUnderTheirIdentifiers)
{
    // The classes have to be registered before the factory can create them by ID. The tests that
    // use NewObject go round the factory and do without this.
    RegisterDBLibraryTransferClasses(fInstance->Factory());
    for (const char* id : { "Powergold", "MusicMaster", "MusicGen" }) {
        const Ref<IDBLibraryExporter> exporter
            = Supports<IDBLibraryExporter>(Instance()->GetFactory()->CreateObjectByClassID(
                IDBLibraryExporter::IID, QLatin1String(id)));
        EXPECT_TRUE(exporter) << id;
    }
    QStringList classes;
    for (const Ref<IFactoryClass>& c :
        Instance()->GetFactory()->GetClasses(IDBLibraryExporter::IID))
        classes << c->GetClassID() + u'=' + Supports<IFileStorageClass>(c)->GetDefaultExtension();
    // The joined text fixes the order as well as the names and extensions, so adding, renaming or
    // moving an exporter means changing it here.
    EXPECT_EQ(classes.join(u','),
        QStringLiteral(
            "CSV=csv,CSVNoIDs=csv,CSV0Pad=csv,Powergold=txt,MusicMaster=txt,MusicGen=txt,"
            "CustomText=txt,RadugaAlbum=alb,ShuffledRadugaAlbum=alb,RadugaRotation=rotation,"
            "ShuffledRadugaRotation=rotation"));
    QStringList importers;
    for (const TDBLibraryImportFilter& filter : DBLibraryImportFilters(fInstance->Factory()))
        importers << filter.ClassID;
    // An importer stands here once for each filter it offers: DRS2006v3 appears twice, for *.txt
    // and for *.csv.
    EXPECT_EQ(importers.join(u','),
        QStringLiteral("CSV,CSVExact,SAM4,SAM4New,CarmenDigital,CarmenJingles,GSelector,"
                       "GSelectorLink,DRS2006v3,DRS2006v3"));
    // The ten pairs of label and pattern stand in the same order as the ten class IDs above, so a
    // position in one list finds its importer in the other. Each pair ends with a bar, the last
    // one too.
    EXPECT_EQ(DBLibraryImportFilterText(DBLibraryImportFilters(fInstance->Factory())),
        QStringLiteral("CSV file (*.csv)|*.csv|CSV file (exact match) (*.csv)|*.csv|"
                       "SAM4 CSV (*.csv)|*.csv|SAM4 CSV New (*.csv)|*.csv|"
                       "Carmen digital.mdb (*.mdb)|*.mdb|Carmen jingles.mdb (*.mdb)|*.mdb|"
                       "GSelector Song XML (*.xml)|*.xml|GSelector Link XML (*.xml)|*.xml|"
                       "DRS2006 v3 HRDat (*.txt)|*.txt|DRS2006 v3 HRDat (*.csv)|*.csv|"));
}

// The user's side of the export's question, as the database program's window answers it:
// the filename it is given as chosen, or cancelled.
class TScriptedQuestions : public TInterfacedObject, public IDBTransferQuestions {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IDBTransferQuestions>(this, iIID, oObject);
    }
    bool AskExportFilename(
        const QString& iFilter, const QString& iDefaultExtension, QString& ioFilename) override
    {
        // Recorded before the answer is looked at, so a cancelled question leaves its three
        // entries as well, and ioFilename still holds the name proposed by the caller.
        Asked << iFilter << iDefaultExtension << ioFilename;
        if (Answer.isEmpty())
            return false;
        ioFilename = Answer;
        return true;
    }
    bool AskTextWithHistory(const Ref<IInstanceData>&, const QString& iCaption,
        const QString& iPrompt, const QString& iHistoryKey, QString& ioText) override
    {
        Asked << iCaption << iPrompt << iHistoryKey << ioText;
        // An empty text is a valid answer here, which is why cancelling is an unset optional. For
        // the filename above, an empty Answer means cancelled.
        if (!TextAnswer)
            return false;
        ioText = *TextAnswer;
        return true;
    }
    bool AskAllowImportURLs(const QString& iFirstURL) override
    {
        Asked << iFirstURL;
        return AllowURLs;
    }
    // One flat list for all questions: a filename adds three entries, a text four and a URL one.
    // Tests pick a question out by its position.
    QStringList Asked;
    QString Answer;
    std::optional<QString> TextAnswer;
    bool AllowURLs = false;
};

// The database program's export as it drives an exporter it made through the factory: the
// question first, with the last export's file proposed, then the export to the file
// chosen. Cancelled, or asked with no window to answer, it leaves the settings as they were.
TEST_F(DBLibraryExportersTest, TheExportAsksForItsFileThroughTheInstalledQuestions)
{
    RegisterDBLibraryTransferClasses(fInstance->Factory());
    const Ref<IDBLibraryExporter> exporter
        = Supports<IDBLibraryExporter>(Instance()->GetFactory()->CreateObjectByClassID(
            IDBLibraryExporter::IID, QStringLiteral("Powergold")));
    ASSERT_TRUE(exporter);
    const Ref<IStrings> settings = CreateStrings();
    settings->SetValue(QStringLiteral("Filename"), fDir.File(QStringLiteral("last.txt")));

    // With nobody to ask, the setup reports the same false as for a cancelled question.
    EXPECT_FALSE(exporter->SetupInteractive(settings)) << "no questions installed";
    Ref<TScriptedQuestions> questions(new TScriptedQuestions);
    SetDBTransferQuestions(questions);
    // Answer is still empty, so the scripted user cancels.
    EXPECT_FALSE(exporter->SetupInteractive(settings)) << "cancelled";
    EXPECT_EQ(
        settings->GetValue(QStringLiteral("Filename")), fDir.File(QStringLiteral("last.txt")));
    // Exactly three entries show that the question was put once, with the file from the settings
    // as its proposal.
    EXPECT_EQ(questions->Asked,
        QStringList({ QStringLiteral("Powergold Import File (*.txt)|*.txt|"), QStringLiteral("txt"),
            fDir.File(QStringLiteral("last.txt")) }));

    questions->Answer = fDir.File(QStringLiteral("chosen.txt"));
    EXPECT_TRUE(exporter->SetupInteractive(settings));
    // The questions are installed by a free function, not on this test's instance, so they are
    // taken out again before the test ends. The export below then runs with none installed: it
    // takes its file from the settings alone.
    SetDBTransferQuestions({});
    EXPECT_EQ(
        settings->GetValue(QStringLiteral("Filename")), fDir.File(QStringLiteral("chosen.txt")));
    const Ref<IPersistentArray> records = CreatePersistentArray();
    records->Add(File(QStringLiteral("7"), QStringLiteral("Song"), QStringLiteral("Band"),
        QStringLiteral("/m/song.mp3"), 200)
                     ->Save());
    exporter->ExportItems({}, records, settings, {});
    EXPECT_TRUE(QFileInfo::exists(fDir.File(QStringLiteral("chosen.txt"))));
    // The proposed file must not appear: it was only a suggestion and nothing was exported to it.
    EXPECT_FALSE(QFileInfo::exists(fDir.File(QStringLiteral("last.txt"))));
}

// The custom text, album and rotation files of two items (names the legacy code page
// holds) byte for byte as their golden files; an empty template and an empty rotation.
TEST_F(DBLibraryExportersTest, TheTextAndFileListExportsWriteTheirGoldenFiles)
{
    RegisterDBLibraryTransferClasses(fInstance->Factory());
    const Ref<IPlaylistItem> cafe = File(QStringLiteral("42"), QString::fromUtf8("Crème brûlée"),
        QString::fromUtf8("Ünïcode Band"), QString::fromUtf8("C:\\m\\Café.mp3"), 200);
    // No artist and a duration of 0, so the golden files also cover empty values.
    const Ref<IPlaylistItem> solo
        = File(QStringLiteral("7"), QStringLiteral("Solo"), {}, QStringLiteral("/m/solo.mp3"), 0);
    struct TCase {
        const char* ClassID;
        // Null leaves the setting out altogether, while "" sets an empty template; the two are
        // different cases.
        const char* Format;
        QList<Ref<IPlaylistItem>> Items;
        // Null means that the expected content is in Bytes.
        const char* Golden;
        QByteArray Bytes;
    };
    // An empty template still writes a line end per item, so two items give two CR LF. A rotation
    // without items keeps its three header lines, with a count of 0 and the next index at 1.
    const TCase cases[] = {
        { "CustomText", "%a - %b [%L] %2 #%U", { cafe, solo }, "custom.txt", {} },
        { "RadugaAlbum", nullptr, { cafe, solo }, "album.alb", {} },
        { "RadugaRotation", nullptr, { cafe, solo }, "rotation.rotation", {} },
        { "CustomText", "", { cafe, solo }, nullptr, "\r\n\r\n" },
        { "RadugaRotation", nullptr, {}, nullptr,
            "[playlist]\r\nNumberOfEntries=0\r\nNextIndex=1\r\n" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ClassID);
        const Ref<IDBLibraryExporter> exporter
            = Supports<IDBLibraryExporter>(Instance()->GetFactory()->CreateObjectByClassID(
                IDBLibraryExporter::IID, QLatin1String(c.ClassID)));
        ASSERT_TRUE(exporter);
        const Ref<IPersistentArray> records = CreatePersistentArray();
        for (const Ref<IPlaylistItem>& item : c.Items)
            records->Add(item->Save());
        const Ref<IStrings> settings = CreateStrings();
        const QString path = fDir.File(QStringLiteral("out"));
        settings->SetValue(QStringLiteral("Filename"), path);
        if (c.Format)
            settings->SetValue(QStringLiteral("Format"), QString::fromUtf8(c.Format));
        exporter->ExportItems({}, records, settings, {});
        QByteArray expected = c.Bytes;
        if (c.Golden) {
            // Opened without text mode, so the CR LF of the golden file reaches the comparison
            // unchanged on any platform.
            QFile golden(
                QStringLiteral(QUORVANE_TEST_DATA_DIR "/transfer/") + QLatin1String(c.Golden));
            ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << c.Golden;
            expected = golden.readAll();
        }
        EXPECT_EQ(testsupport::ReadFileBytes(path), expected);
    }
}

// The shuffled album and rotation hold the lines of the plain ones in another order: the
// rotation keeps its header and numbers its entries from 1 without gaps.
TEST_F(DBLibraryExportersTest, TheShuffledFileListsArePermutationsOfThePlainOnes)
{
    QList<Ref<IPlaylistItem>> items;
    for (int i = 0; i < 20; ++i)
        items << File(QString::number(i + 1), QStringLiteral("Song %1").arg(i), {},
            QStringLiteral("/m/%1.mp3").arg(i), 180);
    const QList<QByteArray> album = Export<TRadugaAlbumDBExporter>(items);
    Ref<TShuffledRadugaAlbumDBExporter> shuffledAlbumExporter(
        NewObject<TShuffledRadugaAlbumDBExporter>(Instance()));
    // A fixed seed makes the order the same on each run, so the check that it differs from the
    // plain one does not depend on chance. It has to be set before the export, which is why the
    // exporter is made here and not by the template overload.
    shuffledAlbumExporter->SetShuffleSeed(7);
    Export(shuffledAlbumExporter, items, {}, fDir.File(QStringLiteral("s.alb")));
    const QList<QByteArray> shuffledAlbum = FileLines(fDir.File(QStringLiteral("s.alb")));
    EXPECT_NE(shuffledAlbum, album);
    QList<QByteArray> sorted = shuffledAlbum;
    QList<QByteArray> plainSorted = album;
    // Once both are sorted, equality means the same lines the same number of times: nothing lost,
    // doubled or altered by the shuffle.
    std::sort(sorted.begin(), sorted.end());
    std::sort(plainSorted.begin(), plainSorted.end());
    EXPECT_EQ(sorted, plainSorted);

    const QList<QByteArray> rotation = Export<TRadugaRotationDBExporter>(items);
    Ref<TShuffledRadugaRotationDBExporter> shuffledRotationExporter(
        NewObject<TShuffledRadugaRotationDBExporter>(Instance()));
    shuffledRotationExporter->SetShuffleSeed(7);
    Export(shuffledRotationExporter, items, {}, fDir.File(QStringLiteral("s.rotation")));
    const QList<QByteArray> shuffled = FileLines(fDir.File(QStringLiteral("s.rotation")));
    // Three header lines and 20 entries.
    ASSERT_EQ(shuffled.size(), 23);
    EXPECT_EQ(shuffled.mid(0, 3), rotation.mid(0, 3));
    EXPECT_EQ(rotation[1], QByteArray("NumberOfEntries=20"));
    QList<QByteArray> files;
    for (int i = 0; i < 20; ++i) {
        // The numbers run on in file order, File1= to File20=, while the paths behind them are
        // shuffled, so the entries must be numbered after the shuffle. Cutting off the prefix
        // leaves the bare path, which is what an album line consists of.
        const QByteArray prefix = "File" + QByteArray::number(i + 1) + '=';
        ASSERT_TRUE(shuffled[3 + i].startsWith(prefix)) << shuffled[3 + i].toStdString();
        ASSERT_TRUE(rotation[3 + i].startsWith(prefix));
        files << shuffled[3 + i].mid(prefix.size());
        EXPECT_EQ(files.last(), shuffledAlbum[i]) << "the same seed, the same order";
    }
}

// An item that is no file stops an album or rotation export with its title; no file is
// written.
TEST_F(DBLibraryExportersTest, AnItemThatIsNoFileStopsTheFileListExports)
{
    // The dummy stands second, after a valid file, so the exporter has already met an item it
    // could write before it reaches the one it must refuse.
    const Ref<IPlaylistItem> dummy = Instance()->GetFactory()->CreateDummyPlaylistItem();
    dummy->SetTitle(QStringLiteral("Break"));
    const QList<Ref<IPlaylistItem>> items
        = { File(QStringLiteral("1"), QStringLiteral("A"), {}, QStringLiteral("/m/a.mp3"), 1),
              dummy };
    const Ref<IDBLibraryExporter> exporters[]
        = { Ref<IDBLibraryExporter>(NewObject<TRadugaAlbumDBExporter>(Instance())),
              Ref<IDBLibraryExporter>(NewObject<TRadugaRotationDBExporter>(Instance())) };
    for (const Ref<IDBLibraryExporter>& exporter : exporters) {
        const QString path = fDir.File(QStringLiteral("list.out"));
        try {
            Export(exporter, items, {}, path);
            // Reached only if the export did not throw; ADD_FAILURE records that without raising
            // an exception the handler below could take.
            ADD_FAILURE() << "exported a dummy";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(),
                QStringLiteral(
                    "Error: Cannot export the item \"Break\" - only files are supported."));
        }
        // The first item alone would have been enough to start the file, so an exporter that
        // writes as it goes would leave a partial one here.
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

// The custom text export asks for its file, then for its template with the history of
// earlier ones; cancelling either exports nothing and leaves the settings.
TEST_F(DBLibraryExportersTest, TheCustomTextExportAsksForItsTemplateAfterItsFile)
{
    RegisterDBLibraryTransferClasses(fInstance->Factory());
    const Ref<IDBLibraryExporter> exporter
        = Supports<IDBLibraryExporter>(Instance()->GetFactory()->CreateObjectByClassID(
            IDBLibraryExporter::IID, QStringLiteral("CustomText")));
    ASSERT_TRUE(exporter);
    Ref<TScriptedQuestions> questions(new TScriptedQuestions);
    SetDBTransferQuestions(questions);
    const Ref<IStrings> settings = CreateStrings();
    EXPECT_FALSE(exporter->SetupInteractive(settings)) << "file cancelled";
    // Three entries are the filename question alone.
    EXPECT_EQ(questions->Asked.size(), 3) << "no template asked";

    questions->Asked.clear();
    questions->Answer = fDir.File(QStringLiteral("list.txt"));
    EXPECT_FALSE(exporter->SetupInteractive(settings)) << "template cancelled";
    // mid(3) skips the filename question, which is asked again on each setup. The last entry is
    // empty because the settings hold no earlier template to propose.
    EXPECT_EQ(questions->Asked.mid(3),
        QStringList({ QStringLiteral("Library Export"), QStringLiteral("Enter output format"),
            QStringLiteral("CustomDBTextExport"), QString() }));
    // The entry must be absent, not merely empty: an empty template is a valid one and would
    // export blank lines.
    EXPECT_EQ(settings->IndexOfName(QStringLiteral("Format")), -1);

    questions->TextAnswer = QStringLiteral("%b by %a");
    EXPECT_TRUE(exporter->SetupInteractive(settings));
    SetDBTransferQuestions({});
    EXPECT_EQ(settings->GetValue(QStringLiteral("Format")), QStringLiteral("%b by %a"));
    const Ref<IPersistentArray> records = CreatePersistentArray();
    records->Add(File(QStringLiteral("7"), QStringLiteral("Song"), QStringLiteral("Band"),
        QStringLiteral("/m/s.mp3"), 1)
                     ->Save());
    exporter->ExportItems({}, records, settings, {});
    // %b gives the title and %a the artist, and the line ends in CR LF although the template has
    // no line end.
    EXPECT_EQ(testsupport::ReadFileBytes(fDir.File(QStringLiteral("list.txt"))),
        QByteArray("Song by Band\r\n"));
}

} // namespace
