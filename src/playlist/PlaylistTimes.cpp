// The time calculation of a playlist: start times, fixed-time blocks, underruns, overflow
// and the totals, rewritten from the items and the places' states on every pass.

#include "playlist/PlaylistTimes.h"

#include "playlist/Playlist.h"
#include "playlist/PlaylistItem.h"
#include "playlist/PlaylistItemMetadata.h"

#include "core/InstanceAccess.h"
#include "core/UpdateScope.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

double Frac(double iValue)
{
    return iValue - std::floor(iValue);
}

TDateTime Days(double iSeconds)
{
    return iSeconds / kSecondsPerDay;
}

void SetFlag(TPlaylistItemStatusFlags& ioFlags, TPlaylistItemStatusFlag iFlag, bool iOn)
{
    if (iOn)
        ioFlags.Include(iFlag);
    else
        ioFlags.Exclude(iFlag);
}

// Asks for iBytes from iStart, a line at a time, ahead of their use: the pass reads fields
// all over a place's objects, and in a list larger than the caches each line would
// otherwise be waited for in turn.
void PrefetchBytes(const void* iStart, std::size_t iBytes)
{
    for (std::size_t at = 0; at < iBytes; at += 64)
        __builtin_prefetch(static_cast<const char*>(iStart) + at);
}

// What the pass asks for of an item: about the size of the common kinds (a file item is
// under 1 KB).
constexpr std::size_t kItemPrefetchBytes = 1024;
// What a place taken over reads of its item: the first lines.
constexpr std::size_t kItemHeadPrefetchBytes = 128;
// How many places ahead the pass asks for their objects.
constexpr std::int32_t kPlacePrefetchDistance = 4;

// A place's data as the pass reads and writes them: directly where the place is the
// list's own kind of metadata, else through its interface. A place's update is opened when
// the pass first writes to it (a place taken over from its memo may never be) and stays
// open until the pass ends.
class TPlaceData {
public:
    TPlaceData() = default;
    TPlaceData(
        IPlaylistItemMetadata* iPlace, TPlaylistItemMetadata* iOwn, TPlaylistPlaceMemo& iMemo)
        : fPlace(iPlace)
        , fOwn(iOwn)
        , fMemo(&iMemo)
    {
    }
    IPlaylistItemMetadata& Place() { return *fPlace; }
    bool IsOpen() const { return fOpen; }
    // Whether the place was taken over from its memo and nothing has written to it since:
    // then it holds what TakeOver was given.
    bool IsTaken() const { return fTaken && !fOpen; }
    void TakeOver(const TPlaylistPlaceMemo& iMemo)
    {
        fTaken = true;
        fTakenFlags = iMemo.StatusFlags;
        fTakenStart = iMemo.StartTimes[sttCalculated];
        fTakenUnderrun = iMemo.Durations[cdtUnderrun];
    }
    TPlaylistItemStatusFlags TakenFlags() const { return fTakenFlags; }
    TDateTime TakenStart() const { return fTakenStart; }
    double TakenUnderrun() const { return fTakenUnderrun; }
    // The place's own step is over: a later step that writes to it leaves its memo standing
    // for nothing.
    void EndStep() { fStepDone = true; }
    void Open()
    {
        if (fStepDone)
            fMemo->Kept = false;
        if (!fOpen) {
            fPlace->BeginUpdate();
            fOpen = true;
        }
    }
    // Asks for the place's own kind of metadata ahead of its use.
    void Prefetch() const
    {
        if (fOwn)
            PrefetchBytes(fOwn, sizeof(TPlaylistItemMetadata));
    }
    TPlaylistItemState GetState() { return fOwn ? fOwn->DoGetState() : fPlace->GetState(); }
    TPlaylistItemStatusFlags GetStatusFlags()
    {
        return fOwn ? fOwn->DoGetStatusFlags() : fPlace->GetStatusFlags();
    }
    void SetStatusFlags(TPlaylistItemStatusFlags iValue)
    {
        Open();
        if (fOwn)
            fOwn->DoSetStatusFlags(iValue);
        else
            fPlace->SetStatusFlags(iValue);
    }
    TDateTime GetStartTime(TStartTimeType iType)
    {
        return fOwn ? fOwn->DoGetStartTime(iType) : fPlace->GetStartTime(iType);
    }
    // Writes a start time that the place's step, taken from its memo, left to be written
    // later (see TPlaylist::SetDeferClockShifts): after the step, with its memo standing.
    // Only the list's own kind of place is taken from a memo.
    void WriteDeferredStartTime(TStartTimeType iType, TDateTime iValue)
    {
        if (!fOpen) {
            fPlace->BeginUpdate();
            fOpen = true;
        }
        fOwn->DoSetStartTime(iType, iValue);
    }
    void SetStartTime(TStartTimeType iType, TDateTime iValue)
    {
        Open();
        if (fOwn)
            fOwn->DoSetStartTime(iType, iValue);
        else
            fPlace->SetStartTime(iType, iValue);
    }
    double GetCalculatedDuration(TCalculatedDurationType iType)
    {
        return fOwn ? fOwn->DoGetCalculatedDuration(iType) : fPlace->GetCalculatedDuration(iType);
    }
    void SetCalculatedDuration(TCalculatedDurationType iType, double iValue)
    {
        Open();
        if (fOwn)
            fOwn->DoSetCalculatedDuration(iType, iValue);
        else
            fPlace->SetCalculatedDuration(iType, iValue);
    }
    // The place's offset: its own part and the running offset where it stands. The list's
    // own kind of place keeps the own part and sums the rest up when it is asked.
    void SetOffset(double iOwnPart, double iRunning)
    {
        Open();
        if (fOwn)
            fOwn->DoSetOffsetFromList(iOwnPart);
        else
            fPlace->SetCalculatedDuration(cdtOffset, iOwnPart + iRunning);
    }

private:
    IPlaylistItemMetadata* fPlace = nullptr;
    TPlaylistItemMetadata* fOwn = nullptr;
    TPlaylistPlaceMemo* fMemo = nullptr;
    TPlaylistItemStatusFlags fTakenFlags;
    TDateTime fTakenStart = -1;
    double fTakenUnderrun = 0;
    bool fTaken = false;
    bool fOpen = false;
    bool fStepDone = false;
};

