/*
 * Implements a playlist that is played out: it ties the list to players, background sources,
 * automation, prebuffering and remote commands. When an update ends with something changed,
 * DoEndUpdate runs the automation's cycle, or posts a message to have it run later if the change
 * came from the GUI thread. Messages from players and sources mostly just set change bits, so the
 * update around the message leads to that cycle. The list hooks keep players and prebuffered
 * sources in step as places come, go and move. The content methods load and save the list and keep
 * a base whose hash reveals later changes.
 */
#include "playout/PlaybackControl.h"

#include "playout/DetachedPlayback.h"
#include "playout/OrdinaryPlayerControl.h"
#include "playout/PlaybackAssist.h"
#include "playout/PlaybackAutomation.h"
#include "playout/PlaybackCommands.h"
#include "playout/PlaybackControlItemMetadata.h"
#include "playout/PlaybackPrebuffer.h"
#include "playout/PlaylistContentInfo.h"
#include "playout/PlaylistContentProvider.h"
#include "playout/PlayoutTypes.h"
#include "playout/SourceControl.h"
#include "playout/SourceControlReleases.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/PlaylistItem.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"

#include "app/RemoteControllerIntf.h"
#include "app/actions/ActionsIntf.h"

#include "audio/intf/AudioRoutingIntf.h"
#include "core/BaseMessage.h"
#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/CoreErrors.h"
#include "core/FactoryIntf.h"
#include "core/GUIThread.h"
#include "core/InstanceDataIntf.h"
#include "core/LoggerIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "audio/intf/PlaybackDeviceIntf.h"
#include "audio/intf/PlaybackDeviceSet.h"
#include "core/RuntimeExceptions.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>

namespace {

} // namespace

const TClassInfo& TPlaybackControl::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TPlaybackControl, TPlaylist>(
        "TPlaybackControl", Attributes(MessageQueueTypeAttribute(mqtThread)));
    return sInfo;
}

TPlaybackControl::TPlaybackControl(const Ref<IInstanceData>& iInstance, std::int32_t iIndex)
    : TPlaylist(iInstance)
    , fIndex(iIndex)
{
    fUnique = true;
    fUseItemsIndex = true;
    Ref<IFactory> factory = iInstance->GetFactory();
    fToRecycleBin = factory->CreateTemporaryPlaylist();
    fNextItems = factory->CreatePlaylist();
    fContentInfo = Ref<IPlaylistContentInfo>(NewObject<TPlaylistContentInfo>(iInstance));
    // The content info works under the list's own lock; SetMutex passes a new one on to it.
    fContentInfo->SetSharedLock(fMutex);
    // Gives CheckContentModified something to compare with before a load or ContentNew has set a
    // base.
    fBaseContentHash = fContentInfo->GetBaseContent()->GetHash();
    fAutomation = std::make_unique<TPlaybackAutomation>(*this);
    fCommands = std::make_unique<TPlaybackCommands>(*this);
    fPrebuffer = std::make_unique<TPlaybackPrebuffer>(*this);
    fSourceControlReleases = std::make_unique<TSourceControlReleases>();
    // Has to come before CreatePlayers, which makes as many players as the configuration says.
    ReadConfig();
    CreatePlayers();
    // The device of player 0 is remembered for PlayNonPlayable, whose log entries belong to no
    // player.
    if (Ref<IPlaybackAudioRouting> routing = iInstance->GetPlaybackRouting())
        if (Ref<IPlaybackDevice> device
            = routing->GetPlaybackDevice(TOrdinaryPlayerControl::DeviceConfigID(fIndex, 0)))
            fFirstPlayerDeviceID = device->GetID();
    fMessageHandle = GetMessageHandle();
    fDetached = std::make_unique<TDetachedPlayback>(iInstance, fMessageHandle, GetObjectID());
    if (Ref<IRemoteController> remotes = iInstance->GetRemoteController())
        remotes->AddObserver(fMessageHandle);
    fContentInfo->AddObserver(fMessageHandle);
    // The threads start last, when the players, the message handle and the observers they may meet
    // are in place.
    fAutomation->StartUpdateThread();
    fPrebuffer->Start();
}

// What works in the background is stopped first, then the list is emptied, and the players go
// after that. In another order a running thread could still meet players that are already freed.
TPlaybackControl::~TPlaybackControl()
{
    // Destruction marked the object deleting: hooks, messages and cycles do no work now.
    fPrebuffer->Stop();
    fDetached.reset();
    fAutomation->StopUpdateThread();
    Clear();
    if (Ref<IRemoteController> remotes = fInstance->GetRemoteController())
        remotes->RemoveObserver(fMessageHandle);
    fContentInfo->RemoveObserver(fMessageHandle);
    fBackgroundSourceControls.clear();
    for (TOrdinaryPlayerControl* player : fPlayer) {
        player->RemoveObserver(fMessageHandle);
        // A player someone else still holds may outlive this list.
        player->SetSourceControlReleases(nullptr);
        player->Free();
    }
    fPlayer.clear();
    // EndUpdate does this during normal life; what is still collected now has no later update to
    // wait for.
    fSourceControlReleases->ReleaseAll();
    fContentInfo = nullptr;
    fAutomation.reset();
}

