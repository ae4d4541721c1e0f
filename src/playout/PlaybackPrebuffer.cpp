/*
 * Keeps upcoming items ready by opening their sources ahead of time. ThreadBody asks ChooseTarget
 * for a place and hands it to StartBuild, whose worker runs BuildAndStore: it opens the source
 * without the control's lock, then takes an update to park it in the place's metadata. The
 * pisfPrebuffering flag ties the two sides together, as it keeps ChooseTarget from picking a place
 * that a worker is busy with. fBuilds lists the workers under fBuildsLock, and each worker reports
 * its end through its Done flag.
 */
#include "playout/PlaybackPrebuffer.h"

#include "playout/OrdinaryPlayerControl.h"
#include "playout/PlaybackAutomation.h"
#include "playout/PlaybackControl.h"
#include "playout/SourceControl.h"

#include "audio/intf/AudioRoutingIntf.h"
#include "core/BugReport.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/LoggerIntf.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "core/SimpleThread.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <chrono>

namespace {

// The longest pause between two looks at the list when no worker signals earlier.
constexpr std::uint32_t kIdleMs = 100;

// In a catch block: the failure of a turn of the thread or of a build, outside the build's
// own error.
void ReportThreadError(TPlaybackControl& iOwner)
{
    const QString text = CurrentExceptionText();
    iOwner.Log(lcError, QStringLiteral("Error in prebuffering thread: %1").arg(text));
    SaveBugReport(iOwner.GetInstanceData(), false, text);
}

} // namespace

TPlaybackPrebuffer::TPlaybackPrebuffer(TPlaybackControl& iOwner)
    : fOwner(iOwner)
{
}

// The workers use this object, so they must have ended before its fields go. A second Stop finds
// nothing left to join.
TPlaybackPrebuffer::~TPlaybackPrebuffer()
{
    Stop();
}

void TPlaybackPrebuffer::Start()
{
    if (fThread)
        return;
    fThread = std::make_unique<TSimpleThread>(
        true, [this] { ThreadBody(); }, QStringLiteral("PlaybackControl PrebufferThread"));
    fThread->Start();
}

void TPlaybackPrebuffer::Stop()
{
    // Set first, so that a build ending from now on drops its result instead of parking it.
    // Nothing clears it again.
    fStopping.store(true);
    fThread.reset();
    JoinBuilds(true);
}

