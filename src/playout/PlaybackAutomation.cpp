#include "playout/PlaybackAutomation.h"

#include "playout/OrdinaryPlayerControl.h"
#include "playout/PlaybackAssist.h"
#include "playout/PlaybackControl.h"
#include "playout/PlaybackLinks.h"
#include "playout/PlaybackPrebuffer.h"
#include "playout/PlaylistUpkeep.h"
#include "playout/SourceControl.h"
#include "playout/SourceControlIntf.h"

#include "audio/BassAudioSourceIntf.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/InfiniteSilencePlaylistItem.h"

#include "app/RemoteControllerIntf.h"
#include "app/actions/ActionsIntf.h"
#include "app/actions/StandardActionList.h"

#include "core/BugReport.h"
#include "core/DateTimeRoutines.h"
#include "core/GUIThread.h"
#include "core/LoggerIntf.h"
#include "core/SimpleThread.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "core/InstanceDataIntf.h"
#include "core/SystemLogIntf.h"

#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace {

constexpr std::uint32_t kTurnMs = 100;
constexpr int kTurnsPerForcedCycle = 10;
// A fixed-time item due within this many seconds waits for its time; one due later is an
// underrun.
constexpr double kShortWait = 0.5;
// An item whose open was asked for this recently is waited for when its turn comes; one
// that has been opening longer is skipped. Counted by TEngineStopwatch: in a manual-clock
// run only once this long has passed both on the machine and in what was played.
constexpr std::int64_t kReadyGraceMs = 2000;
// The longest the cycle leaves an item whose start is armed in the mixer to the mixer
// once its turn has come (seconds): the mixer takes it up at its frame, a little after the
// notification of the item before when that came from a read ahead of what is heard.
constexpr double kArmedStartGrace = 0.1;
// How soon the update thread looks again whether the mixer took the armed start up.
constexpr double kArmedStartRecheck = 0.002;

bool IsDone(TPlaylistItemState iState)
{
    return iState == pisPlayed || iState == pisSkipped;
}

// Whether the player still holds the air: playing before its Start Next point, or in an
// automatic fade that the player still counts as active.
bool HoldsAir(TPlayerControl& iPlayer)
{
    switch (iPlayer.GetState()) {
    case psPlaying:
        return !iPlayer.IsAfterStartNext();
    case psFading:
        return iPlayer.IsActive();
    default:
        return false;
    }
}

QString FormatLogTime(TDateTime iTime)
{
    return FormatDateTime(QStringLiteral("ddddd hh:nn:ss.zzz"), iTime);
}

} // namespace

// The update thread and the one short wait the cycle hands it: a fixed-time item due in
// less than half a second is started by the first cycle after its time, which this thread
// forces as soon as the time has come, sleeping without the lock meanwhile.
class TPlaybackAutomation::TUpdateThread {
public:
    TUpdateThread(TPlaybackAutomation& iAutomation, const QString& iName)
        : fThread(
            true, [this, &iAutomation]() { iAutomation.UpdateThreadBody(*this); }, iName)
    {
    }
    TSimpleThread fThread;
    // The instance time of a fixed start that is waited for; below 0 for none.
    std::atomic<TDateTime> fFixedStartDue { -1 };
    std::atomic<std::uint64_t> fTurns { 0 };
};

TPlaybackAutomation::TPlaybackAutomation(TPlaybackControl& iOwner)
    : fOwner(iOwner)
{
}

TPlaybackAutomation::~TPlaybackAutomation()
{
    StopUpdateThread();
    try {
        WithdrawScheduledStart();
    } catch (...) {
    }
}

void TPlaybackAutomation::StartUpdateThread()
{
    if (fUpdateThread)
        return;
    fUpdateThread = std::make_unique<TUpdateThread>(
        *this, QStringLiteral("PlaybackControl UpdateThread %1").arg(fOwner.GetIndex()));
    fUpdateThread->fThread.Start();
}

void TPlaybackAutomation::StopUpdateThread()
{
    // The destructor terminates, wakes and joins the thread.
    fUpdateThread.reset();
}

std::uint64_t TPlaybackAutomation::GetUpdateTurns() const
{
    return fUpdateThread ? fUpdateThread->fTurns.load() : 0;
}

// --- helpers --------------------------------------------------------------------------

namespace {

void Log(TPlaybackControl& iOwner, TLogCategory iCategory, const QString& iText)
{
    const Ref<IInstanceData>& instance = iOwner.GetInstanceData();
    if (Ref<ISystemLog> log = instance ? instance->GetSystemLog() : Ref<ISystemLog>())
        log->Log(iCategory, iText, {}, false);
}

Ref<IPlaylistItemMetadata> MetadataOf(TPlaybackControl& iOwner, const Ref<IPlaylistItem>& iItem)
{
    return iItem ? iOwner.GetMetadataOfItem(iItem) : Ref<IPlaylistItemMetadata>();
}

// Sets the state of the item's place directly: the players that hold it are dealt with by
// the caller, so the remove hook is not asked.
void SetState(TPlaybackControl& iOwner, const Ref<IPlaylistItem>& iItem, TPlaylistItemState iState)
{
    if (Ref<IPlaylistItemMetadata> metadata = MetadataOf(iOwner, iItem))
        metadata->SetState(iState);
}

// Opens the item in the player without building anything under the owner's lock: a source
// control the prebuffering parked is taken over at once, else the player builds one on its
// own thread (psLoading until it is ready).
void OpenWithoutWait(
    TPlaybackControl& iOwner, TPlayerControl& iPlayer, const Ref<IPlaylistItem>& iItem)
{
    TPlaybackLinks(iOwner).UpdateAutoHookContainers(iItem);
    Ref<IPlaylistItemMetadata> metadata = MetadataOf(iOwner, iItem);
    Ref<ISourceControl> parked = iOwner.TakePrebuffered(metadata);
    iPlayer.DoOpen(iItem, metadata, !parked, parked);
}

QString ItemTitle(const Ref<IPlaylistItem>& iItem)
{
    return iItem ? iItem->GetTitle() : QString();
}

void RunAsync(const Ref<IActionList>& iActions, std::int32_t iPlaylist)
{
    if (iActions && iActions->GetCount() > 0)
        iActions->ExecuteAsync(iPlaylist, 0);
}

// Whether the item's fade is held back: it never fades, or not once past Start Next.
bool KeepsPlaying(const Ref<IPlaylistItem>& iItem, bool iAfterStartNext)
{
    if (!iItem)
        return false;
    const TPlaylistItemOptions options = iItem->GetOptions();
    return options.Contains(pioNoFadeOut)
        || (iAfterStartNext && options.Contains(pioNoFadeOutAfterStartNext));
}

} // namespace

