// The time calculation: start times from the base time, fixed-time blocks with their
// underruns and overflow, backtiming, anchors, hourly times, padding, playing places,
// endless streams and breaks.

#include "PlaylistTestSupport.h"

#include "playlist/Playlist.h"
#include "playlist/PlaylistItem.h"
#include "playlist/PlaylistTimes.h"

#include <QDateTime>
#include <QStringList>

#include <cmath>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr TDateTime kDay = 46000; // a date; times below are fractions of it
constexpr double kMinute = 1.0 / 1440;

TDateTime At(int iHour, int iMinute, double iSecond = 0)
{
    return kDay + (iHour * 3600 + iMinute * 60 + iSecond) / 86400.0;
}

// An item whose capabilities, padding and anchor the test sets.
class TTimedItem : public TPlaylistItem {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TTimedItem, TPlaylistItem>("TTimedItem", Attributes());
        return sInfo;
    }
    using TPlaylistItem::TPlaylistItem;
    TPlaylistItemCapabilities GetCapabilities() override { return fCapabilities; }
    double GetPadding() override { return fPaddingSeconds; }
    double GetEffectiveCuePosition(TCuePositionType iType) override
    {
        return iType == ptAnchor ? fAnchor : iType == ptCueIn ? fCueIn : 0;
    }
    void SetCuePosition(TCuePositionType iType, double iValue) override
    {
        if (iType == ptCueIn)
            fCueIn = iValue;
    }

    TPlaylistItemCapabilities fCapabilities { picPlayable, picCueable };
    double fPaddingSeconds = 0;
    double fAnchor = 0;
    double fCueIn = 0;
};

class TBreakItem : public TTimedItem, public IBreakPlaylistItem {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TBreakItem, TTimedItem>("TBreakItem", Attributes());
        return sInfo;
    }
    using TTimedItem::TTimedItem;
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IBreakPlaylistItem>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TTimedItem::QueryInterface(iIID, oObject);
    }
};

// A playlist whose options and playing place the test sets.
class TTestPlaylist : public TPlaylist {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TTestPlaylist, TPlaylist>("TTestPlaylist", Attributes());
        return sInfo;
    }
    using TPlaylist::TPlaylist;
    TBacktimingOptions CalculationBacktimingOptions() override { return fOptions; }
    TItemPlaybackInfo DoGetItemPlaybackInfo(std::int32_t iIndex) override
    {
        return iIndex == fPlaying ? fPlayingInfo : TItemPlaybackInfo {};
    }
    // The list knows what plays, as a playback control does: a pass that finds nothing
    // changed since the last takes its results.
    bool ListItemsInPlay(std::vector<const IPlaylistItem*>& oItems) override
    {
        if (fPlaying >= 0 && fPlaying < DoGetCount())
            oItems.push_back(&DoGetPlaceItem(fPlaying));
        return true;
    }

    using TPlaylist::HasDeferredClockShifts;
    using TPlaylist::SetDeferClockShifts;

    TBacktimingOptions fOptions { btoWaitHard };
    std::int32_t fPlaying = -1;
    TItemPlaybackInfo fPlayingInfo;
};

class TClockInstance : public TInstanceStub<> {
public:
    TDateTime FakeNow() override { return fNow; }
    TDateTime fNow = At(9, 0);
};

class PlaylistTimesTest : public ::testing::Test {
protected:
    PlaylistTimesTest()
    {
        fInstance.UseFactory(&fFactory);
        fList = NewObject<TTestPlaylist>(&fInstance);
        fPlaylist = Ref<IPlaylist>(static_cast<IPlaylist*>(fList));
    }

    TTimedItem& Add(double iSeconds, TTiming iTiming = timNormal, TDateTime iFixTime = 0)
    {
        return Place(NewObject<TTimedItem>(&fInstance), iSeconds, iTiming, iFixTime);
    }
    TTimedItem& AddBreak() { return Place(NewObject<TBreakItem>(&fInstance), 0, timNormal, 0); }
    // iLeading normal places, a break, a hard fixed time, a backtimed place, a soft fixed
    // time and ten normal places, calculated as a playback control does.
    void AddMixedList(int iLeading)
    {
        fList->fOptions = { btoWaitHard, btoLiveRemaining };
        for (int k = 0; k < iLeading; ++k)
            Add(50 + 7 * k);
        AddBreak();
        Add(45, timHard, 11.5 / 24);
        Add(30, timBacktimed);
        Add(60, timSoft, 11.75 / 24).fCapabilities = { picPlayable };
        for (int k = 0; k < 10; ++k)
            Add(40 + 3 * k);
    }
    TTimedItem& Place(TTimedItem* iItem, double iSeconds, TTiming iTiming, TDateTime iFixTime)
    {
        Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(iItem));
        item->SetDuration(iSeconds);
        item->SetTiming(iTiming);
        item->SetFixTime(iFixTime);
        fPlaylist->Add(item);
        return *iItem;
    }
    // Recalculates from the base time, as the end of an update does.
    void Calculate(TDateTime iBase)
    {
        fPlaylist->SetBaseTime(iBase);
        fPlaylist->Invalidate();
    }
    TDateTime Start(int iIndex) { return fPlaylist->GetStartTime(iIndex, sttCalculated); }
    TPlaylistItemStatusFlags Flags(int iIndex)
    {
        return fPlaylist->GetMetadata(iIndex)->GetStatusFlags();
    }
    double Underrun(int iIndex)
    {
        return fPlaylist->GetMetadata(iIndex)->GetCalculatedDuration(cdtUnderrun);
    }
    // Compares the list's calculated data with those of a fresh list of the same places,
    // whose first pass has nothing to take over. iStartsOfAll false: the start times only
    // of the places a pass left unwritten may still differ (those of the playing place and
    // of fixed-time blocks do not, nor anything else).
    void CompareWithFresh(const char* iEdit, bool iStartsOfAll = true);

    TFactoryStub fFactory;
    TClockInstance fInstance;
    TTestPlaylist* fList = nullptr;
    Ref<IPlaylist> fPlaylist;
};

