// The readers of whole files: a commercial log whose slots list database IDs (filtered by
// the slot map of the settings), an editor's show of key=value lines, and a broadcast
// system's XML show in its two forms; broken files give their error and no playlist.

#include "SchedulerImportFixture.h"

#include "playlist/ContainerPlaylistItem.h"

#include "core/ConfigurationIntf.h"

#include <QDir>

namespace {

// Adds the title helper to the scheduler fixture, from which Load, NewImporter, Write, fConfig and
// fLookup are inherited.
class WholeFileImportFiltersTest : public SchedulerImportFiltersTest {
protected:
    QStringList Titles(const Ref<IPlaylist>& iPlaylist)
    {
        QStringList titles;
        // Containers count as one entry with their own title; for their content the tests call
        // this again with the inner playlist.
        for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i)
            titles << iPlaylist->GetItem(i)->GetTitle();
        return titles;
    }
};

TEST_F(WholeFileImportFiltersTest, TheCommercialLogLooksUpEachSlotsSpots)
{
    // One slot per line with its IDs separated by semicolons. The 0 and the empty place in slot A
    // name no spot and are left out, so A gives two items.
    const QByteArray log = "A=17;0;;23\r\nB=5\r\nC=9\r\n";
    EXPECT_EQ(Titles(Load(QStringLiteral("CarmenCommercial"), log)),
        (QStringList { "id:17", "id:23", "id:5", "id:9" }));

    // Maps slot A to hour 9, minute 0, and B below to 9:30. Slot C gets no entry on purpose. The
    // first load ran before any map was set and returned all slots.
    fConfig->WriteString(QStringLiteral("Quorvane"), QStringLiteral("CarmenCommercialImport"),
        QStringLiteral("A"), QStringLiteral("9-0"));
    fConfig->WriteString(QStringLiteral("Quorvane"), QStringLiteral("CarmenCommercialImport"),
        QStringLiteral("B"), QStringLiteral("9-30"));
    EXPECT_EQ(Titles(Load(QStringLiteral("CarmenCommercial"), log, 9)),
        (QStringList { "id:17", "id:23", "id:5" }))
        << "slot C has no place in the map";
    // With a minute given, the slot must match it as well: A at 9:00 falls away and B at 9:30
    // remains.
    EXPECT_EQ(
        Titles(Load(QStringLiteral("CarmenCommercial"), log, 9, 30)), (QStringList { "id:5" }));
    EXPECT_TRUE(Titles(Load(QStringLiteral("CarmenCommercial"), log, 10)).isEmpty());

    const Ref<IPlaylistImporter> importer = NewImporter(QStringLiteral("CarmenCommercial"));
    try {
        // The empty second argument is the lookup. The log holds nothing but IDs, so without a
        // lookup the import has to fail with a message and not return an empty list.
        importer->LoadPlaylist(Write("alone.rec", log), {}, {}, {});
        ADD_FAILURE() << "loaded without a database";
    } catch (const Exception& e) {
        EXPECT_EQ(
            e.Message(), QStringLiteral("This import filter needs a working database connection."));
    }
}

