// The text templates of items: every placeholder, the forms of durations and numbers, the
// upcoming items of the extended form, and the export and import file names.

#include "PlaylistTestSupport.h"
#include "support/TestSupport.h"

#include "playlist/intf/ItemTextTemplate.h"
#include "playlist/Playlist.h"
#include "playlist/SilencePlaylistItem.h"
#include "playlist/FilePlaylistItem.h"

#include "app/IniFileConfiguration.h"
#include "app/Module.h"
#include "app/ModuleIntf.h"
#include "app/ModuleList.h"

#include "core/ClassAttributes.h"
#include "core/FileRoutines.h"
#include "core/ListenerCountIntf.h"
#include "core/StringsIntf.h"
#include "core/SystemRoutines.h"

#include <QLocale>

namespace {

// Expands text templates against fixed values and compares the result with exact strings. The fake
// module supplies a listener count, and the instance supplies a name, one run-time value and a
// clock that stands still, so no result depends on when the test runs. The fixture's Expand goes
// through the form for a single item, while the test of upcoming entries calls the extended form
// with a playlist. Expected decimals pass through Local, because the expansion writes them in the
// system's locale.
class TFakeEncoderModule : public TModule, public IListenerCount {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TFakeEncoderModule, TModule>(
            "TFakeEncoderModule", Attributes(ClassIDAttribute("FakeEncoder")));
        return sInfo;
    }
    using TModule::TModule;
    // The listener interface comes from the second base class, which TModule does not know, so it
    // is answered here before all other requests go to TModule.
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IListenerCount>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TModule::QueryInterface(iIID, oObject);
    }
    std::int32_t GetListenerCount() override { return 42; }
};

// An instance with a name, one run-time value, a fixed clock and, when a test adds them,
// modules.
class TTemplateInstance : public TInstanceStub<> {
public:
    QString GetName() override { return QStringLiteral("Studio A"); }
    // Only the key "Show" has a value; another key gives an empty string, so %R{None} adds nothing
    // to the text.
    QString GetRuntimeData(const QString& iKey) override
    {
        return iKey == QLatin1String("Show") ? QStringLiteral("Morning") : QString();
    }
    // Null until a test sets fModules, and the listener count is then written as 0.
    Ref<IModuleList> GetModules() override { return fModules; }
    TDateTime FakeNow() override { return EncodeDateTime(2024, 1, 7, 9, 5, 3); }
    Ref<IModuleList> fModules;
};

// The locale's decimal separator in place of ".".
QString Local(const char* iNumber)
{
    // With a decimal comma "12.7" becomes "12,7"; without this the expected texts would hold only
    // where the separator is a point.
    return QString::fromLatin1(iNumber).replace(u'.', QLocale::system().decimalPoint());
}

class ItemTextTemplateTest : public ::testing::Test {
protected:
    ItemTextTemplateTest() { fInstance.UseFactory(&fFactory); }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    // The cue-in at 1.2 matters for the expected values: the playing time is 180 - 1.2 = 178.8
    // seconds, while the duration stays 180.
    Ref<IPlaylistItem> Song(const QString& iTitle = QStringLiteral("Song"),
        const QString& iArtist = QStringLiteral("Band"))
    {
        Ref<IPlaylistItem> item(
            static_cast<IPlaylistItem*>(NewObject<TSilencePlaylistItem>(Instance())));
        item->SetDuration(180);
        item->SetTitle(iTitle);
        item->SetArtist(iArtist);
        item->SetComment(QStringLiteral("a note"));
        item->SetItemType(pitMusic);
        item->SetCuePosition(ptCueIn, 1.2);
        item->GetAttributes()->SetValue(QStringLiteral("Genre"), QStringLiteral("Rock"));
        return item;
    }
    // The number 7 and the text "free" appear as %$ and %g. The duration of 12.7 differs from the
    // item's 180, so a mix-up of %e and %l would show.
    QString Expand(const char* iTemplate, const Ref<IPlaylistItem>& iItem,
        TDateTime iTime = EncodeDateTime(2024, 1, 7, 9, 5, 3), double iDuration = 12.7)
    {
        return ExpandTextTemplate(QString::fromUtf8(iTemplate), Instance(), iItem, 7,
            QStringLiteral("free"), iTime, iDuration);
    }