void PlaylistTimesTest::CompareWithFresh(const char* iEdit, bool iStartsOfAll)
{
    SCOPED_TRACE(iEdit);
    // The message of an edited item may not have reached the list yet.
    fPlaylist->Invalidate();
    // A fresh list of the same places: its first pass has nothing to take over.
    TTestPlaylist* fresh = NewObject<TTestPlaylist>(&fInstance);
    Ref<IPlaylist> freshList(static_cast<IPlaylist*>(fresh));
    fresh->fOptions = fList->fOptions;
    fresh->fPlaying = fList->fPlaying;
    fresh->fPlayingInfo = fList->fPlayingInfo;
    freshList->Assign(Supports<ISerializable>(fPlaylist));
    freshList->SetBaseTime(fPlaylist->GetBaseTime());
    freshList->Invalidate();
    ASSERT_EQ(freshList->GetCount(), fPlaylist->GetCount());
    EXPECT_EQ(freshList->GetDuration(), fPlaylist->GetDuration());
    EXPECT_EQ(freshList->GetEffectiveDuration(), fPlaylist->GetEffectiveDuration());
    EXPECT_EQ(freshList->GetActiveDuration(), fPlaylist->GetActiveDuration());
    EXPECT_EQ(freshList->GetEndTime(), fPlaylist->GetEndTime());
    EXPECT_EQ(freshList->GetRemainingCount(), fPlaylist->GetRemainingCount());
    EXPECT_EQ(freshList->GetRemainingDuration(), fPlaylist->GetRemainingDuration());
    EXPECT_EQ(freshList->GetUnderrunCount(), fPlaylist->GetUnderrunCount());
    EXPECT_EQ(freshList->GetNextFixedTime(), fPlaylist->GetNextFixedTime());
    for (std::int32_t i = 0; i < fPlaylist->GetCount(); ++i) {
        SCOPED_TRACE(i);
        const Ref<IPlaylistItemMetadata> ours = fPlaylist->GetMetadata(i);
        const Ref<IPlaylistItemMetadata> theirs = freshList->GetMetadata(i);
        EXPECT_EQ(ours->GetStatusFlags().Bits(), theirs->GetStatusFlags().Bits());
        const TPlaylistItemStatusFlags flags = ours->GetStatusFlags();
        if (iStartsOfAll || ours->GetState() == pisPlaying || flags.Contains(pisfFixedStart)
            || flags.Contains(pisfFixedStartWait)) {
            for (int type = 0; type < kStartTimeTypeCount; ++type)
                EXPECT_EQ(ours->GetStartTime(static_cast<TStartTimeType>(type)),
                    theirs->GetStartTime(static_cast<TStartTimeType>(type)))
                    << "start time " << type;
        }
        for (int type = 0; type < kCalculatedDurationTypeCount; ++type)
            EXPECT_EQ(ours->GetCalculatedDuration(static_cast<TCalculatedDurationType>(type)),
                theirs->GetCalculatedDuration(static_cast<TCalculatedDurationType>(type)))
                << "duration " << type;
    }
}

#define EXPECT_TIME(actual, expected) EXPECT_NEAR((actual), (expected), 0.01 / 86400)
#define ASSERT_TIME_NEAR(actual, expected) ASSERT_NEAR((actual), (expected), 0.01 / 86400)

