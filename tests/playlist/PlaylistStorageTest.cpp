// The playlist storage framework: the registration table and format choice, the
// line-based importer with its error items, item lookups and warnings, splitting into
// hours and blocks, and slots read from file names.

#include "StorageTestSupport.h"

#include "core/InstanceDataIntf.h"
#include "playlist/storage/LineBasedPlaylistImporter.h"
#include "playlist/storage/SplitPlaylist.h"
#include "playlist/storage/StorageAttributes.h"

#include "core/DateTimeRoutines.h"
#include "core/InterfacedObject.h"
#include "core/StringsIntf.h"

namespace {

// Answers "known" with an item, "nothing" with none and raises for any other ID.
class TLookupStub : public TInterfacedObject, public IItemLookup {
public:
    // The instance data is kept because Answer makes its item with NewObject, which has to be
    // given it.
    explicit TLookupStub(const Ref<IInstanceData>& iInstance)
        : fInstance(iInstance)
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IItemLookup>(this, iIID, oObject);
    }
    // The three lookups share one answer, so a test's outcome rests on the text of the ID alone
    // and not on which kind of lookup the importer asks for.
    Ref<IPlaylistItem> LookupByID(const QString& iID) override { return Answer(iID); }
    Ref<IPlaylistItem> LookupByInternalID(const QString& iID) override { return Answer(iID); }
    Ref<IPlaylistItem> LookupByExternalID(const QString& iID) override { return Answer(iID); }

private:
    Ref<IPlaylistItem> Answer(const QString& iID)
    {
        // A null result is a lookup that ran well and found nothing. It has to stay distinct from
        // the exception below: the importer adds neither an item nor a warning for it.
        if (iID == QLatin1String("nothing"))
            return {};
        // The text matters, since LookupsWithoutADatabaseGiveErrorItemsAndAWarningEach expects it
        // word for word, both as the title of the error item and as the warning.
        if (iID != QLatin1String("known"))
            throw Exception(QStringLiteral("No such item: %1").arg(iID));
        Ref<IPlaylistItem> item(
            static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(fInstance)));
        item->SetTitle(QStringLiteral("Known"));
        return item;
    }
    Ref<IInstanceData> fInstance;
};

// One entry per line: "bad" is refused, "id:X" is looked up by external ID, any other
// line becomes a file item titled with it.
class TTestLineImporter : public TLineBasedPlaylistImporter {
public:
    static const TClassInfo& ClassInfo()
    {
        // Built once, on the first call, and shared by all instances. LineImporter creates this
        // class directly, so the tests that use it don't depend on the extension given here.
        static const TClassInfo sInfo
            = TClassInfo::Of<TTestLineImporter, TLineBasedPlaylistImporter>("TTestLineImporter",
                Attributes(ClassIDAttribute("TestLines"), SupportsExtensionAttribute("lines")));
        return sInfo;
    }
    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    // The base class calls this for the lines of the file one after another. A line can end in
    // three ways: an item added, nothing added, or an exception that the base turns into an error
    // item. An empty line falls through to the last branch and becomes an item with an empty
    // title.
    void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist, std::int32_t,
        std::int32_t, TFileImportTasks, const Ref<IProgressIndicator>&) override
    {
        // EInvalidLine gives up this line only. The import goes on with the next one, and the
        // message becomes the title of the error item.
        if (iLine == QLatin1String("bad"))
            throw EInvalidLine(QStringLiteral("Unreadable line"));
        Ref<IPlaylistItem> item;
        if (iLine.startsWith(QLatin1String("id:"))) {
            // mid(3) drops the "id:" prefix, so "id:42" asks for "42". The result comes back
            // through item, which is null until then.
            LookupItem(iLine.mid(3), lkExternalID, item);
        } else {
            item = Ref<IPlaylistItem>(
                static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(fInstance)));
            item->SetTitle(iLine);
        }
        // A lookup that found nothing leaves item null, and such a line takes no place in the
        // list: "id:known", "id:nothing" and "id:42" give two items from three lines.
        if (item)
            iPlaylist->Add(item);
    }
};