    // Declared before the instance, which holds a pointer to it, so that it is destroyed after the
    // instance.
    TFactoryStub fFactory;
    TTemplateInstance fInstance;
};

TEST_F(ItemTextTemplateTest, PlaceholdersOfTimeInstanceAndItem)
{
    const Ref<IPlaylistItem> song = Song();
    // %T adds the 60 seconds to 09:05:03, %S goes back by 12.7 seconds to 09:04:50, and %F goes
    // forward by 178.8 seconds to 09:08:02, rounded. %d counts 12.7 seconds in units of 100
    // nanoseconds. %${4} pads the 7 to four digits, and a width that is no number is ignored.
    // Marker names are case-sensitive, so %c{cuein} is empty. A percent sign before a space stays
    // as it is.
    const std::pair<const char*, QString> cases[] = {
        { "%Y-%M-%D %h:%m:%s", "2024-01-07 09:05:03" },
        { "%y %w %W", "24 1 2024" },
        { "%T{hh:nn+60} %S{hh:nn:ss}", "09:06 09:04:50" },
        { "%^b by %a", "SONG by Band" },
        { "%${4} %$ %${x}", "0007 7 7" },
        { "100% and 50 % off, %%", "100% and 50 % off, %" },
        { "%e|%e{1}|%e{mm:ss}", Local("12.7") + "|" + Local("12.7") + "|00:13" },
        { "%d", "127000000" },
        { "%l{0} %L %p{mm:ss} %P", "180 00:03:00 02:59 00:02:59" },
        { "%c{CueIn}|%c{cuein}", Local("1.2") + "|" },
        { "%g %X %R{Show}%R{None} %x", "free Studio A Morning " + GetComputerNameStr() },
        { "%I %u{Genre} %C", "Music Rock a note" },
        { "%F{hh:nn:ss}", "09:08:02" },
        { "%q%# %t%n", "0 \t\n" },
        { "%1%2%3%4%i{ARTIST}", "" },
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Expand(text, song), expected);
    }
}

TEST_F(ItemTextTemplateTest, LongDurationsAreWrittenInFixedNotation)
{
    const Ref<IPlaylistItem> song = Song();
    song->SetDuration(100000);
    // %p takes off the cue-in: 100000 - 1.2 = 99998.8. A general number format would turn the
    // 0.0000001 below into 1e-07.
    EXPECT_EQ(Expand("%e|%l|%p|%e{0}", song, EncodeDateTime(2024, 1, 7, 9, 5, 3), 100000),
        "100000|100000|" + Local("99998.8") + "|100000");
    EXPECT_EQ(
        Expand("%e", song, EncodeDateTime(2024, 1, 7, 9, 5, 3), 0.0000001), Local("0.0000001"));
}

TEST_F(ItemTextTemplateTest, WithoutAnItemOnlyTheItemsPlaceholdersAreEmpty)
{
    // %e is empty as well, although a duration is passed: it counts as a value of the item. %X
    // needs only the instance.
    EXPECT_EQ(Expand("[%a%b%e%c{CueIn}%1] %X", Ref<IPlaylistItem>()), "[] Studio A");
    // 1 January 2021 belongs to ISO week 53 of 2020.
    EXPECT_EQ(Expand("%w %W", Ref<IPlaylistItem>(), EncodeDateTime(2021, 1, 1)), "53 2020");
}

TEST_F(ItemTextTemplateTest, FileItemsGiveTheirNames)
{
    Ref<IFilePlaylistItem> file(
        static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(Instance())));
    file->SetFilename(QStringLiteral("/music/Album/Track 1.mp3"));
    // %1 to %4 give the whole path, the file name, the name without its extension and the first
    // letter of that name.
    EXPECT_EQ(Expand("%1|%2|%3|%4", Ref<IPlaylistItem>(file)),
        "/music/Album/Track 1.mp3|Track 1.mp3|Track 1|T");
    // A backslash separates folders too, whatever system the test runs on.
    file->SetFilename(QStringLiteral("D:\\Audio\\Jingle.wav"));
    EXPECT_EQ(Expand("%2|%3", Ref<IPlaylistItem>(file)), "Jingle.wav|Jingle");
}