void TPlaybackAutomation::RunPlaylistEmptyActions()
{
    const Ref<IInstanceData>& instance = fOwner.GetInstanceData();
    if (!instance)
        return;
    try {
        RunAsync(LoadStandardActionList(instance, salPlaylistEmpty), fOwner.GetIndex());
    } catch (...) {
        Log(fOwner, lcError, CurrentExceptionText());
    }
}

Ref<IPlaylistItem> TPlaybackAutomation::FindNextItem(const TNextItemFilter& iFilter)
{
    TUpdateScope update(&fOwner);
    for (std::int32_t i = 0; i < fOwner.GetCount(); ++i) {
        Ref<IPlaylistItem> item = fOwner.GetItem(i);
        Ref<IPlaylistItemMetadata> metadata = fOwner.GetMetadata(i);
        if (!item || !metadata || IsDone(metadata->GetState()))
            continue;
        const TPlaylistItemStatusFlags status = metadata->GetStatusFlags();
        if (status.Contains(pisfError))
            continue;
        if (!iFilter.Capabilities.IsEmpty()
            && (item->GetCapabilities() & iFilter.Capabilities).IsEmpty())
            continue;
        if (!iFilter.Types.Contains(item->GetItemType()))
            continue;
        const TPlaylistItemOptions options = item->GetOptions();
        if (!(options & iFilter.ExcludedOptions).IsEmpty()
            || (options & iFilter.RequiredOptions) != iFilter.RequiredOptions)
            continue;
        const TPlaylistItemFlags flags = metadata->GetFlags();
        if (!(flags & iFilter.ExcludedFlags).IsEmpty()
            || (flags & iFilter.RequiredFlags) != iFilter.RequiredFlags)
            continue;
        if (!(status & iFilter.ExcludedStatusFlags).IsEmpty()
            || (status & iFilter.RequiredStatusFlags) != iFilter.RequiredStatusFlags)
            continue;
        if (fOwner.GetPlayerOfItem(item) != -1)
            continue;
        if (iFilter.PassOverLate && OpeningMs(item) >= kReadyGraceMs)
            continue;
        update.End();
        return item;
    }
    update.End();
    return {};
}

// --- the cycle --------------------------------------------------------------------------

void TPlaybackAutomation::DoUpdate(bool iTimesCalculated)
{
    // The owner has run the playlist's own step (times, counts) before it hands over.
    if (fOwner.IsDeleting())
        return;
    // The cycle that Next handed over from the GUI thread lets overflowing items start, as
    // the one Next runs itself does.
    const int ignoreOverflow = std::exchange(fNextCycleHandedOver, false) ? 1 : 0;
    fIgnoreOverflowCount += ignoreOverflow;
    const auto restore = qScopeGuard([&] { fIgnoreOverflowCount -= ignoreOverflow; });
    const TDateTime base = fOwner.GetCalculationBaseTime();
    const bool timesCurrent = iTimesCalculated && fOwner.DoGetLastCalculationBase() == base;
    const TPlaybackControlOptions options = fOwner.DoGetOptions();
    // A failure of one step (no player to be found, a player that raised) ends the passes:
    // it is logged, the players and the list keep their state, and the next cycle tries
    // again. Nothing escapes to the thread that ended the update.
    TPlaylistUpkeep upkeep(fOwner);
    TPlaybackAssist assist(fOwner);
    const bool cleanUpHistory = options.Contains(plcoCleanUpHistory);
    try {
        for (int pass = 0; pass < 1000; ++pass) {
            bool changed = false;
            if (fAutomation) {
                // The passes inside the loop are followed by the one after it.
                if (pass > 0 || !timesCurrent)
                    fOwner.DoCalculateTimes(base, true);
                changed = upkeep.UnpackEmbeddedPlaylists() || CloseFinishedAutomationPlayers()
                    || RunAutomation();
                if (!changed)
                    AutoLoadAutomationPlayers();
                TPlaybackLinks(fOwner).UpdateLinkFlags();
                changed = changed || upkeep.ApplyRepeatMode();
            } else {
                changed = upkeep.UnpackEmbeddedPlaylists() || assist.HandleAssistPlayers()
                    || assist.CloseStaleAssistPlayers() || assist.AutoLoadAssistPlayers()
                    || upkeep.ApplyRepeatMode();
                if (options.Contains(plcoCleanUpNonPlayables))
                    changed = changed || assist.MarkNonPlayablesPlayed();
            }
            if (cleanUpHistory)
                changed = changed || upkeep.CleanUpHistory();
            if (!changed)
                break;
        }
    } catch (...) {
        Log(fOwner, lcError, CurrentExceptionText());
    }
    try {
        TPlaybackLinks(fOwner).UpdateAutoHookContainers({});
    } catch (...) {
        Log(fOwner, lcError, CurrentExceptionText());
    }
    try {
        ScheduleNextStart();
    } catch (...) {
        Log(fOwner, lcError, CurrentExceptionText());
        // The notification starts the next player then, as without a schedule.
        try {
            WithdrawScheduledStart();
        } catch (...) {
        }
    }
    try {
        fOwner.DoCalculateTimes(base);
        upkeep.UpdateIsNext();
        upkeep.UpdateNextItems();
        if (options.Contains(plcoAutoFloat))
            fOwner.BalanceFixTimes();
    } catch (...) {
        Log(fOwner, lcError, CurrentExceptionText());
    }
    // A recycle bin that raises leaves the steps after it to run.
    // Should that pass have failed, the places the passes before it left unwritten are
    // written before the update lets its lock go.
    if (fOwner.HasDeferredClockShifts()) {
        try {
            fOwner.DoCalculateTimes(base);
        } catch (...) {
            Log(fOwner, lcError, CurrentExceptionText());
        }
    }
    try {
        fOwner.FlushToRecycleBin();
    } catch (...) {
        Log(fOwner, lcError, CurrentExceptionText());
    }
    try {
        fOwner.DropFinishedBackgroundSources();
        fOwner.CheckContentModified();
    } catch (...) {
        Log(fOwner, lcError, CurrentExceptionText());
    }
    fForceNext = false;
}