TEST(NearestTimes, PlaceTheTimeWithinHalfADayOrHalfAnHour)
{
    struct TCase {
        TDateTime Time, Reference, Daily;
    } cases[] = {
        { 14.0 / 24, At(9, 0), At(14, 0) }, { 14.0 / 24, At(3, 0), At(14, 0) },
        { 14.0 / 24, At(1, 0), At(14, 0) - 1 },
        { 0.5, At(0, 0), At(12, 0) }, // exactly 12 hours ahead wins
        { 23.0 / 24, At(0, 30), At(23, 0) - 1 }, // across midnight
    };
    for (const TCase& c : cases)
        EXPECT_TIME(NearestDailyTime(c.Time, c.Reference), c.Daily);
    const TDateTime fiveAfter = 5 * kMinute;
    EXPECT_TIME(NearestHourlyTime(fiveAfter, At(10, 50)), At(11, 5));
    EXPECT_TIME(NearestHourlyTime(fiveAfter, At(10, 20)), At(10, 5));
    EXPECT_TIME(NearestHourlyTime(At(7, 35) - kDay, At(10, 5)), At(10, 35)); // ahead wins
}

// An occurrence exactly half a period ahead wins over the one behind, for a reference on
// every whole minute of a day, written directly and as a start plus a duration.
TEST(NearestTimes, ExactlyHalfwayAheadWinsOnEveryMinuteOfADay)
{
    int wrongHourly = 0, wrongDaily = 0;
    QStringList seen;
    for (int minuteOfDay = 0; minuteOfDay < 24 * 60; ++minuteOfDay) {
        const int hour = minuteOfDay / 60, minute = minuteOfDay % 60;
        const TDateTime references[] = { At(hour, minute), At(hour, 0) + minute * 60 / 86400.0 };
        for (const TDateTime r : references) {
            const TDateTime hourly = NearestHourlyTime(((minute + 30) % 60) * kMinute, r);
            if (std::abs(hourly - (At(hour, minute) + 30 * kMinute)) > 0.001 / 86400) {
                ++wrongHourly;
                if (seen.size() < 5)
                    seen << QStringLiteral("hourly %1:%2").arg(hour).arg(minute);
            }
            const TDateTime daily = NearestDailyTime(std::fmod(r - kDay + 0.5, 1.0), r);
            if (std::abs(daily - (At(hour, minute) + 0.5)) > 0.001 / 86400) {
                ++wrongDaily;
                if (seen.size() < 5)
                    seen << QStringLiteral("daily %1:%2").arg(hour).arg(minute);
            }
        }
    }
    EXPECT_EQ(wrongHourly, 0) << seen.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(wrongDaily, 0) << seen.join(QStringLiteral(", ")).toStdString();
}

TEST_F(PlaylistTimesTest, WithoutBaseTimePlacesCountFromZero)
{
    Add(60);
    Add(90);
    Calculate(0);
    EXPECT_EQ(Start(0), 0);
    EXPECT_TIME(Start(1), 60.0 / 86400);
    EXPECT_FALSE(Flags(0).Contains(pisfRealtime));
    EXPECT_EQ(fPlaylist->GetBacktimingBaseTime(), 0);
    EXPECT_DOUBLE_EQ(fPlaylist->GetRemainingDuration(), 150);
    EXPECT_EQ(fPlaylist->GetRemainingCount(), 2);
}

TEST_F(PlaylistTimesTest, BaseTimeCountsOnlyItsTimeOfDayNearestToNow)
{
    Add(60);
    for (auto [now, start] : { std::pair { At(9, 0), At(14, 0) }, { At(3, 0), At(14, 0) },
             { At(1, 0), At(14, 0) - 1 } }) {
        fInstance.fNow = now;
        Calculate(14.0 / 24 + 3); // any date
        EXPECT_TIME(Start(0), start);
        EXPECT_TRUE(Flags(0).Contains(pisfRealtime));
        Calculate(0); // so the next base time is a change
    }
}

struct TFixedCase {
    const char* Name;
    TTiming Timing;
    double Frame;
    bool Wait;
    double Before; // seconds of normal playing before the fixed item, from 11:00
    TDateTime Start;
    double Underrun;
    bool FixedWait;
};

void PrintTo(const TFixedCase& iCase, std::ostream* oStream)
{
    *oStream << iCase.Name;
}

class FixedTimeTest : public PlaylistTimesTest,
                      public ::testing::WithParamInterface<TFixedCase> { };

TEST_P(FixedTimeTest, BlockStartsAsItsTimingSays)
{
    const TFixedCase& c = GetParam();
    fList->fOptions
        = c.Wait ? TBacktimingOptions { btoWaitHard, btoWaitSoft } : TBacktimingOptions {};
    Add(c.Before);
    TTimedItem& fixed = Add(60, c.Timing, 0.5);
    fixed.SetFixTimeFrame(static_cast<std::int32_t>(c.Frame));
    fInstance.fNow = At(10, 0);
    Calculate(At(11, 0));
    EXPECT_TIME(Start(1), c.Start);
    EXPECT_NEAR(Underrun(1), c.Underrun, 0.01);
    EXPECT_TRUE(Flags(1).Contains(pisfFixedStart));
    EXPECT_EQ(Flags(1).Contains(pisfFixedStartWait), c.FixedWait);
    EXPECT_TIME(fPlaylist->GetNextFixedTime(), c.Start);
}

