/*
 * Builds the playback controls, the event list and the cartwall in one constructor, and from then
 * on reacts to messages. The constructor subscribes the engine's queue to these objects and to the
 * players. HandleMessageEx then turns player messages into changes of fActivePlayers and event
 * messages into RunEvent calls. RunEvent looks the event up, asks EventMayRun and starts the
 * actions without waiting for them. Loading and message handling cope with a missing event list,
 * and failures of its file are logged instead of stopping the engine.
 */
#include "core/InstanceDataIntf.h"
#include "playout/PlayoutEngine.h"

#include "playout/CartwallControl.h"
#include "playout/PlaybackControl.h"
#include "playout/PlayerControlIntf.h"

#include "app/LogInterfaceIntf.h"
#include "app/actions/ActionsIntf.h"

#include "core/BaseMessage.h"
#include "core/BugReport.h"
#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/LoggerIntf.h"
#include "core/MessageQueue.h"
#include "core/ModuleListIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString kPlayerStart = QStringLiteral("PLAYERCONTROL_START");
const QString kPlayerStop = QStringLiteral("PLAYERCONTROL_STOP");
const QString kEventListEvent = QStringLiteral("EVENTLIST_EVENT");

// Loading and saving share this path, so a list that was saved once is found first at the next
// start, ahead of the standard files.
QString EventsFile(const Ref<IInstanceData>& iInstance)
{
    return iInstance->GetConfigFolder() + QStringLiteral("/events.qve");
}

Ref<IPlaybackControl> CreateOwnPlaybackControl(
    const Ref<IInstanceData>& iInstance, std::int32_t iIndex)
{
    return Ref<IPlaybackControl>(NewObject<TPlaybackControl>(iInstance, iIndex));
}

} // namespace

template <> const TEnumTypeInfo& EnumTypeInfo<TEngineOption>()
{
    static const TEnumTypeInfo kInfo { "TEngineOption", "eo", { "eoDummy" }, { "Dummy" }, {} };
    return kInfo;
}

const TClassInfo& TPlayoutEngine::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TPlayoutEngine, TUpdateObject>(
        "TPlayoutEngine", Attributes(MessageQueueTypeAttribute(mqtDefault)));
    return sInfo;
}

TPlayoutEngine::TPlayoutEngine(
    const Ref<IInstanceData>& iInstance, TPlaybackControlCreator iCreator)
    : TUpdateObject(iInstance)
{
    // Calling an empty std::function throws std::bad_function_call, so the default must be in
    // place before the loop that makes the controls.
    if (!iCreator)
        iCreator = CreateOwnPlaybackControl;
    Ref<IConfiguration> config = fInstance->GetConfig();
    fOptions = TEnumSet<TEngineOption>::FromConfig(
        config, kQuorvaneCategory, QStringLiteral("Engine"), TEngineOptions());
    fEventList = fInstance->GetFactory()->CreateEventList();

    Log(lcStatus, _("Starting Engine..."));
    if (Ref<ILogger> logger = fInstance->GetLogger())
        if (Ref<ILogInterfaceList> outputs = logger->GetLogInterfaces())
            outputs->SetActive(true);

    // The order is load, observe, enable: an event that falls due as soon as the list is enabled
    // finds the engine already listening.
    LoadEventList();
    TMessageQueue* queue = MessageQueue();
    if (fEventList) {
        queue->BeginObserve(Ref<IObservable>(fEventList.get()));
        fEventList->SetEnabled(true);
    }

    Log(lcStatus, _("Initializing Players..."));
    // A missing setting gives 1 control, 12 is cut to 8, and -3 becomes 0, which leaves an engine
    // without playback controls.
    const std::int32_t count
        = std::clamp(config->ReadInteger(kQuorvaneCategory, QStringLiteral("General"),
                         QStringLiteral("PlaylistCount"), 1),
            0, kMaxPlaylistCount);
    for (std::int32_t p = 0; p < count; ++p) {
        Ref<IPlaybackControl> control = iCreator(fInstance, p);
        fPlaybackControls.push_back(control);
        queue->BeginObserve(Ref<IObservable>(control.get()));
        // Players are observed in their own right, besides their control. Only those that exist at
        // this moment are covered.
        for (std::int32_t n = 0; n < control->GetPlayerCount(); ++n)
            queue->BeginObserve(Ref<IObservable>(control->GetPlayer(n).get()));
    }
    if (config->ReadOnOff(
            kQuorvaneCategory, QStringLiteral("Cartwall"), QStringLiteral("Enabled"), true)) {
        Log(lcStatus, _("Initializing Cartwall..."));
        fCartwallControl = Ref<ICartwallControl>(
            static_cast<ICartwallControl*>(NewObject<TCartwallControl>(fInstance)));
        queue->BeginObserve(Ref<IObservable>(fCartwallControl.get()));
    }
}

TPlayoutEngine::~TPlayoutEngine()
{
    // The event list is switched off and dropped while the playback controls are still held, since
    // its events address them by playlist number.
    fActivePlayers.clear();
    fCartwallControl = nullptr;
    if (fEventList)
        fEventList->SetEnabled(false);
    fEventList = nullptr;
    fPlaybackControls.clear();
}

HRESULT TPlayoutEngine::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IPlayoutEngine>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

void TPlayoutEngine::Log(TLogCategory iCategory, const QString& iText)
{
    if (Ref<ISystemLog> log = fInstance ? fInstance->GetSystemLog() : Ref<ISystemLog>())
        log->Log(iCategory, iText, {}, false);
}