bool TPlaybackAutomation::CloseFinishedAutomationPlayers()
{
    bool changed = false;
    for (std::int32_t n = 0; n < fOwner.GetPlayerCount(); ++n) {
        TPlayerControl& player = fOwner.DoGetPlayer(n);
        const TPlayerState state = player.GetState();
        if (state == psError) {
            // A background open that failed.
            Log(fOwner, lcWarning,
                _("Skipping erroneous item \"%1\": %2")
                    .arg(ItemTitle(player.GetItem()), player.GetErrorMessage()));
            SetState(fOwner, player.GetItem(), pisSkipped);
            player.DoClose();
            changed = true;
        } else if (state == psEOF || state == psStopped) {
            SetState(fOwner, player.GetItem(), pisPlayed);
            player.DoStop();
            player.DoClose();
            changed = true;
        } else if (state == psLoaded) {
            Ref<IPlaylistItemMetadata> metadata = MetadataOf(fOwner, player.GetItem());
            if (metadata && metadata->GetStatusFlags().Contains(pisfOverflow)) {
                player.DoClose();
                changed = true;
            }
        }
    }
    return changed;
}

void TPlaybackAutomation::AutoLoadAutomationPlayers()
{
    TNextItemFilter filter;
    filter.Capabilities = { picPlayable };
    filter.ExcludedOptions = { pioSkipInAutomation };
    filter.ExcludedStatusFlags = { pisfOverflow };
    // One whose open takes long (a server that stalls) keeps no player from the items
    // after it.
    filter.PassOverLate = true;
    do {
        for (std::int32_t n = 0; n < fOwner.GetPlayerCount();) {
            TPlayerControl& player = fOwner.DoGetPlayer(n);
            if (!player.GetOptions().Contains(poUseInAutomation) || player.GetState() != psEmpty
                || (fAutomationPlayer != -1 && fAutomationPlayer != n)) {
                ++n;
                continue;
            }
            Ref<IPlaylistItem> item = FindNextItem(filter);
            // One the prebuffering builds for is loaded once its control is parked (that
            // wakes the cycle): a player never waits for an open.
            if (!item || WaitsForPrebuffer(item, MetadataOf(fOwner, item)))
                break;
            OpenWithoutWait(fOwner, player, item);
            if (player.GetState() != psError) {
                ++n;
                continue;
            }
            Log(fOwner, lcWarning,
                _("Skipping erroneous item \"%1\": %2")
                    .arg(item->GetTitle(), player.GetErrorMessage()));
            player.DoClose();
            SetState(fOwner, item, pisSkipped);
        }
    } while (CloseFinishedAutomationPlayers());
}

bool TPlaybackAutomation::RunAutomation()
{
    fLeftToMixer = false;
    const Ref<IInstanceData>& instance = fOwner.GetInstanceData();
    const std::int32_t p = fOwner.GetIndex();
    const TPlaybackControlOptions options = fOwner.DoGetOptions();
    const std::int32_t playerCount = fOwner.GetPlayerCount();

    bool usable = false, blocking = false, nextDue = false;
    for (std::int32_t n = 0; n < playerCount; ++n) {
        TPlayerControl& player = fOwner.DoGetPlayer(n);
        usable = usable || player.GetOptions().Contains(poUseInAutomation);
        blocking = blocking || HoldsAir(player);
        const TPlayerState state = player.GetState();
        nextDue = nextDue || (state == psPlaying && player.IsAfterStartNext()) || state == psFading;
    }

    bool changed = false;
    while (usable && fAutomationPlaying.load() && !blocking && fOwner.GetCount() > 0) {
        changed = true;
        std::int32_t index = -1;
        Ref<IPlaylistItem> item = NextAutomationItem(index);
        if (!item) {
            if (!fPlaylistEmptySent) {
                Log(fOwner, lcWarning, QStringLiteral("Playlist %1 ran empty.").arg(p));
                fPlaylistEmptySent = true;
                fOwner.PostControlMessage(QStringLiteral("PLAYBACKCONTROL_PLAYLISTEMPTY"), { p });
                RunPlaylistEmptyActions();
            }
            return false;
        }
        Ref<IPlaylistItemMetadata> metadata = fOwner.GetMetadata(index);
        const TPlaylistItemStatusFlags status = metadata->GetStatusFlags();
        const TPlaylistItemOptions itemOptions = item->GetOptions();

        // Skipped in automation.
        if ((status.Contains(pisfOverflow) && fIgnoreOverflowCount == 0)
            || itemOptions.Contains(pioSkipInAutomation)) {
            Log(fOwner, lcDebug, QStringLiteral("Skipping: %1").arg(item->GetTitle()));
            const std::int32_t holder = fOwner.GetPlayerOfItem(item);
            if (holder >= 0)
                fOwner.DoGetPlayer(holder).DoClose();
            metadata->SetState(pisSkipped);
            continue;
        }
        if (itemOptions.Contains(pioNoOverlap) && nextDue)
            return false;

        // A fixed time that must be waited for.
        if (!fForceNext && status.Contains(pisfFixedStart) && status.Contains(pisfFixedStartWait)) {
            const TDateTime target = metadata->GetStartTime(sttCalculated);
            const double wait = (target - instance->FakeNow()) * kSecondsPerDay;
            if (wait > 0)
                Log(fOwner, lcDebug,
                    QStringLiteral("Fixed time reached too early: target: %1, diff: %2, item: %3")
                        .arg(FormatLogTime(target), QString::number(wait, 'f', 3),
                            item->GetTitle()));
            if (wait > 0 && wait < kShortWait) {
                // The update thread forces the cycle when the time has come; nothing sleeps
                // here, under the lock.
                if (fUpdateThread) {
                    fUpdateThread->fFixedStartDue.store(target);
                    fUpdateThread->fThread.SignalEvent();
                }
                return false;
            }
            if (wait >= kShortWait) {
                if (fLastUnderrunActionItem != item) {
                    fLastUnderrunActionItem = item;
                    RunPlaylistEmptyActions();
                } else {
                    Log(fOwner, lcDebug, QStringLiteral("Infinite wait"));
                    Ref<IInterface> silence(static_cast<IPlaylistItem*>(
                        NewObject<TInfiniteSilencePlaylistItem>(instance)));
                    fOwner.Insert(index, silence);
                }
                return true;
            }
        }

        // Items that do not play: breaks, commands and the like.
        if (!item->IsPlayable()) {
            fLastUnderrunActionItem = nullptr;
            if (options.Contains(plcoLogNonPlayables))
                if (Ref<ILogger> logger = instance->GetLogger())
                    logger->StartLog(item, 0, fOwner.GetFirstPlayerDeviceID());
            RunAsync(item->GetStartActions(), p);
            RunAsync(item->GetStopActions(), p);
            if (Supports<IBreakPlaylistItem>(item)) {
                fAutomationPlaying.store(false);
                FadeOutAll(item);
                metadata->SetState(pisPlayed);
                return true;
            }
            if (Ref<ICommandPlaylistItem> command = Supports<ICommandPlaylistItem>(item)) {
                if (Ref<IRemoteController> remotes = instance->GetRemoteController())
                    remotes->ExecuteCommand(command->GetCommand());
                FadeOutAll(item);
            }
            metadata->SetState(pisPlayed);
            continue;
        }

        if (item->GetPadding() > 0) {
            fLastUnderrunActionItem = nullptr;
            fOwner.PlayPaddedItem(item, fAutomationPlayer > 0 ? fAutomationPlayer : 0);
            continue;
        }

        // Its turn has come after another item while it is still being opened (an address
        // whose server stalls): it is skipped, unless its open was only just asked for. The
        // first item after a start of the automation is waited for. A control the
        // prebuffering parks or a player's build that ends wakes the cycle. One passed over
        // for the start armed after it (its open took long, or its prebuffering failed) is
        // skipped in any case: that start holds its slot, and two items never play at once.
        const std::int64_t opening = OpeningMs(item);
        const bool passedOver = fScheduledSource && fScheduledItem && fScheduledItem != item
            && (opening >= kReadyGraceMs || PrebufferFailed(item));
        if ((opening >= kReadyGraceMs && fHandingOver) || passedOver) {
            Log(fOwner, lcWarning,
                _("Skipping item \"%1\": it was not ready when its turn came")
                    .arg(item->GetTitle()));
            const std::int32_t holder = fOwner.GetPlayerOfItem(item);
            if (holder >= 0)
                fOwner.DoGetPlayer(holder).DoClose();
            metadata->SetState(pisSkipped);
            continue;
        }
        if (opening >= 0)
            return false;
        if (WaitsForPlayLead(item) || LeavesStartToMixer(item))
            return false;

        // The player.
        std::int32_t chosen = fOwner.GetPlayerOfItem(item);
        const bool held = chosen >= 0;
        if (!held && fAutomationPlayer != -1)
            chosen = fAutomationPlayer;
        for (std::int32_t n = 0; chosen < 0 && n < playerCount; ++n) {
            TPlayerControl& player = fOwner.DoGetPlayer(n);
            if (player.GetOptions().Contains(poUseInAutomation) && player.GetState() == psEmpty)
                chosen = n;
        }
        for (std::int32_t i = 0; chosen < 0 && i < fOwner.GetCount(); ++i) {
            const std::int32_t holder = fOwner.GetPlayerOfItem(fOwner.GetItem(i));
            if (holder >= 0 && !fOwner.DoGetPlayer(holder).IsActive())
                chosen = holder;
        }
        if (chosen < 0)
            for (std::int32_t i = 0; i < fOwner.GetCount(); ++i) {
                const std::int32_t holder = fOwner.GetPlayerOfItem(fOwner.GetItem(i));
                if (holder < 0)
                    continue;
                const TPlayerState state = fOwner.DoGetPlayer(holder).GetState();
                if (state == psLoaded || state == psPaused)
                    chosen = holder;
            }
        if (chosen < 0)
            throw Exception(QStringLiteral("Fatal error: Did not find a player!"));

        TPlayerControl& player = fOwner.DoGetPlayer(chosen);
        if (!held) {
            if (Ref<IPlaylistItem> old = player.GetItem())
                SetState(fOwner, old, pisPlayed);
            const TPlayerState state = player.GetState();
            if (state == psPlaying || state == psFading)
                if (Ref<ISourceControl> sounding = player.GetOnAirSourceControl())
                    fOwner.AddBackgroundSource(chosen, sounding);
            player.DoClose();
            if (fNextControl && fNextItem == item) {
                // Built ahead, and perhaps sounding since Start Next already.
                const Ref<ISourceControl> control = fNextControl;
                HoldNextControl(nullptr, nullptr);
                player.DoOpen(item, MetadataOf(fOwner, item), false, control);
            } else {
                OpenWithoutWait(fOwner, player, item);
            }
        }

        // Start.
        const TPlayerState state = player.GetState();
        if (state == psLoaded || state == psPaused) {
            fLastUnderrunActionItem = nullptr;
            if (player.DoStart())
                MarkItemStarted(index);
            FadeOutAll(item);
            return true;
        }
        if (state == psError) {
            Log(fOwner, lcWarning,
                _("Skipping erroneous item \"%1\": %2")
                    .arg(ItemTitle(player.GetItem()), player.GetErrorMessage()));
            metadata->SetState(pisSkipped);
            player.DoClose();
            continue;
        }
        return false;
    }
    return changed;
}

