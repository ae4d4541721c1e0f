// Hour templates: every kind of position through XML and JSON (checked by xmllint and
// jq), the retired class names, the timing calculation and the kinds' own rules.

#include "SchedulerTestSupport.h"

#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/DummyDBTemplateItem.h"
#include "scheduler/model/RandomDBTemplateItem.h"
#include "scheduler/model/RegionContainerDBTemplateItem.h"

#include "core/StringsIntf.h"

#include <QFile>

namespace {

// Builds hour templates through the object factory, stores them as XML and JSON, and checks that
// what comes back behaves the same. The fixture creates empty templates and single positions by
// class ID, and writes text to disk so that external tools can judge it independently of the
// code's own readers. Template tests add positions to a template and read results back by index or
// through per-position metadata, so the order of adding matters. The remaining tests work on
// single positions and check starting values, older stored forms and change notices.
class HourTemplateTest : public SchedulerTest {
protected:
    Ref<IDBTemplate> NewTemplate()
    {
        // The concrete class is known here, so a compile-time cast to the interface is enough;
        // objects made by a factory class go through Supports instead.
        return Ref<IDBTemplate>(static_cast<IDBTemplate*>(NewObject<TDBTemplate>(Instance())));
    }
    // Asks each registered position class whether it answers to the ID and instantiates the first
    // that does. An unknown ID records a failure and returns an empty reference. ADD_FAILURE is
    // used because the fatal ASSERT macros need a function returning void.
    Ref<IDBTemplateItem> NewItem(const QString& iClassID)
    {
        for (const Ref<IFactoryClass>& itemClass : fFactory.GetClasses(IDBTemplateItem::IID))
            if (itemClass->SupportsClassID(iClassID))
                return Supports<IDBTemplateItem>(itemClass->CreateInstance(Instance()));
        ADD_FAILURE() << iClassID.toStdString();
        return {};
    }
    QString WriteFile(const QString& iName, const QString& iText)
    {
        // Opening with WriteOnly truncates, so a second call with the same name replaces the text.
        // The local QFile closes and flushes on return, which is why a tool started with the
        // returned path sees the complete text.
        QFile file(fDir.File(iName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iText.toUtf8());
        return file.fileName();
    }
};

TEST_F(HourTemplateTest, EveryKindRoundTripsThroughXMLAndJSON)
{
    Ref<IDBTemplate> original = NewTemplate();
    // The angle bracket and the quotes need escaping in XML, and the quotes in JSON too, so a
    // writer that skips escaping is caught by the tools or by the comparison.
    original->SetName(QStringLiteral("Morning <\"drive\">"));
    original->SetDescription(QStringLiteral("Weekdays"));
    original->SetOptions({ toAutoFloat });
    // The order of this list fixes the indexes used below: 0 is Random, 3 External, 7 Dummy, 10
    // RegionContainer and 13 AllFromSubPlaylist. Inserting a kind anywhere but at the end shifts
    // them, and the count of 14 has to follow as well.
    const QStringList kinds { "Random", "RandomFill", "Specific", "External", "MusicOneSong",
        "MusicBlock", "MusicFill", "Dummy", "StartOfHour", "EndOfHour", "RegionContainer",
        "SubPlaylistContainer", "NextFromSubPlaylist", "AllFromSubPlaylist" };
    for (const QString& kind : kinds)
        original->Add(NewItem(kind));
    // Values away from the defaults on a few kinds.
    Ref<IBaseRandomDBTemplateItem> random
        = Supports<IBaseRandomDBTemplateItem>(original->GetItem(0));
    random->SetFolder(QStringLiteral("17"));
    random->GetAttributes()->SetValue(QStringLiteral("Mood"), QStringLiteral("Calm"));
    random->SetTiming(timSoft);
    // Fixed times are fractions of a day, so five minutes is 5/1440. The negative sign checks that
    // a time before the hour survives storage; the loop below multiplies by 1440 to get -5 back.
    random->SetFixTime(-5.0 / 1440);
    random->SetFixTimeFrame(30);
    random->SetOptions({ tioContainerIfMany, tioResetTiming });
    random->SetHourRestrictions(QString(24, u'0'));
    Ref<IPlaylistItem> dummy = fFactory.CreateDummyPlaylistItem();
    Ref<IExternalDBTemplateItem> external = Supports<IExternalDBTemplateItem>(original->GetItem(3));
    Ref<IPlaylistItem> item = Supports<IPlaylistItem>(
        fFactory.GetClasses(IPlaylistItem::IID).first()->CreateInstance(Instance()));
    item->SetTitle(QStringLiteral("Station ID"));
    external->GetItems()->Add(item);
    Supports<IBaseDummyDBTemplateItem>(original->GetItem(7))->SetItemColor(0x00FF8000);
    // Maps region 3 to sub-playlist 2. The jq query and the check on each copy look for this pair.
    Supports<IRegionContainerDBTemplateItem>(original->GetItem(10))->SetSubPlaylist(3, 2);
    Supports<ISubPlaylistDBTemplateItem>(original->GetItem(13))->SetHourOffset(-1);

    const QString xml = original->GetXML(true);
    EXPECT_EQ(RunTool("xmllint", { "--noout", WriteFile("t.xml", xml) }).ExitCode, 0)
        << xml.toStdString();
    const QString json = original->Save()->AsJSon(true);
    // With -r, jq prints strings raw, one result per line: the name with its quotes unescaped, the
    // number of items, then the mapping of region 3. The key is quoted in the query because JSON
    // object keys are strings.
    const TToolResult jq = RunTool("jq",
        { "-r", ".Name, (.Items | length), .Items[10].Mapping[\"3\"]", WriteFile("t.json", json) });
    EXPECT_EQ(jq.Output, "Morning <\"drive\">\n14\n2\n") << json.toStdString();

    for (bool fromXML : { true, false }) {
        SCOPED_TRACE(fromXML ? "XML" : "JSON");
        Ref<IDBTemplate> copy = NewTemplate();
        if (fromXML)
            LoadXML(copy, xml);
        else
            LoadJSON(copy, json);
        // Fatal on purpose: with fewer positions the indexed reads up to 13 below would have
        // nothing to read.
        ASSERT_EQ(copy->GetCount(), 14);
        // Compares the whole template at once; the checks after it name single values, so a
        // failure shows which part was lost and does not rest on Equals alone.
        EXPECT_TRUE(copy->Equals(Ref<ISerializable>(original.get())));
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(copy->GetItem(i)->GetObjectClassID(), kinds[i]);
        EXPECT_EQ(
            Supports<IRegionContainerDBTemplateItem>(copy->GetItem(10))->GetSubPlaylist(3), 2);
        EXPECT_EQ(
            Supports<IExternalDBTemplateItem>(copy->GetItem(3))->GetItems()->GetItem(0)->GetTitle(),
            "Station ID");
        // The External position was given no summary here; the text comes from the title of its
        // one contained item.
        EXPECT_EQ(copy->GetItem(3)->GetSummary(), "Station ID");
        EXPECT_EQ(copy->GetItem(0)->GetFixTime() * 1440, -5.0);
    }
}

TEST_F(HourTemplateTest, RetiredClassNamesLoadInXMLOnly)
{
    Ref<IDBTemplate> loaded = NewTemplate();
    // The first element has no class at all and must load as a random item. The other three carry
    // names ending in Category, which map to the SubPlaylist kinds checked below.
    LoadXML(loaded,
        QStringLiteral("<DBTemplate Name=\"Old\"><DBTemplateItem Folder=\"4\"/>"
                       "<DBTemplateItem Class=\"AllFromCategory\"/>"
                       "<DBTemplateItem Class=\"NextFromCategory\"/>"
                       "<DBTemplateItem Class=\"CategoryContainer\"/></DBTemplate>"));
    ASSERT_EQ(loaded->GetCount(), 4);
    EXPECT_TRUE(Supports<IRandomDBTemplateItem>(loaded->GetItem(0)));
    EXPECT_TRUE(Supports<IAllFromSubPlaylistDBTemplateItem>(loaded->GetItem(1)));
    EXPECT_TRUE(Supports<INextFromSubPlaylistDBTemplateItem>(loaded->GetItem(2)));
    EXPECT_TRUE(Supports<ISubPlaylistContainerDBTemplateItem>(loaded->GetItem(3)));
    // The JSON reader has no such mapping: a name that XML has just accepted raises an error that
    // quotes it.
    EXPECT_EQ(ExceptionText([&] {
        LoadJSON(loaded, QStringLiteral("{\"Items\":[{\"Class\":\"AllFromCategory\"}]}"));
    }),
        "Unknown class: AllFromCategory");
}

// Positions as (timing, duration, fixed time in seconds, frame, infinite); the expected
// offsets, lengths, gaps and the positions with overflow.
struct TPosition {
    // FixTime is in seconds here and becomes a fraction of a day when the item is built, for
    // example 600 / 86400. Cases that need no fixed time leave it at 0, which the normal positions
    // ignore.
    TTiming Timing;
    double Duration;
    double FixTime = 0;
    int Frame = 0;
    bool Infinite = false;
};
struct TTimingCase {
    const char* What;
    std::vector<TPosition> Positions;
    // These three run parallel to Positions and are indexed without a bounds check, so each needs
    // one entry per position. Overflow instead lists only the indexes of positions expected to
    // carry the flag.
    std::vector<double> Offsets, Durations, Underruns;
    std::vector<int> Overflow;
};

TEST_F(HourTemplateTest, TimingCalculation)
{
    // A gap is booked on the position after it: two items of 240 s end at 480, so the hard one at
    // 600 has an underrun of 120. A backtimed item of 200 s before 600 starts at 400 and itself
    // carries the 300 s left after the first 100. A soft time of 300 with a frame of 60 yields up
    // to 360. An overflowing position gets duration 0; its offset is where it would have started,
    // or -1 behind an infinite one.
    const TTimingCase cases[] = {
        { "a gap before a hard fixed time",
            { { timNormal, 240 }, { timNormal, 240 }, { timHard, 60, 600 } }, { 0, 240, 600 },
            { 240, 240, 60 }, { 0, 0, 120 }, {} },
        { "a hard fixed time cuts the position before it",
            { { timNormal, 400 }, { timHard, 60, 300 } }, { 0, 300 }, { 300, 60 }, { 0, 0 }, {} },
        { "a soft fixed time gives way within its frame",
            { { timNormal, 400 }, { timSoft, 60, 300, 60 } }, { 0, 360 }, { 360, 60 }, { 0, 0 },
            {} },
        { "a soft fixed time without a frame waits for the end",
            { { timNormal, 400 }, { timSoft, 60, 300, 0 } }, { 0, 400 }, { 400, 60 }, { 0, 0 },
            {} },
        { "a backtimed position ends at the fixed time",
            { { timNormal, 100 }, { timBacktimed, 200 }, { timHard, 60, 600 } }, { 0, 400, 600 },
            { 100, 200, 60 }, { 0, 300, 0 }, {} },
        { "a position that does not fit overflows",
            { { timNormal, 500 }, { timNormal, 500 }, { timHard, 60, 300 } }, { 0, 500, 300 },
            { 300, 0, 60 }, { 0, 0, 0 }, { 1 } },
        { "an infinite position fills up to the fixed time",
            { { timNormal, 100, 0, 0, true }, { timNormal, 100 }, { timHard, 60, 600 } },
            { 0, -1, 600 }, { 600, 0, 60 }, { 0, 0, 0 }, { 1 } },
        { "a backtimed position before a fixed time at one minute starts before the hour",
            { { timBacktimed, 120 }, { timHard, 60, 60 } }, { -60, 60 }, { 120, 60 }, { 0, 0 },
            {} },
        { "a fixed first position at the top of the hour", { { timHard, 60, 0 } }, { 0 }, { 60 },
            { 0 }, {} },
    };
    for (const TTimingCase& c : cases) {
        SCOPED_TRACE(c.What);
        Ref<IDBTemplate> hour = NewTemplate();
        // The positions are added as one batch, and the metadata is read only after EndUpdate has
        // closed it.
        hour->BeginUpdate();
        for (const TPosition& p : c.Positions) {
            Ref<IDBTemplateItem> item = NewItem(QStringLiteral("Dummy"));
            item->SetTiming(p.Timing);
            item->SetDuration(p.Duration);
            item->SetFixTime(p.FixTime / 86400);
            item->SetFixTimeFrame(p.Frame);
            item->SetInfinite(p.Infinite);
            hour->Add(item);
        }
        hour->EndUpdate();
        for (std::size_t i = 0; i < c.Positions.size(); ++i) {
            SCOPED_TRACE(i);
            Ref<IDBTemplateItemMetadata> m = hour->GetMetadata(static_cast<int>(i));
            // The fixed times have been divided by 86400, so the comparison allows for the last
            // bits of rounding instead of asking for exact equality.
            EXPECT_DOUBLE_EQ(m->GetCalculatedDuration(tidtOffset), c.Offsets[i]);
            EXPECT_DOUBLE_EQ(m->GetCalculatedDuration(tidtDuration), c.Durations[i]);
            EXPECT_DOUBLE_EQ(m->GetCalculatedDuration(tidtUnderrun), c.Underruns[i]);
            const bool overflow
                = std::count(c.Overflow.begin(), c.Overflow.end(), static_cast<int>(i)) > 0;
            EXPECT_EQ(m->GetStatusFlags().Contains(tisfOverflow), overflow);
        }
    }
}

TEST_F(HourTemplateTest, ChangingAPositionRecalculatesTheTemplate)
{
    Ref<IDBTemplate> hour = NewTemplate();
    Ref<IDBTemplateItem> first = NewItem(QStringLiteral("Dummy"));
    first->SetDuration(100);
    Ref<IDBTemplateItem> second = NewItem(QStringLiteral("Dummy"));
    hour->Add(first);
    hour->Add(second);
    EXPECT_EQ(hour->GetMetadata(1)->GetCalculatedDuration(tidtOffset), 100);
    // Only the item is touched, not the template. The template has to hold this same object and
    // notice its change, moving the second position from 100 to 150. The wait allows the
    // recalculation to come after the setter has returned.
    first->SetDuration(150);
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return hour->GetMetadata(1)->GetCalculatedDuration(tidtOffset) == 150; }));
}