HRESULT TPlaybackControl::QueryInterface(const TGUID& iIID, void** oObject)
{
    // IPlaybackControl is answered here, and the list answers for all other interfaces.
    if (QueryInterfaceOf<IPlaybackControl>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TPlaylist::QueryInterface(iIID, oObject);
}

// Without a configuration there are two players, and the other settings keep the values their
// fields started with.
void TPlaybackControl::ReadConfig()
{
    Ref<IConfiguration> config = fInstance->GetConfig();
    if (!config) {
        fPlayerCount = 2;
        return;
    }
    // Each control has its own section, named by its index from 0: Playlist0, Playlist1 and so on.
    const QString section = QStringLiteral("Playlist%1").arg(fIndex);
    fOptions = TEnumSet<TPlaybackControlOption>::FromConfig(
        config, kQuorvaneCategory, section, DefaultPlaybackControlOptions);
    fMaxHistoryCount
        = config->ReadInteger(kQuorvaneCategory, section, QStringLiteral("MaxHistoryCount"), 3);
    fGracePeriod
        = config->ReadInteger(kQuorvaneCategory, section, QStringLiteral("GracePeriod"), 0);
    fPrebufferCount
        = config->ReadInteger(kQuorvaneCategory, section, QStringLiteral("PrebufferCount"), 5);
    // A stored 0 becomes 1, so there is at least one player, and a value above MaxPlayerCount is
    // cut down to it.
    fPlayerCount = std::clamp(
        config->ReadInteger(kQuorvaneCategory, section, QStringLiteral("PlayerCount"), 2), 1,
        MaxPlayerCount);
    // Comes from a section without an index, so unlike the settings above it is the same for all
    // controls.
    fNextItemsLimit = config->ReadInteger(
        kQuorvaneCategory, QStringLiteral("Options"), QStringLiteral("NextLoggingLimit"), 3);
}

void TPlaybackControl::CreatePlayers()
{
    // An exception from here leaves the constructor, and C++ does not run the destructor of an
    // object whose constructor failed. The clean-up therefore has to happen on the spot.
    try {
        for (std::int32_t n = 0; n < fPlayerCount; ++n) {
            auto* player = NewObject<TOrdinaryPlayerControl>(fInstance, fIndex, n, fMutex);
            // The vector holds plain pointers, so each player needs its Free: in the destructor,
            // or in the catch below.
            fPlayer.push_back(player);
            player->SetOnPlayerCommand([this](TPlayerControl* iSender, TPlayerCommand iCommand) {
                PlayerPlayerCommand(*iSender, iCommand);
            });
            player->SetOnCanOpen([this](TPlayerControl* iSender, const Ref<IPlaylistItem>& iItem,
                                     bool& oAccept) { PlayerCanOpen(*iSender, iItem, oAccept); });
            player->SetOnOpen([this](TPlayerControl* iSender, const Ref<IPlaylistItem>& iItem,
                                  const Ref<IPlaylistItemMetadata>& iMetadata,
                                  const Ref<ISourceControl>& iSourceControl, bool iAsync) {
                PlayerOpen(*iSender, iItem, iMetadata, iSourceControl, iAsync);
            });
            player->SetSourceControlReleases(fSourceControlReleases.get());
            player->AddObserver(GetMessageHandle());
        }
    } catch (...) {
        // A player that cannot be made (its routing node taken) takes the ones made so far
        // with it: none stays behind with its nodes and its handlers into this control.
        for (TOrdinaryPlayerControl* player : fPlayer) {
            player->RemoveObserver(GetMessageHandle());
            player->SetSourceControlReleases(nullptr);
            player->Free();
        }
        fPlayer.clear();
        throw;
    }
}

// ---- Players ------------------------------------------------------------------------

TOrdinaryPlayerControl& TPlaybackControl::DoGetPlayer(std::int32_t iIndex)
{
    if (iIndex < 0 || iIndex >= fPlayerCount)
        throw ERangeError();
    return *fPlayer[static_cast<std::size_t>(iIndex)];
}

// Hands out a reference of its own to the player, where DoGetPlayer just lends the object.
Ref<IPlaylistPlayerControl> TPlaybackControl::GetPlayer(std::int32_t iIndex)
{
    if (iIndex < 0 || iIndex >= fPlayerCount)
        throw ERangeError();
    return Ref<IPlaylistPlayerControl>(fPlayer[static_cast<std::size_t>(iIndex)]);
}

// Compares the objects themselves, so a clone of the item is not found. If several players hold
// the item, the lowest index wins; -1 stands for no player and for a null item.
std::int32_t TPlaybackControl::GetPlayerOfItem(const Ref<IPlaylistItem>& iItem)
{
    if (!iItem)
        return -1;
    TReadScope read(this);
    for (std::int32_t n = 0; n < fPlayerCount; ++n)
        if (fPlayer[static_cast<std::size_t>(n)]->GetItem().get() == iItem.get())
            return n;
    return -1;
}

bool TPlaybackControl::IsPlaying()
{
    TReadScope read(this);
    for (TOrdinaryPlayerControl* player : fPlayer)
        if (player->IsActive())
            return true;
    return false;
}

// Tells whether the list may close this player on its own account. It has to be idle and out of
// PFL, and either the automation or its own poAutoLoad option must be on, so that closing it does
// not throw away what somebody loaded by hand.
bool TPlaybackControl::IsClosablePlayer(TOrdinaryPlayerControl& iPlayer)
{
    return !iPlayer.GetPFL() && !IsPlayingState(iPlayer.GetState())
        && (fAutomation->GetAutomation() || iPlayer.GetOptions().Contains(poAutoLoad));
}

// Gives -1 both for a player without an item and for one whose item is not in this list.
std::int32_t TPlaybackControl::DoIndexOfPlayerItem(TOrdinaryPlayerControl& iPlayer)
{
    const Ref<IPlaylistItem> item = iPlayer.GetItem();
    return item ? IndexOf(item) : -1;
}

// Called when places from iIndex on shift or become due again, since what was loaded from there
// may no longer be the right item. With iIndex 4, a closable player whose item is at 3 keeps it,
// and one whose item is at 4 or later is closed.
void TPlaybackControl::CloseLoadedPlayersFrom(std::int32_t iIndex)
{
    for (TOrdinaryPlayerControl* player : fPlayer) {
        if (!IsClosablePlayer(*player))
            continue;
        const std::int32_t index = DoIndexOfPlayerItem(*player);
        if (index >= 0 && index >= iIndex)
            player->DoClose();
    }
}

// Here and in the methods below TPlaybackAssist is made for a single call and dropped again. It
// can remember nothing between calls, so lasting state belongs in the control.
void TPlaybackControl::PlayerPlayerCommand(TPlayerControl& iSender, TPlayerCommand iCommand)
{
    TPlaybackAssist(*this).PlayerCommand(iSender, iCommand);
}

void TPlaybackControl::PlayerCanOpen(
    TPlayerControl& iSender, const Ref<IPlaylistItem>& iItem, bool& oAccept)
{
    TPlaybackAssist(*this).CanOpen(iSender, iItem, oAccept);
}

// The source control offered with the request is not used: the place's own prebuffered
// one goes to the player.
void TPlaybackControl::PlayerOpen(TPlayerControl& iSender, const Ref<IPlaylistItem>& iItem,
    const Ref<IPlaylistItemMetadata>& iMetadata, const Ref<ISourceControl>&, bool iAsync)
{
    TPlaybackAssist(*this).Open(iSender, iItem, iMetadata, iAsync);
}

bool TPlaybackControl::PlayerAutoLoad(std::int32_t iPlayer, bool iAsync)
{
    return TPlaybackAssist(*this).AutoLoad(iPlayer, iAsync);
}

void TPlaybackControl::AssistNext()
{
    TPlaybackAssist(*this).Next();
}

void TPlaybackControl::SwapPlayers(std::int32_t iPlayer1, std::int32_t iPlayer2)
{
    TPlaybackAssist(*this).Swap(iPlayer1, iPlayer2);
}

// Moves the source control out of the place instead of sharing it, so that it cannot be given to a
// second player. The result is null when the place keeps none or its metadata is of another kind.
Ref<ISourceControl> TPlaybackControl::TakePrebuffered(const Ref<IPlaylistItemMetadata>& iMetadata)
{
    const Ref<IPlaybackControlItemMetadata> metadata
        = Supports<IPlaybackControlItemMetadata>(iMetadata);
    if (!metadata)
        return {};
    Ref<ISourceControl> control = metadata->GetSourceControl();
    if (control) {
        // From here on the new holder looks after the source control, and its messages must no
        // longer be taken for those of a prebuffered one.
        control->RemoveObserver(fMessageHandle);
        metadata->SetSourceControl(nullptr);
    }
    return control;
}

void TPlaybackControl::NotifyItemPrebuffered(const Ref<IPlaylistItem>& iItem)
{
    // Calls the list's version by name and so goes past the override in this class, which drops
    // the prebuffered source control when content changes.
    TPlaylist::QueueItemChange(cdPIPrebuffered, iItem->GetObjectID());
}

// No player takes part, so the log gets the device of the first player, and the stop actions are
// launched right after the start actions.
void TPlaybackControl::PlayNonPlayable(const Ref<IPlaylistItem>& iItem)
{
    if (fOptions.Contains(plcoLogNonPlayables))
        if (Ref<ILogger> logger = fInstance->GetLogger())
            logger->StartLog(iItem, 0, fFirstPlayerDeviceID);
    for (const Ref<IActionList>& actions : { iItem->GetStartActions(), iItem->GetStopActions() })
        if (actions && actions->GetCount() > 0)
            actions->ExecuteAsync(fIndex, 0);
}

void TPlaybackControl::Log(TLogCategory iCategory, const QString& iText)
{
    // Without an instance or a system log the text is dropped.
    if (Ref<ISystemLog> log = fInstance ? fInstance->GetSystemLog() : Ref<ISystemLog>())
        log->Log(iCategory, iText, {}, false);
}

// ---- Automation ---------------------------------------------------------------------

template <class TStep> void TPlaybackControl::InUpdate(TStep iStep)
{
    // Updates may nest, as when RecycleFrom calls SetItemState; EndUpdate then waits for the
    // outermost before it lets go of the collected source controls. End is reached only if the
    // step returns without raising.
    TUpdateScope update(this);
    iStep();
    update.End();
}

bool TPlaybackControl::GetAutomation()
{
    TReadScope read(this);
    return fAutomation->GetAutomation();
}

void TPlaybackControl::SetAutomation(bool iValue)
{
    InUpdate([&] { fAutomation->SetAutomation(iValue); });
}

bool TPlaybackControl::GetAutomationPlaying()
{
    TReadScope read(this);
    return fAutomation->GetAutomationPlaying();
}

void TPlaybackControl::AutomationPlay()
{
    InUpdate([&] { fAutomation->Play(); });
}

void TPlaybackControl::AutomationStop()
{
    InUpdate([&] { fAutomation->Stop(); });
}

void TPlaybackControl::AutomationBreak()
{
    fAutomation->Break();
}

void TPlaybackControl::AutomationNext()
{
    InUpdate([&] { fAutomation->Next(); });
}

void TPlaybackControl::AutomationForceNext()
{
    InUpdate([&] { fAutomation->ForceNext(); });
}

void TPlaybackControl::AutomationJump(const Ref<IPlaylistItem>& iItem)
{
    InUpdate([&] { fAutomation->Jump(iItem, false); });
}

void TPlaybackControl::AutomationJumpSoft(const Ref<IPlaylistItem>& iItem)
{
    InUpdate([&] { fAutomation->Jump(iItem, true); });
}

void TPlaybackControl::EndUpdate()
{
    // Read before the base call, which lowers the count: 1 means that this call closes the last
    // open level. Source controls given up during the update are let go after that level has
    // ended, not in the middle of the work.
    const bool outermost = fUpdateCount == 1;
    TPlaylist::EndUpdate();
    if (outermost)
        fSourceControlReleases->ReleaseAll();
}

void TPlaybackControl::DoEndUpdate()
{
    // Compared with the count after the base call, this shows whether ending the update has
    // calculated the times.
    const std::uint64_t calculations = DoGetCalculationCount();
    TPlaylist::DoEndUpdate();
    // Without a change bit no cycle runs, which is why HandleMessageEx sets one for messages that
    // need a cycle though the list itself is the same.
    if (IsDeleting() || fChanged == 0)
        return;
    // The GUI thread does not run the cycle itself but leaves it to the handling of the posted
    // message.
    if (IsGUIThread()) {
        PostCycle();
        return;
    }
    // The times the end of the update has just calculated stand for the cycle's first pass.
    fAutomation->DoUpdate(DoGetCalculationCount() != calculations);
}

void TPlaybackControl::PostCycle()
{
    // Several updates before the message is handled need just one cycle. Of three quick edits the
    // first raises the flag and posts, and the other two find it up and return.
    if (fCyclePosted.exchange(true))
        return;
    const Ref<IMessageDispatcher> dispatcher = fInstance->GetMessageDispatcher();
    if (!dispatcher || !fMessageHandle) {
        // Nothing would serve the message: the cycle runs here after all.
        fCyclePosted.store(false);
        fAutomation->DoUpdate();
        return;
    }
    dispatcher->PostMessage(
        fMessageHandle, NewMessage(GetObjectID(), QStringLiteral("PLAYBACKCONTROL_CYCLE"), {}, {}));
}

// ---- Settings -----------------------------------------------------------------------

void TPlaybackControl::SetMaxHistoryCount(std::int32_t iValue)
{
    UpdateField(fMaxHistoryCount, iValue, cdSettings);
}

void TPlaybackControl::SetOptions(TPlaybackControlOptions iValue)
{
    InUpdate([&] {
        UpdateField(fOptions, iValue, cdSettings);
        // Set even if the options are the same as before, so that the embedded playlists are
        // looked at again under the options now in force.
        fEmbeddedPlaylistsCheck = true;
    });
}

void TPlaybackControl::SetMutex(const Ref<IMutex>& iValue)
{
    // The list, its content info and its players share one lock. They have to change over
    // together, or the same data would be guarded by different locks.
    TPlaylist::SetMutex(iValue);
    if (fContentInfo)
        fContentInfo->SetSharedLock(iValue);
    for (TOrdinaryPlayerControl* player : fPlayer)
        player->SetSharedLock(iValue);
}

// ---- Places -------------------------------------------------------------------------

std::int32_t TPlaybackControl::GetNextIndex()
{
    // An item of this list in the player marked as next decides the result. Otherwise it is the
    // place after the last one held by a player, but not before the end of the history. With 3
    // places of history and players holding places 3 and 4, neither of them next, the result is 5;
    // with empty players it is 3.
    TReadScope read(this);
    std::int32_t result = GetHistoryCount();
    for (TOrdinaryPlayerControl* player : fPlayer) {
        const std::int32_t index = DoIndexOfPlayerItem(*player);
        if (player->GetIsNext()) {
            if (index >= 0)
                return index;
            continue;
        }
        if (index >= 0)
            result = std::max(result, index + 1);
    }
    return result;
}

void TPlaybackControl::SetItemState(const Ref<IPlaylistItem>& iItem, TPlaylistItemState iState)
{
    InUpdate([&] {
        // A null item or one that is not in the list is ignored.
        const std::int32_t index = iItem ? IndexOf(iItem) : -1;
        if (index < 0)
            return;
        const Ref<IPlaylistItemMetadata> metadata = DoGetPlaylistItemMetadata(index);
        if (metadata->GetState() == iState)
            return;
        if (iState == pisPlayed || iState == pisSkipped) {
            bool allow = true;
            // A played or skipped place is out of the running much like a removed one, so the
            // removal check is used here too. It brings its side effects along: a player that has
            // the item loaded is closed, while one that is playing it refuses the change.
            CanRemove(DoGetListItem(index), DoGetListItemMetadata(index), index, false, allow);
            if (!allow)
                return;
        }
        metadata->SetState(iState);
        // The item can come up again, so players loaded with it or with a later place are closed.
        if (iState == pisNormal)
            CloseLoadedPlayersFrom(index);
    });
}

void TPlaybackControl::SkipTo(const Ref<IPlaylistItem>& iItem)
{
    // The target itself is not touched, and a null or unknown item gives -1, so nothing is
    // skipped. Places that refuse keep their state: with the target at 4 and item 1 playing,
    // places 0, 2 and 3 can become skipped while 1 stays as it is.
    InUpdate([&] {
        const std::int32_t target = iItem ? IndexOf(iItem) : -1;
        for (std::int32_t i = 0; i < target; ++i) {
            bool allow = true;
            CanRemove(DoGetListItem(i), DoGetListItemMetadata(i), i, false, allow);
            if (allow)
                DoGetPlaylistItemMetadata(i)->SetState(pisSkipped);
        }
    });
}

void TPlaybackControl::RecycleFrom(const Ref<IPlaylistItem>& iItem)
{
    InUpdate([&] {
        const std::int32_t start = iItem ? IndexOf(iItem) : -1;
        if (start < 0)
            return;
        // Runs to the end of the list. Places that are normal already are passed over by
        // SetItemState, so they do not close any players.
        for (std::int32_t i = start; i < DoGetCount(); ++i)
            SetItemState(DoGetPlaylistItem(i), pisNormal);
    });
}

void TPlaybackControl::UnpackEmbeddedPlaylist(const Ref<IPlaylistItem>& iItem)
{
    InUpdate([&] {
        const Ref<IEmbeddedPlaylistPlaylistItem> embedded
            = Supports<IEmbeddedPlaylistPlaylistItem>(iItem);
        if (!embedded)
            throw Exception(QStringLiteral("Invalid item"));
        const std::int32_t index = IndexOf(iItem);
        if (index < 0)
            throw EListError(QStringLiteral("Invalid item"));
        // The list gets a clone, so later edits in it do not reach the playlist inside the
        // embedded item.
        const Ref<IPlaylist> content = Supports<IPlaylist>(embedded->GetPlaylist()->Clone());
        if (!content)
            throw EIntfCastError();
        // Has to be fetched before Delete, because afterwards the index belongs to another place.
        const Ref<IInterface> metadata = DoGetListItemMetadata(index);
        Delete(index);
        InsertList(index, content, true);
        if (fOptions.Contains(plcoUnpackEmbeddedPlaylistsDummy)) {
            const Ref<IPlaylistItem> dummy = fInstance->GetFactory()->CreateDummyPlaylistItem();
            dummy->SetDatabase(QString());
            dummy->SetDatabaseID(QString());
            dummy->Assign(iItem);
            // The dummy is inserted last at the same index and so ends up in front of the content,
            // with the metadata of the old place. If the item was at 5 and held three items, the
            // dummy is at 5 and they are at 6 to 8.
            InsertWithMetadata(index, dummy, metadata);
        }
    });
}

TPlaybackState TPlaybackControl::GetItemPlaybackState(
    std::int32_t iIndex, std::int32_t& oPlayer, double& oPosition)
{
    TReadScope read(this);
    oPlayer = GetPlayerOfItem(GetItem(iIndex));
    // Stays -1 unless a player holds the item and its source control can be cued.
    oPosition = -1;
    if (oPlayer < 0)
        return pbsNone;
    TOrdinaryPlayerControl& player = *fPlayer[static_cast<std::size_t>(oPlayer)];
    // Held while source and state are read, so that both belong to the same moment. The list's
    // lock is taken first and the player's second.
    TReadScope playerRead(&player);
    const Ref<ISourceControl> source = player.GetOnAirSourceControl();
    if (source && source->IsCueable())
        oPosition = source->GetPosition();
    // A loaded and a stopped player look the same to the caller. States not named here, such as
    // psEmpty, count as no playback.
    switch (player.GetState()) {
    case psLoaded:
    case psStopped:
        return pbsBuffered;
    case psPlaying:
        return pbsPlaying;
    case psPaused:
        return pbsPaused;
    case psFading:
        return pbsFading;
    case psEOF:
        return pbsEOF;
    case psError:
        return pbsError;
    default:
        return pbsNone;
    }
}

// Null once TakePrebuffered has passed the source control of this place to a player.
Ref<ISourceControl> TPlaybackControl::GetSourceControl(std::int32_t iIndex)
{
    const Ref<IPlaybackControlItemMetadata> metadata = GetActivePlaylistItemMetadata(iIndex);
    return metadata ? metadata->GetSourceControl() : Ref<ISourceControl>();
}

Ref<IPlaybackControlItemMetadata> TPlaybackControl::GetActivePlaylistItemMetadata(
    std::int32_t iIndex)
{
    TReadScope read(this);
    return Supports<IPlaybackControlItemMetadata>(GetListItemMetadata(iIndex));
}

// ---- Background sources -------------------------------------------------------------

void TPlaybackControl::AddBackgroundSource(
    std::int32_t iPlayerIndex, const Ref<ISourceControl>& iSource)
{
    if (!iSource)
        return;
    // Lets the source's messages reach HandleMessageEx, which turns them into a cycle.
    iSource->AddObserver(GetMessageHandle());
    // A looping source would not end by itself, and DropFinishedBackgroundSources would keep it in
    // the list.
    iSource->SetOptions(iSource->GetOptions().Exclude(scoLoop));
    fBackgroundSourceControls.push_back({ iPlayerIndex, iSource });
}

void TPlaybackControl::StopBackgroundSourcesOfPlayer(const TPlayerControl& iPlayer)
{
    const std::int32_t index = const_cast<TPlayerControl&>(iPlayer).GetIndex();
    // Stopping leaves the entry where it is; DropFinishedBackgroundSources takes it off once the
    // source neither plays nor fades. Entries made with -1 belong to no player, so they play on.
    for (const TBackgroundSourceControlInfo& info : fBackgroundSourceControls)
        if (info.PlayerIndex == index)
            info.SourceControl->Stop();
}

void TPlaybackControl::DropFinishedBackgroundSources()
{
    std::erase_if(fBackgroundSourceControls, [this](const TBackgroundSourceControlInfo& iInfo) {
        const TSourceControlState state = iInfo.SourceControl->GetState();
        if (state == scsPlaying || state == scsFading)
            return false;
        // The observer is removed first, so that nothing the release brings about is reported back
        // to this control.
        iInfo.SourceControl->RemoveObserver(fMessageHandle);
        iInfo.SourceControl->ReleaseIfFinished();
        return true;
    });
}

// Drops the entries whatever their state and without calling Stop. The observers have to go before
// the list is cleared, while the sources can still be reached.
void TPlaybackControl::ReleaseBackgroundSources()
{
    InUpdate([&] {
        for (const TBackgroundSourceControlInfo& info : fBackgroundSourceControls)
            info.SourceControl->RemoveObserver(fMessageHandle);
        fBackgroundSourceControls.clear();
    });
}

void TPlaybackControl::PlayItemDetached(
    const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices)
{
    if (!iItem || !iItem->IsPlayable())
        throw EMessage(_("Item is not playable."));
    // Opened and started before the update begins, so that just the list entry is made inside it.
    const Ref<ISourceControl> control(NewObject<TOnAirSourceControl>(fInstance, iItem, iDevices));
    control->Play();
    InUpdate([&] { AddBackgroundSource(-1, control); });
}

// Returns before the item is open. TDetachedPlayback reports the result with
// PLAYBACKCONTROL_DETACHEDREADY, and the source is started when that message is handled.
void TPlaybackControl::PlayItemDetachedLater(
    const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices)
{
    if (!iItem || !iItem->IsPlayable())
        throw EMessage(_("Item is not playable."));
    fDetached->Open(iItem, iDevices);
}

// Plays a copy of the item, wrapped in a container, on the devices of the given player but without
// occupying that player.
void TPlaybackControl::PlayPaddedItem(const Ref<IPlaylistItem>& iItem, std::int32_t iPlayer)
{
    const Ref<IPlaylistItem> container = fInstance->GetFactory()->CreateContainerPlaylistItem();
    const Ref<IContainerPlaylistItem> list = Supports<IContainerPlaylistItem>(container);
    if (!list)
        throw EIntfCastError();
    // The container gets a clone because the item itself stays in this list.
    const Ref<IPlaylistItem> clone = Supports<IPlaylistItem>(iItem->Clone());
    list->GetPlaylist()->Add(clone);
    TPlaybackDeviceSet devices;
    if (Ref<IPlaybackAudioRouting> routing = fInstance->GetPlaybackRouting())
        devices
            = routing->GetPlaybackDevices(TOrdinaryPlayerControl::DeviceConfigID(fIndex, iPlayer));
    PlayItemDetachedLater(container, devices);
    // No player reports on this item, so its place is marked as played here.
    SetItemState(iItem, pisPlayed);
}

// ---- Cycle steps ----------------------------------------------------------------------

void TPlaybackControl::FlushToRecycleBin()
{
    // AfterRemove collects the removed places in fToRecycleBin; this step moves them on to the
    // program's bin in one insertion at its top.
    if (fToRecycleBin->GetCount() == 0)
        return;
    // The waiting places go also when the bin raises: else every place taken off the list
    // from then on would stay in memory here for as long as the program runs.
    const auto clear = qScopeGuard([this] { fToRecycleBin->Clear(); });
    if (Ref<IRecycleBinPlaylist> bin = fInstance->GetRecycleBin())
        bin->InsertList(0, fToRecycleBin, true);
}

void TPlaybackControl::CheckContentModified()
{
    // Once set, the mark stays until SetNewBase takes it away, so another hash would tell nothing
    // new. A list that is changed and then changed back therefore still counts as modified.
    if (fContentInfo->GetStatusFlags().Contains(pcsfModifiedLocally))
        return;
    // Hashing a long list takes tens of milliseconds under the lock: it is worked out
    // again only when a stored change may have come since the last time. The counts are
    // read first: a change while the hash runs moves them again.
    const TContentStamp stamp { DoGetStoredVersion(), TPlaylistItem::ChangeCount() };
    // If the counts do not cover all stored changes, equal stamps prove nothing and the hash is
    // taken each time.
    if (DoSeesAllStoredChanges() && fCheckedContent == stamp)
        return;
    CheckContentModified(GetHash());
    fCheckedContent = stamp;
}

// For callers that have the hash already, such as the LOAD command, whose thread worked it out. It
// can set the mark but does not clear it when the hashes agree.
void TPlaybackControl::CheckContentModified(const QString& iHash)
{
    const TPlaylistContentStatusFlags flags = fContentInfo->GetStatusFlags();
    if (!flags.Contains(pcsfModifiedLocally) && iHash != fBaseContentHash)
        fContentInfo->SetStatusFlags(
            TPlaylistContentStatusFlags(flags).Include(pcsfModifiedLocally));
}

// ---- Messages -------------------------------------------------------------------------

void TPlaybackControl::UnlockAfterMessage()
{
    // The base call lets go of the lock and has to come first; otherwise a long list would be
    // freed while others wait for the control.
    TPlaylist::UnlockAfterMessage();
    fCommands->ReleaseFinishedRead();
}

void TPlaybackControl::HandleMessageEx(
    const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast)
{
    TPlaylist::HandleMessageEx(iMessage, iRemaining, iIsLast);
    if (IsDeleting())
        return;
    const QString type = iMessage->GetMessageType();
    // The order of these tests matters. PLAYERCONTROL_CHANGE, SOURCECONTROL_EOF and
    // SOURCECONTROL_CONTENTCHANGE need their own handling and have to come before the general
    // prefix tests at the end, which would match them as well.
    if (type == QLatin1String("EXECUTE")) {
        if (iMessage->GetDataCount() > 0)
            fCommands->Execute(iMessage->GetData(0).toString());
    } else if (type == QLatin1String("PLAYBACKCONTROL_LISTREAD")) {
        fCommands->FinishRead();
    } else if (type == QLatin1String("PLAYBACKCONTROL_CYCLE")) {
        // The update this message ends runs the cycle the GUI thread handed over.
        fCyclePosted.store(false);
        // Makes DoEndUpdate go on to the cycle although the list itself has not changed. The
        // posted flag is already down by then, so an edit from the GUI during the cycle can post a
        // new message.
        fChanged |= FORCED_CHANGE;
    } else if (type == QLatin1String("CONTENTINFO_CHANGE")) {
        NotifyObservers(QStringLiteral("PLAYBACKCONTROL_CONTENTINFOCHANGE"));
    } else if (type == QLatin1String("SOURCECONTROL_EOF")) {
        fChanged |= ALL_CHANGES;
    } else if (type == QLatin1String("SOURCECONTROL_CONTENTCHANGE")) {
        // The message names its sender by ID alone, so the places are searched for the source
        // control they keep. The one found is dropped because it was prepared from content that
        // has changed since.
        for (std::int32_t i = 0; i < DoGetCount(); ++i) {
            const Ref<IPlaybackControlItemMetadata> metadata
                = Supports<IPlaybackControlItemMetadata>(DoGetListItemMetadata(i));
            const Ref<ISourceControl> parked = metadata ? metadata->GetSourceControl() : nullptr;
            if (parked && parked->GetObjectID() == iMessage->GetSender()) {
                parked->RemoveObserver(fMessageHandle);
                parked->ReleaseIfFinished();
                metadata->SetSourceControl(nullptr);
                break;
            }
        }
    } else if (type == QLatin1String("PLAY_DETACHED")) {
        const Ref<IPlaylistItem> item = iMessage->GetDataCount() > 0
            ? Supports<IPlaylistItem>(iMessage->GetData(0).value<Ref<IInterface>>())
            : Ref<IPlaylistItem>();
        // A negative index means the devices of player 0 are used.
        const std::int32_t automationPlayer = fAutomation->GetAutomationPlayer();
        TPlaybackDeviceSet devices;
        if (Ref<IPlaybackAudioRouting> routing = fInstance->GetPlaybackRouting())
            devices = routing->GetPlaybackDevices(TOrdinaryPlayerControl::DeviceConfigID(
                fIndex, automationPlayer > 0 ? automationPlayer : 0));
        PlayItemDetachedLater(item, devices);
    } else if (type == QLatin1String("PLAYBACKCONTROL_DETACHEDREADY")) {
        // One message may stand for several finished items. An item that could not be opened comes
        // without a source control and with an error text.
        for (TDetachedPlayback::TFinished& finished : fDetached->TakeFinished()) {
            if (finished.SourceControl) {
                finished.SourceControl->Play();
                AddBackgroundSource(-1, finished.SourceControl);
            } else {
                Log(lcWarning,
                    _("Error opening %1: %2").arg(finished.Item->GetSummary(), finished.Error));
            }
        }
    } else if (type == QLatin1String("PLAYERCONTROL_CHANGE")) {
        // The error-check player's changes leave the playlist alone.
        if (iMessage->GetDataCount() == 0 || iMessage->GetData(0).toInt() != ptErrorCheck)
            fChanged |= FORCED_CHANGE;
    } else if (type.startsWith(QLatin1String("PLAYERCONTROL_"))
        || type.startsWith(QLatin1String("SOURCECONTROL_"))) {
        // What the players and the background sources report is looked at by the next cycle.
        fChanged |= FORCED_CHANGE;
    }
}

// ---- Time calculation -----------------------------------------------------------------

TDateTime TPlaybackControl::GetCalculationBaseTime()
{
    // The clock matters when automation is on or live backtiming is chosen; otherwise the base is
    // 0 and the times are not tied to the present.
    return fAutomation->GetAutomation() || fOptions.Contains(plcoLiveBacktiming)
        ? fInstance->FakeNow()
        : 0;
}

TBacktimingOptions TPlaybackControl::CalculationBacktimingOptions()
{
    TBacktimingOptions options;
    if (fOptions.Contains(plcoFixedTimeWaitHard))
        options.Include(btoWaitHard);
    if (fOptions.Contains(plcoFixedTimeWaitSoft))
        options.Include(btoWaitSoft);
    // Automation needs the live remaining time even if the live backtiming option is off.
    if (fOptions.Contains(plcoLiveBacktiming) || fAutomation->GetAutomation())
        options.Include(btoLiveRemaining);
    return options;
}

TPlaylistItemOptions TPlaybackControl::GetSkippedItemOptions()
{
    // With automation off nothing is skipped, so items that carry this option count like the rest.
    if (fAutomation->GetAutomation())
        return { pioSkipInAutomation };
    return {};
}

bool TPlaybackControl::ListItemsInPlay(std::vector<const IPlaylistItem*>& oItems)
{
    // As DoGetItemPlaybackInfo: an item is playing when the first player that holds it is.
    std::vector<const IPlaylistItem*> held;
    for (TOrdinaryPlayerControl* player : fPlayer) {
        const Ref<IPlaylistItem> item = player->GetItem();
        // Just the first player with an item is asked about it. If players 0 and 2 hold the same
        // item and only player 2 is playing, the item is not listed, which agrees with
        // DoGetItemPlaybackInfo.
        if (!item || std::find(held.begin(), held.end(), item.get()) != held.end())
            continue;
        held.push_back(item.get());
        TReadScope read(player);
        if (IsPlayingState(player->GetState()))
            oItems.push_back(item.get());
    }
    return true;
}

TItemPlaybackInfo TPlaybackControl::DoGetItemPlaybackInfo(std::int32_t iIndex)
{
    TItemPlaybackInfo info;
    const Ref<IPlaylistItemMetadata> metadata = DoGetPlaylistItemMetadata(iIndex);
    const TPlaylistItemStatusFlags flags = metadata->GetStatusFlags();
    // The calculated start time is used for a waiting place that has the real-time flag and has
    // not overflowed. In other cases the field keeps its default unless a playing source fills it
    // in below.
    if (metadata->GetState() == pisNormal && !flags.Contains(pisfOverflow)
        && flags.Contains(pisfRealtime))
        info.StartTime = metadata->GetStartTime(sttCalculated);
    const Ref<IPlaylistItem> item = DoGetPlaylistItem(iIndex);
    for (TOrdinaryPlayerControl* player : fPlayer) {
        if (player->GetItem().get() != item.get())
            continue;
        TReadScope read(player);
        if (IsPlayingState(player->GetState())) {
            const Ref<ISourceControl> source = player->GetOnAirSourceControl();
            info.IsPlaying = true;
            if (source) {
                // A source that cannot be cued has no usable position and reports 0.
                info.Position = source->IsCueable() ? source->GetPosition() : 0;
                info.StartPosition = source->GetStartPosition();
                // The real start of the source replaces the calculated one.
                info.StartTime = source->GetStartTime();
            }
        }
        // The first player with the item settles the answer, even if it is not playing.
        break;
    }
    return info;
}

// ---- List hooks -----------------------------------------------------------------------

void TPlaybackControl::BeforeAdd(
    const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata, std::int32_t iIndex)
{
    // A new place moves those from iIndex on one further back, so an item loaded from there may no
    // longer be next. The players are closed before the insertion, while their indexes still fit
    // iIndex.
    if (!IsDeleting())
        CloseLoadedPlayersFrom(iIndex);
    TPlaylist::BeforeAdd(iItem, iMetadata, iIndex);
}

void TPlaybackControl::AfterAdd(
    const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata, std::int32_t iIndex)
{
    TPlaylist::AfterAdd(iItem, iMetadata, iIndex);
    if (IsDeleting())
        return;
    // An item taken out and put back before the next flush must not end up in the recycle bin
    // while it is in the list.
    if (fToRecycleBin->Contains(iItem))
        fToRecycleBin->Remove(iItem);
    // With -1 the place counts as not yet started, whatever its metadata brought along from
    // earlier use.
    if (const Ref<IPlaylistItemMetadata> metadata = Supports<IPlaylistItemMetadata>(iMetadata))
        metadata->SetStartTime(sttStarted, -1);
    fAutomation->ResetPlaylistEmptyReport();
    if (Supports<IEmbeddedPlaylistPlaylistItem>(iItem))
        fEmbeddedPlaylistsCheck = true;
}

void TPlaybackControl::CanRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
    std::int32_t iIndex, bool iClearing, bool& ioAllow)
{
    if (IsDeleting())
        return;
    for (TOrdinaryPlayerControl* player : fPlayer) {
        if (player->GetItem().get() != iItem.get())
            continue;
        // A player that merely holds the item gives it up by closing. One in another state, such
        // as playing, fading or stopped, keeps it and blocks the removal.
        switch (player->GetState()) {
        case psEmpty:
        case psLoaded:
        case psError:
        case psPaused:
            player->DoClose();
            break;
        default:
            ioAllow = false;
            return;
        }
    }
    if (!fAutomation->GetAutomation()) {
        // The link partner of an earlier linked item changes: a player that holds the next
        // item loaded lets it go.
        auto isWaitingPlayable = [this](std::int32_t i) {
            const TPlaylistItemState state = DoGetPlaylistItemMetadata(i)->GetState();
            return (state == pisNormal || state == pisPlaying)
                && DoGetPlaylistItem(i)->IsPlayable();
        };
        // Looks for the nearest place before the removed one that can still be played; played,
        // skipped and unplayable places do not count. The search below does the same in the other
        // direction.
        std::int32_t earlier = iIndex - 1;
        while (earlier >= 0 && !isWaitingPlayable(earlier))
            --earlier;
        // With 3 linked and 3, 4 and 5 all waiting, removing 4 makes 5 the partner of 3. A player
        // that has 5 loaded on its own is therefore closed.
        if (earlier >= 0 && DoGetPlaylistItem(earlier)->GetOptions().Contains(pioLinked)) {
            std::int32_t later = iIndex + 1;
            while (later < DoGetCount() && !isWaitingPlayable(later))
                ++later;
            if (later < DoGetCount()) {
                const std::int32_t n = GetPlayerOfItem(DoGetPlaylistItem(later));
                if (n >= 0 && fPlayer[static_cast<std::size_t>(n)]->GetState() == psLoaded)
                    fPlayer[static_cast<std::size_t>(n)]->DoClose();
            }
        }
    }
    TPlaylist::CanRemove(iItem, iMetadata, iIndex, iClearing, ioAllow);
}