bool TPlaybackAutomation::WaitsForPlayLead(const Ref<IPlaylistItem>& iItem)
{
    if (fPlayStartAt < 0)
        return false;
    const auto armed = [&] {
        return fScheduledSource && fScheduledItem == iItem
            && fScheduledSource->GetScheduledStart() >= 0;
    };
    // Armed here rather than at the end of the cycle, so that the start waits for it.
    if (!fForceNext && fUpdateThread && !armed()
        && fOwner.GetInstanceData()->FakeNow() < fPlayStartAt)
        ScheduleNextStart();
    // Where it cannot be armed (nothing to tie it to on the mixer's clock) it starts now;
    // once the mixer has taken it up, the cycle takes it over.
    if (fForceNext || !fUpdateThread || !armed() || fScheduledSource->IsScheduledStartTakenUp()
        || fOwner.GetInstanceData()->FakeNow() >= fPlayStartAt) {
        if (!armed())
            fPlayStartAt = -1;
        return false;
    }
    ForceCycleBy(fPlayStartAt);
    return true;
}

void TPlaybackAutomation::ForceCycleBy(TDateTime iTime)
{
    TDateTime due = fUpdateThread->fFixedStartDue.load();
    while ((due < 0 || iTime < due)
        && !fUpdateThread->fFixedStartDue.compare_exchange_weak(due, iTime)) { }
    fUpdateThread->fThread.SignalEvent();
}

bool TPlaybackAutomation::LeavesStartToMixer(const Ref<IPlaylistItem>& iItem)
{
    // A start asked for (Next, a jump, a forced cycle) comes now.
    const bool armed = !fForceNext && fIgnoreOverflowCount == 0 && fUpdateThread && fScheduledSource
        && fScheduledItem == iItem && fScheduledSource->GetScheduledStart() >= 0
        && !fScheduledSource->IsScheduledStartTakenUp();
    if (!armed) {
        fLeftToMixerItem = nullptr;
        return false;
    }
    const TDateTime now = fOwner.GetInstanceData()->FakeNow();
    if (fLeftToMixerItem != iItem) {
        fLeftToMixerItem = iItem;
        fLeftToMixerSince = now;
    }
    if ((now - fLeftToMixerSince) * kSecondsPerDay >= kArmedStartGrace)
        return false;
    // The cycle after the mixer's frame takes the start over; until then the start stays
    // armed (ScheduleNextStart).
    fLeftToMixer = true;
    ForceCycleBy(now + kArmedStartRecheck / kSecondsPerDay);
    return true;
}

