// The simple text formats: CSV lists with their hour rule and ID fields, ZaraStudio
// lists, the printable HTML exports checked by tidy, and the custom-text export; damaged
// input of both importers.

#include "IDLookupStub.h"
#include "StorageTestSupport.h"

#include "core/InstanceDataIntf.h"
#include "core/StandardAttributeList.h"

#include "playlist/storage/BaseHTMLPlaylistExporter.h"
#include "playlist/storage/ExtHTMLPlaylistExporter.h"
#include "playlist/storage/HTMLPlaylistExporter.h"
#include "playlist/storage/HTMLText.h"
#include "playlist/storage/UnknownIDLibraryIntf.h"

#include "app/IniFileConfiguration.h"

#include "core/InstanceServicesIntf.h"
#include "core/InterfacedObject.h"
#include "core/StringsIntf.h"

#include <QFileInfo>

namespace {

// Makes file items titled with the bare file name; a name with "broken" in it fails.
class TFileItemFactory : public TStorageFactory {
public:
    // The base class gets the counted reference; this class keeps a plain pointer, which holds no
    // reference. The instance must therefore outlive the factory. In the fixture below it does,
    // because fInstance belongs to a base class and is destroyed after the fixture's own members.
    explicit TFileItemFactory(const Ref<IInstanceData>& iInstance)
        : TStorageFactory(iInstance)
        , fInstance(iInstance.get())
    {
    }
    Ref<IPlaylistItem> CreatePlaylistItemFromFile(
        const QString& iFilename, TFileImportTasks, const Ref<IItemLookup>&) override
    {
        // Thrown before an item exists, so the importer has nothing but the message to show. The
        // CSV and Zara tests expect it back as the title of an error item.
        if (iFilename.contains(QLatin1String("broken")))
            throw Exception(QStringLiteral("Cannot open %1").arg(iFilename));
        Ref<IFilePlaylistItem> item(static_cast<IFilePlaylistItem*>(
            NewObject<TFilePlaylistItem>(Ref<IInstanceData>(fInstance))));
        item->SetFilename(iFilename);
        // Only the last part of the path becomes the title, so "sub/a.mp3" gives "a.mp3" and the
        // tests can compare lists without knowing the temporary folder.
        item->SetTitle(QFileInfo(iFilename).fileName());
        return item;
    }

private:
    IInstanceData* fInstance;
};

// TIDLookup that keeps error items of unknown external IDs when told to, and fails to keep
// them when the folder is "full".
class TLibraryLookup : public TIDLookup, public IUnknownIDLibrary {
public:
    TLibraryLookup(const Ref<IInstanceData>& iInstance, bool iKeeps, const QString& iFolder)
        : TIDLookup(iInstance)
        , fKeeps(iKeeps)
        , fFolder(iFolder)
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        // The added interface is tried first and everything else goes on to TIDLookup. Without
        // this override a query for IUnknownIDLibrary would be answered by TIDLookup alone, which
        // does not have this class's second base.
        if (QueryInterfaceOf<IUnknownIDLibrary>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TIDLookup::QueryInterface(iIID, oObject);
    }
    bool KeepsUnknownExternalIDs(QString& oFolder) override
    {
        // Counted so that a test can tell a question put once per import from one put for each
        // line.
        ++Asked;
        oFolder = fFolder;
        return fKeeps;
    }
    QString AddUnknownExternalID(const Ref<IPlaylistItem>& iItem, const QString& iFolder) override
    {
        // The throw comes before the item is changed and before Kept grows, so a failed call
        // leaves no database on the item and no record here.
        if (iFolder == QLatin1String("full"))
            throw Exception(QStringLiteral("The folder is full."));
        iItem->SetDatabase(QStringLiteral("QuorvaneDB:1"));
        // Recorded before the return value is built, so the numbering starts at one: the first
        // item kept gets "item1", the second "item2".
        Kept.push_back({ iItem->GetExternalID(), iFolder });
        return QStringLiteral("item%1").arg(Kept.size());
    }
    int Asked = 0;
    std::vector<std::pair<QString, QString>> Kept;

private:
    bool fKeeps;
    // Handed to the importer by KeepsUnknownExternalIDs and expected back as iFolder in
    // AddUnknownExternalID; the value "full" makes that second call throw.
    QString fFolder;
};

// The standard attributes of the given names, "Genre" and "Mood" unless told otherwise.
class TAttributeInstance : public TInstanceStub<> {
public:
    explicit TAttributeInstance(QStringList iNames = { "Genre", "Mood" })
        : fNames(std::move(iNames))
    {
    }
    Ref<IStandardAttributeList> GetStandardAttributes() override
    {
        Ref<IStandardAttributeList> list = CreateStandardAttributeList(Instance());
        Ref<IStrings> lines = CreateStrings();
        // Each name becomes a line with nothing after the equals sign, such as "Genre=", which is
        // the form passed to AddLegacyStandardAttributes.
        for (const QString& name : fNames)
            lines->Add(name + QLatin1Char('='));
        AddLegacyStandardAttributes(Instance(), list, lines);
        return list;
    }

private:
    QStringList fNames;
};

// An import leaves its importer in fImporter, from which Warnings() reads; an export goes to a
// file whose path is returned. Tests exchange fLookup or write to fConfig before the import or
// export that is to see the change.
class TextPlaylistFormatsTest : public StorageTest {
protected:
    TextPlaylistFormatsTest()
    {
        // Replaces the factory that the StorageTest constructor has set, so file items are made by
        // fFiles with their predictable titles. Importer() and Exporter() still create their
        // objects through fStorageFactory.
        fInstance.UseFactory(&fFiles);
        fInstance.UseConfig(fConfig.get());
    }