void TPlayoutEngine::LoadEventList()
{
    if (!fEventList)
        return;
    const QString root = fInstance->GetRootFolder();
    // The first file that exists is used; with none of them the list stays as the factory made it.
    // The root folder is joined without a separator, so its path has to end in one, unlike the
    // configuration folder.
    const QString candidates[] = { EventsFile(fInstance), root + QStringLiteral("standard0.qve"),
        root + QStringLiteral("standard.qve") };
    for (const QString& file : candidates) {
        if (!QFileInfo::exists(file))
            continue;
        // A file that fails counts as loaded: the others are not tried.
        try {
            fEventList->LoadFromFile(file);
        } catch (...) {
            Log(lcError, _("Error loading event list: %1").arg(CurrentExceptionText()));
        }
        return;
    }
}

void TPlayoutEngine::SaveEventList()
{
    try {
        fEventList->SaveToFile(EventsFile(fInstance));
    } catch (...) {
        Log(lcError, _("Error saving event list: %1").arg(CurrentExceptionText()));
    }
}

std::int32_t TPlayoutEngine::GetPlaybackControlCount()
{
    return static_cast<std::int32_t>(fPlaybackControls.size());
}

Ref<IPlaybackControl> TPlayoutEngine::GetPlaybackControl(std::int32_t iIndex)
{
    // The check has to come before the cast: -1 as std::size_t would be a huge index.
    if (iIndex < 0 || iIndex >= GetPlaybackControlCount())
        throw ERangeError();
    return fPlaybackControls[static_cast<std::size_t>(iIndex)];
}

std::vector<Ref<IPlayerControl>> TPlayoutEngine::GetActivePlayers()
{
    return ReadField(fActivePlayers);
}

// The message data holds the player type, the control's index and the player's index, so
// (ptOrdinaryPlayer, 1, 0) names the first player of the second control. Messages with fewer than
// three values are refused as well.
Ref<IPlayerControl> TPlayoutEngine::FindPlayer(const Ref<IBaseMessage>& iMessage)
{
    if (iMessage->GetDataCount() < 3 || iMessage->GetData(0).toInt() != ptOrdinaryPlayer)
        throw Exception(QStringLiteral("Invalid sender"));
    Ref<IPlaybackControl> control = GetPlaybackControl(iMessage->GetData(1).toInt());
    return Ref<IPlayerControl>(control->GetPlayer(iMessage->GetData(2).toInt()).get());
}

bool TPlayoutEngine::EventMayRun(const Ref<IEventListItem>& iEvent, bool iForce)
{
    const std::int32_t playlist = iEvent->GetPlaylist();
    // With two controls, playlist 2 or -1 matches none of them, so the mode condition holds
    // without asking for automation. Playlist 1 in automation needs GetRunInAutomation, otherwise
    // GetRunInAssist.
    bool mode = iForce || playlist < 0 || playlist >= GetPlaybackControlCount();
    if (!mode) {
        const bool automation = GetPlaybackControl(playlist)->GetAutomation();
        mode = (iEvent->GetRunInAutomation() && automation)
            || (iEvent->GetRunInAssist() && !automation);
    }
    // This half applies to forced events too: off air, a forced event without GetRunOffAir still
    // does not run.
    const bool onAir = fInstance->GetOnAir();
    const bool air = (onAir && iEvent->GetRunOnAir()) || (!onAir && iEvent->GetRunOffAir());
    return mode && air;
}

void TPlayoutEngine::RunEvent(TObjectID iEventID, bool iForce)
{
    Ref<IEventListItem> event = Supports<IEventListItem>(fEventList->FindByID(iEventID));
    // An ID that the list does not know, such as that of an event deleted after its message was
    // posted, is passed over silently.
    if (!event)
        return;
    try {
        if (!EventMayRun(event, iForce))
            return;
        if (!event->GetNoLogging())
            Log(lcInfo, _("Executing event %1").arg(event->GetDescription()));
        // The actions go on after this call returns, so the handler below catches failures of the
        // checks and of the launch, not those raised later by a running action.
        event->GetActions()->ExecuteAsync(event->GetPlaylist(), 0);
    } catch (...) {
        const QString text = CurrentExceptionText();
        Log(lcError, text);
        SaveBugReport(fInstance, false, text);
    }
}

void TPlayoutEngine::HandleMessageEx(
    const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast)
{
    TUpdateObject::HandleMessageEx(iMessage, iRemaining, iIsLast);
    const QString type = iMessage->GetMessageType();
    if (type == kPlayerStart) {
        Ref<IPlayerControl> player = FindPlayer(iMessage);
        // Erasing first keeps a player from being listed twice: when A starts again in [B, A], the
        // list becomes [A, B]. FindPlayer runs before this, so a message it rejects leaves the
        // list unchanged.
        std::erase(fActivePlayers, player);
        fActivePlayers.insert(fActivePlayers.begin(), player);
    } else if (type == kPlayerStop) {
        std::erase(fActivePlayers, FindPlayer(iMessage));
    } else if (type == kEventListEvent && fEventList && iMessage->GetDataCount() >= 1) {
        // The first value is the event's ID. The second is the force flag and may be absent, which
        // counts as not forced.
        RunEvent(static_cast<TObjectID>(iMessage->GetData(0).toLongLong()),
            iMessage->GetDataCount() >= 2 && iMessage->GetData(1).toBool());
    }
}