bool TPlaybackAutomation::WaitsForPrebuffer(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata)
{
    const Ref<IPlaybackControlItemMetadata> metadata
        = Supports<IPlaybackControlItemMetadata>(iMetadata);
    if (!metadata || metadata->GetSourceControl())
        return false;
    return fOwner.Prebuffer().BuildingMs(iItem) >= 0
        || (fOwner.GetPrebufferCount() > 0 && !iItem->GetOptions().Contains(pioNoPrebuffering)
            && !metadata->GetStatusFlags().Contains(pisfPrebufferError));
}

bool TPlaybackAutomation::PrebufferFailed(const Ref<IPlaylistItem>& iItem)
{
    if (fOwner.GetPlayerOfItem(iItem) >= 0 || HoldsControlFor(iItem))
        return false;
    const Ref<IPlaybackControlItemMetadata> metadata
        = Supports<IPlaybackControlItemMetadata>(MetadataOf(fOwner, iItem));
    return metadata && !metadata->GetSourceControl()
        && metadata->GetStatusFlags().Contains(pisfPrebufferError);
}

std::int64_t TPlaybackAutomation::OpeningMs(const Ref<IPlaylistItem>& iItem)
{
    const std::int32_t holder = fOwner.GetPlayerOfItem(iItem);
    if (holder >= 0) {
        TPlayerControl& player = fOwner.DoGetPlayer(holder);
        return player.GetState() == psLoading ? player.LoadingMs() : -1;
    }
    if (HoldsControlFor(iItem))
        return -1;
    if (const Ref<IPlaybackControlItemMetadata> metadata
        = Supports<IPlaybackControlItemMetadata>(MetadataOf(fOwner, iItem)))
        if (metadata->GetSourceControl())
            return -1;
    return fOwner.Prebuffer().BuildingMs(iItem);
}

Ref<IPlaylistItem> TPlaybackAutomation::NextAutomationItem(std::int32_t& oIndex, bool iPassOverLate)
{
    oIndex = -1;
    if (fOwner.DoGetOptions().Contains(plcoAutomationKeepNonPlayables)) {
        bool searchable = false;
        for (std::int32_t i = 0; i < fOwner.GetCount() && !searchable; ++i) {
            Ref<IPlaylistItem> candidate = fOwner.GetItem(i);
            searchable = candidate->IsPlayable() && fOwner.GetMetadata(i)->GetState() == pisNormal
                && !candidate->GetOptions().Contains(pioSkipInAutomation);
        }
        if (!searchable)
            return {};
    }
    for (std::int32_t i = 0; i < fOwner.GetCount(); ++i) {
        if (fOwner.GetMetadata(i)->GetState() != pisNormal)
            continue;
        Ref<IPlaylistItem> candidate = fOwner.GetItem(i);
        if (iPassOverLate && (OpeningMs(candidate) >= kReadyGraceMs || PrebufferFailed(candidate)))
            continue;
        const std::int32_t holder = fOwner.GetPlayerOfItem(candidate);
        if (holder >= 0) {
            // One still being opened has its turn too: it is waited for or skipped then.
            const TPlayerState state = fOwner.DoGetPlayer(holder).GetState();
            if (state != psLoaded && state != psPaused && state != psLoading)
                continue;
        }
        oIndex = i;
        return candidate;
    }
    return {};
}

// --- the start on the mixer's clock ------------------------------------------------------

namespace {

Ref<IBassScheduledStart> ScheduledStartOf(const Ref<ISourceControl>& iControl)
{
    return iControl ? Supports<IBassScheduledStart>(iControl->GetSource())
                    : Ref<IBassScheduledStart>();
}

// A byte no item reaches: a start tied to it comes where the item's data ends.
constexpr std::int64_t kDataEndBytes = std::int64_t(1) << 60;

// Where the automation starts the next item while the one on air (iPlayer, holding the
// air) plays on: the cycle starts it once the player no longer holds the air, which is at
// its Start Next point (in a fade too); without one where an automatic fade begins; else
// where it ends: its armed end (the end of its fade, its Cue Out) or the end of its data.
// An item that must not overlap starts at that end in any case.
struct THandOver {
    bool Certain = false;
    bool AtDataEnd = false;
    double Position = 0; // item seconds
};

THandOver HandOverOf(TPlayerControl& iPlayer, bool iNoOverlap)
{
    const Ref<IPlaylistItem> item = iPlayer.GetItem();
    const Ref<ISourceControl> control = iPlayer.GetOnAirSourceControl();
    const TPlayerState state = iPlayer.GetState();
    if (!item || !control || (state != psPlaying && state != psFading))
        return {};
    const TSourceControlOptions options = control->GetOptions();
    const TCuePositions positions = item->GetEffectiveCuePositions();
    if (!iNoOverlap) {
        if (positions[ptStartNext] > 0)
            return { !iPlayer.IsAfterStartNext(), false, positions[ptStartNext] };
        // A fade holds the air no more: the next item enters where it begins.
        if (state == psFading)
            return {};
        if (options.Contains(scoAutoFadeOut) && !options.Contains(scoLoop)
            && positions[ptFadeOut] > 0)
            return { true, false, positions[ptFadeOut] };
    }
    if (options.Contains(scoLoop))
        return {};
    const double end = TBaseSourceControl::EndInMix(item, options, control->GetDuration());
    return end > 0 ? THandOver { true, false, end } : THandOver { true, true, 0 };
}

} // namespace

void TPlaybackAutomation::Break()
{
    fAutomationPlaying.store(false);
    // The next cycle withdraws the armed start for good; until then it must not begin.
    if (const std::uint32_t channel = fScheduledChannel.exchange(0))
        IBassScheduledStart::WithdrawPending(channel);
}

void TPlaybackAutomation::WithdrawScheduledStart()
{
    CancelScheduledStart();
    HoldNextControl(nullptr, nullptr);
}

void TPlaybackAutomation::HoldNextControl(
    const Ref<IPlaylistItem>& iItem, const Ref<ISourceControl>& iControl)
{
    fNextItem = iItem;
    if (iControl == fNextControl)
        return;
    // What it reports (the mixer's start of it) wakes the cycle as a player's would.
    if (fNextControl)
        fNextControl->RemoveObserver(fOwner.GetMessageHandle());
    fNextControl = iControl;
    if (fNextControl)
        fNextControl->AddObserver(fOwner.GetMessageHandle());
}

bool TPlaybackAutomation::IsArmedStartTakenUp() const
{
    return fScheduledSource && fScheduledSource->IsScheduledStartTakenUp();
}

