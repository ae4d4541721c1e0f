// The readers of music schedulers' and traffic systems' logs: each format's lines as a
// table of cases (items, hour and block filters, the lookup of each line, error items),
// the hard starts of new hours, block state carried between lines, and the legacy code
// page.

#include "SchedulerImportFixture.h"

#include "playlist/storage/SchedulerLogRoutines.h"

namespace {

// Error items of lines without a message are titled like this.
const QString kInvalid = QStringLiteral("Error");
const QString kUnparsed = QStringLiteral("Unable to parse line");

// Text longer than iWidth is not cut, so it would push all later columns of the line to the right;
// keep test values within their column.
QByteArray Pad(QByteArray iText, int iWidth)
{
    return iText.leftJustified(iWidth, ' ');
}

// A spot line of a commercial block file: the title in columns 10 to 34, the file from 37.
QByteArray Spot(const QByteArray& iTitle, const QByteArray& iFile)
{
    // Nine characters come before the title, 25 for the title and two for xx, which puts the file
    // at 9 + 25 + 2 + 1 = 37, counted from 1. The two leading blanks mark the line as a spot.
    return "  0001   " + Pad(iTitle, 25) + "xx" + iFile + "\r\n";
}

TEST_F(SchedulerImportFiltersTest, RegistersEveryFormatInTheDialogsOrder)
{
    QStringList ids;
    for (const Ref<IFactoryClass>& factoryClass : fFactory.GetClasses(IPlaylistImporter::IID))
        ids.append(factoryClass->GetClassID());
    const QStringList ours { "TPI", "SimpleCSVInternalID", "SimpleCSVExternalID",
        "SimpleCSVFilename", "Powergold", "MusicMaster", "MusicGen", "Ukimedia", "DynaMix",
        "ZillenbillerSA1", "RadiohostCSCInternalID", "RadiohostCSCExternalID",
        "NaturalLogInternalID", "NaturalLogExternalID", "RAMCOMM", "TLFInternalID", "TLFExternalID",
        "AAS", "EPower", "TalpaOMS", "Zillenbiller", "DigAS", "EDT", "CarmenCommercial" };
    ASSERT_GE(ids.size(), ours.size());
    // The tail of the list is compared, so other importers may be registered before these, but
    // none among or after them.
    EXPECT_EQ(ids.mid(ids.size() - ours.size()), ours);
    for (const QString& id : ours) {
        Ref<IPlaylistImporter> importer = NewImporter(id);
        ASSERT_TRUE(importer) << id.toStdString();
    }
}

TEST_F(SchedulerImportFiltersTest, EachFormatReadsItsLines)
{
    const QByteArray aas = Pad("ID00000001", 10) + " " + Pad("Spot title", 30) + "01 08:30:00";
    // The ID is looked up with CB and a blank in front, as CB AB12345. The title has to fill its
    // 60 columns, or the line is skipped like the short one in the table.
    const QByteArray talpa = "AB12345 " + Pad("Talpa spot", 60) + "01 09:15:00 30";
    const struct {
        const char* Format;
        QByteArray Text;
        int Hour;
        // -1 turns a filter off. What a block is depends on the format: DynaMix joins minute and
        // second, so 3015 takes 08:30:15 and 09:30:15 but not 08:30:16. Radiohost, Natural Log and
        // TLF go by the minute, and so do the SA1 block headers, where 08:15 is hour 8, block 15;
        // spots before the first header count to hour 0, block 1.
        int Block;
        // The prefix tells which lookup the reader used for the line: id, internal or external.
        // Error items appear with their message as title, in the place of their line, whereas
        // skipped lines leave no trace.
        QStringList Titles;
    } cases[] = {
        // Powergold: the pattern anywhere in the line; empty and broken lines are errors.
        { "Powergold", "x 06:00:00 101\r\n06:03:30   102\r\n\r\n07:00 103\r\n", -1, -1,
            { "id:101", "id:102", kInvalid, kInvalid } },
        { "Powergold", "06:00:00 101\r\n07:00:10 103\r\n", 7, -1, { "id:103" } },
        { "Powergold", "24:00:00 101\r\n", -1, -1, { kInvalid } },
        // MusicMaster: loose comma fields, the time first.
        { "MusicMaster", " 06:00 , 11 ,x\r\n06:10\r\nab:cd,12\r\n\r\n07:00,13\r\n", -1, -1,
            { "id:11", kInvalid, kInvalid, kInvalid, "id:13" } },
        { "MusicMaster", "06:00,11\r\n07:00,13\r\n", 6, -1, { "id:11" } },
        // MusicGen: ID first, blanks may stand for the colons.
        { "MusicGen", "501 06 00 00 title\r\n502  06:04:00\r\n06:00:00 503\r\n\r\n", -1, -1,
            { "id:501", "id:502", kInvalid, kInvalid } },
        { "MusicGen", "501 06:00:00\r\n502 07:04:00\r\n", 7, -1, { "id:502" } },
        // uki.dispo: six loose fields at least, the third is the ID.
        { "Ukimedia", "14:20,a,71,b,c,d\r\n14:20,a,72,b,c\r\n1420,a,73,b,c,d\r\n\r\n", -1, -1,
            { "id:71", kInvalid, kInvalid, kInvalid } },
        { "Ukimedia", "14:20,a,71,b,c,d\r\n14:30,a,72,b,c,d\r\n15:20,a,73,b,c,d\r\n", 14, -1,
            { "id:71", "id:72" } },
        // DynaMix: tabs; other lines are skipped; bad times or lengths fail their line.
        { "DynaMix",
            "08:30:15\tspot one.mp3\t0:30\tFirst\r\nheader\r\n\r\n"
            "08:31:00\tlong.mp3\t1:00\tSecond\r\n"
            "24:00:00\ta.mp3\t0:30\tBad\r\n08:40:00\tb.mp3\t61:00\tToo long\r\n",
            -1, -1,
            { "First", "Second", "'24:00:00' is not a valid time.",
                "'61:00' is not a valid length." } },
        { "DynaMix",
            "08:30:15\ta.mp3\t0:30\tA\r\n08:30:16\tb.mp3\t0:30\tB\r\n"
            "09:30:15\tc.mp3\t0:30\tC\r\n",
            -1, 3015, { "A", "C" } },
        { "DynaMix", "08:30:15\ta.mp3\t0:30\tA\r\n09:30:15\tc.mp3\t0:30\tC\r\n", 9, 3015, { "C" } },
        // Zillenbiller SA1: block headers, spots of two leading blanks.
        { "ZillenbillerSA1",
            Spot(" Before_first_", "/ads/zero.mp3") + "08:15 block\r\n"
                + Spot("Morning__spot", "/ads/one.mp3") + "other\r\n\r\n  short\r\n",
            -1, -1, { "Before first", "Morning  spot", "The line names no file." } },
        { "ZillenbillerSA1",
            Spot("Zero", "/ads/zero.mp3") + "08:15\r\n" + Spot("One", "/ads/one.mp3"), 0, 1,
            { "Zero" } },
        { "ZillenbillerSA1",
            Spot("Zero", "/ads/zero.mp3") + "08:15\r\n" + Spot("One", "/ads/one.mp3"), 8, 15,
            { "One" } },
        // Radiohost CSC: "hhmm", a number, the ID with its trailing blanks.
        { "RadiohostCSCInternalID", "0815 3   A1  \r\n0830 1 B2\r\n\r\n815 1 C\r\n", -1, -1,
            { "internal:A1  ", "internal:B2", kUnparsed, kUnparsed } },
        { "RadiohostCSCExternalID", "0815 3 A1\r\n0830 1 B2\r\n0930 1 C3\r\n", 8, 30,
            { "external:B2" } },
        // Natural Log: the 20-character ID column after the time.
        { "NaturalLogInternalID", "08:15:00 " + Pad("ABC", 20) + "rest\r\n08:16:00 short\r\n\r\n",
            -1, -1, { "internal:ABC", kUnparsed, kUnparsed } },
        { "NaturalLogExternalID",
            "08:15:00 " + Pad("ABC", 20) + "\r\n09:15:00 " + Pad("DEF", 20) + "\r\n", 9, 15,
            { "external:DEF" } },
        // TLF: the header line is skipped, the ID is the last column.
        { "TLFInternalID",
            "Starttime\tLength\tTitle\tA\tB\tID\r\n08:00:00\t03:00\tSome title\tM\tX\tT100\r\n"
            "08:03:00\t03:00\tNo id\tM\tX\r\n\r\n",
            -1, -1, { "internal:T100", kUnparsed, kUnparsed } },
        { "TLFExternalID", "08:00:00\t03:00\tA\tM\tX\tT100\r\n08:03:00\t03:00\tB\tM\tX\tT101\r\n",
            8, 3, { "external:T101" } },
        // The fixed-column formats skip every line of another form.
        { "AAS", aas + "\r\nshort line\r\n\r\n", -1, -1, { "external:ID00000001" } },
        { "AAS", aas + "\r\n", 8, 31, {} },
        { "EPower", "19/12/26 10:05:00 EP12    rest\r\n19/12/26 10:06:00\r\n\r\n", -1, -1,
            { "external:EP12" } },
        { "EPower", "19/12/26 10:05:00 EP12    \r\n19/12/26 11:05:00 EP13    \r\n", 11, 5,
            { "external:EP13" } },
        { "TalpaOMS", talpa + "\r\n\r\nAB12345 too short 01 09:15:00 30\r\n", -1, -1,
            { "external:CB AB12345" } },
        { "TalpaOMS", talpa + "\r\n", 9, 16, {} },
    };
    for (const auto& c : cases) {
        Ref<IPlaylist> playlist;
        // An exception becomes a failure of its own case, so that the remaining cases still run.
        try {
            playlist = Load(c.Format, c.Text, c.Hour, c.Block);
        } catch (const Exception& e) {
            ADD_FAILURE() << c.Format << ": " << e.Message().toStdString();
            continue;
        }
        EXPECT_EQ(Titles(playlist), c.Titles)
            << c.Format << " hour " << c.Hour << " block " << c.Block << "\n"
            << c.Text.toStdString();
    }
}

TEST_F(SchedulerImportFiltersTest, AFailedLineIsAnErrorItemNamingItsLineAndTheRestImports)
{
    // Two kinds of failure: a line that cannot be parsed and a well-formed line whose ID is not
    // found. Both keep their place between the good items.
    Ref<IPlaylist> playlist = Load(
        "RadiohostCSCInternalID", "0815 3 A1\r\nnot a line\r\n0830 1 unknown\r\n0830 1 B2\r\n");
    ASSERT_EQ(Titles(playlist),
        QStringList({ "internal:A1", kUnparsed, "No item unknown", "internal:B2" }));
    const QString comment = playlist->GetItem(1)->GetComment();
    EXPECT_TRUE(comment.startsWith(Path("log.RadiohostCSCInternalID") + "\r"))
        << comment.toStdString();
    EXPECT_TRUE(comment.contains("\rLine 1\rnot a line")) << comment.toStdString();
    EXPECT_TRUE(playlist->GetItem(2)->GetComment().contains("Line 2"));
}

TEST_F(SchedulerImportFiltersTest, TheFirstItemOfEachHourStartsHardWhenTheWholeFileLoads)
{
    const struct {
        const char* Format;
        QByteArray Text;
        // Fix times are fractions of a day, 06:00 being 6 / 24 = 0.25. The hard start falls on the
        // full hour and not on the line's own time: 07:00:10 gives 7 / 24. Ukimedia differs: 14:30
        // starts hard within hour 14 and keeps its minute, 870 / 1440.
        QList<double> FixTimes; // -1: timing left alone
    } cases[] = {
        { "Powergold", "06:00:00 101\r\n06:03:30 102\r\n07:00:10 103\r\n",
            { 6 / 24.0, -1, 7 / 24.0 } },
        { "MusicMaster", "06:00,101\r\n06:03,102\r\n07:00,103\r\n", { 6 / 24.0, -1, 7 / 24.0 } },
        { "MusicGen", "101 06:00:00\r\n102 06:03:00\r\n103 07:00:00\r\n",
            { 6 / 24.0, -1, 7 / 24.0 } },
        // uki.dispo starts a hard block at each new hour or minute, at that minute.
        { "Ukimedia", "14:20,a,1,b,c,d\r\n14:20,a,2,b,c,d\r\n14:30,a,3,b,c,d\r\n",
            { (14 * 60 + 20) / 1440.0, -1, (14 * 60 + 30) / 1440.0 } },
    };
    for (const auto& c : cases) {
        Ref<IPlaylist> playlist = Load(c.Format, c.Text);
        ASSERT_EQ(playlist->GetCount(), c.FixTimes.size()) << c.Format;
        for (int i = 0; i < playlist->GetCount(); ++i) {
            Ref<IPlaylistItem> item = playlist->GetItem(i);
            const bool hard = c.FixTimes[i] >= 0;
            EXPECT_EQ(item->GetTiming(), hard ? timHard : timNormal) << c.Format << " " << i;
            EXPECT_EQ(item->GetCustomized(), hard) << c.Format << " " << i;
            if (hard) {
                EXPECT_NEAR(item->GetFixTime(), c.FixTimes[i], 1e-9) << c.Format << " " << i;
            }
        }
        // One hour alone keeps every timing.
        Ref<IPlaylist> hour
            = Load(c.Format, c.Text, c.Format == QLatin1String("Ukimedia") ? 14 : 7);
        // An hour without items would let the loop below pass unchecked. Hour 7 leaves one line of
        // a format and hour 14 all three of Ukimedia, and even the first of them keeps timNormal
        // under the filter.
        ASSERT_GT(hour->GetCount(), 0) << c.Format;
        for (int i = 0; i < hour->GetCount(); ++i)
            EXPECT_EQ(hour->GetItem(i)->GetTiming(), timNormal) << c.Format << " " << i;
    }
}

TEST_F(SchedulerImportFiltersTest, FileFormatsSetLengthTypeAndPath)
{
    Ref<IPlaylist> dynamix
        = Load("DynaMix", "08:30:15\tspots\\one.mp3\t1:30\tOne\r\n08:31:00\tlong.mp3\t1:00\tL\r\n");
    ASSERT_EQ(dynamix->GetCount(), 2);
    EXPECT_EQ(
        Supports<IFilePlaylistItem>(dynamix->GetItem(0))->GetFilename(), Path("spots/one.mp3"));
    // 1:30 is 90 s. For long.mp3 the log says 1:00, but the 200 s of the file itself are kept.
    EXPECT_DOUBLE_EQ(dynamix->GetItem(0)->GetDuration(), 90);
    // The file's own length wins over the log's.
    EXPECT_DOUBLE_EQ(dynamix->GetItem(1)->GetDuration(), 200);

    Ref<IPlaylist> spots = Load("ZillenbillerSA1", "08:15\r\n" + Spot("Spot", "C:\\Ads\\one.mp3"));
    ASSERT_EQ(spots->GetCount(), 1);
    EXPECT_EQ(spots->GetItem(0)->GetItemType(), pitAdvertising);
    EXPECT_EQ(Supports<IFilePlaylistItem>(spots->GetItem(0))->GetFilename(), "C:/Ads/one.mp3");
}

TEST_F(SchedulerImportFiltersTest, LegacyCodePageTextReadsRight)
{
    // "Café Müller" in windows-1252.
    Ref<IPlaylist> playlist = Load("DynaMix", "08:30:15\tcaf\xE9.mp3\t0:30\tCaf\xE9 M\xFCller\r\n");
    // The bytes E9 and FC followed by ASCII characters are not valid UTF-8, so they have to be
    // read through the code page. In the literal no hex digit may follow them directly, as the
    // compiler would take it into the escape.
    ASSERT_EQ(playlist->GetCount(), 1);
    EXPECT_EQ(playlist->GetItem(0)->GetTitle(), QString::fromUtf8("Café Müller"));
    EXPECT_EQ(Supports<IFilePlaylistItem>(playlist->GetItem(0))->GetFilename(),
        Path(QString::fromUtf8("café.mp3")));
}

TEST_F(SchedulerImportFiltersTest, TextPlaylistLines)
{
    // Blocks: two unnumbered, one numbered 5, one more unnumbered give 1, 2, 5 and 6.
    const QByteArray blocks = "08:00,,I,a0\r\n,,B\r\n,,I,a1\r\n,,B\r\n,,I,a2\r\n"
                              ",,B,5\r\n,,I,a5\r\n,,B\r\n,,I,a6\r\n";
    // The last time read decides the hour: the second block line and y2 belong to hour 9 because
    // of 09:59. Unfiltered, y2 is in block 2; with hour 9 the block line of 08:00 is not counted,
    // so y1, ahead of any counted block line, and y2 both fall in block 1.
    const QByteArray hours = "08:00,,B\r\n08:10,,I,x1\r\n09:59,,I,y1\r\n,,B\r\n,,I,y2\r\n";
    const struct {
        QByteArray Text;
        int Hour;
        int Block;
        // In the first case remarks and blank lines vanish, the dummy line becomes an item, and
        // the four faulty lines become error items without stopping the rest. In blocks, a0 stands
        // before the first block line and still counts to block 1, together with a1.
        QStringList Titles;
    } cases[] = {
        { "08:00,N,E,ext1\r\n08:01,,I, int1 \r\n,,D,Dummy title\r\n,,R,remark\r\n  \r\n"
          "\r\n,,X,value\r\n,S,I,a\r\n,,E,\r\n,,O,ItemType\r\n",
            -1, -1,
            { "external:ext1", "internal:int1", "Dummy title", "Unsupported line type: X",
                "Start time must be given if timing is H or S", "ID field missing",
                "The option line has no value." } },
        // Tabs cut alone, so commas stay in titles.
        { "08:00\t\tF\tsong.mp3\tHello, world\tArtist\r\n", -1, -1, { "Hello, world" } },
        { blocks, -1, -1,
            { "internal:a0", "internal:a1", "internal:a2", "internal:a5", "internal:a6" } },
        { blocks, -1, 1, { "internal:a0", "internal:a1" } },
        { blocks, -1, 2, { "internal:a2" } },
        { blocks, -1, 6, { "internal:a6" } },
        // A line without a time counts to the hour of the last one with a time.
        { hours, 9, -1, { "internal:y1", "internal:y2" } },
        // Within hour 9 the block line is the first one seen: block 1, not 2.
        { hours, 9, 1, { "internal:y1", "internal:y2" } },
        { hours, -1, 2, { "internal:y2" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Titles(Load("TPI", c.Text, c.Hour, c.Block)), c.Titles)
            << c.Hour << " " << c.Block << "\n"
            << c.Text.toStdString();
}

TEST_F(SchedulerImportFiltersTest, TextPlaylistTimingOptionsAndTypes)
{
    // An option line holds for the lines after it until the next one of its kind. The columns are
    // time, timing, line type and value, then title, artist and item type for files, so in
    // ,F,F,c.mp3 the first F asks for fixed timing and the second for a file.
    Ref<IPlaylist> playlist = Load("TPI",
        ",,O,ItemType,Jingle\r\n08:15:30,H,F,a.mp3\r\n,,F,b.mp3,B,,Promo\r\n"
        ",F,F,c.mp3,C,Art,NoSuchType\r\n,,O,ImportTasks,Tags,Duration\r\n,,F,d.mp3\r\n"
        ",,O,ImportTasks,rubbish\r\n,,F,e.mp3\r\n");
    ASSERT_EQ(Titles(playlist), QStringList({ "a", "B", "C", "d", "e" }));
    Ref<IPlaylistItem> hard = playlist->GetItem(0);
    EXPECT_EQ(hard->GetTiming(), timHard);
    EXPECT_NEAR(hard->GetFixTime(), (8 * 3600 + 15 * 60 + 30) / 86400.0, 1e-9);
    EXPECT_TRUE(hard->GetCustomized());
    EXPECT_EQ(hard->GetItemType(), pitJingle);
    // The type on the line itself beats the option's Jingle, while the unknown NoSuchType of the
    // next line falls back to Jingle.
    EXPECT_EQ(playlist->GetItem(1)->GetItemType(), pitPromo);
    EXPECT_EQ(playlist->GetItem(1)->GetTiming(), timNormal);
    EXPECT_FALSE(playlist->GetItem(1)->GetCustomized());
    EXPECT_EQ(playlist->GetItem(2)->GetItemType(), pitJingle);
    EXPECT_EQ(playlist->GetItem(2)->GetTiming(), timFixed);
    EXPECT_EQ(playlist->GetItem(2)->GetArtist(), "Art");
    // The option line's value is cut at its commas too: only "Tags" reaches it.
    ASSERT_EQ(fFactory.Tasks.size(), 5);
    // Tasks has one entry per file line in order, so 3 is d.mp3 and 4 is e.mp3. The unreadable
    // option does not keep Tags from before but brings back the default tasks.
    EXPECT_EQ(fFactory.Tasks[3], TFileImportTasks({ fitTags }));
    EXPECT_EQ(fFactory.Tasks[4], DefaultFileImportTasks);

    // The option at the end changes nothing before it.
    Ref<IPlaylist> late = Load("TPI", ",,F,a.mp3\r\n,,O,ItemType,Jingle\r\n");
    ASSERT_EQ(late->GetCount(), 1);
    EXPECT_NE(late->GetItem(0)->GetItemType(), pitJingle);
}

TEST_F(SchedulerImportFiltersTest, SimpleListsByVariant)
{
    // The # lines give no items, but the first still sets the item type. Time,ID has no # and no
    // valid time, hence the leading error item. The line with tabs is cut at these alone, so B,2
    // stays one ID.
    const QByteArray text = "# ItemType=Jingle\r\n#Time,ID\r\nTime,ID\r\n08:30,A1,Title one\r\n"
                            "08:30:45\tB,2\tTab title\r\n09:31,C3,\r\n";
    const struct {
        const char* Format;
        int Hour;
        // The block is the minute: 30 takes 08:30 and 08:30:45 but not 09:31.
        int Block;
        QStringList Titles;
    } cases[] = {
        { "SimpleCSVInternalID", -1, -1,
            { kInvalid, "internal:A1", "internal:B,2", "internal:C3" } },
        // A line without a time fails before any filter looks at it.
        { "SimpleCSVExternalID", -1, 30, { kInvalid, "external:A1", "external:B,2" } },
        { "SimpleCSVExternalID", 9, -1, { kInvalid, "external:C3" } },
        // The file's own title stays where the line gives none.
        { "SimpleCSVFilename", -1, -1, { kInvalid, "Title one", "Tab title", "C3" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Titles(Load(c.Format, text, c.Hour, c.Block)), c.Titles) << c.Format;
    Ref<IPlaylist> files = Load("SimpleCSVFilename", text);
    ASSERT_EQ(files->GetCount(), 4);
    EXPECT_EQ(files->GetItem(1)->GetItemType(), pitJingle);
    // A line's time serves the filters here and makes no hard start, even at a new hour.
    EXPECT_EQ(files->GetItem(1)->GetTiming(), timNormal);
}

TEST_F(SchedulerImportFiltersTest, UTF8ListsReadRight)
{
    // Starts with the UTF-8 byte order mark. It must be taken off before the fields are read, or
    // it would become part of the time 08:00.
    Ref<IPlaylist> playlist = Load("SimpleCSVFilename",
        "\xEF\xBB\xBF"
            + QString::fromUtf8("08:00,caf\u00e9.mp3,Caf\u00e9 \u00e0 Z\u00fcrich\r\n").toUtf8());
    ASSERT_EQ(playlist->GetCount(), 1);
    EXPECT_EQ(playlist->GetItem(0)->GetTitle(), QString::fromUtf8("Café à Zürich"));
    EXPECT_EQ(Supports<IFilePlaylistItem>(playlist->GetItem(0))->GetFilename(),
        Path(QString::fromUtf8("café.mp3")));
}

TEST_F(SchedulerImportFiltersTest, TrafficLogBlocksAndCartFolder)
{
    // Lines starting with 20 open a block at their time, 21 closes it and 11 is a spot with its
    // number second and its title fifth; without a title the number stands in. Outside and 50 come
    // after a closed block and a header with a bad time, so neither filtered case below contains
    // them. The blank line, 99 and an 11 without a number give nothing.
    const QByteArray text = "\"20\",\"08:30\"\r\n\"11\",\"47\",x,y,\"Spot, one\"\r\n"
                            "11,48\r\n21\r\n11,49,,,Outside\r\n20,bad\r\n11,50\r\n"
                            "20,09:15\r\n11,51\r\n\r\n99,x\r\n11\r\n";
    const struct {
        int Hour;
        int Block;
        QStringList Titles;
    } cases[] = {
        { -1, -1, { "Spot, one", "48", "Outside", "50", "51" } },
        { 8, -1, { "Spot, one", "48" } },
        { 9, 15, { "51" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Titles(Load("RAMCOMM", text, c.Hour, c.Block)), c.Titles) << c.Hour;

    Ref<IPlaylist> playlist = Load("RAMCOMM", text);
    EXPECT_EQ(playlist->GetItem(0)->GetItemType(), pitAdvertising);
    EXPECT_EQ(Supports<IFilePlaylistItem>(playlist->GetItem(0))->GetFilename(), Path("47.mp3"));

    // The cart folder and extension of the settings.
    fConfig->WriteString("Quorvane", "RAM-COMM", "BaseDir", "C:\\Carts");
    fConfig->WriteString("Quorvane", "RAM-COMM", "FileExtension", ".wav");
    // The settings are written before this load, which has to pick them up; the earlier load
    // without them gave 47.mp3.
    playlist = Load("RAMCOMM", "11,47\r\n");
    ASSERT_EQ(playlist->GetCount(), 1);
    EXPECT_EQ(Supports<IFilePlaylistItem>(playlist->GetItem(0))->GetFilename(), "C:/Carts/47.wav");
}

TEST(SchedulerLogFields, StrictAndLooseFields)
{
    // Strict cuts at the separator alone and keeps blanks; loose also cuts at blanks and tabs and
    // drops those around a field, so a b,c gives two fields or three. In both, an empty line has
    // no fields while a trailing comma adds an empty one, a doubled quote inside quotes stands for
    // one, and an open quote runs to the end of the line.
    const struct {
        const char* Line;
        QStringList Strict;
        QStringList Loose;
    } cases[] = {
        { "", {}, {} },
        { "a,b", { "a", "b" }, { "a", "b" } },
        { " a , b ", { " a ", " b " }, { "a", "b" } },
        { "a,", { "a", "" }, { "a", "" } },
        { ",", { "", "" }, { "", "" } },
        { "a,,b", { "a", "", "b" }, { "a", "", "b" } },
        { "a b,c", { "a b", "c" }, { "a", "b", "c" } },
        { "\"x, \"\"y\"\"\",z", { "x, \"y\"", "z" }, { "x, \"y\"", "z" } },
        { "\"open, end", { "open, end" }, { "open, end" } },
        { "\t06:00\t,\t11", { "\t06:00\t", "\t11" }, { "06:00", "11" } },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrictFields(QString::fromUtf8(c.Line), QLatin1Char(',')), c.Strict) << c.Line;
        EXPECT_EQ(LooseFields(QString::fromUtf8(c.Line), QLatin1Char(',')), c.Loose) << c.Line;
    }
}

} // namespace