void TPlaybackControl::AfterRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
    std::int32_t iIndex, bool iClearing)
{
    // A place that leaves the list lets go of its prebuffered source control.
    if (const Ref<IPlaybackControlItemMetadata> place
        = Supports<IPlaybackControlItemMetadata>(iMetadata)) {
        if (const Ref<ISourceControl> parked = place->GetSourceControl()) {
            parked->RemoveObserver(fMessageHandle);
            parked->ReleaseIfFinished();
            place->SetSourceControl(nullptr);
        }
    }
    // Clearing the list or destroying the control puts nothing in the bin. This comes after the
    // source control was taken off the place, so the metadata kept for the bin does not hold on to
    // one.
    if (!IsDeleting() && !iClearing && fOptions.Contains(plcoUseRecycleBin))
        fToRecycleBin->AddWithMetadata(iItem, iMetadata);
    TPlaylist::AfterRemove(iItem, iMetadata, iIndex, iClearing);
}

void TPlaybackControl::BeforeMove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
    std::int32_t iOldIndex, std::int32_t iNewIndex)
{
    if (!IsDeleting()) {
        // A move shifts just the places between its two ends. Moving from 5 to 2 closes the
        // closable players with items at 2 to 5, while those at 1 or 6 keep theirs.
        const std::int32_t low = std::min(iOldIndex, iNewIndex);
        const std::int32_t high = std::max(iOldIndex, iNewIndex);
        for (TOrdinaryPlayerControl* player : fPlayer) {
            if (!IsClosablePlayer(*player))
                continue;
            const std::int32_t index = DoIndexOfPlayerItem(*player);
            if (index >= low && index <= high)
                player->DoClose();
        }
    }
    TPlaylist::BeforeMove(iItem, iMetadata, iOldIndex, iNewIndex);
}