void TPlaybackAutomation::CancelScheduledStart()
{
    fScheduledChannel.store(0);
    if (fScheduledSource)
        fScheduledSource->CancelScheduledStart();
    if (fCutControl)
        fCutControl->DisarmCut();
    ForgetScheduledStart();
}

void TPlaybackAutomation::ForgetScheduledStart()
{
    fScheduledChannel.store(0);
    fScheduledSource = nullptr;
    fScheduledPlayer = -1;
    fScheduledLeader = 0;
    fScheduledBytes = -1;
    fScheduledNotBefore = -1;
    fScheduledItem = nullptr;
    // A cut that began fades on; one not begun yet goes with the start it was armed for
    // (CancelScheduledStart).
    fCutControl = nullptr;
}

void TPlaybackAutomation::ScheduleNextStart()
{
    // The item's turn has come, and the mixer starts it at its frame.
    if (std::exchange(fLeftToMixer, false))
        return;
    // Started meanwhile (the player took the running start over): nothing is armed.
    if (fScheduledSource && fScheduledSource->GetScheduledStart() < 0)
        ForgetScheduledStart();
    // The mixer has started it, and the cycle that follows the notification takes it over:
    // withdrawing it now would move a sounding item back to its start.
    if (fScheduledSource && fAutomation && fAutomationPlaying.load()
        && fScheduledSource->IsScheduledStartTakenUp())
        return;
    // What the cycle would start when the item on air reaches Start Next, tied to what.
    Ref<IBassScheduledStart> source;
    std::int32_t next = -1;
    std::uint32_t mixer = 0;
    std::uint32_t leader = 0;
    std::int64_t bytes = -1;
    TDateTime notBefore = -1; // a fixed time the start waits for
    Ref<IPlaylistItem> builtFor; // the item whose source control is built ahead
    Ref<IPlaylistItem> armedItem;
    // A jump to a fixed time that cuts the item on air short: the control on air, faded
    // from the frame where the start comes.
    Ref<ISourceControl> cutControl;
    Ref<IBassScheduledStart> cutAnchor;
    [&] {
        if (!fAutomation || !fAutomationPlaying.load())
            return;
        // Exactly one player holds the air, playing (not fading) towards its Start Next.
        std::int32_t onAir = -1;
        for (std::int32_t n = 0; n < fOwner.GetPlayerCount(); ++n) {
            TPlayerControl& player = fOwner.DoGetPlayer(n);
            if (HoldsAir(player)) {
                if (onAir >= 0)
                    return;
                onAir = n;
            }
        }
        // The item the cycle would start then (one that will be skipped as not ready is
        // passed over), and nothing in its way.
        std::int32_t index = -1;
        Ref<IPlaylistItem> item = NextAutomationItem(index, true);
        if (!item)
            return;
        const Ref<IPlaylistItemMetadata> metadata = fOwner.GetMetadata(index);
        const TPlaylistItemStatusFlags status = metadata->GetStatusFlags();
        const TPlaylistItemOptions options = item->GetOptions();
        if ((status.Contains(pisfOverflow) && fIgnoreOverflowCount == 0)
            || options.Contains(pioSkipInAutomation) || !item->IsPlayable()
            || item->GetPadding() > 0)
            return;
        // A fixed time that is waited for: the start comes at the frame of that time, or
        // at the hand-over should that come later.
        if (!fForceNext && status.Contains(pisfFixedStart) && status.Contains(pisfFixedStartWait)) {
            notBefore = metadata->GetStartTime(sttCalculated);
            if (notBefore < fOwner.GetInstanceData()->FakeNow())
                notBefore = -1;
        }
        // A fixed time the update turn jumps to when it comes, cutting the item on air.
        TDateTime jumpAt = -1;
        if (!fForceNext && onAir >= 0 && fOwner.DoGetOptions().Contains(plcoHandleFixedTime)
            && status.Contains(pisfFixedStart) && fOwner.GetNextFixedTimeItem() == item) {
            jumpAt = fOwner.GetNextFixedTime();
            if (jumpAt < fOwner.GetInstanceData()->FakeNow())
                jumpAt = -1;
        }
        if (onAir < 0 && options.Contains(pioNoOverlap)) {
            // One that must not overlap waits for the end of the one item still playing
            // past its Start Next.
            for (std::int32_t n = 0; n < fOwner.GetPlayerCount(); ++n) {
                TPlayerControl& player = fOwner.DoGetPlayer(n);
                if (player.GetState() == psFading)
                    return;
                if (player.GetState() == psPlaying) {
                    if (onAir >= 0)
                        return;
                    onAir = n;
                }
            }
        }
        if (onAir < 0) {
            // Nothing holds the air: only a fixed time still to come, or the first start
            // after PLAY, is armed, on the mixer's clock, for an item that waits loaded in
            // its player.
            if (!fForceNext && fPlayStartAt > fOwner.GetInstanceData()->FakeNow())
                notBefore = std::max(notBefore, fPlayStartAt);
            next = fOwner.GetPlayerOfItem(item);
            if (notBefore < 0 || next < 0)
                return;
            TPlayerControl& player = fOwner.DoGetPlayer(next);
            if (player.GetState() != psLoaded
                || (player.GetPFL() && !player.GetOptions().Contains(poIndependentPFL)))
                return;
            source = ScheduledStartOf(player.GetOnAirSourceControl());
            armedItem = item;
            return;
        }
        TPlayerControl& current = fOwner.DoGetPlayer(onAir);
        Ref<IPlaylistItem> currentItem = current.GetItem();
        if (!currentItem)
            return;
        // An item without a timeline (the silence that waits for a fixed time) hands over
        // at the jump to that time alone.
        const bool timeless = !currentItem->IsCueable();
        if (timeless && jumpAt < 0)
            return;
        const THandOver handOver
            = timeless ? THandOver {} : HandOverOf(current, options.Contains(pioNoOverlap));
        if (!timeless && !handOver.Certain)
            return;
        armedItem = item;
        next = fOwner.GetPlayerOfItem(item);
        Ref<ISourceControl> control;
        if (next < 0 && fAutomationPlayer >= 0) {
            // Single-player automation opens it in the automation player then: the source
            // control the prebuffering parked for it is taken now, once (nothing is built
            // here, under the lock; without one nothing is armed).
            next = fAutomationPlayer;
            TPlayerControl& player = fOwner.DoGetPlayer(next);
            if (player.GetPFL() && !player.GetOptions().Contains(poIndependentPFL))
                return;
            if (fNextItem != item || !fNextControl)
                HoldNextControl(item, fOwner.TakePrebuffered(MetadataOf(fOwner, item)));
            if (!fNextControl)
                return;
            control = fNextControl;
            builtFor = item;
        } else {
            if (next < 0 || next == onAir)
                return;
            TPlayerControl& player = fOwner.DoGetPlayer(next);
            if (player.GetState() != psLoaded
                || (player.GetPFL() && !player.GetOptions().Contains(poIndependentPFL)))
                return;
            control = player.GetOnAirSourceControl();
        }
        Ref<IBassScheduledStart> anchor = ScheduledStartOf(current.GetOnAirSourceControl());
        source = ScheduledStartOf(control);
        if (jumpAt >= 0 && source && (anchor || timeless)) {
            // The jump comes before the hand-over: the start is on the mixer's clock at the
            // frame of its time, and the item on air fades from there.
            const double untilJump
                = (jumpAt - fOwner.GetInstanceData()->FakeNow()) * kSecondsPerDay;
            bool first = timeless;
            if (!timeless) {
                const double end = handOver.AtDataEnd
                    ? current.GetOnAirSourceControl()->GetDuration()
                    : handOver.Position;
                first = untilJump < end - current.GetPosition();
            }
            if (first) {
                leader = 0;
                bytes = -1;
                notBefore = jumpAt;
                if (anchor) {
                    cutControl = current.GetOnAirSourceControl();
                    cutAnchor = anchor;
                }
                return;
            }
        }
        if (timeless) {
            source = nullptr;
            return;
        }
        // The end of the data: whatever byte it ends at.
        const double position = handOver.AtDataEnd ? 0.0 : handOver.Position;
        if (!anchor || !source || !anchor->GetAnchor(position, mixer, leader, bytes))
            source = nullptr;
        else if (handOver.AtDataEnd)
            bytes = kDataEndBytes;
    }();
    // A control built ahead for the item still wanted stays for its open.
    if (builtFor != fNextItem)
        HoldNextControl(nullptr, nullptr);
    if (!source) {
        CancelScheduledStart();
        return;
    }
    // The item on air fades from the frame where the jump's start was placed on the clock.
    const auto armCut = [&] {
        if (fCutControl && fCutControl != cutControl)
            fCutControl->DisarmCut();
        fCutControl = nullptr;
        const double position
            = cutControl ? cutAnchor->GetPositionAtClock(source->GetScheduledStart()) : -1;
        if (position >= 0 && cutControl->ArmCut(position))
            fCutControl = cutControl;
    };
    if (source == fScheduledSource && next == fScheduledPlayer && leader == fScheduledLeader
        && bytes == fScheduledBytes && notBefore == fScheduledNotBefore) {
        armCut();
        return;
    }
    if (source != fScheduledSource)
        CancelScheduledStart();
    // A start the mixer took up already stays as it is.
    if (!source->ScheduleStart(mixer, leader, bytes, notBefore)) {
        if (source != fScheduledSource)
            CancelScheduledStart();
        return;
    }
    armCut();
    fScheduledSource = source;
    fScheduledItem = armedItem;
    fScheduledPlayer = next;
    fScheduledLeader = leader;
    fScheduledBytes = bytes;
    fScheduledNotBefore = notBefore;
    if (Ref<IBassAudioSource> bass = Supports<IBassAudioSource>(source))
        fScheduledChannel.store(bass->GetChannel());
}