using TPassState = TPlaylistPassState;
using TPlaceMemo = TPlaylistPlaceMemo;

bool SameBits(double iA, double iB)
{
    return std::memcmp(&iA, &iB, sizeof iA) == 0;
}

bool SameState(const TPassState& iA, const TPassState& iB)
{
    return SameBits(iA.T, iB.T) && SameBits(iA.LastBreak, iB.LastBreak)
        && iA.Anchored == iB.Anchored && iA.Valid == iB.Valid;
}

// Writes down what a place holds at the end of its step.
void Remember(TPlaceMemo& oMemo, const TPlaylistItemMetadata& iPlace)
{
    oMemo.State = iPlace.DoGetState();
    oMemo.StatusFlags = iPlace.DoGetStatusFlags();
    oMemo.OffsetFromList = iPlace.DoIsOffsetFromList();
    for (int k = 0; k < kStartTimeTypeCount; ++k)
        oMemo.StartTimes[k] = iPlace.DoGetStartTime(static_cast<TStartTimeType>(k));
    for (int k = 0; k < kCalculatedDurationTypeCount; ++k)
        oMemo.Durations[k]
            = iPlace.DoGetCalculatedDuration(static_cast<TCalculatedDurationType>(k));
}

// Whether the place holds what its step wrote last time: nobody, the pass's later steps
// included, has written to it since.
bool HoldsRemembered(const TPlaceMemo& iMemo, const TPlaylistItemMetadata& iPlace)
{
    if (iMemo.State != iPlace.DoGetState() || iMemo.StatusFlags != iPlace.DoGetStatusFlags()
        || iMemo.OffsetFromList != iPlace.DoIsOffsetFromList())
        return false;
    for (int k = 0; k < kStartTimeTypeCount; ++k)
        if (!SameBits(iMemo.StartTimes[k], iPlace.DoGetStartTime(static_cast<TStartTimeType>(k))))
            return false;
    for (int k = 0; k < kCalculatedDurationTypeCount; ++k)
        if (!SameBits(iMemo.Durations[k],
                iPlace.DoGetCalculatedDuration(static_cast<TCalculatedDurationType>(k))))
            return false;
    return true;
}