INSTANTIATE_TEST_SUITE_P(Cases, FixedTimeTest,
    ::testing::Values(
        TFixedCase { "HardWaitsForAGap", timHard, 0, true, 58 * 60, At(12, 0), 120, true },
        TFixedCase { "HardMovesUpWithoutWait", timHard, 0, false, 58 * 60, At(11, 58), 120, false },
        TFixedCase { "HardCutsIn", timHard, 0, true, 63 * 60, At(12, 0), 0, true },
        TFixedCase { "SoftFollows", timSoft, 0, false, 63 * 60, At(12, 3), 0, false },
        TFixedCase { "SoftWithinItsFrame", timSoft, 60, false, 63 * 60, At(12, 1), 0, false }));

TEST_F(PlaylistTimesTest, HardTimeOverflowsPlacesThatWouldStartAfterIt)
{
    Add(63 * 60);
    Add(60);
    Add(60, timHard, 0.5);
    Calculate(At(11, 0));
    EXPECT_TIME(Start(2), At(12, 0));
    EXPECT_TRUE(Flags(1).Contains(pisfOverflow));
    EXPECT_FALSE(Flags(0).Contains(pisfOverflow));
}

TEST_F(PlaylistTimesTest, BacktimedPlacesJoinTheBlockInFront)
{
    Add(10 * 60);
    Add(180, timBacktimed);
    Add(180, timBacktimed);
    Add(60, timHard, 0.5);
    Calculate(At(11, 0));
    EXPECT_TIME(Start(1), At(11, 54));
    EXPECT_TIME(Start(2), At(11, 57));
    EXPECT_TIME(Start(3), At(12, 0));
    EXPECT_TRUE(Flags(1).Contains(pisfFixedStart));
    EXPECT_TRUE(Flags(1).Contains(pisfFixedStartWait));
    for (int i : { 2, 3 }) {
        EXPECT_FALSE(Flags(i).Contains(pisfFixedStart)) << i;
        EXPECT_TRUE(Flags(i).Contains(pisfFixedStartWait)) << i;
    }
    EXPECT_NEAR(Underrun(1), 44 * 60, 0.01);
}

TEST_F(PlaylistTimesTest, OfPlacesFixedToOneTimeOnlyTheLastKeepsIt)
{
    for (int i = 0; i < 3; ++i)
        Add(60, timHard, 0.5);
    Calculate(At(11, 0));
    EXPECT_TRUE(Flags(0).Contains(pisfOverflow));
    EXPECT_TRUE(Flags(1).Contains(pisfOverflow));
    EXPECT_TIME(Start(2), At(12, 0));
    EXPECT_TRUE(Flags(2).Contains(pisfFixedStart));
}

TEST_F(PlaylistTimesTest, AnchorAndHourlyTimesMoveTheFixedStart)
{
    TTimedItem& anchored = Add(60, timHard, 0.5);
    anchored.fAnchor = 10;
    Calculate(At(11, 30));
    EXPECT_TIME(Start(0), At(11, 59, 50));

    TTimedItem& hourly = Add(60, timHard, 5 * kMinute);
    hourly.SetOptions({ pioHourlyFixTime });
    fPlaylist->Invalidate();
    EXPECT_TIME(Start(1), At(12, 5)); // nearest to 12:01
}

TEST_F(PlaylistTimesTest, HourlyTimeExactlyHalfAnHourAheadIsNotMovedAnHourEarly)
{
    Add(35 * 60);
    Add(60, timHard, 5 * kMinute).SetOptions({ pioHourlyFixTime });
    Calculate(At(10, 0));
    EXPECT_TIME(Start(1), At(11, 5));
}

TEST_F(PlaylistTimesTest, PaddedPlaceIsExcludedAndKeepsTheOffsetsOfTheOthers)
{
    Add(60);
    Add(30).fPaddingSeconds = 5;
    Add(60);
    Calculate(At(11, 0));
    EXPECT_EQ(Start(1), -1);
    EXPECT_DOUBLE_EQ(fPlaylist->GetMetadata(1)->GetCalculatedDuration(cdtOffset), 65);
    EXPECT_DOUBLE_EQ(fPlaylist->GetMetadata(2)->GetCalculatedDuration(cdtOffset), 60);
    EXPECT_TIME(Start(2), At(11, 1));
}

TEST_F(PlaylistTimesTest, PlayingPlaceSetsTheClockAndPassesOverEarlierOnes)
{
    Add(60);
    Add(240);
    Add(60);
    fPlaylist->GetMetadata(1)->SetState(pisPlaying);
    fPlaylist->GetMetadata(1)->SetStartTime(sttStarted, At(10, 0));
    fList->fPlaying = 1;
    fList->fPlayingInfo = { true, 40, 30, At(10, 0) };
    fList->fOptions = { btoLiveRemaining };
    fList->GetItem(1)->SetDuration(210);
    Calculate(At(9, 0));
    EXPECT_TIME(Start(2), At(10, 3));
    EXPECT_DOUBLE_EQ(fPlaylist->GetMetadata(1)->GetCalculatedDuration(cdtRemaining), 180);
    EXPECT_TRUE(Flags(0).Contains(pisfOverflow));
}