void TPlaybackAutomation::MarkItemStarted(std::int32_t iIndex)
{
    fHandingOver = true;
    Ref<IPlaylistItemMetadata> metadata = fOwner.GetMetadata(iIndex);
    fPlayStartAt = -1;
    TUpdateScope update(metadata.get());
    metadata->SetState(pisPlaying);
    metadata->SetStartTime(sttStarted, fOwner.GetInstanceData()->FakeNow());
    metadata->SetStatusFlags(
        metadata->GetStatusFlags() | TPlaylistItemStatusFlags { pisfWasStarted });
    update.End();
}

void TPlaybackAutomation::FadeOutAll(const Ref<IPlaylistItem>& iItem)
{
    if (!iItem || !iItem->GetOptions().Contains(pioFadeOutAll))
        return;
    for (std::int32_t n = 0; n < fOwner.GetPlayerCount(); ++n) {
        TPlayerControl& player = fOwner.DoGetPlayer(n);
        if (player.GetState() == psPlaying && player.GetItem() != iItem)
            player.FadeOut();
    }
    for (const auto& background : fOwner.GetBackgroundSources())
        background.SourceControl->FadeOut();
}

// --- the automation operations ------------------------------------------------------------

void TPlaybackAutomation::SetAutomation(bool iValue)
{
    TUpdateScope update(&fOwner);
    if (!fOwner.DoGetOptions().Contains(plcoAllowAutomation) || iValue == fAutomation) {
        update.End();
        return;
    }
    const std::int32_t p = fOwner.GetIndex();
    Log(fOwner, lcDebug,
        QStringLiteral("Playlist %1 automation %2")
            .arg(p + 1)
            .arg(iValue ? QStringLiteral("ON") : QStringLiteral("OFF")));
    fAutomation = iValue;
    fAutomationPlaying.store(false);
    fHandingOver = false;
    fPlayStartAt = -1;
    fAutomationPlayer = -1;
    const bool singlePlayer = fOwner.DoGetOptions().Contains(plcoAutomationSinglePlayer);
    double chosenRemaining = 0;
    for (std::int32_t n = 0; n < fOwner.GetPlayerCount(); ++n) {
        TPlayerControl& player = fOwner.DoGetPlayer(n);
        if (player.GetPFL() && !player.GetOptions().Contains(poIndependentPFL))
            player.DoSetPFL(false);
        player.SetAutoFadeOut(iValue);
        player.SetDisableLoop(iValue);
        const TPlayerState state = player.GetState();
        Ref<IPlaylistItem> item = player.GetItem();
        if (item && (state == psEOF || state == psError)) {
            if (state == psError)
                Log(fOwner, lcWarning,
                    _("Skipping erroneous item \"%1\": %2")
                        .arg(item->GetSummary(), player.GetErrorMessage()));
            SetState(fOwner, item, pisSkipped);
            player.DoClose();
        } else if (state == psLoaded || state == psLoading) {
            // A load that assist mode started would give automation a second player.
            player.DoClose();
        }
        if (iValue && player.GetState() == psPlaying) {
            fAutomationPlaying.store(true);
            if (singlePlayer) {
                double remaining = 0;
                if (item && item->IsCueable())
                    remaining = item->GetEffectivePlaybackEnd() - player.GetPosition();
                if (fAutomationPlayer == -1 || remaining > chosenRemaining) {
                    fAutomationPlayer = n;
                    chosenRemaining = remaining;
                }
            }
        }
    }
    if (singlePlayer && fAutomationPlayer == -1)
        for (std::int32_t n = 0; n < fOwner.GetPlayerCount() && fAutomationPlayer == -1; ++n)
            if (fOwner.DoGetPlayer(n).GetOptions().Contains(poUseInAutomation))
                fAutomationPlayer = n;
    fOwner.AddChanges(TPlaybackControl::cdAutomation);
    fOwner.PostControlMessage(iValue ? QStringLiteral("PLAYBACKCONTROL_AUTOMATIONON")
                                     : QStringLiteral("PLAYBACKCONTROL_AUTOMATIONOFF"),
        { p });
    update.End();
}