// A place that was passed over: it would start after what follows it.
void MarkOverflow(TPlaceData& ioMetadata)
{
    TPlaylistItemStatusFlags flags = ioMetadata.GetStatusFlags();
    flags.Include(pisfOverflow);
    flags.Exclude(pisfFixedStart);
    ioMetadata.SetStatusFlags(flags);
    ioMetadata.SetCalculatedDuration(cdtUnderrun, 0);
}

constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr std::int64_t kMsPerHour = kMsPerDay / 24;

std::int64_t WholeMs(TDateTime iValue)
{
    return std::llround(iValue * kMsPerDay);
}

// The modulo that is never negative.
std::int64_t Wrap(std::int64_t iValue, std::int64_t iPeriod)
{
    return ((iValue % iPeriod) + iPeriod) % iPeriod;
}

// The occurrence of `iPhaseMs` (0 <= phase < period) within half a period of the reference;
// an occurrence exactly half a period ahead wins. Counted in whole milliseconds: fractions
// of a day compared with one half misjudge many times that lie exactly halfway.
TDateTime Nearest(std::int64_t iPhaseMs, TDateTime iReference, std::int64_t iPeriodMs)
{
    const std::int64_t r = WholeMs(iReference);
    const std::int64_t periodStart = r - Wrap(r, iPeriodMs);
    const std::int64_t l = periodStart + iPhaseMs;
    const std::int64_t ahead = Wrap(iPhaseMs - (r - periodStart), iPeriodMs);
    std::int64_t result;
    if (2 * ahead <= iPeriodMs)
        result = r > l ? l + iPeriodMs : l;
    else
        result = r >= l ? l : l - iPeriodMs;
    return static_cast<double>(result) / kMsPerDay;
}

} // namespace

TDateTime NearestDailyTime(TDateTime iTimeOfDay, TDateTime iReference)
{
    return Nearest(Wrap(WholeMs(iTimeOfDay), kMsPerDay), iReference, kMsPerDay);
}

TDateTime NearestHourlyTime(TDateTime iTime, TDateTime iReference)
{
    // Only the minutes and seconds count.
    return Nearest(Wrap(WholeMs(iTime), kMsPerHour), iReference, kMsPerHour);
}

bool TPlaylist::RepeatsLastPass(TDateTime iBase, TDateTime iNow, std::uint64_t iSettings,
    const std::vector<const IPlaylistItem*>& iInPlay)
{
    const TLastPass& last = fLastPass;
    if (!last.Repeatable || iSettings != fMemoSettings || !SameBits(iBase, last.Base)
        || fContentVersion != last.ContentVersion || fWrittenPlacesLost || !fWrittenPlaces.empty()
        || fPassItemChanges != TPlaylistItem::ChangeCount() || iInPlay != last.InPlay)
        return false;
    if (iBase > 0 && !SameBits(NearestDailyTime(Frac(iBase), iNow), fBacktimingBaseTime))
        return false;
    for (const auto& [index, info] : last.PlayInfos) {
        const TItemPlaybackInfo current = DoGetItemPlaybackInfo(index);
        if (current.IsPlaying != info.IsPlaying
            || !SameBits(current.StartPosition, info.StartPosition))
            return false;
    }
    return true;
}