TEST_F(HourTemplateTest, KindsKeepTheirStartingValuesAndReadTheOlderForm)
{
    // A new random item stores its folder; cleared, it stores none and loads back empty.
    Ref<IBaseRandomDBTemplateItem> random
        = Supports<IBaseRandomDBTemplateItem>(NewItem(QStringLiteral("Random")));
    EXPECT_TRUE(random->GetXML().contains(QStringLiteral("Folder=\"unsorted\"")));
    random->SetFolder(QString());
    EXPECT_FALSE(random->GetXML().contains(QStringLiteral("Folder")));
    // This item starts with the folder "unsorted" like any new one, so an empty folder after
    // loading proves that a missing attribute resets the value instead of leaving it alone.
    Ref<IBaseRandomDBTemplateItem> loaded
        = Supports<IBaseRandomDBTemplateItem>(NewItem(QStringLiteral("Random")));
    LoadXML(loaded, random->GetXML());
    EXPECT_EQ(loaded->GetFolder(), "");
    // Child elements of the older form win over the attributes.
    LoadXML(loaded,
        QStringLiteral("<DBTemplateItem Class=\"Random\" Folder=\"1\"><Folder>9</Folder>"
                       "<Type>Jingle</Type></DBTemplateItem>"));
    EXPECT_EQ(loaded->GetFolder(), "9");
    EXPECT_EQ(loaded->GetItemType(), pitJingle);
    // The item still holds the jingle type from the previous load. An unreadable type name must
    // replace it with the unknown type, without raising an error.
    LoadXML(loaded, QStringLiteral("<DBTemplateItem><Type>Nonsense</Type></DBTemplateItem>"));
    EXPECT_EQ(loaded->GetItemType(), pitUnknown);

    Ref<IDBTemplateItem> end = NewItem(QStringLiteral("EndOfHour"));
    EXPECT_EQ(end->GetTiming(), timHard);
    // One hour as a fraction of a day, so the marker is fixed 3600 s after the start of the hour.
    EXPECT_DOUBLE_EQ(end->GetFixTime(), 1.0 / 24);
    EXPECT_TRUE(end->GetOptions().Contains(tioPreventFloat));
    EXPECT_EQ(Supports<IBaseDummyDBTemplateItem>(end)->GetItemTitle(), "End of hour");
    EXPECT_EQ(end->GetSummary(), "End of hour marker");
    EXPECT_TRUE(NewItem(QStringLiteral("MusicFill"))
                    ->GetXML()
                    .contains(QStringLiteral("Infinite=\"true\"")));
    EXPECT_TRUE(NewItem(QStringLiteral("MusicOneSong"))
                    ->GetXML()
                    .contains(QStringLiteral("Duration=\"210.000\"")));
    EXPECT_EQ(NewItem(QStringLiteral("Random"))->GetSummary(), "Random item from folder");
    // Walks the registered classes instead of a fixed list, so a newly registered kind is checked
    // too. The sets are compared whole: an extra capability fails just like a missing one.
    for (const Ref<IFactoryClass>& itemClass : fFactory.GetClasses(IDBTemplateItem::IID)) {
        Ref<IDBTemplateItem> item
            = Supports<IDBTemplateItem>(itemClass->CreateInstance(Instance()));
        EXPECT_EQ(
            item->GetCapabilities(), (TDBTemplateItemCapabilities { ticTiming, ticOpenerCloser }));
    }
}