void TPlaybackControl::QueueItemChange(std::uint32_t iChanges, TObjectID iItemID)
{
    TPlaylist::QueueItemChange(iChanges, iItemID);
    // Only a change of the content makes a prebuffered source control stale; other changes leave
    // it in place.
    if ((iChanges & cdPIContent) == 0 || IsDeleting())
        return;
    const auto found = fItemIDMap.constFind(iItemID);
    // The change carries nothing but an ID, and its item may have left the list in the meantime.
    if (found == fItemIDMap.cend())
        return;
    const std::int32_t index = IndexOf(found.value());
    if (index < 0)
        return;
    if (const Ref<IPlaybackControlItemMetadata> metadata
        = Supports<IPlaybackControlItemMetadata>(DoGetListItemMetadata(index))) {
        if (const Ref<ISourceControl> parked = metadata->GetSourceControl())
            parked->ReleaseIfFinished();
        metadata->SetSourceControl(nullptr);
    }
}

Ref<IInterface> TPlaybackControl::CreateMetadata(const Ref<IInterface>&)
{
    // Gives each place room for a prebuffered source control, which the plain list's metadata
    // interface does not offer here.
    return Ref<IInterface>(static_cast<IPlaybackControlItemMetadata*>(
        NewObject<TPlaybackControlItemMetadata>(fInstance, this)));
}