TEST_F(PlaylistTimesTest, EndlessStreamLeavesTimesUnknownUntilAFixedTime)
{
    Add(60);
    Add(0).fCapabilities = { picPlayable };
    Add(60);
    Calculate(At(11, 0));
    EXPECT_EQ(Start(2), -1);
    EXPECT_EQ(fPlaylist->GetEndTime(), -1);
    EXPECT_EQ(fPlaylist->GetRemainingDuration(), -1);

    Add(60, timHard, 0.5);
    Add(60);
    fPlaylist->Invalidate();
    EXPECT_TIME(Start(3), At(12, 0));
    EXPECT_TIME(Start(4), At(12, 1));
    EXPECT_TIME(fPlaylist->GetEndTime(), At(12, 2));
}

TEST_F(PlaylistTimesTest, TimeSinceTheLastBreakCountsFromTheRunningTime)
{
    Add(60);
    AddBreak();
    Add(120);
    Add(60);
    Calculate(At(11, 0));
    EXPECT_EQ(fPlaylist->GetStartTime(0, sttSinceLastBreak), -1);
    EXPECT_EQ(fPlaylist->GetStartTime(1, sttSinceLastBreak), -1);
    EXPECT_TIME(fPlaylist->GetStartTime(2, sttSinceLastBreak), 0);
    EXPECT_TIME(fPlaylist->GetStartTime(3, sttSinceLastBreak), 120.0 / 86400);
}

// What a pass keeps of the places between passes follows the places: breaks moved,
// removed, and places that take a new item of the other kind, time and again.
TEST_F(PlaylistTimesTest, LaterPassesFollowMovedRemovedAndReplacedBreaks)
{
    // Each place's time since the last break before it, from the items at the places.
    auto expectSinceBreak = [&](int iStep) {
        fPlaylist->Invalidate();
        double running = 0;
        double lastBreak = -1;
        for (int i = 0; i < fPlaylist->GetCount(); ++i) {
            const TDateTime since = fPlaylist->GetStartTime(i, sttSinceLastBreak);
            if (lastBreak < 0)
                EXPECT_EQ(since, -1) << "step " << iStep << ", place " << i;
            else
                EXPECT_TIME(since, (running - lastBreak) / 86400)
                    << "step " << iStep << ", place " << i;
            if (Supports<IBreakPlaylistItem>(fPlaylist->GetItem(i)))
                lastBreak = running;
            running += fPlaylist->GetItem(i)->GetDuration();
        }
    };
    Add(60);
    AddBreak();
    Add(120);
    Add(60);
    Calculate(At(11, 0));
    expectSinceBreak(0);
    fPlaylist->Move(1, 3);
    expectSinceBreak(1);
    fPlaylist->Delete(3);
    expectSinceBreak(2);
    for (int step = 3; step < 23; ++step) {
        fPlaylist->Delete(0);
        if (step % 2 == 0)
            AddBreak();
        else
            Add(30);
        expectSinceBreak(step);
    }
    fPlaylist->Move(0, 2);
    expectSinceBreak(23);
}

// Start and fixed times are wall-clock times of the station's day: the pass adds
// durations to the clock reading and places times of day on the date nearest to it, so a
// day with a daylight-saving change or a list that runs past midnight needs no offsets.
TEST_F(PlaylistTimesTest, TimesStayOnTheWallClockAcrossMidnightAndDaylightSaving)
{
    const QByteArray oldZone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    struct TCase {
        const char* Name;
        QDateTime Clock; // the instant the pass runs at
        TDateTime Base;
        TDateTime Fixed; // a hard fixed time half an hour after three 30-minute places end
        TDateTime Date; // the date the list starts on, wall clock
    } cases[] = {
        // 02:00 CET becomes 03:00 CEST at 01:00 UTC.
        { "spring forward", QDateTime(QDate(2026, 3, 29), QTime(0, 15), Qt::UTC), 1.5 / 24,
            3.5 / 24, EncodeDateTime(2026, 3, 29) },
        // 03:00 CEST becomes 02:00 CET again at 01:00 UTC.
        { "fall back", QDateTime(QDate(2026, 10, 24), QTime(23, 15), Qt::UTC), 1.5 / 24, 3.5 / 24,
            EncodeDateTime(2026, 10, 25) },
        { "past midnight", QDateTime(QDate(2026, 6, 30), QTime(21, 15), Qt::UTC), 23.5 / 24,
            1.5 / 24, EncodeDateTime(2026, 6, 30) },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        while (fPlaylist->GetCount() > 0)
            fPlaylist->Delete(0);
        fInstance.fNow = DateTimeFromQDateTime(c.Clock.toLocalTime());
        ASSERT_TIME_NEAR(fInstance.fNow, c.Date + c.Base - 15 * kMinute);
        for (int i = 0; i < 3; ++i)
            Add(30 * 60);
        Add(60, timHard, c.Fixed);
        Calculate(c.Base);
        for (int i = 0; i < 3; ++i)
            EXPECT_TIME(Start(i), c.Date + c.Base + i * 30 * kMinute);
        const TDateTime fixedDate = c.Fixed < c.Base ? c.Date + 1 : c.Date;
        EXPECT_TIME(Start(3), fixedDate + c.Fixed);
        EXPECT_NEAR(Underrun(3), 30 * 60, 0.01);
        EXPECT_TIME(fPlaylist->GetEndTime(), fixedDate + c.Fixed + kMinute);
        Calculate(0);
    }
    if (oldZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldZone);
    tzset();
}