TEST_F(ItemTextTemplateTest, TheListenerCountComesFromTheEncoderModule)
{
    EXPECT_EQ(Expand("%#", Ref<IPlaylistItem>()), "0");
    Ref<TModuleList> modules(new TModuleList);
    modules->Add(Ref<IModule>(static_cast<IModule*>(NewObject<TFakeEncoderModule>(Instance()))));
    fInstance.fModules = Ref<IModuleList>(modules.get());
    EXPECT_EQ(Expand("%# listening", Ref<IPlaylistItem>()), "42 listening");
    // Releases the module while the instance it was made with is still whole; the instance's own
    // reference keeps the list alive beyond this test body.
    modules->Clear();
}

TEST_F(ItemTextTemplateTest, PlusSignsTakeTheUpcomingEntries)
{
    Ref<IPlaylist> upcoming(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance())));
    upcoming->Add(Song(QStringLiteral("Now"), QStringLiteral("First")));
    upcoming->Add(Song(QStringLiteral("Next"), QStringLiteral("Second")));
    upcoming->Add(Song(QStringLiteral("Later"), QStringLiteral("Third")));
    // The extended form takes the start of an upcoming entry from its metadata, so %+S gives 09:08
    // here instead of a time worked out from the clock.
    upcoming->GetMetadata(1)->SetStartTime(sttExpected, EncodeDateTime(2024, 1, 7, 9, 8, 0));
    const TDateTime time = EncodeDateTime(2024, 1, 7, 9, 5, 3);
    // Index 0 makes "Now" the current entry; each plus sign moves one entry on. Three plus signs
    // point past the third and last entry and give an empty text.
    auto expand = [&](const char* iTemplate, const Ref<IPlaylist>& iList) {
        return ExpandTextTemplateEx(
            QString::fromUtf8(iTemplate), Instance(), iList, 0, QString(), time, 3);
    };
    EXPECT_EQ(expand("%b, then %+b at %+S{hh:nn} and %++a [%+++b] %%", upcoming),
        "Now, then Next at 09:08 and Third [] %");
    // The current entry's start is the time less the duration, 09:05:03 - 3 seconds. The plus sign
    // goes before the sign for capitals.
    EXPECT_EQ(expand("%S{hh:nn:ss} %+^b", upcoming), "09:05:00 NEXT");
    EXPECT_EQ(expand("[%b%+b] %h", Ref<IPlaylist>()), "[] 09");
}

TEST_F(ItemTextTemplateTest, ExportAndImportFileNames)
{
    testsupport::TempDir dir;
    Ref<IConfiguration> config(TIniFileConfiguration::Create(dir.Path()));
    fInstance.UseConfig(config.get());
    Ref<IFilePlaylistItem> file(
        static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(Instance())));
    file->SetFilename(QStringLiteral("/music/track.mp3"));
    file->SetTitle(QStringLiteral("A/B"));
    // Without a format in the settings the file keeps its own name.
    EXPECT_EQ(GetExportFilename(Instance(), file, 3), "track.mp3");
    config->WriteString(QStringLiteral("Quorvane"), QStringLiteral("Options"),
        QStringLiteral("ExportFilenameFormat"), QStringLiteral("%${3} %b %Y"));
    // The 3 is padded to 003, the year comes from the instance's clock, and the source file's
    // extension is added after the name. The slash of the title cannot stand in a file name, hence
    // MakeValidFileName.
    EXPECT_EQ(GetExportFilename(Instance(), file, 3), MakeValidFileName("003 A/B 2024") + ".mp3");

    // A digit after the percent sign is the least width: 5 becomes 005 with %3B and 3 becomes 03
    // with %2N, while plain %B%N gives 53.
    EXPECT_EQ(ExpandImportFilename(Instance(), QStringLiteral("/imports"),
                  QStringLiteral("%3B_%2N-%B%N_%h.txt"), EncodeDateTime(2024, 1, 7, 9), 5, 3),
        "/imports/005_03-53_09.txt");
}

} // namespace