// ---- Content --------------------------------------------------------------------------

QString TPlaybackControl::GetCurrentPlaylistFilename()
{
    // Empty when the content does not come from a file, as after ContentNew or ContentLoadDefault.
    const Ref<IFilePlaylistContentProvider> file
        = Supports<IFilePlaylistContentProvider>(fContentInfo->GetProvider());
    return file ? file->GetFilename() : QString();
}

QString TPlaybackControl::GetDefaultPlaylistFilename()
{
    // The index counts from 0, so the first control uses default0.qvp.
    return QDir(fInstance->GetConfigFolder()).filePath(QStringLiteral("default%1.qvp").arg(fIndex));
}

Ref<IPlaylist> TPlaybackControl::GetNextItems()
{
    const Ref<IPlaylist> copy = fInstance->GetFactory()->CreatePlaylist();
    // Keeps fNextItems unchanged between copying the items and copying their expected start times.
    TReadScope read(fNextItems.get());
    copy->Assign(fNextItems);
    for (std::int32_t i = 0; i < copy->GetCount() && i < fNextItems->GetCount(); ++i)
        copy->GetMetadata(i)->SetStartTime(
            sttExpected, fNextItems->GetMetadata(i)->GetStartTime(sttExpected));
    return copy;
}

// The save methods work on this separate list, so exporters and providers do not get the control
// itself.
Ref<IPlaylist> TPlaybackControl::CopyContent()
{
    const Ref<IPlaylist> copy = fInstance->GetFactory()->CreatePlaylist();
    copy->Assign(Ref<IPlaylist>(this));
    return copy;
}