// A played place taken off the top, as the history's upkeep does after each item on air,
// changes nothing in the places after it: none of them is written to, and each reads its
// offset from the new top, a padded place its padding more.
TEST_F(PlaylistTimesTest, PlaceTakenOffTheTopLeavesThePlacesAfterItAsTheyWere)
{
    for (const double seconds : { 30.1, 40.2, 50.3, 60.4, 70.5 })
        Add(seconds);
    dynamic_cast<TTimedItem&>(*fList->GetItem(2)).fPaddingSeconds = 5;
    fList->GetMetadata(0)->SetState(pisPlayed);
    fList->GetMetadata(0)->SetStartTime(sttStarted, At(10, 59));
    Calculate(At(11, 0));
    auto updateState = [this](std::int32_t iIndex) {
        return Supports<IUpdateObject>(fPlaylist->GetMetadata(iIndex))->GetUpdateState();
    };
    std::vector<std::int32_t> before;
    for (std::int32_t i = 1; i < fPlaylist->GetCount(); ++i)
        before.push_back(updateState(i));
    const TDateTime start = Start(3);

    fPlaylist->Delete(0);
    ASSERT_EQ(fPlaylist->GetCount(), 4);
    for (std::int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(updateState(i), before[static_cast<std::size_t>(i)]) << "place " << i;
    EXPECT_EQ(Start(2), start);
    auto offset = [this](std::int32_t iIndex) {
        return fPlaylist->GetMetadata(iIndex)->GetCalculatedDuration(cdtOffset);
    };
    EXPECT_EQ(offset(0), 0);
    EXPECT_EQ(offset(1), 5 + 40.2);
    EXPECT_EQ(offset(2), 40.2);
    EXPECT_EQ(offset(3), 40.2 + 60.4);
}

// A pass that finds nothing changed since the last still follows the clock: the time left
// counts down, and a fixed time placed from the clock (no base time) goes to the day
// nearest to it.
TEST_F(PlaylistTimesTest, PassWithNothingChangedFollowsTheClock)
{
    fInstance.fNow = At(11, 0);
    Add(60);
    Add(120);
    Calculate(At(11, 0));
    EXPECT_NEAR(fPlaylist->GetRemainingDuration(), 180, 1e-6);
    fInstance.fNow = At(11, 1);
    fPlaylist->Invalidate();
    EXPECT_NEAR(fPlaylist->GetRemainingDuration(), 120, 1e-6);

    fPlaylist->Clear();
    Add(60);
    Add(30, timHard, 11 / 24.0 + 10 * kMinute);
    Calculate(0);
    EXPECT_TIME(Start(1), At(11, 10));
    // Late in the evening the nearest 11:10 is the next day's.
    fInstance.fNow = At(23, 30);
    fPlaylist->Invalidate();
    EXPECT_TIME(Start(1), At(11, 10) + 1);
}

TEST_F(PlaylistTimesTest, PassThatChangesNothingReportsNoPlace)
{
    Add(60);
    Add(60);
    Calculate(At(11, 0));
    TChangeRecorder place(dynamic_cast<IUpdateObject*>(fPlaylist->GetMetadata(1).get()));
    fPlaylist->Invalidate();
    EXPECT_TRUE(place.fChanges.empty());
}

TEST_F(PlaylistTimesTest, SkipToTimeDropsThePlacesBeforeAndCuesIntoTheCurrentOne)
{
    Add(60).SetTitle("one");
    Add(60).SetTitle("two");
    TTimedItem& third = Add(120);
    third.fCueIn = 2;
    Calculate(At(11, 0));
    fPlaylist->SkipToTime(At(10, 59));
    EXPECT_EQ(fPlaylist->GetCount(), 3);
    EXPECT_DOUBLE_EQ(fPlaylist->GetItem(0)->GetEffectiveCuePosition(ptCueIn), 0);

    fPlaylist->SkipToTime(At(11, 2, 30));
    ASSERT_EQ(fPlaylist->GetCount(), 1);
    EXPECT_NEAR(third.fCueIn, 32, 0.001);
}

TEST_F(PlaylistTimesTest, BalanceFixTimesFloatsANormalPlaceIntoTheGap)
{
    Add(58 * 60);
    Add(60, timHard, 0.5);
    Add(90).SetTitle("filler");
    Calculate(At(11, 0));
    ASSERT_NEAR(Underrun(1), 120, 0.01);
    fPlaylist->BalanceFixTimes();
    EXPECT_EQ(fPlaylist->GetItem(1)->GetTitle(), "filler");
    EXPECT_NEAR(Underrun(2), 30, 0.01);

    // A place that prevents floating stops the search.
    fPlaylist->Move(1, 2);
    fPlaylist->GetItem(1)->SetTitle("fixed");
    Add(30).SetOptions({ pioPreventFloat });
    fPlaylist->Move(3, 2);
    fPlaylist->BalanceFixTimes();
    EXPECT_EQ(fPlaylist->GetItem(1)->GetTitle(), "fixed");
    EXPECT_EQ(fPlaylist->GetItem(3)->GetTitle(), "filler");
}

} // namespace

