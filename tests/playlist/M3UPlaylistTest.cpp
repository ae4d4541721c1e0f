// M3U playlists: the three writers, the directives and extended information on reading,
// the forms other players write, includes, and bad input.

#include "StorageTestSupport.h"

#include "core/InstanceDataIntf.h"
#include "playlist/AdContainerPlaylistItem.h"
#include "playlist/AdRegionContainerPlaylistItem.h"
#include "playlist/BreakPlaylistItem.h"
#include "playlist/CommandPlaylistItem.h"
#include "playlist/ContainerPlaylistItem.h"
#include "playlist/DummyPlaylistItem.h"
#include "playlist/RegionContainerPlaylistItem.h"
#include "playlist/StreamPlaylistItem.h"
#include "playlist/storage/M3UPlaylistExporter.h"

#include "core/DateTimeRoutines.h"
#include "core/InterfacedObject.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"

#include <QDir>

namespace {

// Sends playlists through the M3U writers and readers in a temporary folder and compares either
// the exact bytes of the file or a short text form of the loaded entries. Importers and exporters
// are picked by class ID, and most input is written by hand, line by line. A bad line usually
// becomes a dummy entry in its place, so entry counts and indexes are part of what is checked; a
// file that cannot be loaded as a whole raises instead. Container tests use a derived fixture
// whose factory can make containers; without it the content of a container lands directly in the
// list.
class M3UPlaylistTest : public StorageTest {
protected:
    // A duration of 0 is not set at all, so the item keeps whatever its class starts with.
    template <class T> Ref<IPlaylistItem> NewItem(const QString& iTitle, double iDuration = 0)
    {
        Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(NewObject<T>(Instance())));
        item->SetTitle(iTitle);
        if (iDuration > 0)
            item->SetDuration(iDuration);
        return item;
    }
    // No item lookup is passed, so ID lines cannot be resolved through this helper; the test of ID
    // lines calls the importer itself.
    Ref<IPlaylist> Load(const QString& iClassID, const QString& iPath)
    {
        return Importer(iClassID)->LoadPlaylist(iPath, {}, {}, {});
    }
    // The entries as "kind:title" (file items by file name).
    static QStringList Entries(const Ref<IPlaylist>& iPlaylist)
    {
        QStringList entries;
        for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i) {
            Ref<IPlaylistItem> item = iPlaylist->GetItem(i);
            // The file interface is asked for first. Every other kind shows its class ID, so a
            // line that failed to load is visible as "Dummy:" with the error as its title.
            if (Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(item))
                entries << QStringLiteral("file:") + file->GetFilename();
            else
                entries << item->GetObjectClassID() + QLatin1Char(':') + item->GetTitle();
        }
        return entries;
    }
};