void TPlaylist::CalculateTimes(TDateTime iBase)
{
    ++fCalculationCount;
    fLastCalculationBase = iBase;
    const std::int32_t count = DoGetCount();
    const TDateTime now = InstanceNow(fInstance);
    const TBacktimingOptions options = CalculationBacktimingOptions();
    const TPlaylistItemOptions skippedOptions = GetSkippedItemOptions();
    // The memos hold for the settings they were written with.
    const std::uint64_t settings
        = (static_cast<std::uint64_t>(skippedOptions.Bits()) << 32) | options.Bits() | 1u << 31;
    // Asked before any item's lock is taken: a playing place's position comes from its
    // audio source, whose message handling takes the source's lock and then the item's.
    std::vector<const IPlaylistItem*> inPlay;
    const bool inPlayKnown = ListItemsInPlay(inPlay);
    // Nothing the last pass read has changed since: its results stand, and the time left
    // follows the clock.
    if (inPlayKnown && RepeatsLastPass(iBase, now, settings, inPlay)) {
        if (fLastPass.Valid)
            fRemainingDuration
                = (fEndTime - (fLastPass.Anchored ? now : fBacktimingBaseTime)) * kSecondsPerDay;
        fPlacesCounted = true;
        fChanged |= cdCalculated;
        return;
    }
    fLastPass.Repeatable = false;
    // The place's objects, held by the list for the whole pass (it holds the update lock).
    std::vector<IPlaylistItem*> items(count);
    std::vector<TPlaceData> places(count);
    std::vector<double> durations(count);
    std::vector<char> playing(count);
    std::vector<std::pair<std::int32_t, TItemPlaybackInfo>> playInfos;
    // Whether a pass with the same inputs would give the same results (see TLastPass).
    bool repeatable = inPlayKnown;

    fRemainingDuration = 0;
    TDateTime t = 0;
    bool anchored = false;
    if (iBase > 0) {
        fBacktimingBaseTime = NearestDailyTime(Frac(iBase), now);
        t = fBacktimingBaseTime;
        anchored = true;
    } else {
        fBacktimingBaseTime = 0;
    }
    const bool memosHold = std::exchange(fMemoSettings, settings) == settings;
    // Where no item changed and no place was written since the last pass began, a place
    // found with its memo kept and the same state handed to it is taken over without
    // reading its objects. Until this pass ends, what the next one may rely on is unknown.
    const std::uint64_t itemChanges = TPlaylistItem::ChangeCount();
    const bool itemsAsBefore = std::exchange(fPassItemChanges, ~std::uint64_t { 0 }) == itemChanges;
    const bool writtenKnown = !std::exchange(fWrittenPlacesLost, true);
    std::vector<const TPlaylistItemMetadata*> written;
    written.swap(fWrittenPlaces);
    const bool untouchedKnown = memosHold && itemsAsBefore && writtenKnown;
    struct TInPass {
        bool& Flag;
        explicit TInPass(bool& ioFlag)
            : Flag(ioFlag)
        {
            Flag = true;
        }
        ~TInPass() { Flag = false; }
    } inPass { fInPass };
    double offset = 0;
    bool valid = true;
    TDateTime lastBreak = -1;
    fNextFixedTime = -1;
    fNextFixedTimeItem = {};
    fDuration = fEffectiveDuration = fActiveDuration = 0;
    fRemainingCount = 0;

    // Every place written to keeps its update open until the pass ends, so that each place
    // announces its new data once; the pass closes them in order.
    struct TCloser {
        std::vector<TPlaceData>& Places;
        std::int32_t Closed = 0;
        std::int32_t Reached = 0;
        ~TCloser()
        {
            for (; Closed < Reached; ++Closed)
                if (Places[Closed].IsOpen())
                    Places[Closed].Place().EndUpdate();
        }
    } closer { places };
    std::int32_t errors = 0;

    // The places taken from their memos whose start times the pass has left unwritten,
    // with the state handed to each, in order.
    struct TDeferredPlace {
        std::int32_t Index;
        TPassState Entry;
        TPlaceMemo* Memo;
        const TPlaylistItemMetadata* Place;
        bool IsBreak;
    };
    std::vector<TDeferredPlace> deferred;
    const bool defer = fDeferClockShifts;
    if (defer) {
        fClockShiftsDeferred = true;
        deferred.reserve(static_cast<std::size_t>(count));
    }
    // Writes them as their steps would have: due before a step that reads or writes other
    // places.
    auto writeDeferred = [&] {
        for (const TDeferredPlace& d : deferred) {
            TPlaceData& p = places[d.Index];
            const TPassState& at = d.Entry;
            p.WriteDeferredStartTime(
                sttSinceLastBreak, at.LastBreak == -1 ? -1 : at.T - at.LastBreak);
            TPassState exit = d.Memo->Exit;
            exit.T = at.T;
            exit.LastBreak = d.IsBreak ? at.T : at.LastBreak;
            if (d.Memo->TakesClock) {
                p.WriteDeferredStartTime(sttCalculated, at.T);
                exit.T += Days(d.Memo->Duration);
            }
            d.Memo->Entry = at;
            d.Memo->Exit = exit;
            Remember(*d.Memo, *d.Place);
        }
        deferred.clear();
    };

    for (std::int32_t i = 0; i < count; ++i) {
        if (i + kPlacePrefetchDistance < count) {
            // A place the last pass kept a memo of is likely to be taken over: then only
            // the item's head is read.
            const auto ahead = static_cast<std::size_t>(i + kPlacePrefetchDistance);
            const bool kept = ahead < fPlaceViews.size() && fPlaceViews[ahead].Memo.Kept;
            // One taken over without its objects reads none of them.
            if (!kept || !untouchedKnown) {
                PrefetchBytes(
                    fItems[ahead].get(), kept ? kItemHeadPrefetchBytes : kItemPrefetchBytes);
                PrefetchBytes(fMetadata[ahead].get(), sizeof(TPlaylistItemMetadata));
            }
        }
        const TPlaceView& view = DoGetPlaceView(i);
        if (i > 0)
            places[i - 1].EndStep();
        items[i] = view.PlaylistItem;
        places[i] = TPlaceData(view.Place, view.OwnPlace, view.Memo);
        closer.Reached = i + 1;
        IPlaylistItem& x = *items[i];
        TPlaceData& m = places[i];
        TItemPlaybackInfo info;
        if (!inPlayKnown || std::find(inPlay.begin(), inPlay.end(), &x) != inPlay.end()) {
            info = DoGetItemPlaybackInfo(i);
            if (inPlayKnown)
                playInfos.emplace_back(i, info);
        }
        repeatable = repeatable && view.Memoizable && view.CountsChanges;
        playing[i] = info.IsPlaying;
        if (view.IsError)
            ++errors;
        const TPassState entry { t, lastBreak, anchored, valid };
        TPlaceMemo& memo = view.Memo;
        // A place that reads and writes only itself, found as its step left it last time,
        // with the same item and a state handed to it that is anchored and valid as then,
        // gets what it got then (the last place adds its audible duration to the list's,
        // and is worked out anew); where only the clock handed to it moved, its start times
        // follow it.
        const bool reusable = memosHold && memo.Kept && !info.IsPlaying && i != count - 1
            && memo.Entry.Anchored == entry.Anchored && memo.Entry.Valid == entry.Valid;
        const bool untouched = reusable && untouchedKnown && view.CountsChanges
            && std::find(written.begin(), written.end(), view.OwnPlace) == written.end();
        // Read before the item's data: a change in between makes the next pass work the
        // place out again.
        const std::int32_t itemState = untouched ? memo.ItemUpdateState : x.GetUpdateState();
        const bool holds = untouched
            || (reusable && memo.ItemUpdateState == itemState
                && HoldsRemembered(memo, *view.OwnPlace));
        if (holds) {
            const bool clockMoved = !SameState(memo.Entry, entry);
            if (clockMoved && defer) {
                // Written later, or by the pass that follows.
                deferred.push_back({ i, entry, &memo, view.OwnPlace, view.IsBreak });
                if (view.IsBreak)
                    lastBreak = t;
                if (memo.TakesClock)
                    t += Days(memo.Duration);
            } else if (clockMoved) {
                // The step as it ran last time, from the new clock: its own writes of the
                // times.
                m.SetStartTime(sttSinceLastBreak, lastBreak == -1 ? -1 : t - lastBreak);
                if (view.IsBreak)
                    lastBreak = t;
                if (memo.TakesClock) {
                    m.SetStartTime(sttCalculated, t);
                    t += Days(memo.Duration);
                }
            } else {
                m.TakeOver(memo);
                t = memo.Exit.T;
                lastBreak = memo.Exit.LastBreak;
            }
            durations[i] = memo.Duration;
            fEffectiveDuration += memo.Duration;
            fDuration += memo.Duration;
            if (memo.State == pisNormal || memo.State == pisPlaying) {
                ++fRemainingCount;
                fActiveDuration += memo.Duration;
            }
            if (memo.AdvancesOffset)
                offset += memo.Duration;
            anchored = memo.Exit.Anchored;
            valid = memo.Exit.Valid;
            if (clockMoved && !defer) {
                memo.Entry = entry;
                memo.Exit = { t, lastBreak, anchored, valid };
                Remember(memo, *view.OwnPlace);
            }
            continue;
        }
        // Until the step has ended, the place's memo stands for nothing.
        memo.Kept = false;
        m.Open();
        // One take of the item's lock for the many reads of its data below.
        TReadScope itemRead(&x);
        // Whether the step read or wrote another place than its own, and whether it set the
        // place's start from the clock handed to it.
        bool reachedOthers = false;
        bool takesClock = false;
        const double duration = x.GetEffectivePlaybackDuration();
        durations[i] = duration;
        fEffectiveDuration += duration;
        fDuration += i == count - 1 ? x.GetAudibleDuration() : duration;
        const TPlaylistItemState state = m.GetState();
        if (state == pisNormal || state == pisPlaying) {
            ++fRemainingCount;
            fActiveDuration += duration;
        }
        const double padding = x.GetPadding();
        m.SetOffset(padding, offset);
        const bool advancesOffset = padding == 0;
        if (advancesOffset)
            offset += duration;
        m.SetCalculatedDuration(cdtUnderrun, 0);
        m.SetCalculatedDuration(cdtRemaining, x.GetDuration());
        // The place's own flags are gathered here and written once at its end; only a
        // fixed-time block, which writes the flags of every place it holds, writes them
        // before that.
        TPlaylistItemStatusFlags flags = m.GetStatusFlags();
        flags.Exclude(pisfFixedStart);
        flags.Exclude(pisfFixedStartWait);
        flags.Exclude(pisfOverflow);
        m.SetStartTime(sttSinceLastBreak, lastBreak == -1 ? -1 : t - lastBreak);
        if (view.IsBreak)
            lastBreak = t;
        const TTiming timing = x.GetTiming();
        valid
            = valid || timing == timHard || timing == timSoft || (info.IsPlaying && x.IsCueable());

        if (state == pisPlaying) {
            reachedOthers = true;
            writeDeferred();
            m.SetStartTime(sttCalculated, m.GetStartTime(sttStarted));
            const double left = x.GetEffectivePlaybackEnd() - info.StartPosition;
            t = m.GetStartTime(sttStarted) + Days(left);
            anchored = true;
            if (options.Contains(btoLiveRemaining))
                m.SetCalculatedDuration(cdtRemaining, left);
            for (std::int32_t g = 0; g < i; ++g)
                if (places[g].GetState() == pisNormal)
                    MarkOverflow(places[g]);
        } else if (IsHistoryState(state)) {
            m.SetStartTime(sttCalculated, m.GetStartTime(sttStarted));
        } else if (!valid) {
            m.SetStartTime(sttCalculated, -1);
        } else {
            const TTiming effective = padding > 0 || !(x.GetOptions() & skippedOptions).IsEmpty()
                ? timExcluded
                : timing;
            if (effective == timExcluded) {
                m.SetStartTime(sttCalculated, -1);
            } else if (effective != timHard && effective != timSoft) {
                m.SetStartTime(sttCalculated, t);
                t += Days(duration);
                takesClock = true;
            } else {
                reachedOthers = true;
                writeDeferred();
                m.SetStatusFlags(flags);
                // The fixed start, moved earlier by the anchor of a cueable item.
                const TDateTime reference = anchored ? t : now + t;
                repeatable = repeatable && anchored;
                TDateTime j = x.GetOptions().Contains(pioHourlyFixTime)
                    ? NearestHourlyTime(x.GetFixTime(), reference)
                    : NearestDailyTime(x.GetFixTime(), reference);
                if (x.IsCueable())
                    j -= Days(x.GetEffectiveCuePosition(ptAnchor));
                const bool wait = (timing == timHard && options.Contains(btoWaitHard))
                    || (timing == timSoft && options.Contains(btoWaitSoft));
                // Of several places fixed to the same time only the last keeps it.
                std::int32_t g = i - 1;
                for (; g >= 0; --g) {
                    IPlaylistItem& other = *items[g];
                    if (other.GetTiming() != timing || other.GetFixTime() != x.GetFixTime()
                        || (timing == timSoft && other.GetFixTimeFrame() != x.GetFixTimeFrame()))
                        break;
                    MarkOverflow(places[g]);
                }
                std::int32_t first = i;
                bool chain = true;
                std::int32_t predecessor = -1;
                for (; g >= -1; --g) {
                    if (g == -1) {
                        if (anchored)
                            places[first].SetCalculatedDuration(cdtUnderrun,
                                std::max(0.0, (j - fBacktimingBaseTime) * kSecondsPerDay));
                        break;
                    }
                    TPlaceData& before = places[g];
                    if (IsHistoryState(before.GetState()))
                        continue;
                    if (!before.GetStatusFlags().Contains(pisfRealtime))
                        break;
                    const bool beforePlaying = playing[g] != 0;
                    IPlaylistItem& beforeItem = *items[g];
                    if (!beforePlaying && chain && beforeItem.GetTiming() == timBacktimed
                        && (beforeItem.IsCueable() || !beforeItem.IsPlayable())) {
                        j -= Days(durations[g]);
                        first = g;
                        continue;
                    }
                    chain = false;
                    const TDateTime start = before.GetStartTime(sttCalculated);
                    if (beforePlaying || (start != -1 && start <= j)) {
                        predecessor = g;
                        break;
                    }
                    MarkOverflow(before);
                }
                if (predecessor >= 0) {
                    IPlaylistItem& p = *items[predecessor];
                    if (p.IsPlayable() && !p.IsCueable()) {
                        places[first].SetCalculatedDuration(cdtUnderrun, 0);
                    } else {
                        const TDateTime end = places[predecessor].GetStartTime(sttCalculated)
                            + Days(durations[predecessor]);
                        if (anchored && j > end) {
                            places[first].SetCalculatedDuration(
                                cdtUnderrun, (j - end) * kSecondsPerDay);
                            if (!wait)
                                j = end;
                        } else if (timing == timSoft) {
                            j = anchored && x.GetFixTimeFrame() > 0
                                ? std::min(end, j + Days(x.GetFixTimeFrame()))
                                : end;
                        }
                    }
                }
                for (std::int32_t k = first; k <= i; ++k) {
                    TPlaceData& placed = places[k];
                    placed.SetStartTime(sttCalculated, j);
                    TPlaylistItemStatusFlags placedFlags = placed.GetStatusFlags();
                    if (k == first) {
                        SetFlag(placedFlags, pisfFixedStart, true);
                        SetFlag(placedFlags, pisfFixedStartWait, wait);
                        SetFlag(placedFlags, pisfOverflow, false);
                    } else {
                        SetFlag(placedFlags, pisfFixedStartWait, true);
                    }
                    placed.SetStatusFlags(placedFlags);
                    j += Days(durations[k]);
                }
                t = m.GetStartTime(sttCalculated) + Days(duration);
                anchored = true;
                flags = m.GetStatusFlags();
            }
        }
        if (anchored)
            flags.Include(pisfRealtime);
        else
            flags.Exclude(pisfRealtime);
        m.SetStatusFlags(flags);
        if (x.IsPlayable() && !x.IsCueable() && !IsHistoryState(state))
            valid = false;

        memo.Kept = view.Memoizable && !reachedOthers && !info.IsPlaying;
        if (memo.Kept) {
            memo.ItemUpdateState = itemState;
            memo.Entry = entry;
            memo.Exit = { t, lastBreak, anchored, valid };
            memo.Duration = duration;
            memo.AdvancesOffset = advancesOffset;
            memo.TakesClock = takesClock;
            Remember(memo, *view.OwnPlace);
        }
    }

    // The counts and the next fixed time are read as the places' updates close.
    std::int32_t underruns = 0;
    // A place taken over and not written to since holds what its memo says.
    while (closer.Closed < count) {
        if (closer.Closed + kPlacePrefetchDistance < count
            && !places[closer.Closed + kPlacePrefetchDistance].IsTaken())
            places[closer.Closed + kPlacePrefetchDistance].Prefetch();
        TPlaceData& m = places[closer.Closed];
        const bool taken = m.IsTaken();
        const TPlaylistItemStatusFlags flags = taken ? m.TakenFlags() : m.GetStatusFlags();
        if (!fNextFixedTimeItem && flags.Contains(pisfFixedStart)) {
            fNextFixedTime = taken ? m.TakenStart() : m.GetStartTime(sttCalculated);
            fNextFixedTimeItem = Ref<IPlaylistItem>(items[closer.Closed]);
        }
        if ((taken ? m.TakenUnderrun() : m.GetCalculatedDuration(cdtUnderrun)) > 0)
            ++underruns;
        ++closer.Closed;
        if (m.IsOpen())
            m.Place().EndUpdate();
    }
    fErrorCount = errors;
    fUnderrunCount = underruns;
    fPlacesCounted = true;
    fPassItemChanges = itemChanges;
    written.clear();
    fWrittenPlaces.swap(written);
    fWrittenPlacesLost = false;
    if (valid) {
        fEndTime = t;
        fRemainingDuration = (t - (anchored ? now : fBacktimingBaseTime)) * kSecondsPerDay;
    } else {
        fEndTime = -1;
        fRemainingDuration = -1;
    }
    // Places left unwritten are written by the next pass.
    fClockShiftsDeferred = !deferred.empty();
    fLastPass = { repeatable && deferred.empty(), valid, anchored, iBase, fContentVersion,
        std::move(inPlay), std::move(playInfos) };
    fChanged |= cdCalculated;
}