// "name=seconds" lines: a file item of that duration; the durations of the items are
// doubled once every line was read, after the items joined the playlist.
class TTestDurationImporter : public TLineBasedPlaylistImporter {
public:
    static const TClassInfo& ClassInfo()
    {
        // Here the extension counts: the test registers this class and then loads "list.durations"
        // through the playlist, which finds the importer by that ending.
        static const TClassInfo sInfo
            = TClassInfo::Of<TTestDurationImporter, TLineBasedPlaylistImporter>(
                "TTestDurationImporter",
                Attributes(
                    ClassIDAttribute("TestDurations"), SupportsExtensionAttribute("durations")));
        return sInfo;
    }
    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    // Changes the items after the base class has put them in the playlist, so any times worked out
    // while they were being added no longer fit. The playlist that loads the file has to end up
    // with the times of the changed items.
    Ref<IPlaylist> DoLoadPlaylist(const QString& iFilename, const Ref<IItemLookup>& iLookup,
        TFileImportTasks iTasks, const Ref<IProgressIndicator>& iProgress) override
    {
        // The qualified call runs the whole line loop of the base, with ParseLine below adding the
        // items, before any duration is touched. Without the qualification the method would call
        // itself.
        Ref<IPlaylist> playlist
            = TLineBasedPlaylistImporter::DoLoadPlaylist(iFilename, iLookup, iTasks, iProgress);
        for (std::int32_t i = 0; i < playlist->GetCount(); ++i)
            playlist->GetItem(i)->SetDuration(2 * playlist->GetItem(i)->GetDuration());
        return playlist;
    }
    void ParseLine(const QString& iLine, const Ref<IPlaylist>& iPlaylist, std::int32_t,
        std::int32_t, TFileImportTasks, const Ref<IProgressIndicator>&) override
    {
        Ref<IPlaylistItem> item(
            static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(fInstance)));
        item->SetTitle(iLine.section(u'=', 0, 0));
        item->SetDuration(iLine.section(u'=', 1).toDouble());
        iPlaylist->Add(item);
    }
};

class PlaylistStorageTest : public StorageTest {
protected:
    // Makes a new importer on every call, so its warnings start out empty. A test that looks at
    // warnings must hold on to the importer it loaded with.
    Ref<IPlaylistImporter> LineImporter()
    {
        return Ref<IPlaylistImporter>(
            static_cast<IPlaylistImporter*>(NewObject<TTestLineImporter>(Instance())));
    }
    // Hands the file straight to the given importer, so no choice by extension takes place. Every
    // call writes the same "list.lines", replacing the text of the call before; error items quote
    // that path.
    Ref<IPlaylist> LoadLines(const Ref<IPlaylistImporter>& iImporter, const QByteArray& iText,
        const Ref<IItemLookup>& iLookup = {})
    {
        return iImporter->LoadPlaylist(Write("list.lines", iText), iLookup, {}, {});
    }
    // Searches the classes registered for one kind of interface, since an importer and an exporter
    // may share an ID, as "QVP" does. The result is null for an unknown ID, and the tests use it
    // unchecked, so they must name a registered class.
    Ref<IFileStorageClass> StorageClass(const TGUID& iKind, const QString& iClassID)
    {
        for (const Ref<IFactoryClass>& factoryClass : fStorageFactory.GetClasses(iKind))
            if (factoryClass->GetClassID() == iClassID)
                return Supports<IFileStorageClass>(factoryClass);
        return {};
    }
};

// Keeps the order of the list, so comparing the result with a fixed list checks the order of
// registration as well as the members.
QStringList ClassIDs(const QList<Ref<IFactoryClass>>& iClasses)
{
    QStringList ids;
    for (const Ref<IFactoryClass>& factoryClass : iClasses)
        ids.append(factoryClass->GetClassID());
    return ids;
}