    Ref<IPlaylist> Import(const QString& iClassID, const QString& iName, const QByteArray& iText)
    {
        // Kept in the member and not in a local, because the warnings are read from the importer
        // after the load. A further import replaces it, and with it the warnings.
        fImporter = Importer(iClassID);
        return fImporter->LoadPlaylist(Write(iName, iText), fLookup, {}, {});
    }
    Ref<IPlaylist> ImportHour(
        const QString& iClassID, const QString& iName, const QByteArray& iText, int iHour)
    {
        // Also replaces fImporter, so Warnings() then speaks of the hour's import. The name may be
        // that of an earlier import, since Write opens the file anew and drops its old content.
        fImporter = Importer(iClassID);
        return fImporter->LoadPlaylistHour(
            Write(iName, iText), iHour, smAutomatic, {}, fLookup, {}, {});
    }
    QString Export(const QString& iClassID, const Ref<IPlaylist>& iPlaylist)
    {
        // The class ID serves as the extension, so "HTML" gives out.HTML, a name the tests also
        // use directly. Two exports of one class in a test share the file.
        const QString path = Path("out." + iClassID);
        Exporter(iClassID)->SavePlaylist(iPlaylist, path, {});
        return path;
    }
    Ref<IPlaylist> OneEntry(const QString& iTitle, const QString& iArtist)
    {
        Ref<IPlaylist> playlist = NewPlaylist();
        Ref<IFilePlaylistItem> item = NewFileItem("/music/a.mp3", iTitle);
        item->SetArtist(iArtist);
        // 185 seconds are 3:05 in the HTML table, and they move the start of a following entry to
        // 00:03 in the custom text.
        item->SetDuration(185);
        playlist->Add(item);
        return playlist;
    }
    // tidy's errors; its warnings (the page has no DOCTYPE) do not count.
    static void ExpectTidyFindsNoErrors(const QString& iPath)
    {
        // tidy exits with 0 for a clean page, 1 for warnings and 2 for errors, so 1 must pass as
        // well. The search for "Error:" checks the same in its output.
        const TToolResult tidy = RunTool("tidy", { "-errors", "-quiet", iPath });
        EXPECT_TRUE(tidy.ExitCode == 0 || tidy.ExitCode == 1) << tidy.Errors.toStdString();
        EXPECT_FALSE(tidy.Errors.contains("Error:")) << tidy.Errors.toStdString();
    }
    // Needs an import before it: fImporter is empty until Import or ImportHour has run.
    int Warnings() { return fImporter->GetWarnings()->GetCount(); }