// A list kept up to date edit by edit holds, to the last bit, what a list that calculates
// the same places afresh holds: every place's calculated times, durations and flags and
// the list's totals, after each edit of a table that reaches every kind of step.
// A place passed over by a later fixed time is free again once that place is skipped, with
// nothing else changed since the passes that passed it over.
TEST_F(PlaylistTimesTest, PlacePassedOverIsFreeAgainOnceTheFixedTimeIsSkipped)
{
    Add(360);
    Add(60);
    Add(60, timHard, 11 / 24.0 + 5 * kMinute);
    Calculate(At(11, 0));
    ASSERT_TRUE(Flags(1).Contains(pisfOverflow));
    fPlaylist->Invalidate();
    ASSERT_TRUE(Flags(1).Contains(pisfOverflow));
    fList->GetMetadata(2)->SetState(pisSkipped);
    fPlaylist->Invalidate();
    EXPECT_FALSE(Flags(1).Contains(pisfOverflow));
    EXPECT_TIME(Start(1), At(11, 6));
}

TEST_F(PlaylistTimesTest, EveryEditLeavesWhatAFreshCalculationGives)
{
    AddMixedList(30);
    fList->GetMetadata(0)->SetState(pisPlayed);
    fList->GetMetadata(0)->SetStartTime(sttStarted, At(10, 58));
    fInstance.fNow = At(11, 0);
    Calculate(At(11, 0));

    CompareWithFresh("first pass");

    struct TEdit {
        const char* Name;
        std::function<void()> Apply;
    };
    auto item = [this](int iIndex) { return fPlaylist->GetItem(iIndex); };
    const TEdit edits[] = {
        { "the same pass again", [this] { fPlaylist->Invalidate(); } },
        { "insert",
            [this] {
                fPlaylist->Insert(5,
                    Ref<IInterface>(
                        static_cast<IPlaylistItem*>(NewObject<TTimedItem>(&fInstance))));
            } },
        { "insert a fixed time",
            [this] {
                TTimedItem* fixed = NewObject<TTimedItem>(&fInstance);
                fixed->SetDuration(20);
                fixed->SetTiming(timHard);
                fixed->SetFixTime(11.2 / 24);
                fPlaylist->Insert(12, Ref<IInterface>(static_cast<IPlaylistItem*>(fixed)));
            } },
        { "delete", [this] { fPlaylist->Delete(3); } },
        { "insert on top",
            [this] {
                fPlaylist->Insert(0,
                    Ref<IInterface>(
                        static_cast<IPlaylistItem*>(NewObject<TTimedItem>(&fInstance))));
            } },
        { "delete the top", [this] { fPlaylist->Delete(0); } },
        { "move later", [this] { fPlaylist->Move(2, 20); } },
        { "move earlier", [this] { fPlaylist->Move(25, 1); } },
        { "duration", [&item] { item(7)->SetDuration(333); } },
        { "duration after the fixed time", [&item] { item(40)->SetDuration(12); } },
        { "fixed time moved", [&item] { item(32)->SetFixTime(11.1 / 24); } },
        { "timing made hard", [&item] { item(18)->SetTiming(timHard); } },
        { "timing made normal", [&item] { item(18)->SetTiming(timNormal); } },
        { "padding",
            [this] {
                dynamic_cast<TTimedItem&>(*fList->GetItem(9)).fPaddingSeconds = 5;
                fList->GetItem(9)->Invalidate();
                fPlaylist->Invalidate();
            } },
        { "a break moved", [this] { fPlaylist->Move(30, 4); } },
        { "playing",
            [this] {
                fList->GetMetadata(1)->SetStartTime(sttStarted, At(11, 0));
                fList->fPlaying = 1;
                fList->fPlayingInfo = { true, 10, 0, At(11, 0) };
                fList->GetMetadata(1)->SetState(pisPlaying);
            } },
        { "played and the next playing",
            [this] {
                fList->GetMetadata(1)->SetState(pisPlayed);
                fList->GetMetadata(2)->SetStartTime(sttStarted, At(11, 1));
                fList->fPlaying = 2;
                fList->GetMetadata(2)->SetState(pisPlaying);
            } },
        // Places written by others, each taken as its data now stand: within the tolerance
        // that announces nothing, and more at once than the list keeps track of.
        { "a place's data overwritten",
            [this] { fList->GetMetadata(4)->SetCalculatedDuration(cdtRemaining, 99); } },
        { "a place's offset moved within the tolerance",
            [this] {
                const Ref<IPlaylistItemMetadata> place = fList->GetMetadata(36);
                place->SetCalculatedDuration(
                    cdtOffset, place->GetCalculatedDuration(cdtOffset) * (1 + 1e-14));
            } },
        { "many places overwritten",
            [this] {
                for (std::int32_t i = 3; i < 40; ++i)
                    fList->GetMetadata(i)->SetCalculatedDuration(cdtRemaining, 99);
            } },
        { "the played places taken off",
            [this] {
                fPlaylist->Delete(0);
                fPlaylist->Delete(0);
                fList->fPlaying = 0;
            } },
        { "the clock moves on",
            [this] {
                fInstance.fNow = At(11, 3);
                fPlaylist->Invalidate();
            } },
        { "the base time moves", [this] { Calculate(At(11, 2)); } },
        { "the options change",
            [this] {
                fList->fOptions = { btoWaitSoft };
                fPlaylist->Invalidate();
            } },
        { "no base time", [this] { Calculate(0); } },
        { "clear the list",
            [this] {
                while (fPlaylist->GetCount() > 1)
                    fPlaylist->Delete(1);
            } },
    };
    for (const TEdit& edit : edits) {
        edit.Apply();
        CompareWithFresh(edit.Name);
    }
}