TEST_F(M3UPlaylistTest, WritersGiveTheLinesAndTheReaderReadsThemBack)
{
    // The order of the entries matters below, where the loaded ones are fetched by index: 2 is the
    // dummy, 3 the command, 4 the stream.
    Ref<IPlaylist> playlist = NewPlaylist();
    Ref<IFilePlaylistItem> song = NewFileItem(Path("song.mp3"), QStringLiteral("Song"));
    song->SetArtist(QStringLiteral("Band"));
    // Lengths are rounded in two ways: #EXTINF rounds up, so 185.2 becomes 186, while the DUMMY
    // line cuts off, so 30.9 is written as 30 and also read back as 30.
    song->SetDuration(185.2);
    playlist->Add(Ref<IPlaylistItem>(song.get()));
    playlist->Add(NewItem<TBreakPlaylistItem>(QStringLiteral("News")));
    playlist->Add(NewItem<TDummyPlaylistItem>(QStringLiteral("Gap"), 30.9));
    Ref<IPlaylistItem> command = NewItem<TCommandPlaylistItem>(QStringLiteral("Next"));
    Supports<ICommandPlaylistItem>(command)->SetCommand(QStringLiteral("PLAYER 1 START"));
    playlist->Add(command);
    Ref<IPlaylistItem> stream = NewItem<TStreamPlaylistItem>(QStringLiteral("Feed"), 60);
    Supports<IStreamPlaylistItem>(stream)->SetURL(QStringLiteral("http://127.0.0.1/live"));
    playlist->Add(stream);

    Exporter(QStringLiteral("ExtM3U"))->SavePlaylist(playlist, Path("ext.m3u"), {});
    EXPECT_EQ(Read(Path("ext.m3u")),
        QByteArray("#EXTM3U\r\n#EXTINF:186,Band - Song\r\n") + Path("song.mp3").toUtf8()
            + "\r\n#Quorvane BREAK News\r\n#Quorvane DUMMY 30 Gap\r\n#Quorvane COMMAND [Next] "
              "PLAYER 1 START\r\n#Quorvane STREAM 60 [Feed] http://127.0.0.1/live\r\n");
    Exporter(QStringLiteral("M38U"))->SavePlaylist(playlist, Path("list.m3u8"), {});
    const QByteArray utf8 = Read(Path("list.m3u8"));
    // This writer starts with the UTF-8 byte order mark and leaves out the extended lines, but
    // items that are not files still need their #Quorvane lines, or they would be lost.
    EXPECT_TRUE(utf8.startsWith("\xEF\xBB\xBF") && !utf8.contains("#EXT"));
    EXPECT_TRUE(utf8.contains("#Quorvane BREAK News\r\n"));

    // Both files must give the same entries, with or without extended information, since the
    // directives alone carry the items that are not files.
    for (const auto& [classID, file] :
        { std::pair { "M3U", "ext.m3u" }, { "M3U8", "list.m3u8" } }) {
        SCOPED_TRACE(classID);
        Ref<IPlaylist> loaded = Load(QString::fromLatin1(classID), Path(QString::fromLatin1(file)));
        EXPECT_EQ(Entries(loaded),
            QStringList({ "file:" + Path("song.mp3"), "Break:News", "Dummy:Gap", "Command:Next",
                "Stream:Feed" }));
        EXPECT_EQ(loaded->GetItem(2)->GetDuration(), 30);
        EXPECT_EQ(
            Supports<ICommandPlaylistItem>(loaded->GetItem(3))->GetCommand(), "PLAYER 1 START");
        EXPECT_EQ(
            Supports<IStreamPlaylistItem>(loaded->GetItem(4))->GetURL(), "http://127.0.0.1/live");
    }
}

TEST_F(M3UPlaylistTest, ExtInfLengthIsShortenedAndRoundedUp)
{
    // The length ends at the fade end when that comes before the end of the file: 180 instead of
    // 185.2. With no such marker the duration is rounded up, 179.4 to 180.
    Ref<IFilePlaylistItem> faded = NewFileItem(QStringLiteral("a.mp3"));
    faded->SetDuration(185.2);
    faded->SetCuePosition(ptFadeEnd, 180);
    EXPECT_EQ(M3UExtInfLength(Ref<IPlaylistItem>(faded.get())), 180);
    Ref<IFilePlaylistItem> plain = NewFileItem(QStringLiteral("b.mp3"));
    plain->SetDuration(179.4);
    EXPECT_EQ(M3UExtInfLength(Ref<IPlaylistItem>(plain.get())), 180);
}