void TPlaybackPrebuffer::JoinBuilds(bool iAll)
{
    std::vector<TBuild> ending;
    {
        // The lock covers only the move out of the list. Were the joins made under it, a
        // BuildingMs caller holding the control's lock would wait for workers that need that same
        // lock to store.
        std::lock_guard guard(fBuildsLock);
        for (auto it = fBuilds.begin(); it != fBuilds.end();) {
            if (iAll || it->Done->load()) {
                ending.push_back(std::move(*it));
                it = fBuilds.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Outside the lock: destroying a thread object waits for its thread.
    ending.clear();
}

std::int64_t TPlaybackPrebuffer::BuildingMs(const Ref<IPlaylistItem>& iItem)
{
    std::lock_guard guard(fBuildsLock);
    // A build that is done but not yet joined counts as not running.
    for (const TBuild& build : fBuilds)
        if (build.Item == iItem && !build.Done->load())
            return build.Started.ElapsedMs();
    return -1;
}

int TPlaybackPrebuffer::RunningBuilds()
{
    // Finished workers are joined first, so they no longer use up a slot. One that ends just
    // afterwards is still counted, so the result is at worst too high.
    JoinBuilds(false);
    std::lock_guard guard(fBuildsLock);
    return static_cast<int>(fBuilds.size());
}

void TPlaybackPrebuffer::StartBuild(TSimpleThread& iThread, const Ref<IPlaylistItem>& iItem)
{
    // Marked before the worker runs, so that the next choice passes the place over.
    SetPrebuffering(iItem, true);
    auto done = std::make_shared<std::atomic<bool>>(false);
    TSimpleThread* waiter = &iThread;
    // The item and the done flag are captured by value, so the worker keeps both alive by itself
    // even if the place leaves the list.
    auto body = [this, iItem, done, waiter]() {
        try {
            BuildAndStore(iItem);
        } catch (...) {
            ReportThreadError(fOwner);
        }
        // Reached after a failure too, or the build would hold one of the kMaxBuilds slots for
        // good. It is set before the signal so that the woken thread finds it true.
        done->store(true);
        waiter->SignalEvent();
    };
    {
        std::lock_guard guard(fBuildsLock);
        fBuilds.push_back({ std::make_unique<TSimpleThread>(
                                true, body, QStringLiteral("PlaybackControl PrebufferBuild")),
            done, iItem, {} });
        // Clock and worker start under the lock, so BuildingMs cannot meet an entry whose clock is
        // not yet running.
        fBuilds.back().Started.Start();
        fBuilds.back().Thread->Start();
    }
    // A fixed deadline keeps early wake-ups from stretching the wait: woken after 100 ms with the
    // build still running, the thread waits only the 150 ms left.
    const auto deadline
        = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSlowBuildMs);
    while (!done->load() && !iThread.Terminated()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now())
                              .count();
        // Also keeps a negative rest from turning into a huge unsigned wait.
        if (left <= 0)
            break;
        iThread.WaitForEvent(static_cast<std::uint32_t>(left));
    }
}

// Walks the list from the top and returns the first eligible place with neither a control nor a
// running build. With a count of 2, one parked and stopped control and one running build ahead of
// it, the walk ends with none.
Ref<IPlaylistItem> TPlaybackPrebuffer::ChooseTarget()
{
    TReadScope read(&fOwner);
    const std::int32_t wanted = fOwner.GetPrebufferCount();
    if (wanted <= 0)
        return {};
    std::int32_t built = 0;
    for (std::int32_t i = 0; i < fOwner.GetCount(); ++i) {
        const Ref<IPlaybackControlItemMetadata> metadata
            = Supports<IPlaybackControlItemMetadata>(fOwner.GetMetadata(i));
        if (!metadata)
            continue;
        const Ref<IPlaylistItem> item = fOwner.GetItem(i);
        TUpdateScope update(metadata.get());
        const bool done = TPlaybackControl::IsDone(metadata->GetState());
        const TPlaylistItemStatusFlags flags = metadata->GetStatusFlags();
        const bool eligible = !done && !item->GetOptions().Contains(pioNoPrebuffering)
            && !flags.Contains(pisfOverflow) && !flags.Contains(pisfPrebufferError)
            && item->IsPlayable() && fOwner.GetPlayerOfItem(item) < 0
            && !fOwner.Automation().HoldsControlFor(item);
        if (eligible) {
            const Ref<ISourceControl> parked = metadata->GetSourceControl();
            // A build still running for the place counts: a slow one must not let more
            // controls be opened than the count.
            if (!parked && flags.Contains(pisfPrebuffering)) {
                update.End();
                if (++built >= wanted)
                    return {};
                continue;
            }
            if (!parked) {
                update.End();
                return item;
            }
            // A parked control in another state does not use up the count, yet its place is not
            // built for again.
            if (parked->GetState() == scsStopped && ++built >= wanted) {
                update.End();
                return {};
            }
        } else if (done && metadata->GetSourceControl()) {
            // Clearing happens only as far as the walk gets; done places beyond its end wait for a
            // later turn.
            metadata->GetSourceControl()->ReleaseIfFinished();
            metadata->SetSourceControl(nullptr);
        }
        update.End();
    }
    return {};
}

void TPlaybackPrebuffer::SetPrebuffering(const Ref<IPlaylistItem>& iItem, bool iValue)
{
    TUpdateScope update(&fOwner);
    if (const Ref<IPlaylistItemMetadata> metadata = fOwner.GetMetadataOfItem(iItem)) {
        // Reading, changing and writing the flags within one update keeps the place's other flags
        // from being overwritten with old values.
        TPlaylistItemStatusFlags flags = metadata->GetStatusFlags();
        metadata->SetStatusFlags(
            iValue ? flags.Include(pisfPrebuffering) : flags.Exclude(pisfPrebuffering));
    }
    update.End();
}

Ref<ISourceControl> TPlaybackPrebuffer::Build(const Ref<IPlaylistItem>& iItem)
{
    // Player 0 supplies the device configuration unless an automation is on and names its own
    // player. The read scope ends before the source is opened, which may take long.
    std::int32_t player = 0;
    {
        TReadScope read(&fOwner);
        const std::int32_t automationPlayer = fOwner.Automation().GetAutomationPlayer();
        if (fOwner.Automation().GetAutomation() && automationPlayer >= 0)
            player = automationPlayer;
    }
    const Ref<IInstanceData>& instance = fOwner.GetInstanceData();
    TPlaybackDeviceSet devices;
    if (const Ref<IPlaybackAudioRouting> routing = instance->GetPlaybackRouting())
        devices = routing->GetPlaybackDevices(fOwner.DoGetPlayer(player).GetDeviceConfigID());
    return Ref<ISourceControl>(NewObject<TOnAirSourceControl>(instance, iItem, devices));
}

void TPlaybackPrebuffer::BuildAndStore(const Ref<IPlaylistItem>& iItem)
{
    // Taken before the build and compared after it, to notice an item edited in between.
    const QString hash = iItem->GetHash();
    // Declared ahead of the update scope, so a control that is not parked is released only after
    // the update has ended.
    Ref<ISourceControl> control;
    QString error;
    bool failed = false;
    try {
        control = Build(iItem);
    } catch (...) {
        failed = true;
        error = CurrentExceptionText();
        if (error.isEmpty())
            error = QStringLiteral("Unknown error");
    }
    // Cleared before the early return and on failure as well; otherwise ChooseTarget would go on
    // counting the place as being built.
    SetPrebuffering(iItem, false);
    if (fOwner.IsDeleting() || fStopping.load())
        return;

    bool parked = false;
    TUpdateScope update(&fOwner);
    // Looked up only now, as the list may have changed during the build; a removed item gives -1
    // and the result is dropped.
    const std::int32_t index = fOwner.IndexOf(iItem);
    if (index >= 0) {
        const Ref<IPlaybackControlItemMetadata> metadata
            = Supports<IPlaybackControlItemMetadata>(fOwner.GetMetadata(index));
        TUpdateScope place(metadata.get());
        // Edited, done or served meanwhile: the result is of no use.
        if (!TPlaybackControl::IsDone(metadata->GetState()) && !metadata->GetSourceControl()
            && iItem->GetHash() == hash) {
            TPlaylistItemStatusFlags flags = metadata->GetStatusFlags();
            if (failed) {
                fOwner.Log(lcWarning,
                    _("Error prebuffering item \"%1\": %2").arg(iItem->GetTitle(), error));
                // This flag makes ChooseTarget pass the place over from now on, so the warning is
                // not repeated at every turn.
                metadata->SetStatusFlags(flags.Include(pisfPrebufferError));
            } else {
                metadata->SetSourceControl(control);
                control->AddObserver(fOwner.GetMessageHandle());
                metadata->SetStatusFlags(flags.Exclude(pisfError).Exclude(pisfPrebufferError));
                fOwner.NotifyItemPrebuffered(iItem);
                control = nullptr;
                parked = true;
            }
        }
        place.End();
    }
    update.End();
    // The cycle looks at it at once: it may be the next start to arm.
    if (parked)
        fOwner.Invalidate();
}

// The thread object itself, not fThread: that is cleared already while the thread is
// being stopped.
void TPlaybackPrebuffer::ThreadBody()
{
    TSimpleThread& thread = *TSimpleThread::Current();
    while (!thread.Terminated() && !fOwner.IsDeleting()) {
        try {
            if (RunningBuilds() < kMaxBuilds) {
                if (const Ref<IPlaylistItem> target = ChooseTarget()) {
                    StartBuild(thread, target);
                    // Looks for the next place at once, without the idle wait, until enough are
                    // ready or all slots are taken.
                    continue;
                }
            }
        } catch (...) {
            ReportThreadError(fOwner);
        }
        // A turn that failed waits here as well, so a lasting error does not make the loop spin. A
        // worker's signal can end the wait early.
        thread.WaitForEvent(kIdleMs);
    }
}