    // Declared before fConfig, whose initializer needs the folder's path. Members are destroyed in
    // reverse order, so the fixture also gives up its configuration before the folder is removed.
    QTemporaryDir fConfigFolder;
    Ref<TIniFileConfiguration> fConfig = TIniFileConfiguration::Create(fConfigFolder.path());
    TFileItemFactory fFiles { &fInstance };
    // Answers the IDs of the CSV lines. A test may put another lookup here, but it must do so
    // before the import, which is handed the current one.
    Ref<IItemLookup> fLookup { new TIDLookup(Instance()) };
    Ref<IPlaylistImporter> fImporter;
};

// Two lines fall into hour 8 and one into hour 9. The last is at 09:10 on purpose: its item gets
// the hour 9:00 as fixed time, not its own minute.
const QByteArray kHours = "08:00,,,a.mp3\r\n08:30,,,b.mp3\r\n09:10,,,c.mp3\r\n";

TEST_F(TextPlaylistFormatsTest, CSVPutsAHardTimeOnTheFirstItemOfEveryHour)
{
    // The whole day is loaded, so the hour changes twice: at the first line and at 09:10. The line
    // at 08:30 stays in a running hour and keeps normal timing.
    Ref<IPlaylist> day = Import("CSV", "day.csv", kHours);
    ASSERT_EQ(Titles(day), QStringList({ "a.mp3", "b.mp3", "c.mp3" }));
    const struct {
        TTiming Timing;
        double FixTime;
        bool Customized;
    } expected[]
        = { { timHard, 8 / 24.0, true }, { timNormal, 0, false }, { timHard, 9 / 24.0, true } };
    for (int i = 0; i < 3; ++i) {
        Ref<IPlaylistItem> item = day->GetItem(i);
        EXPECT_EQ(item->GetTiming(), expected[i].Timing) << i;
        // Fixed times are fractions of a day, 8:00 being 8 / 24 = 0.333. The tolerance of 1e-9
        // days is less than a tenth of a millisecond.
        EXPECT_NEAR(item->GetFixTime(), expected[i].FixTime, 1e-9) << i;
        EXPECT_EQ(item->GetCustomized(), expected[i].Customized) << i;
    }

    // One hour alone: its lines, without fixed times.
    Ref<IPlaylist> eight = ImportHour("CSV", "hour.csv", kHours, 8);
    EXPECT_EQ(Titles(eight), QStringList({ "a.mp3", "b.mp3" }));
    for (int i = 0; i < eight->GetCount(); ++i)
        EXPECT_EQ(eight->GetItem(i)->GetTiming(), timNormal) << i;
    EXPECT_EQ(Titles(ImportHour("CSV", "hour.csv", kHours, 9)), QStringList({ "c.mp3" }));
}

// The fields are time, internal ID, external ID and file name, and the first one filled after the
// time decides: with "int3,ext7,x.mp3" the internal ID wins and the other two are not used.
TEST_F(TextPlaylistFormatsTest, CSVFieldsNameTheItemByTheFirstIDGiven)
{
    const struct {
        const char* Line;
        QStringList Titles; // "Error": an error item without a message
        int Warnings;
    } cases[] = {
        { "08:15,,ext7", { "external:ext7" }, 0 },
        { "08:15,int3,ext7,x.mp3", { "internal:int3" }, 0 },
        { "08:15,,unknown", { "No item unknown" }, 1 },
        { "08:00,,,", {}, 0 },
        { "08:00,,", { "The line has no field 4." }, 1 },
        { "08:00 , , ,\"my song, live.mp3\"", { "my song, live.mp3" }, 0 },
        { "08:00,,,broken.mp3", { "Cannot open " + Path("broken.mp3") }, 1 },
        { "Time,Internal,External,File", { "Error" }, 0 },
        { "8:00,,,a.mp3", { "Error" }, 0 },
        { "24:00,,,a.mp3", { "Error" }, 0 },
        { "08:00", { "Error" }, 0 },
        { "", { "Error" }, 0 },
    };
    // Four fields that are all empty after the time give no entry, while a line with only three
    // fields gives an error item. A line must begin with a two-digit hour up to 23 and a comma
    // after the time: "8:00", "24:00" and a bare "08:00" fail this, as do a heading and an empty
    // line.
    for (const auto& c : cases) {
        Ref<IPlaylist> playlist = Import("CSV", "list.csv", QByteArray(c.Line) + "\r\n");
        EXPECT_EQ(Titles(playlist), c.Titles) << c.Line;
        // Failures with a message count as a warning; the bare "Error" items do not.
        EXPECT_EQ(Warnings(), c.Warnings) << c.Line;
    }
}

TEST_F(TextPlaylistFormatsTest, UnknownExternalIDsAreKeptInTheLibraryWhenTheDatabaseAsks)
{
    const QByteArray text = "08:15,,unknown\r\n08:20,unknown\r\n08:25,,unknown\r\n";
    // The plain pointer stays for reading the counters, while fLookup owns the object. It is valid
    // until fLookup is given another lookup further down, so the checks on it must come before
    // that.
    auto* keeping = new TLibraryLookup(Instance(), true, QStringLiteral("errors"));
    fLookup = Ref<IItemLookup>(static_cast<IItemLookup*>(keeping));
    Ref<IPlaylist> playlist = Import("CSV", "list.csv", text);
    ASSERT_EQ(playlist->GetCount(), 3);
    Ref<IPlaylistItem> kept = playlist->GetItem(0);
    EXPECT_EQ(kept->GetTitle(), "No item unknown");
    EXPECT_EQ(kept->GetExternalID(), "unknown");
    // The ID is what AddUnknownExternalID returned, put on the item by the importer; the database
    // below was set by the lookup itself.
    EXPECT_EQ(kept->GetDatabaseID(), "item1");
    EXPECT_EQ(kept->GetDatabase(), "QuorvaneDB:1");
    EXPECT_TRUE(kept->GetComment().startsWith(Path("list.csv") + "\r"));
    // An unknown internal ID is no external one: a plain error item with a warning.
    EXPECT_TRUE(playlist->GetItem(1)->GetDatabaseID().isEmpty());
    // The second item kept is the third entry: the internal ID between them used up no number.
    EXPECT_EQ(playlist->GetItem(2)->GetDatabaseID(), "item2");
    EXPECT_EQ(Warnings(), 1);
    EXPECT_EQ(keeping->Asked, 1); // once per import
    EXPECT_EQ(keeping->Kept.size(), 2u);
    EXPECT_EQ(keeping->Kept[0].second, "errors");

    // Not asked for, or failing to keep: the error item of the line, with a warning.
    for (const QString& folder : { QString(), QStringLiteral("full") }) {
        // The empty folder goes with a lookup that does not keep items, "full" with one that
        // agrees and then throws. Both must end in an error item, with the title telling which way
        // it went.
        auto* other = new TLibraryLookup(Instance(), folder == "full", folder);
        fLookup = Ref<IItemLookup>(static_cast<IItemLookup*>(other));
        playlist = Import("CSV", "list.csv", "08:15,,unknown\r\n");
        ASSERT_EQ(playlist->GetCount(), 1) << folder.toStdString();
        EXPECT_EQ(playlist->GetItem(0)->GetTitle(),
            folder.isEmpty() ? "No item unknown" : "The folder is full.");
        EXPECT_TRUE(playlist->GetItem(0)->GetDatabaseID().isEmpty());
        EXPECT_TRUE(playlist->GetItem(0)->GetComment().contains("Line 0"));
        EXPECT_EQ(Warnings(), 1) << folder.toStdString();
        // Empty for either reason: the lookup was not called to keep the item, or it threw before
        // recording it.
        EXPECT_TRUE(other->Kept.empty());
    }
}

TEST_F(TextPlaylistFormatsTest, CSVErrorItemsSayErrorAndNameTheLine)
{
    Ref<IPlaylist> playlist
        = Import("CSV", "list.csv", "Time,ID\r\n08:00,,,broken.mp3\r\n08:05,,unknown\r\n");
    ASSERT_EQ(playlist->GetCount(), 3);
    EXPECT_TRUE(playlist->GetItem(0)->GetComment().contains("Line 0"));
    EXPECT_EQ(playlist->GetItem(1)->GetArtist(), "Error");
    EXPECT_TRUE(playlist->GetItem(1)->GetComment().contains("Line 1"));
    EXPECT_TRUE(playlist->GetItem(2)->GetComment().contains("Line 2"));
    // The error item that stands for the hour's first entry carries its fixed time.
    EXPECT_EQ(playlist->GetItem(1)->GetTiming(), timHard);
}

TEST_F(TextPlaylistFormatsTest, FileNamesAreTakenFromTheListsFolder)
{
    // A relative name is joined to the folder of the list and its backslashes become slashes.
    // Names with a leading slash, a drive letter or a URL scheme are not joined to it.
    Ref<IPlaylist> playlist = Import("CSV", "list.csv",
        "08:00,,,sub\\a.mp3\r\n08:01,,,/abs/b.mp3\r\n08:02,,,C:\\Music\\c.mp3\r\n"
        "08:03,,,http://host/d.mp3\r\n");
    QStringList names;
    for (int i = 0; i < playlist->GetCount(); ++i)
        names.append(Supports<IFilePlaylistItem>(playlist->GetItem(i))->GetFilename());
    EXPECT_EQ(names,
        QStringList({ Path("sub/a.mp3"), "/abs/b.mp3", "C:/Music/c.mp3", "http://host/d.mp3" }));
}

TEST_F(TextPlaylistFormatsTest, ZaraTakesTheSecondFieldAndIgnoresTheHour)
{
    // Lines without a tab, here "2" and "no tab", are passed over without an entry. A line with
    // tabs but an empty second field gives an error item, so six lines make four entries.
    const QByteArray text = "2\r\n0\tone.mp3\t180000\r\n1\t\\\\srv\\two.mp3\t\r\nno tab\r\n"
                            "3\t\t\r\n4\tbroken.mp3\r\n";
    Ref<IPlaylist> playlist = Import("Zara", "list.lst", text);
    ASSERT_EQ(playlist->GetCount(), 4);
    // The fourth title contains the full path of the temporary folder and is therefore checked by
    // its beginning, below.
    EXPECT_EQ(Titles(playlist).mid(0, 3),
        QStringList({ "one.mp3", "two.mp3", "The line names no file." }));
    EXPECT_EQ(Supports<IFilePlaylistItem>(playlist->GetItem(1))->GetFilename(), "//srv/two.mp3");
    EXPECT_TRUE(playlist->GetItem(3)->GetTitle().startsWith("Cannot open"));
    // Hour 17 matches nothing in the text, and still all four entries come: the lines have no time
    // to filter by.
    EXPECT_EQ(Titles(ImportHour("Zara", "list.lst", text, 17)).size(), 4);
}

TEST_F(TextPlaylistFormatsTest, GarbageAndInvalidUTF8GiveErrorItemsNotACrash)
{
    QByteArray garbage;
    // Pseudo-random but the same in every run. As 7919 is odd, each stretch of 256 bytes contains
    // every byte value once, including zero, line breaks, commas and tabs.
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 7919 + 13) % 256));
    // 0xC3 and 0xF0 announce continuation bytes that do not follow, and 0xFF never occurs in
    // UTF-8. The first line is otherwise valid CSV, the second has the tab that Zara looks for.
    const QByteArray invalidUTF8 = "08:00,,,\xC3\x28\xFF.mp3\r\n\xF0\x28\x8C\x28\t\xC3\x28.mp3\r\n";
    for (const char* format : { "CSV", "Zara" }) {
        // The length must be given for the zero bytes; without it the array would end at the first
        // zero and be empty.
        for (const QByteArray& text : { garbage, invalidUTF8, QByteArray("\0\0\0", 3) }) {
            Ref<IPlaylist> playlist;
            EXPECT_NO_THROW(playlist = Import(format, "bad.txt", text)) << format;
            ASSERT_TRUE(playlist) << format;
            for (int i = 0; i < playlist->GetCount(); ++i) {
                // The number of entries is left open for such input, but none of them may be null.
                EXPECT_TRUE(playlist->GetItem(i)) << format;
            }
        }
    }
    // Bytes the legacy code page reads as they are still name a file.
    Ref<IPlaylist> playlist = Import("CSV", "bad.csv", invalidUTF8);
    // Read byte by byte, C3 28 FF is "Ã(ÿ", written here in UTF-8. The second line does not start
    // with a time and becomes the bare error item.
    EXPECT_EQ(
        Titles(playlist), QStringList({ QString::fromUtf8("\xC3\x83(\xC3\xBF.mp3"), "Error" }));
}