void TPlaylist::UpdateBacktiming()
{
    TUpdateScope update(this);
    fChanged |= FORCED_CHANGE;
    update.End();
}

bool TPlaylist::FloatOnePlace()
{
    const std::int32_t count = DoGetCount();
    auto isFloating = [this](std::int32_t iIndex) {
        return DoGetPlaylistItemMetadata(iIndex)->GetState() == pisNormal
            && DoGetPlaylistItem(iIndex)->GetTiming() == timNormal;
    };
    auto prevents = [this](std::int32_t iIndex) {
        return DoGetPlaylistItem(iIndex)->GetOptions().Contains(pioPreventFloat);
    };
    auto overflows = [this](std::int32_t iIndex) {
        return DoGetPlaylistItemMetadata(iIndex)->GetStatusFlags().Contains(pisfOverflow);
    };
    // A gap before a place is filled by the first normal place after it.
    for (std::int32_t i = 0; i < count; ++i) {
        Ref<IPlaylistItemMetadata> metadata = DoGetPlaylistItemMetadata(i);
        if (metadata->GetState() != pisNormal || metadata->GetCalculatedDuration(cdtUnderrun) <= 0)
            continue;
        for (std::int32_t k = i + 1; k < count && !prevents(k); ++k)
            if (isFloating(k)) {
                Move(k, i);
                return true;
            }
    }
    // A normal place in overflow goes behind the next place that is not, or to the end.
    for (std::int32_t i = count - 1; i >= 0; --i) {
        if (!isFloating(i) || !overflows(i))
            continue;
        for (std::int32_t k = i + 1; k <= count; ++k) {
            if (k == count) {
                if (i == count - 1)
                    break; // already last: moving it changes nothing
                Move(i, count - 1);
                return true;
            }
            if (prevents(k))
                break;
            if (!overflows(k) && isFloating(k)) {
                Move(i, k);
                return true;
            }
        }
    }
    return false;
}

