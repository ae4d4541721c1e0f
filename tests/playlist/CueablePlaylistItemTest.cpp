// The playable and cueable items: where playback, the display and the audible part end,
// how positions are stored and read back in every form, and what reaches the item from
// its marker list.

#include "PlaylistTestSupport.h"

#include "playlist/CuePositionRoutines.h"
#include "playlist/SilencePlaylistItem.h"
#include "playlist/TrackCueDataItem.h"

#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"

#include <cmath>
#include <limits>
#include <map>
#include <random>

namespace {

// An instance whose fade options and default fade duration a test sets.
class TFadeInstance : public TInstanceStub<> {
public:
    TGlobalOptions GetOptions() override { return fOptions; }
    // Applies where an item's own fade duration is 0: a fade-out at 170 then ends at 172.
    double GetDefaultFadeDuration() override { return 2; }
    TGlobalOptions fOptions;
};

// Not a number can't be mistaken for an expected result. It also equals nothing, itself included,
// so it has to be tested with isnan.
constexpr double kAny = std::numeric_limits<double>::quiet_NaN();

// One set of stored positions with the six values the item must derive from it on a length of 180
// seconds.
struct TPositionCase {
    const char* Name;
    // A map runs through its keys in enum order, so the positions are set in that order however a
    // case lists them.
    std::map<TCuePositionType, double> Stored;
    double FadeDuration;
    TGlobalOptions Options;
    // kAny: not checked.
    double PlaybackEnd, PlaybackDuration, Preroll, DisplayEnd, FadeEnd, Audible;
};

class CueablePlaylistItemTest : public ::testing::Test {
protected:
    // Items reach the factory through the instance, so it is put in place before the first item is
    // made.
    CueablePlaylistItemTest() { fInstance.UseFactory(&fFactory); }

    Ref<IPlaylistItem> NewItem(double iDuration = 180)
    {
        Ref<IPlaylistItem> item(
            static_cast<IPlaylistItem*>(NewObject<TSilencePlaylistItem>(&fInstance)));
        item->SetDuration(iDuration);
        return item;
    }
    QString XMLOf(const Ref<IPlaylistItem>& iItem, std::uint32_t iFilter = 0)
    {
        return iItem->GetFilteredXML(iFilter);
    }