// The order is part of the contract, because the first class registered for an extension serves
// it. A new native format has to be entered in these lists at its place.
TEST_F(PlaylistStorageTest, NativeFormatsRegisterInOrderWithTheirExtensionsAndFilters)
{
    EXPECT_EQ(ClassIDs(fStorageFactory.GetClasses(IPlaylistImporter::IID)),
        QStringList({ "QVP", "QVPJ", "QVD", "QVPX", "QPVEImport", "M3U", "M3U8", "M3UUrlEncoded",
            "CSV", "Zara" }));
    EXPECT_EQ(ClassIDs(fStorageFactory.GetClasses(IPlaylistExporter::IID)),
        QStringList({ "QVP", "QVPJ", "QVPEExport", "M3U", "ExtM3U", "M38U", "HTML", "ExtHTML",
            "CustomText" }));

    // Extensions are compared without their dot, and capitals are accepted: "QVP" matches while
    // ".qvp" does not.
    Ref<IFileStorageClass> qvp = StorageClass(IPlaylistImporter::IID, "QVP");
    EXPECT_TRUE(qvp->SupportsExtension("QVP"));
    EXPECT_FALSE(qvp->SupportsExtension(".qvp"));

    Ref<IFileStorageClass> json = StorageClass(IPlaylistImporter::IID, "QVPJ");
    // Each extension has its own "description=pattern" entry. The entries contain spaces, so the
    // comma text puts them in quotes.
    EXPECT_EQ(json->GetFileFilter()->GetCommaText(),
        QStringLiteral("\"Playlist (JSON) (*.qvpj)=*.qvpj\",\"Playlist (JSON) (*.json)=*.json\""));
    // Of the two extensions in the filter, the first is the default.
    EXPECT_EQ(json->GetDefaultExtension(), "qvpj");
    EXPECT_EQ(
        StorageClass(IPlaylistImporter::IID, "QVD")->GetExtensions()->GetCommaText(), "qvd,qvt");

    // An importer hands out the exporter of its format, or none.
    EXPECT_TRUE(Supports<IPlaylistExporter>(Importer("QVPJ")->CreateExporter()));
    // These two formats can be read but have no exporter to hand out, so the reference is null.
    EXPECT_FALSE(Importer("QVD")->CreateExporter());
    EXPECT_FALSE(Importer("QVPX")->CreateExporter());
}

TEST_F(PlaylistStorageTest, APlaylistPicksItsFormatByExtensionAndReportsUnknownOnes)
{
    Ref<IPlaylist> playlist = NewPlaylist();
    playlist->SetTitle("Morning");
    playlist->Add(NewFileItem("/music/a.mp3", "A"));
    playlist->SaveToFile(Path("list.json"));
    // The opening brace shows that ".json" reached the JSON exporter, although the class ID and
    // its default extension are "qvpj".
    EXPECT_TRUE(Read(Path("list.json")).startsWith("{"));
    // The first class registered for an extension serves it: plain M3U for ".m3u".
    playlist->SaveToFile(Path("list.m3u"));
    // The extended form would start with a header line. A lone path ended by CR LF shows that the
    // plain exporter wrote the file.
    EXPECT_EQ(Read(Path("list.m3u")), "/music/a.mp3\r\n");

    Ref<IPlaylist> loaded = NewPlaylist();
    loaded->LoadFromFile(Path("list.json"));
    EXPECT_EQ(loaded->GetTitle(), "Morning");
    EXPECT_EQ(Titles(loaded), QStringList({ "A" }));

    // The ending is checked before the list is touched: the failed load must leave the item of the
    // earlier one in place, as the last check shows.
    EXPECT_EQ(ExceptionText([&] { loaded->LoadFromFile(Path("list.xyz")); }),
        "Unknown file extension: .xyz");
    EXPECT_EQ(Titles(loaded), QStringList({ "A" }));
}