TEST_F(HourTemplateTest, SetTimingMarksOnlyItsOwnDetail)
{
    Ref<IDBTemplateItem> item = NewItem(QStringLiteral("Dummy"));
    // The recorder has to be attached before the first setter call. Two calls follow but one entry
    // is expected: setting the value the item already has must stay silent, and the real change
    // reports this single detail value.
    TChangeRecorder changes(item.get());
    item->SetTiming(timNormal);
    item->SetTiming(timHard);
    EXPECT_EQ(changes.fChanges, std::vector<std::uint32_t> { 0x20 });
}

TEST_F(HourTemplateTest, RegionMappingForms)
{
    Ref<IRegionContainerDBTemplateItem> region
        = Supports<IRegionContainerDBTemplateItem>(NewItem(QStringLiteral("RegionContainer")));
    // An empty mapping is left out of XML but written as an empty object in JSON.
    EXPECT_FALSE(region->GetXML().contains(QStringLiteral("Mapping")));
    EXPECT_TRUE(region->Save()->AsJSon().contains(QStringLiteral("\"Mapping\":{}")));
    LoadXML(region,
        QStringLiteral("<DBTemplateItem><Mapping Region=\"300\" SubPlaylist=\"4\"/>"
                       "<Mapping SubPlaylist=\"5\"/><Mapping Region=\"2\" SubPlaylist=\"1\"/>"
                       "<Mapping Region=\"2\" SubPlaylist=\"7\"/>"
                       "<CategoryMapping Region=\"9\" Category=\"9\"/></DBTemplateItem>"));
    // Region 300 is pulled down to 255, and an element without a region counts as region 1. Of the
    // two entries for region 2 the later one wins, giving 7. The CategoryMapping element is
    // ignored because Mapping elements are present, so region 9 stays unmapped and reads as 0.
    EXPECT_EQ(region->GetSubPlaylist(255), 4);
    EXPECT_EQ(region->GetSubPlaylist(1), 5);
    EXPECT_EQ(region->GetSubPlaylist(2), 7);
    EXPECT_EQ(region->GetSubPlaylist(9), 0);
    LoadXML(region,
        QStringLiteral(
            "<DBTemplateItem><CategoryMapping Region=\"9\" Category=\"3\"/></DBTemplateItem>"));
    // Without any Mapping element the older CategoryMapping is read, and its category becomes the
    // sub-playlist. Writing then uses the newer element, so loading and saving converts the data.
    EXPECT_EQ(region->GetSubPlaylist(9), 3);
    EXPECT_TRUE(
        region->GetXML().contains(QStringLiteral("<Mapping Region=\"9\" SubPlaylist=\"3\"/>")));
    Ref<IRegionContainerDBTemplateItem> clone
        = Supports<IRegionContainerDBTemplateItem>(region->Clone());
    EXPECT_EQ(clone->GetSubPlaylist(9), 3);
    // The reader adjusts a region that is too high, but a direct call with region 0 raises an
    // error.
    EXPECT_EQ(ExceptionText([&] { region->GetSubPlaylist(0); }), "Range check error");
}

} // namespace