void TPlaybackAutomation::Play()
{
    TUpdateScope update(&fOwner);
    if (fAutomation) {
        if (!fAutomationPlaying.exchange(true)) {
            fHandingOver = false;
            fPlayStartAt = fOwner.GetInstanceData()->FakeNow() + kPlayLead / kSecondsPerDay;
        }
        fOwner.AddChanges(TPlaybackControl::cdAutomationPlaying);
    }
    update.End();
}

void TPlaybackAutomation::Stop()
{
    TUpdateScope update(&fOwner);
    if (fAutomation) {
        fAutomationPlaying.store(false);
        fPlayStartAt = -1;
        for (std::int32_t n = 0; n < fOwner.GetPlayerCount(); ++n) {
            TPlayerControl& player = fOwner.DoGetPlayer(n);
            if (player.GetState() == psPlaying)
                player.FadeOut();
        }
        for (const auto& background : fOwner.GetBackgroundSources())
            background.SourceControl->FadeOut();
        fOwner.AddChanges(TPlaybackControl::cdAutomationPlaying);
    }
    update.End();
}

void TPlaybackAutomation::Next()
{
    TUpdateScope update(&fOwner);
    if (!fAutomation) {
        update.End();
        return;
    }
    // Next starts at once.
    fAutomationPlaying.store(true);
    fPlayStartAt = -1;
    for (std::int32_t n = 0; n < fOwner.GetPlayerCount(); ++n) {
        TPlayerControl& player = fOwner.DoGetPlayer(n);
        if (player.GetState() == psPlaying
            && !KeepsPlaying(player.GetItem(), player.IsAfterStartNext()))
            player.FadeOut();
    }
    for (const auto& background : fOwner.GetBackgroundSources()) {
        const Ref<ISourceControl>& control = background.SourceControl;
        if (control->GetState() == scsPlaying
            && !KeepsPlaying(control->GetItem(), control->IsAfterStartNext()))
            control->FadeOut();
    }
    fOwner.AddChanges(TPlaybackControl::cdAutomationPlaying);
    if (IsGUIThread()) {
        // The end of the update hands the cycle to the control's own thread.
        fNextCycleHandedOver = true;
        update.End();
        return;
    }
    ++fIgnoreOverflowCount;
    try {
        DoUpdate();
    } catch (...) {
        --fIgnoreOverflowCount;
        throw;
    }
    --fIgnoreOverflowCount;
    update.End();
}

void TPlaybackAutomation::ForceNext()
{
    TUpdateScope update(&fOwner);
    fForceNext = true;
    Next();
    update.End();
}

void TPlaybackAutomation::Jump(const Ref<IPlaylistItem>& iItem, bool iSoft)
{
    DoAutomationJump(iItem, iSoft);
}

void TPlaybackAutomation::DoAutomationJump(const Ref<IPlaylistItem>& iItem, bool iSoft)
{
    TUpdateScope update(&fOwner);
    if (!fAutomation) {
        update.End();
        return;
    }
    const std::int32_t target = iItem ? fOwner.IndexOf(Ref<IInterface>(iItem.get())) : -1;
    if (target < 0)
        throw Exception(QStringLiteral("AutomationJump: Invalid item"));
    {
        TUpdateScope skipping(&fOwner);
        for (std::int32_t i = 0; i < target; ++i)
            if (fOwner.GetMetadata(i)->GetState() == pisNormal)
                fOwner.SetItemState(fOwner.GetItem(i), pisSkipped);
        skipping.End();
    }
    if (!iSoft)
        Next();
    update.End();
}

// --- the update thread ----------------------------------------------------------------

// The thread object, not fUpdateThread: that is already cleared while the thread is
// being stopped.
void TPlaybackAutomation::UpdateThreadBody(TUpdateThread& iThread)
{
    TSimpleThread& thread = iThread.fThread;
    const Ref<IInstanceData>& instance = fOwner.GetInstanceData();
    TDateTime lastCorrection = instance->GetTimeCorrection();
    int tick = 0;
    while (!thread.Terminated()) {
        std::uint32_t waitMs = kTurnMs;
        try {
            TUpdateScope update(&fOwner);
            const TDateTime correction = instance->GetTimeCorrection();
            const TPlaybackControlOptions options = fOwner.DoGetOptions();
            if (correction != lastCorrection) {
                lastCorrection = correction;
                fOwner.Invalidate();
            } else if (fAutomation && options.Contains(plcoHandleFixedTime)) {
                // A failed jump is tried again on the next turn while its time holds.
                try {
                    Ref<IPlaylistItem> fixedItem = fOwner.GetNextFixedTimeItem();
                    const TDateTime fixedTime = fOwner.GetNextFixedTime();
                    if (fixedItem && fixedTime >= 0 && instance->FakeNow() >= fixedTime) {
                        Log(fOwner, lcDebug,
                            QStringLiteral("Fixed time reached, jump to: %1 - %2")
                                .arg(FormatLogTime(fixedTime), fixedItem->GetTitle()));
                        DoAutomationJump(fixedItem, false);
                        fOwner.Invalidate();
                    }
                } catch (...) {
                }
            }
            if (fAutomation || options.Contains(plcoLiveBacktiming)) {
                tick = (tick + 1) % kTurnsPerForcedCycle;
                if (tick == 0)
                    fOwner.Invalidate();
            }
            const TDateTime due = iThread.fFixedStartDue.load();
            if (due >= 0) {
                const double remainingMs = (due - instance->FakeNow()) * kSecondsPerDay * 1000;
                if (remainingMs <= 0) {
                    iThread.fFixedStartDue.store(-1);
                    fOwner.Invalidate();
                } else {
                    waitMs = std::min<std::uint32_t>(
                        kTurnMs, static_cast<std::uint32_t>(std::ceil(remainingMs)));
                }
            }
            update.End();
        } catch (...) {
            Log(fOwner, lcError, CurrentExceptionText());
        }
        iThread.fTurns.fetch_add(1);
        thread.WaitForEvent(waitMs);
    }
}