// A playlist loaded from a file holds the calculated data that a new calculation of the
// same places gives: after a native file, and after an importer that changed items once
// they were in its playlist.
TEST_F(PlaylistStorageTest, ALoadedPlaylistHoldsTheDataOfAFreshCalculation)
{
    // The list mixes rising durations, a hard fixed time, an error item and a played place, so
    // that the totals, the counts and the times of the places all have something to get wrong.
    Ref<IPlaylist> saved = NewPlaylist();
    // Times are fractions of a day, so 0.25 is 06:00. Durations are in seconds.
    saved->SetBaseTime(0.25);
    for (int i = 0; i < 6; ++i) {
        Ref<IFilePlaylistItem> item = NewFileItem(QStringLiteral("/music/%1.mp3").arg(i));
        item->SetDuration(600 + 60 * i);
        if (i == 4) {
            item->SetTiming(timHard);
            // 1/48 of a day is half an hour, so the item is fixed at 06:30. The four items before
            // it last 600 + 660 + 720 + 780 = 2760 seconds, which laid end to end from 06:00 reach
            // 06:46. The fixed time therefore conflicts with the natural start.
            item->SetFixTime(0.25 + 1.0 / 48);
        }
        saved->Add(item);
    }
    Ref<IPlaylistItem> error(
        static_cast<IErrorPlaylistItem*>(NewObject<TStandInErrorPlaylistItem>(Instance())));
    error->SetTitle("Missing");
    saved->Add(error);
    // Set on the place and not on the item, so the state must pass through the file with the place
    // for the remaining count and the active duration to agree afterwards.
    saved->GetMetadata(0)->SetState(pisPlayed);

    // Gathers the calculated figures as text, so one comparison covers them all and a failure
    // prints both lists. Nine decimals of a day are steps of about 0.09 milliseconds, fine enough
    // for start times yet coarse enough to hide rounding in the last bits of a double.
    auto snapshot = [](const Ref<IPlaylist>& iPlaylist) {
        QStringList data { QString::number(iPlaylist->GetDuration()),
            QString::number(iPlaylist->GetEffectiveDuration()),
            QString::number(iPlaylist->GetActiveDuration()),
            QString::number(iPlaylist->GetEndTime(), 'f', 9),
            QString::number(iPlaylist->GetNextFixedTime(), 'f', 9),
            QString::number(iPlaylist->GetRemainingCount()),
            QString::number(iPlaylist->GetErrorCount()),
            QString::number(iPlaylist->GetUnderrunCount()) };
        for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i) {
            Ref<IPlaylistItemMetadata> place = iPlaylist->GetMetadata(i);
            data.append(QStringLiteral("%1 %2 %3")
                            .arg(place->GetStartTime(sttCalculated), 0, 'f', 9)
                            .arg(place->GetCalculatedDuration(cdtUnderrun))
                            .arg(place->GetStatusFlags().Bits()));
        }
        return data;
    };
    for (const char* name : { "day.qvp", "day.qvpj" }) {
        SCOPED_TRACE(name);
        saved->SaveToFile(Path(name));
        Ref<IPlaylist> loaded = NewPlaylist();
        loaded->LoadFromFile(Path(name));
        // Must be taken before UpdateBacktiming. Taken later, it would hold the new calculation
        // and the last comparison would prove nothing about what the load left behind.
        const QStringList data = snapshot(loaded);
        // Agreement with the saved list shows that the file lost nothing the calculation needs;
        // agreement after UpdateBacktiming shows that the load had already finished its own
        // calculation.
        EXPECT_EQ(data, snapshot(saved));
        loaded->UpdateBacktiming();
        EXPECT_EQ(data, snapshot(loaded));
    }

    // Has to come before the load, which looks up the importer in this factory.
    fStorageFactory.Register<TTestDurationImporter>(IPlaylistImporter::IID);
    Ref<IPlaylist> loaded = NewPlaylist();
    loaded->LoadFromFile(Write("list.durations", "a=10\nb=20\n"));
    // The lines give 10 and 20, doubled to 20 and 40, so the total is 60. Figures left over from
    // before the doubling would give 30, and 20 instead of 40 for the last place.
    EXPECT_DOUBLE_EQ(loaded->GetDuration(), 60);
    EXPECT_DOUBLE_EQ(loaded->GetMetadata(1)->GetCalculatedDuration(cdtRemaining), 40);
}

TEST_F(PlaylistStorageTest, AnUnreadableLineBecomesOneErrorItemAtItsPlace)
{
    Ref<IPlaylist> playlist = LoadLines(LineImporter(), "one\r\nbad\r\nthree\r\n");
    ASSERT_EQ(playlist->GetCount(), 3);
    EXPECT_EQ(Titles(playlist), QStringList({ "one", "Unreadable line", "three" }));
    Ref<IPlaylistItem> error = playlist->GetItem(1);
    EXPECT_TRUE(Supports<IErrorPlaylistItem>(error));
    EXPECT_EQ(error->GetArtist(), "ERROR");
    // An error item always fails its check, and with a text of its own, not with the message of
    // the bad line, which is in the title.
    EXPECT_EQ(error->ErrorCheck(), "Item marked as erroneous in options");
    // The comment holds four parts separated by CR: the file, a part not checked here, the line
    // number and the line as read.
    const QStringList context = error->GetComment().split('\r');
    ASSERT_EQ(context.size(), 4);
    EXPECT_EQ(context[0], Path("list.lines"));
    EXPECT_EQ(context[2], "Line 1");
    EXPECT_EQ(context[3], "bad");
}