// A null argument empties that part of the base. The objects in the content info are refilled and
// not replaced, so whoever holds them sees the new base.
void TPlaybackControl::SetNewBase(
    const Ref<IPlaylist>& iBase, const Ref<IPlaylistVersionInfo>& iVersion)
{
    const Ref<IPlaylist> base = fContentInfo->GetBaseContent();
    if (iBase)
        base->Assign(iBase);
    else
        base->Clear();
    const Ref<IPlaylistVersionInfo> version = fContentInfo->GetBaseVersionInfo();
    if (iVersion)
        version->Assign(iVersion);
    else
        version->Clear();
    // Taken from the base and not from the list, so a list that differs from it is found by the
    // next check.
    fBaseContentHash = base->GetHash();
    // The stamp stands for a comparison with the former base. If it stayed, a check with unchanged
    // counts would be skipped and a difference from the new base would go unnoticed.
    fCheckedContent.reset();
    fContentInfo->SetStatusFlags(fContentInfo->GetStatusFlags().Exclude(pcsfModifiedLocally));
}

void TPlaybackControl::ContentNew()
{
    // Content, provider and base change within one update, so the cycle at its end does not meet a
    // new list with an old base.
    InUpdate([&] {
        Clear();
        fContentInfo->SetProvider(
            Ref<IPlaylistContentProvider>(NewObject<TUntitledPlaylistContentProvider>(fInstance)));
        SetNewBase({}, {});
    });
}