// As the update turn of a playback control runs them: passes that leave unwritten the places
// whose data only the clock moves, while the playing place's position moves between them,
// then one that writes them. What the turn's steps read between the passes (flags,
// durations, the totals, the playing place and the fixed-time blocks) is what a full pass
// gives, and the last pass leaves what a fresh calculation gives.
TEST_F(PlaylistTimesTest, PassesThatLeaveClockShiftsUnwrittenEndAsAFreshCalculation)
{
    AddMixedList(20);
    auto play = [this](int iIndex, TDateTime iStarted) {
        fList->GetMetadata(iIndex)->SetStartTime(sttStarted, iStarted);
        fList->fPlaying = iIndex;
        fList->fPlayingInfo = { true, 0, 0, iStarted };
        fList->GetMetadata(iIndex)->SetState(pisPlaying);
    };
    fInstance.fNow = At(11, 0);
    play(0, At(10, 59));
    Calculate(At(11, 0));
    auto item = [this](int iIndex) { return fPlaylist->GetItem(iIndex); };
    auto newItem = [this](double iSeconds, TTiming iTiming, TDateTime iFixTime) {
        TTimedItem* added = NewObject<TTimedItem>(&fInstance);
        added->SetDuration(iSeconds);
        added->SetTiming(iTiming);
        added->SetFixTime(iFixTime);
        return Ref<IInterface>(static_cast<IPlaylistItem*>(added));
    };
    struct TStep {
        const char* Name;
        std::function<void()> Apply;
    };
    const TStep steps[] = {
        { "the clock moves on", [this] { fInstance.fNow = At(11, 0, 30); } },
        { "played and the next playing",
            [&] {
                fList->GetMetadata(0)->SetState(pisPlayed);
                play(1, At(11, 0, 40));
            } },
        { "paused", [this] { fList->fPlayingInfo.IsPlaying = false; } },
        { "played on", [this] { fList->fPlayingInfo.IsPlaying = true; } },
        { "the next skipped", [this] { fList->GetMetadata(2)->SetState(pisSkipped); } },
        { "inserted", [&] { fPlaylist->Insert(4, newItem(25, timNormal, 0)); } },
        { "deleted", [this] { fPlaylist->Delete(6); } },
        { "moved later", [this] { fPlaylist->Move(5, 17); } },
        { "moved earlier", [this] { fPlaylist->Move(30, 3); } },
        { "a fixed time inserted", [&] { fPlaylist->Insert(9, newItem(20, timHard, 11.2 / 24)); } },
        { "the fixed time moved", [&item] { item(9)->SetFixTime(11.05 / 24); } },
        { "a duration", [&item] { item(12)->SetDuration(400); } },
        { "the fixed time skipped", [this] { fList->GetMetadata(9)->SetState(pisSkipped); } },
        { "played and one after the fixed time playing",
            [&] {
                fList->GetMetadata(1)->SetState(pisPlayed);
                play(25, At(11, 2));
            } },
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        fList->SetDeferClockShifts(true);
        step.Apply();
        // A second pass from another position of the playing place.
        fList->fPlayingInfo.StartPosition += 0.5;
        fPlaylist->Invalidate();
        EXPECT_TRUE(fList->HasDeferredClockShifts());
        CompareWithFresh("between the passes", false);
        fList->SetDeferClockShifts(false);
        CompareWithFresh("after the last pass");
        EXPECT_FALSE(fList->HasDeferredClockShifts());
    }
}