// In a run of blanks the first stays a blank and every second one becomes &nbsp;, so four blanks
// give " &nbsp; &nbsp;". A no-break space in the text becomes &nbsp; too, and a letter without a
// named entity, like the last one, stays as it is.
TEST(HTMLTextTest, EntitiesAndEverySecondBlankOfARun)
{
    const struct {
        const char* Text;
        const char* HTML;
    } cases[] = {
        { "Rock & Roll", "Rock &amp; Roll" },
        { "a  b", "a &nbsp;b" },
        { "a   b    c", "a &nbsp; b &nbsp; &nbsp;c" },
        { "<\"it's\">", "&lt;&quot;it&apos;s&quot;&gt;" },
        { "Caf\xC3\xA9 \xC2\xA0", "Caf&eacute; &nbsp;" },
        { "\xCE\xB1\xCE\xA9 \xE2\x82\xAC \xE2\x80\x93 \xE2\x99\xA5 \xE2\x86\x92",
            "&alpha;&Omega; &euro; &ndash; &hearts; &rarr;" },
        { "x_1-\xC4\x9F", "x_1-\xC4\x9F" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToHTML(QString::fromUtf8(c.Text)), QString::fromUtf8(c.HTML)) << c.Text;
}

TEST_F(TextPlaylistFormatsTest, HTMLExportIsThePageWithOneRowPerEntryAndTidyAccepts)
{
    Ref<IPlaylist> playlist = OneEntry("Two  Blanks", "Simon & Garfunkel");
    playlist->SetTitle("Rock & Roll");
    Ref<IFilePlaylistItem> item = Supports<IFilePlaylistItem>(playlist->GetItem(0));
    // Seconds: 12 and 75 appear as 00:12/01:15. The ramp between them is not set and leaves no gap
    // in the cell.
    item->SetCuePosition(ptRamp1, 12);
    item->SetCuePosition(ptRamp3, 75);
    const QByteArray html = Read(Export("HTML", playlist));

    const QString title = "Rock &amp; Roll";
    // The expected title is already escaped, because it replaces the placeholder in the raw
    // template. The replacement works on the returned array and so needs a fresh call for each
    // page.
    const QByteArray header
        = TBaseHTMLPlaylistExporter::HeaderTemplate().replace("%PLAYLISTTITLE%", title).toLatin1();
    // The template has no line break at its end; the one before the first row is added in the next
    // check.
    EXPECT_EQ(header.count("\r\n"), 40);
    EXPECT_TRUE(html.startsWith(header + "\r\n<tr class=\"item\">\r\n")) << html.toStdString();
    EXPECT_TRUE(html.endsWith("</tr>\r\n</table>\r\n</body>\r\n</html>\r\n\r\n"));
    EXPECT_TRUE(html.contains("<title>Rock &amp; Roll\r\n</title>"));
    EXPECT_TRUE(html.contains("<span class=\"itemtitle\">Two &nbsp;Blanks</span><br />"));
    EXPECT_TRUE(html.contains("<span class=\"itemartist\">Simon &amp; Garfunkel</span><br />"));
    EXPECT_TRUE(html.contains("<td class=\"itemposition\">1</td>"));
    EXPECT_TRUE(html.contains("<td class=\"itemduration\">3:05</td>"));
    EXPECT_TRUE(html.contains("<td class=\"itemramp\">00:12/01:15</td>"));
    // The start time column belongs to the extended export alone.
    EXPECT_FALSE(html.contains("itemstarttime"));

    ExpectTidyFindsNoErrors(Path("out.HTML"));
}

TEST_F(TextPlaylistFormatsTest, ExtendedHTMLShowsStartTimesAndTidyAccepts)
{
    Ref<IPlaylist> playlist = NewPlaylist();
    // The item is excluded before it joins the list: a change of an item in the list makes
    // the list calculate its times again, which would replace the times set below.
    for (const char* title : { "Unknown", "Excluded", "Overflow", "Known" }) {
        Ref<IFilePlaylistItem> item = NewFileItem("/music/x.mp3", title);
        if (QByteArray(title) == "Excluded")
            item->SetTiming(timExcluded);
        playlist->Add(item);
    }
    // Set after the loop, once all four entries are there. Each entry stands for one case: a
    // negative time shows "?", the excluded item an empty cell, the overflow flag "-", and 0.5 of
    // a day 12:00:00.
    playlist->GetMetadata(0)->SetStartTime(sttCalculated, -1);
    playlist->GetMetadata(2)->SetStatusFlags({ pisfOverflow });
    playlist->GetMetadata(3)->SetStartTime(sttCalculated, 0.5);
    fConfig->WriteString("gui", "General", "ClockFormat", "hh:nn:ss");

    const QByteArray html = Read(Export("ExtHTML", playlist));
    QList<QByteArray> cells;
    // Each cell is on a line of its own. Splitting at the line feed leaves the carriage return
    // behind, which trimmed() removes.
    for (const QByteArray& line : html.split('\n'))
        if (line.startsWith("<td class=\"itemstarttime\">"))
            cells.append(line.trimmed());
    EXPECT_EQ(cells,
        QList<QByteArray>({ "<td class=\"itemstarttime\">?</td>",
            "<td class=\"itemstarttime\"></td>", "<td class=\"itemstarttime\">-</td>",
            "<td class=\"itemstarttime\">12:00:00</td>" }));

    // Untitled and without base time: the translated "Untitled" in title and heading.
    EXPECT_TRUE(html.contains("<title>Untitled\r\n</title>"));
    EXPECT_TRUE(html.contains("<h1>Untitled\r\n</h1>"));
    ExpectTidyFindsNoErrors(Path("out.ExtHTML"));
}

TEST_F(TextPlaylistFormatsTest, ExtendedHTMLHasAColumnPerStandardAttribute)
{
    Ref<IPlaylist> playlist = OneEntry("Title", "Artist");
    playlist->GetItem(0)->GetAttributes()->SetValue("Genre", "Rock & Pop");
    // The attributes come from the instance, so the exporter is built directly on this one and not
    // through Exporter(). Declared before the exporter, the instance is also destroyed after it.
    TAttributeInstance instance;
    Ref<IPlaylistExporter> exporter(
        static_cast<IPlaylistExporter*>(NewObject<TExtHTMLPlaylistExporter>(&instance)));
    exporter->SavePlaylist(playlist, Path("attributes.html"), {});
    const QByteArray html = Read(Path("attributes.html"));
    // The attribute columns close the row in the order of the instance's list. Mood has no value
    // on the item but keeps its empty cell, so the columns of all rows stay aligned.
    EXPECT_TRUE(
        html.contains("<td class=\"itemending\"></td>\r\n"
                      "<td class=\"itemattribute itemattribute-Genre\">Rock &amp; Pop</td>\r\n"
                      "<td class=\"itemattribute itemattribute-Mood\"></td>\r\n</tr>"))
        << html.toStdString();
    ExpectTidyFindsNoErrors(Path("attributes.html"));

    // The plain table has no attribute columns.
    TAttributeInstance plainInstance;
    // This instance offers the same attributes and the item still has its genre, so a missing
    // column can only come from the exporter.
    Ref<IPlaylistExporter> plain(
        static_cast<IPlaylistExporter*>(NewObject<THTMLPlaylistExporter>(&plainInstance)));
    plain->SavePlaylist(playlist, Path("plain.html"), {});
    EXPECT_FALSE(Read(Path("plain.html")).contains("itemattribute"));
}

TEST_F(TextPlaylistFormatsTest, ExtendedHTMLEscapesTheEndTypeAndAttributeNames)
{
    Ref<IPlaylist> playlist = OneEntry("Title", "Artist");
    playlist->GetItem(0)->SetEndType("<script>alert(1)</script>");
    // The name goes into the class attribute of a cell. Unescaped, its quote and bracket would end
    // the attribute and the tag, and the rest would become elements of the page.
    TAttributeInstance instance({ "x\"><script>alert(2)</script><b class=\"" });
    Ref<IPlaylistExporter> exporter(
        static_cast<IPlaylistExporter*>(NewObject<TExtHTMLPlaylistExporter>(&instance)));
    exporter->SavePlaylist(playlist, Path("hostile.html"), {});
    const QByteArray html = Read(Path("hostile.html"));
    EXPECT_FALSE(html.contains("<script")) << html.toStdString();
    EXPECT_FALSE(html.contains("<b ")) << html.toStdString();
    // The text must remain readable in its cell: escaped, not removed.
    EXPECT_TRUE(
        html.contains("<td class=\"itemending\">&lt;script&gt;alert(1)&lt;/script&gt;</td>"))
        << html.toStdString();
    ExpectTidyFindsNoErrors(Path("hostile.html"));
}

TEST_F(TextPlaylistFormatsTest, CustomTextWritesOneTemplateLinePerEntry)
{
    Ref<IPlaylist> playlist = OneEntry(QString::fromUtf8("Caf\xC3\xA9"), "Band");
    playlist->Add(NewFileItem("/music/b.mp3", "Second"));
    // Only the first entry gets 0.25 of a day, which is 06:00. The second keeps the time the list
    // calculated from midnight: 185 seconds later, thus 00:03.
    playlist->GetMetadata(0)->SetStartTime(sttCalculated, 0.25);

    // No template set: one empty line per entry.
    EXPECT_EQ(Read(Export("CustomText", playlist)), "\r\n\r\n");

    // %a gives the artist and %b the title. Without an artist the text around the placeholder
    // stays, hence the two blanks before the dash of the second line. The accented letter is
    // written as the single byte E9, not as UTF-8.
    fConfig->WriteString("Quorvane", "CustomTextExport", "Format", "%h:%m %a - %b");
    EXPECT_EQ(Read(Export("CustomText", playlist)),
        "06:00 Band - Caf\xE9\r\n"
        "00:03  - Second\r\n");
}

} // namespace