void TPlaybackControl::ContentLoadDefault()
{
    InUpdate([&] {
        // The file is read into a separate list first, so a failed read leaves the control's
        // content as it was. A missing file is no error and gives an empty list.
        const Ref<IPlaylist> data = fInstance->GetFactory()->CreatePlaylist();
        const QString filename = GetDefaultPlaylistFilename();
        if (QFileInfo::exists(filename)) {
            try {
                data->LoadFromFile(filename);
            } catch (const std::exception& e) {
                // The station must know which file it is to mend.
                throw Exception(
                    _("The default playlist \"%1\" could not be read: %2")
                        .arg(QDir::toNativeSeparators(filename), QString::fromUtf8(e.what())));
            }
        }
        Assign(data);
        fContentInfo->SetProvider(
            Ref<IPlaylistContentProvider>(NewObject<TUntitledPlaylistContentProvider>(fInstance)));
        SetNewBase(data, {});
    });
}

void TPlaybackControl::ContentLoadFile(
    const QString& iFilename, const Ref<IPlaylistImporter>& iImporter)
{
    InUpdate([&] {
        const Ref<IPlaylist> data = fInstance->GetFactory()->CreatePlaylist();
        // Raises before the control is touched if the file cannot be read.
        data->LoadFromFile(iFilename);
        ContentLoadFileData(iFilename, iImporter, data);
    });
}