void TPlaylist::BalanceFixTimes()
{
    TUpdateScope update(this);
    // Every round moves one place; the bound only guards against places that keep
    // trading positions.
    const std::int64_t maxRounds = static_cast<std::int64_t>(DoGetCount()) * DoGetCount() + 1;
    for (std::int64_t round = 0; round < maxRounds; ++round) {
        Recalculate();
        if (!FloatOnePlace())
            break;
    }
    update.End();
}

void TPlaylist::SkipToTime(TDateTime iTime)
{
    TUpdateScope update(this);
    Recalculate();
    std::int32_t found = DoGetCount() - 1;
    for (; found >= 0; --found)
        if (DoGetPlaylistItemMetadata(found)->GetStartTime(sttCalculated) <= iTime)
            break;
    if (found >= 0) {
        Ref<IPlaylistItem> item = DoGetPlaylistItem(found);
        const TDateTime start = DoGetPlaylistItemMetadata(found)->GetStartTime(sttCalculated);
        for (std::int32_t i = 0; i < found; ++i)
            Delete(0);
        // An unknown start gives no time already passed.
        if (item->IsCueable() && start != -1)
            item->SetCuePosition(
                ptCueIn, item->GetEffectiveCuePosition(ptCueIn) + (iTime - start) * kSecondsPerDay);
    }
    update.End();
}