TEST_F(WholeFileImportFiltersTest, TheShowFileOpensAPartPerMark)
{
    // The text starts with a UTF-8 byte order mark, which must not become part of the first key,
    // or the first name would be lost. Lengths, positions and fade times are in milliseconds.
    const QString path = Write("morning.edt",
        "\xEF\xBB\xBFName=Caf\xC3\xA9 Band - Song A\r\nLength=180000\r\nPosition=1000\r\n"
        "Fade=~0!-10~500!0~\r\nMark\r\nMark\r\nName=Only a title\r\nLength=abc\r\n"
        "Position=171000\r\nFade=~0!0~2000!-6~\r\nMark=\r\nLength=90000\r\n");
    const Ref<IPlaylist> show
        = NewImporter(QStringLiteral("EDT"))->LoadPlaylist(path, fLookup, {}, {});
    ASSERT_EQ(show->GetCount(), 3);
    // The files of the parts lie in a folder named like the show without its extension, and are
    // numbered from 0 in the order of the parts.
    const QString folder = QFileInfo(path).path() + QStringLiteral("/morning/");
    const Ref<IPlaylistItem> first = show->GetItem(0);
    EXPECT_EQ(first->AsFile()->GetFilename(), folder + QStringLiteral("0"));
    // The name is split at " - " into artist and title; the second part has no such separator, and
    // its whole name becomes the title.
    EXPECT_EQ(first->GetArtist(), QStringLiteral("Caf\u00e9 Band"));
    EXPECT_EQ(first->GetTitle(), QStringLiteral("Song A"));
    EXPECT_DOUBLE_EQ(first->GetDuration(), 180);
    // The distance between the two positions, (171000 - 1000) / 1000 = 170 seconds. The part lasts
    // 180 seconds, so the next one starts 10 seconds before its end.
    EXPECT_DOUBLE_EQ(first->GetCuePosition(ptStartNext), 170) << "where the next part starts";
    const Ref<IEnvelope> fade = first->GetVolumeEnvelope();
    QStringList points;
    for (std::int32_t i = 0; i < fade->GetCount(); ++i)
        points << QStringLiteral("%1:%2").arg(fade->GetPosition(i)).arg(fade->GetValue(i));
    // Two points come from the fade, 0 ms at -10 and 500 ms at 0; the third, -999 at position 0,
    // is added by the importer. The check does not depend on their order.
    EXPECT_TRUE(points.contains(QStringLiteral("0:-10")) && points.contains(QStringLiteral("0.5:0"))
        && points.contains(QStringLiteral("0:-999")) && points.size() == 3)
        << points.join(u' ').toStdString();

    const Ref<IPlaylistItem> second = show->GetItem(1);
    EXPECT_EQ(second->AsFile()->GetFilename(), folder + QStringLiteral("1"))
        << "two marks in a row open one part";
    EXPECT_EQ(second->GetTitle(), QStringLiteral("Only a title"));
    EXPECT_DOUBLE_EQ(second->GetDuration(), 0) << "a length that is no number";
    EXPECT_EQ(second->GetVolumeEnvelope()->GetCount(), 3) << "closed at its end with -999";
    // This part was opened by "Mark=", so a mark counts with or without the equals sign.
    EXPECT_EQ(show->GetItem(2)->AsFile()->GetFilename(), folder + QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(show->GetItem(2)->GetDuration(), 90);
}

TEST_F(WholeFileImportFiltersTest, TheXMLShowReadsBothForms)
{
    // The first element has an empty File_Filename0 and its name in File_Filename2. Tracks 1 and
    // 999 are read and track 1000 is not. MarkIn, MarkOut, Intro and the duration are in
    // milliseconds, but FadeIn, FadeOut and LinkOut in seconds.
    const QByteArray show = R"(<?xml version="1.0" encoding="UTF-8"?>
<Show>
  <Track><Number>1</Number>
    <Element><MediaType>Audio</MediaType><Title>Song</Title><Class>Music</Class>
      <File_Filename0></File_Filename0><File_Filename2>/audio/song.wav</File_Filename2>
      <Music_Performer>Band</Music_Performer><Time_Duration>180000</Time_Duration>
      <Fade_MarkIn>1500</Fade_MarkIn><Fade_MarkOut>0</Fade_MarkOut><Fade_FadeIn>2</Fade_FadeIn>
      <Fade_FadeOut>3</Fade_FadeOut><Fade_LinkOut>5</Fade_LinkOut><Fade_Intro>12000</Fade_Intro>
      <Fade_Gain>1,5</Fade_Gain></Element>
    <Element><MediaType>Text</MediaType><Title>Moderation</Title><Class>Jingle</Class>
      <Time_Duration>30000</Time_Duration></Element>
  </Track>
  <Track><Number>999</Number><Element><MediaType>Audio</MediaType><Title>Cart</Title>
    <Class>Cart</Class><File_Filename0>/audio/cart.wav</File_Filename0>
    <Fade_MarkOut>20000</Fade_MarkOut><Fade_FadeOut>3</Fade_FadeOut></Element></Track>
  <Track><Number>1000</Number><Element><MediaType>Audio</MediaType><Title>Skipped</Title>
    </Element></Track>
</Show>)";
    const Ref<IPlaylist> items = NewImporter(QStringLiteral("DigAS"))
                                     ->LoadPlaylist(Write("show.xml", show), fLookup, {}, {});
    // Must hold before the entries are taken by index. Both elements of the first track become
    // entries of their own.
    ASSERT_EQ(Titles(items), (QStringList { "Song", "Moderation", "Cart" }));
    const Ref<IPlaylistItem> song = items->GetItem(0);
    EXPECT_EQ(song->AsFile()->GetFilename(), QStringLiteral("/audio/song.wav"));
    EXPECT_EQ(song->GetArtist(), QStringLiteral("Band"));
    EXPECT_EQ(song->GetItemType(), pitMusic);
    EXPECT_DOUBLE_EQ(song->GetDuration(), 180);
    EXPECT_DOUBLE_EQ(song->GetCuePosition(ptCueIn), 1.5);
    // The fade-in counts from the cue-in: 1.5 + 2 = 3.5 seconds.
    EXPECT_DOUBLE_EQ(song->GetCuePosition(ptFadeIn), 3.5);
    // A MarkOut of 0 counts as not set, so the end of the item is used: 180 - 3 = 177, and 180 - 5
    // = 175 for the next start.
    EXPECT_DOUBLE_EQ(song->GetCuePosition(ptFadeOut), 177) << "from the end without a mark";
    EXPECT_DOUBLE_EQ(song->GetCuePosition(ptStartNext), 175);
    EXPECT_DOUBLE_EQ(song->GetCuePosition(ptRamp1), 12);
    // The gain is written with a decimal comma, "1,5", and must not be cut to 1.
    EXPECT_DOUBLE_EQ(song->GetAmplification(), 1.5);
    EXPECT_FALSE(items->GetItem(1)->IsFile());
    EXPECT_DOUBLE_EQ(items->GetItem(1)->GetDuration(), 30);
    EXPECT_EQ(items->GetItem(1)->GetItemType(), pitUnknown) << "Jingle is no class of the show";
    // The class Cart is the one that gives a jingle.
    EXPECT_EQ(items->GetItem(2)->GetItemType(), pitJingle);
    // The item has no duration, but its mark at 20 seconds is enough: 20 - 3 = 17.
    EXPECT_DOUBLE_EQ(items->GetItem(2)->GetCuePosition(ptFadeOut), 17) << "from the mark";

    // The older form has upper-case tags and items directly below the root. Its start type 0 makes
    // the item linked, and an item without an AUDIO element becomes a container.
    const QByteArray older = R"(<?xml version="1.0"?>
<SHOW><ITEM><TITLE>Old</TITLE><AUTHOR>Someone</AUTHOR><AUDIO><FILENAME>/audio/old.mp3</FILENAME></AUDIO>
  <FLAGS><STARTTYPE>0</STARTTYPE></FLAGS></ITEM>
<ITEM><TITLE>Nothing to play</TITLE></ITEM></SHOW>)";
    const Ref<IPlaylist> old = NewImporter(QStringLiteral("DigAS"))
                                   ->LoadPlaylist(Write("old.xml", older), fLookup, {}, {});
    ASSERT_EQ(Titles(old), (QStringList { "Old", "Nothing to play" }));
    EXPECT_EQ(old->GetItem(0)->GetArtist(), QStringLiteral("Someone"));
    EXPECT_TRUE(old->GetItem(0)->GetOptions().Contains(pioLinked));
    EXPECT_TRUE(Supports<IContainerPlaylistItem>(old->GetItem(1))) << "an empty container";

    struct TCase {
        const char* Name;
        QByteArray Text;
        // Null where the wording is left open; then any message that is not empty will do.
        const char* Message;
    };
    const TCase broken[] = {
        { "another document", "<Playlist><Track/></Playlist>",
            "Not a valid DigAS Show file. Invalid start tag \"Playlist\"" },
        { "cut off", show.left(show.size() / 2), nullptr },
        { "empty", "", nullptr },
    };
    for (const TCase& c : broken) {
        try {
            NewImporter(QStringLiteral("DigAS"))
                ->LoadPlaylist(Write("broken.xml", c.Text), fLookup, {}, {});
            ADD_FAILURE() << c.Name << " loaded";
        } catch (const Exception& e) {
            if (c.Message)
                EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message)) << c.Name;
            else
                EXPECT_FALSE(e.Message().isEmpty()) << c.Name;
        }
    }
}

} // namespace