// CR LF counts as one break, but LF CR as two. "a\n\rb\r\rc\n" therefore has an empty line between
// "a" and "b" and another between "b" and "c", which makes five items.
TEST_F(PlaylistStorageTest, EmptyAndGarbageFilesLoadWithoutWarnings)
{
    Ref<IPlaylistImporter> importer = LineImporter();
    // An empty file has no lines at all, not one empty line that would become an item without a
    // title.
    EXPECT_EQ(LoadLines(importer, "")->GetCount(), 0);
    // Line breaks of every kind; empty lines inside are kept, a final break adds none.
    EXPECT_EQ(Titles(LoadLines(importer, "a\n\rb\r\rc\n")), QStringList({ "a", "", "b", "", "c" }));

    QByteArray garbage;
    // Even rounds add a line of stray bytes, which the importer takes as a title, and odd rounds
    // add "bad". Half of the 100000 lines are thus refused.
    for (int i = 0; i < 100000; ++i)
        garbage += (i % 2 ? "bad\n" : "\x01\xff<{\n");
    Ref<IPlaylist> playlist = LoadLines(importer, garbage);
    EXPECT_EQ(playlist->GetCount(), 100000);
    EXPECT_EQ(playlist->GetErrorCount(), 50000);
    // Refused lines leave their trace in error items alone. Warnings come from failed lookups, so
    // 50000 bad lines add none.
    EXPECT_EQ(importer->GetWarnings()->GetCount(), 0);
}

TEST_F(PlaylistStorageTest, LookupsWithoutADatabaseGiveErrorItemsAndAWarningEach)
{
    Ref<IPlaylistImporter> importer = LineImporter();
    // No lookup is passed, so every "id:" line fails in the same way, whatever its ID.
    Ref<IPlaylist> playlist = LoadLines(importer, "id:1\nid:2\n");
    EXPECT_EQ(Titles(playlist),
        QStringList(
            { "No active database connection found.", "No active database connection found." }));
    EXPECT_EQ(importer->GetWarnings()->GetCount(), 2);

    // A second import with the same object adds its warnings to the first's.
    Ref<IItemLookup> lookup(new TLookupStub(Instance()));
    playlist = LoadLines(importer, "id:known\nid:nothing\nid:42\n", lookup);
    EXPECT_EQ(Titles(playlist), QStringList({ "Known", "No such item: 42" }));
    EXPECT_TRUE(playlist->GetItem(1)->GetComment().contains("Line 2"));
    // Two warnings from the first import and one from the second. "id:nothing" raised nothing and
    // so adds no warning.
    EXPECT_EQ(importer->GetWarnings()->GetCommaText(),
        "\"No active database connection found.\",\"No active database connection "
        "found.\",\"No such item: 42\"");
}

// A playlist of items with the titles; "*" before a title gives a hard fixed time.
class SplitTest : public StorageTest {
protected:
    Ref<IPlaylist> Items(const QStringList& iTitles, double iDuration = 60)
    {
        Ref<IPlaylist> playlist = NewPlaylist();
        // Each title is copied, because the star is cut from it before it is used.
        for (QString title : iTitles) {
            Ref<IFilePlaylistItem> item = NewFileItem("/music/x.mp3");
            if (title.startsWith('*')) {
                title.remove(0, 1);
                item->SetTiming(timHard);
                // Every starred item gets the same time, noon. The split by fixed time still cuts
                // at each of them, so the times need not differ or rise.
                item->SetFixTime(0.5);
            }
            item->SetTitle(title);
            item->SetDuration(iDuration);
            playlist->Add(item);
        }
        return playlist;
    }
    // "part: titles" for every part.
    QStringList Split(const Ref<IPlaylist>& iPlaylist, TPlaylistSplitMode iMode, int iFirst,
        const QString& iParameter)
    {
        TPlaylistParts parts;
        // The first part is numbered iFirst and the following ones count up from there. The parts
        // are returned through the map-like parts argument, as pairs of number and playlist.
        SplitPlaylist(Instance(), iPlaylist, iMode, iFirst, parts, iParameter);
        QStringList result;
        for (const auto& [number, part] : parts)
            result.append(QStringLiteral("%1: %2").arg(number).arg(Titles(part).join(' ')));
        return result;
    }
};

TEST_F(SplitTest, EachModeCutsWhereThePartSays)
{
    // One list serves two modes: the separator is either dropped or becomes the first item of the
    // part it opens.
    const QStringList separated { "A", "sep", "B", "C", "sep", "D" };
    struct TCase {
        TPlaylistSplitMode Mode;
        QStringList Titles;
        int First;
        QString Parameter;
        QStringList Expected;
    } cases[] = {
        { smNone, { "A", "B" }, 1, {}, { "1: A B" } },
        { smNone, { "A", "B" }, 0, {}, { "0: A B" } },
        { smFixedTime, { "*A", "B", "*C" }, 0, {}, { "0: A B", "1: C" } },
        { smExactTitleRemove, separated, 1, "sep", { "1: A", "2: B C", "3: D" } },
        { smExactTitle, separated, 1, "sep", { "1: A", "2: sep B C", "3: sep D" } },
        { smTitle, { "A", "news 1", "B" }, 1, "news", { "1: A", "2: news 1 B" } },
        { smTitleRemove, { "news", "A", "news 2", "B" }, 1, "news", { "1: A", "2: B" } },
        { smExactTitle, { "A", "news 1" }, 1, "news", { "1: A news 1" } },
    };
    // A cut before any item has been collected makes no empty part: "*A" at the start still
    // belongs to part 0, and a removed "news" at the start leaves "A" in part 1. The title modes
    // accept "news 1" for "news", while the exact modes want the whole title and so leave that
    // list in one part.
    for (const TCase& c : cases)
        EXPECT_EQ(Split(Items(c.Titles), c.Mode, c.First, c.Parameter), c.Expected)
            << EnumTypeInfo<TPlaylistSplitMode>().Names[c.Mode].toStdString();
}