    TFactoryStub fFactory;
    TFadeInstance fInstance;
};

TEST_F(CueablePlaylistItemTest, EndsAndDurationsFollowThePositions)
{
    // The numbers after the options follow the last line of the struct. With a cue-in at 2 and a
    // fade-out at 170, playback ends at 170 and lasts 170 - 2 = 168. The fade runs the default 2 s
    // on to 172, so 172 - 2 = 170 seconds are audible. With a preroll at 4 and a cue-in at 1, the
    // effective preroll is 4 - 1 = 3 and playback lasts 180 - 4 = 176. A fade-end behind the
    // cue-out is ignored, and the fade is worked out from its duration instead, but stops at the
    // cue-out: 170 + 5 gives 174, not 175.
    const TPositionCase cases[] = {
        { "nothing set", {}, 0, {}, 180, 180, 0, 180, 180, 180 },
        { "cue-in and fade-out, default fade", { { ptCueIn, 2 }, { ptFadeOut, 170 } }, 0, {}, 170,
            168, 0, 180, 172, 170 },
        { "start-next from the end", { { ptStartNext, -10 } }, 0, {}, 170, 170, 0, 180, 180, 180 },
        { "cue-out before the start stays set", { { ptCueOut, -200 } }, 0, {}, 0.001, 0.001, 0,
            0.001, 0.001, 0.001 },
        { "a cue-in drops that cue-out", { { ptCueOut, -200 }, { ptCueIn, 1 } }, 0, {}, 180, 179, 0,
            0.001, 180, 179 },
        { "fade-out before the cue-in", { { ptCueIn, 5 }, { ptFadeOut, 3 } }, 0, {}, 180, 175, 0,
            180, 180, 175 },
        { "preroll after the cue-in", { { ptPreroll, 4 }, { ptCueIn, 1 } }, 0, {}, 180, 176, 3, 180,
            kAny, kAny },
        { "start-next ends the display with its option", { { ptStartNext, 150 } }, 0,
            { goStartNextEffectiveEnd }, 150, 150, 0, 150, 180, 180 },
        { "start-next without the option", { { ptStartNext, 150 } }, 0, {}, 150, 150, 0, 180, kAny,
            kAny },
        { "fade-out ends the display with its option", { { ptFadeOut, 170 } }, 0,
            { goFadeOutEffectiveEnd }, 170, 170, 0, 170, 172, 172 },
        { "fade-end before the cue-out",
            { { ptFadeOut, 170 }, { ptFadeEnd, 173 }, { ptCueOut, 174 } }, 0, {}, 170, 170, 0, 174,
            173, 173 },
        { "fade-end after the cue-out is dropped",
            { { ptFadeOut, 170 }, { ptFadeEnd, 175 }, { ptCueOut, 174 } }, 0, {}, kAny, kAny, kAny,
            kAny, 172, kAny },
        { "dropped fade-end, long fade stops at the cue-out",
            { { ptFadeOut, 170 }, { ptFadeEnd, 175 }, { ptCueOut, 174 } }, 5, {}, kAny, kAny, kAny,
            kAny, 174, kAny },
        { "fade ends at the cue-out", { { ptFadeOut, 170 }, { ptCueOut, 171 } }, 5, {}, kAny, kAny,
            kAny, kAny, 171, kAny },
        { "fade-out to cue-out", { { ptFadeOut, 170 }, { ptCueOut, 178 } }, 5,
            { goFadeOutToCueOut }, kAny, kAny, kAny, kAny, 178, kAny },
    };
    for (const TPositionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The instance is shared by all cases, so the options are replaced each time, also by an
        // empty set. Otherwise the effective-end options of one row would carry over into the
        // next.
        fInstance.fOptions = c.Options;
        Ref<IPlaylistItem> item = NewItem();
        item->SetFadeDuration(c.FadeDuration);
        for (const auto& [type, value] : c.Stored)
            item->SetCuePosition(type, value);
        // The order has to match the names below, because both arrays are read with the same
        // index.
        const std::pair<double, double> checks[]
            = { { c.PlaybackEnd, item->GetEffectivePlaybackEnd() },
                  { c.PlaybackDuration, item->GetEffectivePlaybackDuration() },
                  { c.Preroll, item->GetEffectivePreroll() },
                  { c.DisplayEnd, item->GetEffectiveDisplayEnd() },
                  { c.FadeEnd, item->GetFadeEnd() }, { c.Audible, item->GetAudibleDuration() } };
        const char* const names[] = { "playback end", "playback duration", "preroll", "display end",
            "fade end", "audible" };
        for (int i = 0; i < 6; ++i)
            if (!std::isnan(checks[i].first)) {
                // The tolerance takes up rounding from the additions and subtractions; positions
                // themselves are kept to the millisecond, far coarser than 1e-9.
                EXPECT_NEAR(checks[i].second, checks[i].first, 1e-9) << names[i];
            }
    }
}

// The playback end is where the sanitized positions end playback: cue-out, start-next or
// else fade-out, whichever comes first. Checked against SanitizeCuePositions on positions
// drawn around the item's edges, each other and out of range.
TEST_F(CueablePlaylistItemTest, ThePlaybackEndIsTheOneOfTheSanitizedPositions)
{
    // A fixed seed draws the same positions in each run, so a failing round can be repeated.
    std::mt19937 random(157);
    // For a length of 10 these hit the edges: 9.999 is the last millisecond before the end, 10 the
    // end itself and 10.5 beyond it. Of the negative ones, -10 falls on the start and -20 before
    // it.
    const double values[] = { 0, 0.5, 1, 5, 9.999, 10, 10.5, 20, -1, -5, -10, -20 };
    // The upper bound is inclusive, hence the size less one.
    std::uniform_int_distribution<int> pick(0, std::size(values) - 1);
    const TCuePositionType types[] = { ptCueIn, ptCueOut, ptStartNext, ptFadeOut, ptPreroll };
    for (int round = 0; round < 2000; ++round) {
        Ref<IPlaylistItem> item = NewItem(10);
        // About half of the positions stay unset in a round, which also covers the combinations
        // where one of them is missing.
        for (TCuePositionType type : types)
            if (random() % 2)
                item->SetCuePosition(type, values[pick(random)]);
        // Sanitizing gets the effective positions, in which negative values have already been
        // turned into times from the start.
        const TCuePositions s = SanitizeCuePositions(item->GetEffectiveCuePositions(), 10);
        // Without any position the item plays its whole length. A position of 0 counts as not set
        // and must not pull the end to the start.
        double end = 10;
        if (s[ptCueOut] > 0)
            end = std::min(end, s[ptCueOut]);
        // A start-next keeps the fade-out from counting even when the fade-out is earlier: with a
        // sanitized start-next at 9.999 and a fade-out at 5, the end is 9.999.
        if (s[ptStartNext] > 0)
            end = std::min(end, s[ptStartNext]);
        else if (s[ptFadeOut] > 0)
            end = std::min(end, s[ptFadeOut]);
        // The assertion stops at the first round that differs and prints the item's XML, which
        // shows the positions drawn.
        ASSERT_DOUBLE_EQ(item->GetEffectivePlaybackEnd(), end)
            << item->GetFilteredXML(0).toStdString();
    }
}

TEST_F(CueablePlaylistItemTest, NegativePositionsCountFromTheEndAndNeverBeforeTheStart)
{
    Ref<IPlaylistItem> item = NewItem();
    item->SetCuePosition(ptStartNext, -10);
    item->SetCuePosition(ptCueOut, -200);
    item->SetCuePosition(ptCueIn, -200);
    item->SetCuePosition(ptFadeIn, 3);
    EXPECT_DOUBLE_EQ(item->GetEffectiveCuePosition(ptStartNext), 170);
    // 180 - 200 is -20, before the start. The cue-out is held at one millisecond because 0 would
    // read as not set, while a cue-in may fall to 0.
    EXPECT_DOUBLE_EQ(item->GetEffectiveCuePosition(ptCueOut), 0.001);
    EXPECT_DOUBLE_EQ(item->GetEffectiveCuePosition(ptCueIn), 0);
    EXPECT_DOUBLE_EQ(item->GetEffectiveCuePosition(ptFadeIn), 3);
    // A position never set reads as 0.
    EXPECT_DOUBLE_EQ(item->GetEffectiveCuePosition(ptOutro), 0);
    // Only the effective getters convert. The stored value stays relative to the end, so it still
    // means ten seconds before the end if the duration changes.
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptStartNext), -10);
    EXPECT_DOUBLE_EQ(item->GetEffectiveCuePositions()[ptStartNext], 170);
}