namespace {

QByteArray Column(const QByteArray& iText, int iWidth)
{
    // Pads with blanks on the right. A longer text is not cut and would push the columns after it
    // to the right, so the test texts must fit their width.
    return iText.leftJustified(iWidth, ' ');
}

// A spot line of the commercial file: the title in columns 11 to 25, the file from 37.
QByteArray CommercialSpot(const QByteArray& iTitle, const QByteArray& iFile)
{
    // The lead is 10 characters, so the title fills columns 11 to 25, and the 11 blanks after it
    // reach column 36, just before the file.
    return "  0001    " + Column(iTitle, 15) + Column("", 11) + iFile + "\r\n";
}

TEST_F(WholeFileImportFiltersTest, TheDayLogReadsItsLinesAndPlacesTheCommercialBlocks)
{
    // One line of each kind: the hour mark, a title separated by tabs, a title in fixed columns, a
    // line with a full path, and one that matches nothing. The fixed columns need a width of 20
    // and a blank between artist and title.
    const QByteArray day
        = "08:00:00M---\r\n"
          "08:03:30D-M-0012-07\t<03:30>\t12\t(00:01:50 - 03:20:25)\tArtist X\tTitle X\r\n"
          "08:07:00D-M-0013-02 <03:00>  09\t(00:00:00 - 02:55:00)  "
        + Column("Column Artist", 20) + " " + Column("Column Title", 20)
        + "\r\n"
          "08:10:00X-B  <00:10>  05  (00:00:00 - 00:09:50)  /jingles/id.wav\r\n"
          "whatever this is\r\n";
    // Only spots directly below a block line belong to it. The first spot has no block yet, and
    // the empty line ends the morning block before the spot that follows.
    const QByteArray commercials = CommercialSpot("Dropped spot", "/ads/none.mp3")
        + "08:05 Morning block   08:07\r\n" + CommercialSpot("Spot One", "/ads/one.mp3")
        + CommercialSpot("Spot Two", "/ads/two.mp3") + "\r\n"
        + CommercialSpot("After the gap", "/ads/gap.mp3") + "23:30 Late block 23:31\r\n"
        + CommercialSpot("Late spot", "/ads/late.mp3");
    // Has to be there before the load. The importer is given only day.pl1 and finds this file by
    // the common base name.
    Write("day.sa1", commercials);
    fConfig->WriteString(QStringLiteral("Quorvane"), QStringLiteral("Zillenbiller"),
        QStringLiteral("MusicFolder"), QStringLiteral("D:\\music"));
    const Ref<IPlaylist> items = NewImporter(QStringLiteral("Zillenbiller"))
                                     ->LoadPlaylist(Write("day.pl1", day), fLookup, {}, {});
    // Five lines of the day and two commercial blocks; the spots are inside the blocks and do not
    // count.
    ASSERT_EQ(items->GetCount(), 7) << Titles(items).join(u'|').toStdString();

    const Ref<IPlaylistItem> top = items->GetItem(0);
    EXPECT_EQ(top->GetTitle(), QStringLiteral("Top of the hour"));
    EXPECT_EQ(top->GetArtist(), QStringLiteral("08:00:00"));
    EXPECT_EQ(top->GetTiming(), timHard);
    // 210 seconds lead from 08:00:00 exactly to the next line at 08:03:30.
    EXPECT_DOUBLE_EQ(top->GetDuration(), 210) << "TOHDuration not set";
    EXPECT_NEAR(top->GetFixTime(), 8 / 24.0, 1e-9);

    const Ref<IPlaylistItem> music = items->GetItem(1);
    // The number 0012-07 is split into folder and file below the configured music folder, whose
    // backslash becomes a slash.
    EXPECT_EQ(music->AsFile()->GetFilename(), QStringLiteral("D:/music/0012/07.mp3"));
    EXPECT_EQ(music->GetArtist(), QStringLiteral("Artist X"));
    EXPECT_EQ(music->GetTitle(), QStringLiteral("Title X"));
    EXPECT_DOUBLE_EQ(music->GetDuration(), 210);
    EXPECT_DOUBLE_EQ(music->GetCuePosition(ptRamp1), 12);
    EXPECT_DOUBLE_EQ(music->GetCuePosition(ptCueIn), 1.5) << "mm:ss and hundredths";
    // 03:20:25 is 3 minutes, 20 seconds and 25 hundredths: 180 + 20 + 0.25.
    EXPECT_DOUBLE_EQ(music->GetCuePosition(ptFadeOut), 200.25);

    // The block at 08:05 goes before the first item that starts after it.
    std::int32_t block = -1;
    for (std::int32_t i = 0; i < items->GetCount(); ++i)
        if (items->GetItem(i)->GetTitle() == QLatin1String("Morning block"))
            block = i;
    // Catches a block that was not found (-1) and also one at the very top, where the look at the
    // entry before it would leave the list.
    ASSERT_GT(block, 0);
    const Ref<IContainerPlaylistItem> morning
        = Supports<IContainerPlaylistItem>(items->GetItem(block));
    ASSERT_TRUE(morning);
    EXPECT_EQ(Titles(morning->GetPlaylist()), (QStringList { "Spot One", "Spot Two" }))
        << "spots before a block or after an empty line are dropped";
    EXPECT_EQ(morning->GetPlaylist()->GetItem(0)->AsFile()->GetFilename(),
        QStringLiteral("/ads/one.mp3"));
    EXPECT_EQ(items->GetItem(block)->GetTiming(), timSoft);
    const auto timeOfDay = [&](std::int32_t iIndex) {
        // Calculated start times may include a date. Taking away the whole days leaves the time of
        // day as a fraction, which is comparable with 8 / 24 + 5 / 1440 for 08:05.
        const TDateTime start = items->GetStartTime(iIndex, sttCalculated);
        return start - std::floor(start);
    };
    // The entry before starts at 08:03:30 and may still be playing at 08:05: the start decides,
    // not the end.
    EXPECT_LE(timeOfDay(block - 1), 8 / 24.0 + 5 / 1440.0);
    EXPECT_GT(timeOfDay(block + 1), 8 / 24.0 + 5 / 1440.0);
    EXPECT_EQ(items->GetItem(block + 1)->GetArtist(), QStringLiteral("Column Artist"));
    EXPECT_EQ(items->GetItem(block + 1)->GetTitle(), QStringLiteral("Column Title"));
    EXPECT_EQ(
        items->GetItem(block + 1)->AsFile()->GetFilename(), QStringLiteral("D:/music/0013/02.mp3"));
    // A block after every item of the day goes last.
    EXPECT_EQ(items->GetItem(6)->GetTitle(), QStringLiteral("Late block"));
    // A line that matches no pattern is not dropped but becomes an entry with the line as title
    // and "?" as artist.
    EXPECT_EQ(items->GetItem(5)->GetTitle(), QStringLiteral("whatever this is"));
    EXPECT_EQ(items->GetItem(5)->GetArtist(), QStringLiteral("?"));
    // This line brings its own path, so the music folder is not put before it.
    EXPECT_EQ(items->GetItem(4)->AsFile()->GetFilename(), QStringLiteral("/jingles/id.wav"));
    EXPECT_DOUBLE_EQ(items->GetItem(4)->GetCuePosition(ptFadeOut), 9.5);

    // A number that is no duration inside a matched line ends the import.
    fConfig->DeleteKey(
        QStringLiteral("Quorvane"), QStringLiteral("Zillenbiller"), QStringLiteral("MusicFolder"));
    // No commercial file is written for this list, and the import must manage without one.
    const QString unset
        = Write("plain.pl1", "08:03:30D-M-0012-07\t<03:30>\t12\t(00:01:50 - 03:20:25)\tA\tB\r\n");
    // With the key deleted the music folder is empty, and the name begins with the slash that
    // would otherwise follow the folder.
    EXPECT_EQ(NewImporter(QStringLiteral("Zillenbiller"))
                  ->LoadPlaylist(unset, fLookup, {}, {})
                  ->GetItem(0)
                  ->AsFile()
                  ->GetFilename(),
        QStringLiteral("/0012/07.mp3"));
}

} // namespace