TEST_F(SplitTest, DurationClosesAPartOnceItIsLongEnoughAndNeedsALimit)
{
    // 240 + 240 = 480 is below 600, so C is still added. At 720 the part is closed with C in it,
    // and D starts the next one. Parts may thus run over the limit.
    EXPECT_EQ(Split(Items({ "A", "B", "C", "D" }, 240), smDuration, 0, "600"),
        QStringList({ "0: A B C", "1: D" }));
    // The limit can also be written as a time, here 300 seconds. B brings the part to 480 and
    // closes it, and with no items left no empty part follows.
    EXPECT_EQ(Split(Items({ "A", "B" }, 240), smDuration, 0, "0:05:00"), QStringList({ "0: A B" }));
    EXPECT_EQ(ExceptionText([&] { Split(Items({ "A" }), smDuration, 0, ""); }),
        "When splitting by duration, a valid duration must be specified.");
    EXPECT_EQ(
        ExceptionText([&] { Split(Items({ "A" }), smTitle, 0, ""); }), "Title was not specified.");
}

// The slot is read from the name alone, so none of these files has to exist. Folder and ending are
// ignored, with slashes or backslashes, and a two-digit year such as 26 means 2026.
TEST_F(PlaylistStorageTest, FilenameToSlotReadsDateHourAndBlock)
{
    struct TCase {
        const char* Name;
        TPlaylistImportStyle Style;
        bool Matches;
        int Year, Month, Day, Hour, Block;
    } cases[] = {
        { "/x/261217.txt", isDay, true, 2026, 12, 17, 0, 0 },
        { "20261217", isDay, true, 2026, 12, 17, 0, 0 },
        { "C:\\Logs\\2026-12-17.log", isDay, true, 2026, 12, 17, 0, 0 },
        { "26-1-17", isDay, false, 0, 0, 0, 0, 0 },
        { "19991217", isDay, false, 0, 0, 0, 0, 0 },
        { "2026121705", isHour, true, 2026, 12, 17, 5, 0 },
        { "26-12-17-23.csv", isHour, true, 2026, 12, 17, 23, 0 },
        { "2026121705-3", isBlock, true, 2026, 12, 17, 5, 3 },
        { "202612170503", isBlock, false, 0, 0, 0, 0, 0 },
        { "20261217", isBlock, false, 0, 0, 0, 0, 0 },
    };
    Ref<IPlaylistImporter> importer = Importer("QVP");
    for (const TCase& c : cases) {
        // Values that no match can give, so it shows whether the call wrote to its outputs.
        TDateTime slot = -5;
        std::int32_t block = -5;
        // Stops the test on a mismatch, since the checks below read outputs that would then have
        // no meaning.
        ASSERT_EQ(importer->FilenameToSlot(c.Name, c.Style, slot, block), c.Matches) << c.Name;
        if (!c.Matches) {
            // A name that doesn't match must leave the caller's slot as it was.
            EXPECT_EQ(slot, -5);
            continue;
        }
        // The hour is a fraction of the day: 05:00 adds 5/24 to the date.
        EXPECT_DOUBLE_EQ(slot, EncodeDateTime(c.Year, c.Month, c.Day) + c.Hour / 24.0) << c.Name;
        // The styles without a block still write one, 0, over the starting value.
        EXPECT_EQ(block, c.Block) << c.Name;
    }
    // "261317" has the right shape but names month 13. That raises an exception, unlike a name of
    // the wrong shape, for which the call returns false.
    TDateTime slot = 0;
    std::int32_t block = 0;
    EXPECT_FALSE(
        ExceptionText([&] { importer->FilenameToSlot("261317", isDay, slot, block); }).isEmpty());
}

} // namespace