TEST_F(CueablePlaylistItemTest, PositionsAreStoredToTheMillisecond)
{
    Ref<IPlaylistItem> item = NewItem();
    // Attached after the item has its duration, so that setting it isn't among the counted
    // changes.
    TChangeRecorder changes(item.get());
    item->SetCuePosition(ptFadeIn, 12.3456);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptFadeIn), 12.346);
    // 12.3462 also rounds to 12.346. The comparison is made on the rounded value, so this call
    // changes nothing and reports nothing.
    item->SetCuePosition(ptFadeIn, 12.3462);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptFadeIn), 12.346);
    ASSERT_EQ(changes.fChanges.size(), 1u);
    EXPECT_EQ(changes.fChanges[0], cdPIPositionValue);

    // Each setter below reports exactly one change, and the indexes that follow rely on this
    // order. The padding is reported with the same flag as a position.
    item->SetPadding(2.5);
    item->SetTempo(3);
    item->SetPitch(-1);
    item->SetAmplification(-6);
    ASSERT_EQ(changes.fChanges.size(), 5u);
    EXPECT_EQ(changes.fChanges[1], cdPIPositionValue);
    EXPECT_EQ(changes.fChanges[2], cdPITempo);
    EXPECT_EQ(changes.fChanges[3], cdPIPitch);
    EXPECT_EQ(changes.fChanges[4], cdPIItemData);
}

TEST_F(CueablePlaylistItemTest, MarkersAreWrittenForSetPositionsOnly)
{
    Ref<IPlaylistItem> item = NewItem();
    EXPECT_FALSE(XMLOf(item).contains(QLatin1String("Markers")));
    item->SetCuePosition(ptFadeOut, -5);
    item->SetCuePosition(ptCueIn, 1.5);
    // The cue-in comes first although it was set last: markers are written by type, not in the
    // order of the calls. The fade-out keeps its sign, so it is still relative after reading.
    const QString xml = XMLOf(item);
    EXPECT_TRUE(xml.contains(QLatin1String(
        "<Markers><Marker Type=\"CueIn\" Position=\"1.500\"/><Marker Type=\"FadeOut\" "
        "Position=\"-5.000\"/></Markers>")))
        << xml.toStdString();
    EXPECT_FALSE(XMLOf(item, pidCueMarkers).contains(QLatin1String("Markers")));

    Ref<IPlaylistItem> copy = NewItem(0);
    // Set beforehand to show that loading starts from no positions: the outro isn't in the XML and
    // has to be 0 afterwards.
    copy->SetCuePosition(ptOutro, 9);
    copy->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    EXPECT_DOUBLE_EQ(copy->GetCuePosition(ptFadeOut), -5);
    EXPECT_DOUBLE_EQ(copy->GetCuePosition(ptCueIn), 1.5);
    EXPECT_DOUBLE_EQ(copy->GetCuePosition(ptOutro), 0);
}