TEST_F(M3UPlaylistTest, Directives)
{
    Write("d.m3u",
        "#Quorvane COLOR #FF0000\r\none.mp3\r\ntwo.mp3\r\n#Quorvane COLOR #F00\r\n"
        "#Quorvane FIXTIME 25:00:00\r\nthree.mp3\r\n#Quorvane FIXTIME 08:30:00 rest\r\n"
        "#Quorvane TYPE Jingle\r\nfour.mp3\r\n#quorvane BREAK lower\r\n"
        "#Quorvane STREAM - [Title] http://h/x\r\n#EXTINF:212,Band - Song\r\n"
        "#Quorvane ENDCONTAINER\r\nlost.mp3\r\n");
    Ref<IPlaylist> loaded = Load(QStringLiteral("M3U"), Path("d.m3u"));
    // The six entries are one, two, the error line for 25:00:00, three, four and the stream. The
    // directive in small letters adds nothing, and the ENDCONTAINER without a beginning ends the
    // reading, so lost.mp3 is not among them.
    ASSERT_EQ(loaded->GetCount(), 6) << Entries(loaded).join(u'\n').toStdString();
    // A colour applies to the next item only: one.mp3 takes it and two.mp3 has none.
    EXPECT_EQ(loaded->GetItem(0)->GetColor(), RGBColor(255, 0, 0));
    EXPECT_EQ(loaded->GetItem(1)->GetColor(), clNone);
    // The invalid time is an error line; the next item gets no fixed time.
    EXPECT_TRUE(
        loaded->GetItem(2)->GetTitle().startsWith("M3U IMPORT ERROR: #Quorvane FIXTIME 25"));
    // The title repeats the line that failed; the reason is kept apart in this attribute.
    EXPECT_FALSE(
        loaded->GetItem(2)->GetAttributes()->GetValue(QStringLiteral("Error Message")).isEmpty());
    EXPECT_EQ(loaded->GetItem(3)->GetTiming(), timNormal);
    EXPECT_EQ(loaded->GetItem(4)->GetTiming(), timHard);
    // The fixed time is a fraction of a day, so 08:30 is 8.5 / 24. The word after the time on that
    // line does no harm.
    EXPECT_DOUBLE_EQ(loaded->GetItem(4)->GetFixTime() * 24, 8.5);
    EXPECT_EQ(loaded->GetItem(4)->GetItemType(), pitJingle);
    EXPECT_EQ(Entries(loaded).at(5), "Stream:Title");
    // A dash in place of the length means that it is unknown and is read as 0.
    EXPECT_EQ(loaded->GetItem(5)->GetDuration(), 0);

    // Extended information of the two schedulers' forms.
    Write("x.m3u",
        "#EXTINF:SPL:Band|Song|201.5|x|1500|9000|195000\r\na.mp3\r\n"
        "#EXTINF:180.000,|B|T|Hits|3|4|5|1|2000|8|9|10000|3000|170000|13|160000\r\nb.mp3\r\n");
    Ref<IPlaylist> extended = Load(QStringLiteral("M3U"), Path("x.m3u"));
    ASSERT_EQ(extended->GetCount(), 2);
    Ref<IPlaylistItem> a = extended->GetItem(0);
    EXPECT_EQ(a->GetArtist(), "Band");
    // In this form the length is the third field, in seconds, while the markers after it are in
    // milliseconds: 195000 is a fade-out at 195.
    EXPECT_DOUBLE_EQ(a->GetDuration(), 201.5);
    EXPECT_DOUBLE_EQ(a->GetCuePosition(ptFadeOut), 195);
    Ref<IPlaylistItem> b = extended->GetItem(1);
    EXPECT_EQ(b->GetDuration(), 180);
    EXPECT_EQ(b->GetItemType(), pitJingle);
    EXPECT_EQ(b->GetAttributes()->GetValue(QStringLiteral("SPL Category")), "Hits");
    EXPECT_DOUBLE_EQ(b->GetCuePosition(ptStartNext), 170);
    // This fade-out is relative to the start of the next item: 170000 + 3000 milliseconds give 173
    // seconds. The outro of 160000 is a position of its own.
    EXPECT_DOUBLE_EQ(b->GetCuePosition(ptFadeOut), 173);
    EXPECT_DOUBLE_EQ(b->GetCuePosition(ptOutro), 160);
}