void TPlaybackControl::ContentLoadFileData(
    const QString& iFilename, const Ref<IPlaylistImporter>& iImporter, const Ref<IPlaylist>& iData)
{
    InUpdate([&] {
        // The data goes over in its saved form, so the control builds its own items and does not
        // share those of iData.
        Load(iData->Save(0));
        // The importer supplies the exporter for later saves; without an importer the provider
        // gets none.
        const Ref<IPlaylistExporter> exporter
            = iImporter ? iImporter->CreateExporter() : Ref<IPlaylistExporter>();
        fContentInfo->SetProvider(Ref<IPlaylistContentProvider>(
            NewObject<TFilePlaylistContentProvider>(fInstance, iFilename, exporter)));
        SetNewBase(Supports<IPlaylist>(iData->Clone()), {});
    });
}

void TPlaybackControl::ContentSave()
{
    InUpdate([&] {
        const Ref<IPlaylist> copy = CopyContent();
        // The provider works on a clone, so the stored version information is unchanged if saving
        // raises.
        Ref<IPlaylistVersionInfo> version
            = Supports<IPlaylistVersionInfo>(fContentInfo->GetBaseVersionInfo()->Clone());
        fContentInfo->GetProvider()->SaveContent(copy, fContentInfo->GetBaseContent(), version);
        // Reached only after a successful save; a failed one leaves both the base and the modified
        // mark alone.
        SetNewBase(Supports<IPlaylist>(copy->Clone()), version);
    });
}

void TPlaybackControl::ContentSaveAsFile(const QString& iFilename,
    const Ref<IPlaylistExporter>& iExporter, const Ref<IProgressIndicator>& iProgressIndicator)
{
    InUpdate([&] {
        const Ref<IPlaylist> copy = CopyContent();
        // Saving comes before the change of provider. If it raises, the content stays tied to the
        // place it came from.
        iExporter->SavePlaylist(copy, iFilename, iProgressIndicator);
        fContentInfo->SetProvider(Ref<IPlaylistContentProvider>(
            NewObject<TFilePlaylistContentProvider>(fInstance, iFilename, iExporter)));
        SetNewBase(Supports<IPlaylist>(copy->Clone()), {});
    });
}

void TPlaybackControl::ContentSaveDefault()
{
    // Writes the file that ContentLoadDefault reads. Provider, base and modified mark stay as they
    // are, so this does not count as saving the user's playlist.
    InUpdate([&] { CopyContent()->SaveToFile(GetDefaultPlaylistFilename()); });
}