TEST_F(CueablePlaylistItemTest, OlderFormsOfThePositionsAreRead)
{
    Ref<IPlaylistItem> item = NewItem();
    // Three forms stand side by side: a marker item inside the cue data, an element of its own for
    // a position, and the current marker list. The type "Bogus" is unknown and is passed over
    // without spoiling the entries around it.
    item->LoadFromXML(CreateXMLDocFromXML(
        QStringLiteral(
            "<PlaylistItem Class=\"Silence\"><Duration>180</Duration>"
            "<CueData><CueDataItem Class=\"Marker\" Type=\"Outro\" Position=\"00:01:00.250\"/>"
            "</CueData><CueIn><Value>1.5</Value></CueIn><Ramp><Value>2</Value></Ramp>"
            "<Markers><Marker Type=\"FadeOut\" Position=\"170\"/><Marker Type=\"Bogus\" "
            "Position=\"3\"/></Markers></PlaylistItem>"))
                          ->GetDocumentElement());
    // The position is written as hours, minutes and seconds: one minute and 0.25 s make 60.25.
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptOutro), 60.25);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptCueIn), 1.5);
    // The element is called Ramp, but its value belongs to the first ramp position.
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptRamp1), 2);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(ptFadeOut), 170);
    // The old marker entry became a position, so it must not stay in the cue data as well.
    EXPECT_EQ(item->GetCueData()->GetCount(), 0);
}

TEST_F(CueablePlaylistItemTest, TheValueTreeAndAssignCarryThePositions)
{
    Ref<IPlaylistItem> item = NewItem();
    item->SetCuePosition(ptStartNext, -10);
    item->SetCuePosition(ptHookIn, 30);
    Ref<IPersistentObject> tree = item->Save(0)->AsObject();
    Ref<IPersistentObject> markers;
    ASSERT_TRUE(tree->FindObject(QStringLiteral("Markers"), markers));
    // In the tree each position is a number under the name of its type, with the stored value of
    // -10 and not the effective 170.
    EXPECT_DOUBLE_EQ(markers->FindNumber(QStringLiteral("StartNext"), 0), -10);

    Ref<IPlaylistItem> loaded = NewItem(0);
    // As with XML, a position that the tree doesn't contain is cleared by loading.
    loaded->SetCuePosition(ptOutro, 3);
    loaded->Load(tree);
    EXPECT_DOUBLE_EQ(loaded->GetCuePosition(ptHookIn), 30);
    EXPECT_DOUBLE_EQ(loaded->GetCuePosition(ptOutro), 0);
    // The filter that drops the markers from the XML drops them from the tree too.
    EXPECT_FALSE(
        item->Save(pidCueMarkers)->AsObject()->FindObject(QStringLiteral("Markers"), markers));

    Ref<IPlaylistItem> assigned = NewItem(0);
    assigned->Assign(item);
    // Assigning copies the stored form, so the value stays -10 and isn't resolved against a
    // duration on the way.
    EXPECT_DOUBLE_EQ(assigned->GetCuePosition(ptStartNext), -10);
}

TEST_F(CueablePlaylistItemTest, AChangeOfTheMarkerListIsAChangeOfTheItem)
{
    Ref<IPlaylistItem> item = NewItem();
    TChangeRecorder changes(item.get());
    Ref<ICueData> markers = item->GetCueData();
    // The entry goes straight into the list, without any call to the item, so a recorded change
    // can only have come up from the list.
    markers->Add(
        Ref<IInterface>(static_cast<ICueDataItem*>(NewObject<TTrackCueDataItem>(&fInstance))));
    // Checked with an assertion because reading the last element of an empty vector is undefined.
    ASSERT_FALSE(changes.fChanges.empty());
    // The flag is tested as a bit, since a change may carry others beside it.
    EXPECT_NE(changes.fChanges.back() & cdPICueData, 0u);
    EXPECT_TRUE(XMLOf(item).contains(QLatin1String("<CueDataItem Class=\"Track\"/>")));
}

TEST_F(CueablePlaylistItemTest, PlaysInItsDefaultRegion)
{
    Ref<IPlaylistItem> item = NewItem();
    // An item without regions of its own answers with just the region passed in, here 3.
    const TSetOfByte regions = item->GetRegions(3);
    EXPECT_EQ(regions.count(), 1u);
    EXPECT_TRUE(regions.test(3));
    EXPECT_TRUE(item->IsPlayable());
    EXPECT_TRUE(item->IsCueable());
}

} // namespace