TEST_F(M3UPlaylistTest, FormsThatOtherPlayersWrite)
{
    // Only the folder and the list are made here, not the audio files named in it; the entries
    // must appear all the same.
    QDir(fFolder.path()).mkdir(QStringLiteral("sub"));
    // A wanted name is relative to the folder of the list, unless it starts with "@", which marks
    // a path or address to be compared as it stands. The byte E4 read as M3U and the bytes C3 A4
    // read as M3U8 both have to give U+00E4.
    struct {
        const char* What;
        const char* ClassID;
        QByteArray Bytes;
        QStringList Want;
    } cases[] = {
        { "relative, LF", "M3U", "a.mp3\nsub/b.flac\n", { "a.mp3", "sub/b.flac" } },
        { "CR LF and blank lines", "M3U", "\r\na.mp3\r\n\r\n  \r\nb.mp3\r\n",
            { "a.mp3", "b.mp3" } },
        { "extended with -1", "M3U", "#EXTM3U\n#EXTINF:-1,Radio\nhttp://127.0.0.1:8000/live\n",
            { "@http://127.0.0.1:8000/live" } },
        { "Windows separators", "M3U", "sub\\b.flac\r\nC:\\Music\\c.mp3\r\n",
            { "sub/b.flac", "@C:/Music/c.mp3" } },
        { "absolute and file URL", "M3U", "/srv/a.mp3\nfile:///srv/b%20c.mp3\n",
            { "@/srv/a.mp3", "@/srv/b c.mp3" } },
        { "UTF-8 with BOM", "M3U8", "\xEF\xBB\xBF\xC3\xA4.mp3\r\n", { "\u00e4.mp3" } },
        { "UTF-8 without BOM", "M3U8", "\xC3\xA4.mp3\n", { "\u00e4.mp3" } },
        { "legacy code page", "M3U", "\xE4.mp3\n", { "\u00e4.mp3" } },
        { "percent escapes", "M3UUrlEncoded", "a%20b.mp3\n", { "a b.mp3" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case overwrites the same file. Write returns its path, which goes straight to the
        // reader.
        Ref<IPlaylist> loaded = Load(QString::fromLatin1(c.ClassID), Write("f.m3u", c.Bytes));
        QStringList want;
        for (const QString& name : c.Want)
            want << QStringLiteral("file:") + (name.startsWith(u'@') ? name.mid(1) : Path(name));
        EXPECT_EQ(Entries(loaded), want);
    }
}

TEST_F(M3UPlaylistTest, IncludesAndBadInput)
{
    // The two files include each other. Reading outer gives a, then inner gives b and fails on its
    // line for outer, and after that outer goes on with c: four entries, with the error in third
    // place.
    Write("inner.m3u", "b.mp3\n#Quorvane INCLUDE outer.m3u\n");
    Write("outer.m3u", "a.mp3\n#Quorvane INCLUDE inner.m3u\nc.mp3\n");
    Ref<IPlaylist> loaded = Load(QStringLiteral("M3U"), Path("outer.m3u"));
    const QStringList entries = Entries(loaded);
    ASSERT_EQ(entries.size(), 4) << entries.join(u'\n').toStdString();
    EXPECT_EQ(entries[0], "file:" + Path("a.mp3"));
    EXPECT_EQ(entries[1], "file:" + Path("b.mp3"));
    // The circle stops at the line that closes it, with the reason.
    EXPECT_TRUE(
        entries[2].contains(QStringLiteral("M3U IMPORT ERROR: #Quorvane INCLUDE outer.m3u")));
    EXPECT_TRUE(loaded->GetItem(2)
                    ->GetAttributes()
                    ->GetValue(QStringLiteral("Error Message"))
                    .contains(QStringLiteral("includes itself")));
    EXPECT_EQ(entries[3], "file:" + Path("c.mp3"));

    // An include that cannot be found costs one entry, not the whole file, unlike a missing file
    // that is loaded directly.
    Write("missing.m3u", "#Quorvane INCLUDE nowhere.m3u\n");
    EXPECT_TRUE(Entries(Load(QStringLiteral("M3U"), Path("missing.m3u")))
                    .at(0)
                    .contains("M3U IMPORT ERROR"));
    // Garbage and invalid UTF-8 load as something, without a crash.
    QByteArray garbage;
    // The factor is odd, so the low byte runs through all 256 values, line ends and zero bytes
    // included, before it repeats.
    for (int i = 0; i < 100000; ++i)
        garbage.append(static_cast<char>((i * 7919) % 256));
    EXPECT_NO_THROW(Load(QStringLiteral("M3U"), Write("garbage.m3u", garbage)));
    // FF and FE cannot occur in UTF-8, and C3 must be followed by a continuation byte, which the
    // bracket is not.
    EXPECT_NO_THROW(Load(QStringLiteral("M3U8"), Write("bad.m3u8", "\xFF\xFE\xC3(.mp3\n")));
    // A file too large to be a playlist is refused without being read.
    {
        // Setting the size makes a file of 1 GiB without writing content. The inner block closes
        // it before the reader opens it.
        QFile huge(Path("huge.m3u"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(std::int64_t(1) << 30));
    }
    EXPECT_EQ(ExceptionText([&] { Load(QStringLiteral("M3U"), Path("huge.m3u")); }),
        "Error loading " + Path("huge.m3u") + ": The file is too large");
    // Only the beginning is compared; the reason that follows is left open.
    EXPECT_EQ(ExceptionText([&] {
        Load(QStringLiteral("M3U"), Path("absent.m3u"));
    }).startsWith("Error loading " + Path("absent.m3u")),
        true);
}

// A storage factory that also makes the container kinds, as the program's does.
class TContainerFactory : public TStorageFactory {
public:
    // The base class gets the reference, and this class keeps a plain pointer for Make.
    explicit TContainerFactory(const Ref<IInstanceData>& iInstance)
        : TStorageFactory(iInstance)
        , fInstance(iInstance.get())
    {
    }
    Ref<IPlaylistItem> CreateContainerPlaylistItem() override
    {
        return Make<TContainerPlaylistItem>();
    }
    Ref<IPlaylistItem> CreateRegionContainerPlaylistItem() override
    {
        return Make<TRegionContainerPlaylistItem>();
    }
    Ref<IPlaylistItem> CreateAdContainerPlaylistItem() override
    {
        return Make<TAdContainerPlaylistItem>();
    }

private:
    // Wraps the plain pointer in a counted reference for each new item, and casts to IPlaylistItem
    // because that is what the factory's methods return.
    template <class T> Ref<IPlaylistItem> Make()
    {
        return Ref<IPlaylistItem>(
            static_cast<IPlaylistItem*>(NewObject<T>(Ref<IInstanceData>(fInstance))));
    }

    // Adds no reference of its own, so the instance has to outlive every call of the factory. In
    // the fixture below it does, being a member of a base class.
    IInstanceData* fInstance;
};

class M3UContainerTest : public M3UPlaylistTest {
protected:
    // Replaces the factory the instance had before. From here on the reader can make containers,
    // which the plain fixture does not offer.
    M3UContainerTest() { fInstance.UseFactory(&fContainers); }

    // The title equals the file name without its extension. Plain M3U writes no titles, and a
    // loaded file item is expected to show that same name, so items compare equal before and
    // after.
    Ref<IPlaylistItem> Song(const QString& iName)
    {
        return Ref<IPlaylistItem>(NewFileItem(Path(iName + ".mp3"), iName).get());
    }
    // Every entry as "kind:title", containers with their content in brackets and each
    // region's content after "r<n>=".
    static QString Tree(const Ref<IPlaylist>& iPlaylist)
    {
        QStringList entries;
        for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i) {
            Ref<IPlaylistItem> item = iPlaylist->GetItem(i);
            QString entry = item->GetObjectClassID() + QLatin1Char(':') + item->GetTitle();
            // Regions are asked for first, and only an item without them is shown as a simple
            // container. Both branches call Tree again, so containers inside containers are
            // written out too.
            if (Ref<IRegionContainerPlaylistItem> regions
                = Supports<IRegionContainerPlaylistItem>(item)) {
                QStringList parts;
                // Regions count from 1. The counter is an int that is narrowed for each call, so
                // the loop ends even if MAX_REGION is the largest std::uint8_t. Regions without
                // content are left out: "Weather" shows r1 and r3, not r2.
                for (int r = 1; r <= MAX_REGION; ++r)
                    if (regions->HasContent(static_cast<std::uint8_t>(r)))
                        parts << QStringLiteral("r%1=").arg(r)
                                + Tree(regions->GetContent(static_cast<std::uint8_t>(r)));
                entry += QLatin1Char('{') + parts.join(u' ') + QLatin1Char('}');
            } else if (Ref<IContainerPlaylistItem> container
                = Supports<IContainerPlaylistItem>(item)) {
                entry += QLatin1Char('[') + Tree(container->GetPlaylist()) + QLatin1Char(']');
            }
            entries << entry;
        }
        return entries.join(u',');
    }

    TContainerFactory fContainers { &fInstance };
};

TEST_F(M3UContainerTest, AdAndRegionContainersKeepTheirContentAndRegions)
{
    Ref<IPlaylist> playlist = NewPlaylist();
    auto ad = Ref<IAdContainerPlaylistItem>(
        static_cast<IAdContainerPlaylistItem*>(NewObject<TAdContainerPlaylistItem>(Instance())));
    // The quotes inside the title are written without an escape, as "Ads "10"", so the reader must
    // look for the closing quote beyond the inner ones.
    ad->SetTitle(QStringLiteral("Ads \"10\""));
    ad->SetAdSlot(EncodeDateTime(2026, 12, 18, 10));
    ad->SetAdBlock(2);
    ad->GetPlaylist()->Add(Song("spot1"));
    ad->GetPlaylist()->Add(Song("spot2"));
    playlist->Add(Ref<IPlaylistItem>(ad.get()));
    auto regions = Ref<IRegionContainerPlaylistItem>(static_cast<IRegionContainerPlaylistItem*>(
        NewObject<TRegionContainerPlaylistItem>(Instance())));
    regions->SetTitle(QStringLiteral("Weather"));
    regions->GetContent(1)->Add(Song("north"));
    regions->GetContent(3)->Add(Song("south"));
    regions->GetContent(3)->Add(Song("south2"));
    playlist->Add(Ref<IPlaylistItem>(regions.get()));
    // An advertising region container is written as a region container.
    auto adRegions
        = Ref<IAdRegionContainerPlaylistItem>(static_cast<IAdRegionContainerPlaylistItem*>(
            NewObject<TAdRegionContainerPlaylistItem>(Instance())));
    adRegions->SetTitle(QStringLiteral("Local ads"));
    adRegions->GetContent(2)->Add(Song("local"));
    playlist->Add(Ref<IPlaylistItem>(adRegions.get()));
    // Has neither slot nor block set. The writer puts a dash for the slot and 0 for the block,
    // which keeps the fields of the line in their places.
    auto unslotted = Ref<IAdContainerPlaylistItem>(
        static_cast<IAdContainerPlaylistItem*>(NewObject<TAdContainerPlaylistItem>(Instance())));
    unslotted->SetTitle(QStringLiteral("Unbooked"));
    unslotted->GetPlaylist()->Add(Song("promo"));
    playlist->Add(Ref<IPlaylistItem>(unslotted.get()));
    playlist->Add(Song("after"));

    Exporter(QStringLiteral("M3U"))->SavePlaylist(playlist, Path("c.m3u"), {});
    // The files are written with their full paths. The wanted text uses "@" for the folder, and it
    // is filled in below, so "@spot1.mp3" becomes the path of spot1.mp3 in the temporary folder.
    const QString f = Path(QString()) + u'/';
    QByteArray want = "#Quorvane BEGINADCONTAINER \"Ads \"10\"\" 2026-12-18T10:00:00 2\r\n"
                      "@spot1.mp3\r\n@spot2.mp3\r\n#Quorvane ENDADCONTAINER\r\n"
                      "#Quorvane BEGINREGIONCONTAINER Weather\r\n"
                      "#Quorvane BEGINREGION 1\r\n@north.mp3\r\n#Quorvane ENDREGION\r\n"
                      "#Quorvane BEGINREGION 3\r\n@south.mp3\r\n@south2.mp3\r\n"
                      "#Quorvane ENDREGION\r\n#Quorvane ENDREGIONCONTAINER\r\n"
                      "#Quorvane BEGINREGIONCONTAINER Local ads\r\n"
                      "#Quorvane BEGINREGION 2\r\n@local.mp3\r\n#Quorvane ENDREGION\r\n"
                      "#Quorvane ENDREGIONCONTAINER\r\n"
                      "#Quorvane BEGINADCONTAINER \"Unbooked\" - 0\r\n@promo.mp3\r\n"
                      "#Quorvane ENDADCONTAINER\r\n@after.mp3\r\n";
    want.replace("@", f.toUtf8());
    EXPECT_EQ(Read(Path("c.m3u")).toStdString(), want.toStdString());

    Ref<IPlaylist> loaded = Load(QStringLiteral("M3U"), Path("c.m3u"));
    // The advertising region container returns as a plain RegionContainer, because its kind is not
    // part of the file; title and regions survive.
    EXPECT_EQ(Tree(loaded).toStdString(),
        "AdContainer:Ads \"10\"[File:spot1,File:spot2],"
        "RegionContainer:Weather{r1=File:north r3=File:south,File:south2},"
        "RegionContainer:Local ads{r2=File:local},AdContainer:Unbooked[File:promo],File:after");
    Ref<IAdContainerPlaylistItem> block = Supports<IAdContainerPlaylistItem>(loaded->GetItem(0));
    // Stops the test here if the first entry is of another kind, before the pointer is used.
    ASSERT_TRUE(block);
    EXPECT_EQ(block->GetAdSlot(), EncodeDateTime(2026, 12, 18, 10));
    EXPECT_EQ(block->GetAdBlock(), 2);
    // The dash is read back as 0, the value of a container without a slot.
    EXPECT_EQ(Supports<IAdContainerPlaylistItem>(loaded->GetItem(3))->GetAdSlot(), 0);
}

TEST_F(M3UContainerTest, ReadingContainersKeepsTheLinesAroundThemInPlace)
{
    // The first case has nothing between title and block number, and the container still loads. In
    // the second the line "noise" lies outside any region and is dropped. A region number of 0 or
    // 256 turns the whole container into one error dummy, so even x.mp3 from the valid region 1 is
    // gone, but reading goes on after the end line with y.mp3.
    struct {
        const char* What;
        QByteArray Bytes;
        const char* Want;
    } cases[] = {
        { "empty slot",
            "#Quorvane BEGINADCONTAINER \"A\"  3\r\nx.mp3\r\n"
            "#Quorvane ENDADCONTAINER\r\ny.mp3\r\n",
            "AdContainer:A[File:x],File:y" },
        { "pending values wait for the next item",
            "#Quorvane COLOR #FF0000\r\n#Quorvane BEGINREGIONCONTAINER R\r\n"
            "#Quorvane BEGINREGION 2\r\nx.mp3\r\n#Quorvane ENDREGION\r\nnoise\r\n"
            "#Quorvane ENDREGIONCONTAINER\r\ny.mp3\r\n",
            "RegionContainer:R{r2=File:x},File:y" },
        { "region out of range",
            "a.mp3\r\n#Quorvane BEGINREGIONCONTAINER R\r\n"
            "#Quorvane BEGINREGION 1\r\nx.mp3\r\n#Quorvane ENDREGION\r\n"
            "#Quorvane BEGINREGION 256\r\nz.mp3\r\n#Quorvane ENDREGION\r\n"
            "#Quorvane ENDREGIONCONTAINER\r\ny.mp3\r\n",
            "File:a,Dummy:M3U IMPORT ERROR: #Quorvane BEGINREGIONCONTAINER R,File:y" },
        { "region 0",
            "#Quorvane BEGINREGIONCONTAINER R\r\n#Quorvane BEGINREGION 0\r\n"
            "z.mp3\r\n#Quorvane ENDREGION\r\n#Quorvane ENDREGIONCONTAINER\r\ny.mp3\r\n",
            "Dummy:M3U IMPORT ERROR: #Quorvane BEGINREGIONCONTAINER R,File:y" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Ref<IPlaylist> loaded = Load(QStringLiteral("M3U"), Write("r.m3u", c.Bytes));
        EXPECT_EQ(Tree(loaded).toStdString(), c.Want);
        // The colour stands before the container in the file, yet it is the file item after the
        // container, at index 1, that has to carry it.
        if (QByteArray(c.What).startsWith("pending")) {
            EXPECT_EQ(loaded->GetItem(1)->GetColor(), RGBColor(255, 0, 0));
        }
    }
}

TEST_F(M3UPlaylistTest, ContainersNestedTooDeepFailTheFileWithTheReason)
{
    // Gives iDepth opening lines, one file, as many closing lines and a last file outside. The
    // numbers must match, since one closing line too many at the outermost level would end the
    // reading before after.mp3.
    const auto nested = [](int iDepth) {
        QByteArray text;
        for (int i = 0; i < iDepth; ++i)
            text += "#Quorvane BEGINCONTAINER level\n";
        text += "deep.mp3\n";
        for (int i = 0; i < iDepth; ++i)
            text += "#Quorvane ENDCONTAINER\n";
        return text + "after.mp3\n";
    };
    // The outermost level and 255 containers load (here without a container class, so
    // their contents stay in place).
    EXPECT_EQ(Entries(Load(QStringLiteral("M3U"), Write("deepest.m3u", nested(255)))),
        QStringList({ "file:" + Path("deep.mp3"), "file:" + Path("after.mp3") }));
    // Deeper ones, up to far beyond the stack, fail as a whole, not line by line.
    for (int levels : { 256, 12000 }) {
        SCOPED_TRACE(levels);
        // The depth error is not turned into a dummy entry like other bad lines: the load raises,
        // and no playlist is returned. 256 containers are the first depth to fail, as the list
        // itself counts as one level.
        EXPECT_EQ(ExceptionText(
                      [&] { Load(QStringLiteral("M3U"), Write("deeper.m3u", nested(levels))); }),
            "Error loading " + Path("deeper.m3u")
                + ": Containers are nested deeper than 256 "
                  "levels");
    }
}

// Answers ID 17 with an item, ID 0 with none, and raises for every other ID.
class TSeventeenLookup : public TInterfacedObject, public IItemLookup {
public:
    explicit TSeventeenLookup(const Ref<IInstanceData>& iInstance)
        : fInstance(iInstance)
    {
    }
    // Answers for the lookup interface, through which the importer is given this object.
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IItemLookup>(this, iIID, oObject);
    }
    Ref<IPlaylistItem> LookupByID(const QString& iID) override
    {
        // An empty reference means that there is no such item and is no error; the importer then
        // adds no entry at all.
        if (iID == QLatin1String("0"))
            return {};
        // The text of this exception becomes the title of the dummy entry in the list.
        if (iID != QLatin1String("17"))
            throw Exception(QStringLiteral("No item with ID ") + iID);
        Ref<IPlaylistItem> item(
            static_cast<IPlaylistItem*>(NewObject<TDummyPlaylistItem>(fInstance)));
        item->SetTitle(QStringLiteral("Seventeen"));
        return item;
    }
    // All three kinds of ID give the same answers, so the test does not depend on which of them an
    // ID line uses.
    Ref<IPlaylistItem> LookupByInternalID(const QString& iID) override { return LookupByID(iID); }
    Ref<IPlaylistItem> LookupByExternalID(const QString& iID) override { return LookupByID(iID); }

private:
    Ref<IInstanceData> fInstance;
};

TEST_F(M3UPlaylistTest, IDLinesGiveTheItemOrAnErrorDummy)
{
    // The same file is loaded twice, first without and then with a lookup. The colour line stands
    // right before the ID that fails.
    const QString path = Write("ids.m3u",
        "#Quorvane ID 17\n#Quorvane COLOR #FF0000\n#Quorvane ID 99\n#Quorvane ID 0\na.mp3\n");
    // Without a database every ID line leaves the same dummy.
    Ref<IPlaylist> none = Importer("M3U")->LoadPlaylist(path, {}, {}, {});
    EXPECT_EQ(Entries(none),
        QStringList({ "Dummy:Invalid database", "Dummy:Invalid database", "Dummy:Invalid database",
            "file:" + Path("a.mp3") }));
    // The word "Error" in the artist field sets these dummies apart from dummy items that belong
    // to the playlist.
    EXPECT_EQ(none->GetItem(0)->GetArtist(), "Error");

    // With one: the item, the lookup's reason, or nothing; the colour waits for the file.
    Ref<IItemLookup> lookup(new TSeventeenLookup(Instance()));
    Ref<IPlaylist> found = Importer("M3U")->LoadPlaylist(path, lookup, {}, {});
    // Four lines ask for an item but only three entries come back: 17 is found, 99 raises and
    // leaves a dummy, 0 gives nothing, and the file follows.
    EXPECT_EQ(Entries(found),
        QStringList({ "Dummy:Seventeen", "Dummy:No item with ID 99", "file:" + Path("a.mp3") }));
    EXPECT_EQ(found->GetItem(1)->GetArtist(), "Error");
    // The dummy for 99 comes directly after the colour line but does not use the colour up;
    // neither does ID 0, so a.mp3 gets it.
    EXPECT_NE(found->GetItem(1)->GetColor(), found->GetItem(2)->GetColor());
    EXPECT_EQ(found->GetItem(2)->GetColor(), StrToColorDef("#FF0000", clNone));
}

} // namespace
