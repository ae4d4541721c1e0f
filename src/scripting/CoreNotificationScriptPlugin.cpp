/*
 * Passes program messages on to a background script's event procedures and runs the script's
 * timers. After a compile, AfterCompile collects the procedures the script defines into fEvents;
 * ProcessMessage then picks the event by message type, converts the message's values and runs the
 * procedure through Call, which ignores events the script lacks. Timers form a loop: EnableTimer
 * records an entry in fTimers and posts a tick, HandleTimer checks the tick against that entry,
 * calls the script and posts the next one. The replaceable posting function is shared by all
 * plugins and has its own lock.
 */
#include "scripting/CoreNotificationScriptPlugin.h"

#include "scripting/PSImport_QuorvaneInterfaces.h"
#include "scripting/intf/ScriptValues.h"

#include "app/RemoteControllerIntf.h"
#include "app/SystemLogIntf.h"
#include "core/BaseMessage.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playout/CartwallIntf.h"
#include "playout/PlayoutIntf.h"
#include "playout/PlayoutRoutines.h"

#include "platform/pascalscript/Interpreter.h"

#include <mutex>
#include <random>

using pascalscript::TValue;
using pascalscript::TValues;
using scriptinterfaces::PlaylistItemValue;

namespace {

// Guards gPost, which plugins on different script threads may read while it is being replaced.
std::mutex gPostLock;
TScriptTimerPost gPost;

// Not among the subscriptions: ticks are posted straight to this plugin's own message handle.
const QString kTimerMessage = QStringLiteral("TIMER");

// The message types whose events the plugin serves, in the order scripts have always had
// them subscribed.
const char* const kSubscriptions[] = { "INSTANCE_ONAIRCHANGE", "INSTANCE_ONAIRCHANGE",
    "PLAYBACKCONTROL_AUTOMATIONON", "PLAYBACKCONTROL_AUTOMATIONOFF", "PLAYERCONTROL_START",
    "PLAYERCONTROL_STOP", "PLAYERCONTROL_EOFWARNING", "PLAYERCONTROL_STATECHANGE",
    "PLAYERCONTROL_PFLON", "PLAYERCONTROL_PFLOFF", "PLAYERCONTROL_START", "PLAYERCONTROL_STOP",
    "PLAYERCONTROL_EOFWARNING", "CARTWALLCONTROL_ONAIRMODECHANGE", "CARTWALL_PLAYERSTATECHANGE",
    "CARTPLAYERCONTROL_START", "CARTPLAYERCONTROL_STOP", "CARTPLAYERCONTROL_EOFWARNING",
    "CARTWALL_ACTIVEPAGECHANGE", "ITEM_START", "ITEM_STOP", "ITEM_CURRENTTITLE",
    "PFLSOURCECONTROL_START", "PFLSOURCECONTROL_STOP", "EXTPFLSOURCECONTROL_START",
    "EXTPFLSOURCECONTROL_STOP", "PLAYBACKCONTROL_PLAYLISTEMPTY", "EXECUTE", "PLAYLIST_CHANGE",
    "RUNTIMEDATA_CHANGE", "COMPORT_DATA", "AFTEREDITPLAYLISTITEM", "SYSTEMLOG_LOG",
    "ONAIRSOURCECONTROL_MARKER" };

// Every name passed to Call must also be listed here, in the same upper case. AfterCompile looks
// up just these names, so an event missing from the list would never reach a script.
const char* const kEvents[] = { "ONONAIR", "ONOFFAIR", "ONAUTOMATIONON", "ONAUTOMATIONOFF",
    "ONPLAYERSTART", "ONPLAYERSTOP", "ONPLAYEREOFWARNING", "ONPLAYERSTATECHANGE", "ONPLAYERPFLON",
    "ONPLAYERPFLOFF", "ONCARTWALLONAIRMODECHANGE", "ONCARTWALLPLAYERSTATECHANGE",
    "ONCARTWALLPLAYERSTATECHANGEEX", "ONCARTWALLACTIVEPAGECHANGE", "ONCARTWALLPLAYERSTART",
    "ONCARTWALLPLAYERSTOP", "ONCARTWALLPLAYEREOFWARNING", "ONITEMSTART", "ONITEMSTOP",
    "ONITEMCUEMARKER", "ONITEMMETADATA", "ONPLAYLISTCHANGE", "ONPFLON", "ONPFLOFF", "ONEXTPFLON",
    "ONEXTPFLOFF", "ONPLAYLISTEMPTY", "ONEXECUTECOMMAND", "ONRUNTIMEDATACHANGE", "ONSERIALDATA",
    "ONSYSTEMLOG", "ONAFTEREDITPLAYLISTITEM", "ONTIMER", "ONTIMEREX" };

// Gives a timer start its identifying number, from 0 to 2147483646, which fits the 32-bit field
// and the toInt() that reads it back from the tick.
std::int32_t RandomValue()
{
    // The generator is shared by all plugins and is not thread-safe itself, hence the lock.
    static std::mutex sLock;
    static std::mt19937 sGenerator { std::random_device {}() };
    std::lock_guard guard(sLock);
    return std::uniform_int_distribution<std::int32_t>(0, 2147483646)(sGenerator);
}

// A variant that holds no interface gives a null reference, not an error.
Ref<IInterface> InterfaceOf(const QVariant& iValue)
{
    return iValue.value<Ref<IInterface>>();
}

// The message's values as the event procedures take them.
struct TValuesOf {
    // A reference, not a copy, so this helper must not outlive the message it was built from.
    const Ref<IBaseMessage>& Message;

    QVariant At(int i) const
    {
        // A message may carry fewer values than an event takes. With two values, At(3) gives an
        // invalid variant, which Int turns into 0, Bool into false and Text into an empty string.
        return i < Message->GetDataCount() ? Message->GetData(i) : QVariant();
    }
    TValue Int(int i) const { return TValue::OfInt(At(i).toLongLong()); }
    TValue Float(int i) const { return TValue::OfFloat(At(i).toDouble()); }
    TValue Bool(int i) const { return TValue::OfBool(At(i).toBool()); }
    TValue Text(int i) const { return scriptvalues::Of(At(i).toString()); }
    TValue Bytes(int i) const { return scriptvalues::OfBytes(At(i).toByteArray()); }
    TValue Item(int i) const
    {
        return PlaylistItemValue(Supports<IPlaylistItem>(InterfaceOf(At(i))));
    }
    // An object whose interface scripts do not have yet: nil.
    TValue Unbound(int) const { return TValue(); }
};

} // namespace

// Swapping under the lock hands the previous function back to the caller, who can install it again
// later.
TScriptTimerPost SetScriptTimerPost(TScriptTimerPost iPost)
{
    std::lock_guard guard(gPostLock);
    std::swap(gPost, iPost);
    return iPost;
}

const TClassInfo& TCoreNotificationScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TCoreNotificationScriptPlugin, TBaseNotificationScriptPlugin>(
            "TCoreNotificationScriptPlugin");
    return sInfo;
}

TCoreNotificationScriptPlugin::TCoreNotificationScriptPlugin(
    const Ref<IInstanceData>& iInstance, TMessageHandle iHandle)
    : TBaseNotificationScriptPlugin(iInstance)
    , fMessageHandle(iHandle)
{
}

TCoreNotificationScriptPlugin::~TCoreNotificationScriptPlugin() = default;

void TCoreNotificationScriptPlugin::OnCompile(IScript& iScript)
{
    using scriptvalues::Int;
    using scriptvalues::Text;
    // Procedures of an earlier compile must not be called any more; until AfterCompile fills the
    // map again, Call finds nothing.
    fEvents.clear();
    iScript.AddMethod(this,
        QStringLiteral("procedure EnableTimerEx(iID: string; iInterval: integer);"),
        [this](TValues& a) {
            // These functions capture the plugin itself, so it must live as long as the script can
            // call them.
            EnableTimer(Text(a[0]), static_cast<std::int32_t>(Int(a[1])));
            return TValue();
        });
    iScript.AddMethod(
        this, QStringLiteral("procedure EnableTimer(iInterval: integer);"), [this](TValues& a) {
            EnableTimer(QString::fromLatin1(kDefaultTimer), static_cast<std::int32_t>(Int(a[0])));
            return TValue();
        });
    iScript.AddMethod(
        this, QStringLiteral("procedure DisableTimerEx(iID: string);"), [this](TValues& a) {
            // Removing the entry is enough to stop the timer: a tick already queued finds no entry
            // in HandleTimer and is dropped. An unknown ID does nothing.
            fTimers.erase(Text(a[0]));
            return TValue();
        });
    iScript.AddMethod(this, QStringLiteral("procedure DisableTimer;"), [this](TValues&) {
        fTimers.erase(QString::fromLatin1(kDefaultTimer));
        return TValue();
    });
}

void TCoreNotificationScriptPlugin::AfterCompile(IScript& iScript)
{
    fEvents.clear();
    // An event the script does not define gives an empty procedure, which is left out of the map.
    for (const char* event : kEvents)
        if (TScriptProc proc = iScript.GetProcMethod(QString::fromLatin1(event)))
            fEvents.emplace(QString::fromLatin1(event), std::move(proc));
}

void TCoreNotificationScriptPlugin::SubscribeToMessages(const Ref<IStrings>& iMessages)
{
    // The table is passed on as it stands, including the types it lists more than once.
    for (const char* type : kSubscriptions)
        iMessages->Add(QString::fromLatin1(type));
}

void TCoreNotificationScriptPlugin::EnableTimer(const QString& iID, std::int32_t iInterval)
{
    // A fresh number marks each start. If a timer started with number 17 is started again and gets
    // 42, the pending tick with 17 no longer matches and ends its chain, while the one with 42
    // carries on. Without this, each restart would add another running chain.
    const TTimerInfo timer { RandomValue(), iInterval };
    // Replaces any entry with the same ID, so one ID has one live timer.
    fTimers[iID] = timer;
    PostTick(iID, timer);
}

void TCoreNotificationScriptPlugin::PostTick(const QString& iID, const TTimerInfo& iTimer)
{
    // HandleTimer reads these values by position: the timer's ID first, then its number.
    const Ref<IBaseMessage> tick = TBaseMessage::New(
        GetObjectID(), kTimerMessage, { QVariant(iID), QVariant(iTimer.RandomValue) });
    TScriptTimerPost post;
    {
        // Copied under the lock but called outside it, so a posting function can call
        // SetScriptTimerPost without deadlocking on this mutex.
        std::lock_guard guard(gPostLock);
        post = gPost;
    }
    // An installed function takes precedence over the dispatcher; with neither of them, no tick is
    // posted.
    if (post)
        post(fMessageHandle, iTimer.Interval, tick);
    else if (Ref<IMessageDispatcher> dispatcher = fInstance->GetMessageDispatcher())
        dispatcher->PostMessageDelayed(fMessageHandle, iTimer.Interval, tick);
}

void TCoreNotificationScriptPlugin::HandleTimer(const Ref<IBaseMessage>& iMessage)
{
    const QString id = iMessage->GetData(0).toString();
    const auto found = fTimers.find(id);
    // Drops ticks of a timer that was stopped or started again after the tick was posted.
    if (found == fTimers.end() || found->second.RandomValue != iMessage->GetData(1).toInt())
        return;
    // Copied because the script's procedure may disable or restart this very timer, which would
    // remove or overwrite the map entry.
    const TTimerInfo timer = found->second;
    // Posts from its destructor, after the procedure has ended, so the interval counts from there:
    // at 1000 ms with a procedure taking 200 ms, calls start about 1200 ms apart. If the procedure
    // stopped or restarted the timer, this tick still goes out with the old number and is dropped
    // on arrival.
    struct TNextTick {
        TCoreNotificationScriptPlugin& Plugin;
        const QString& ID;
        const TTimerInfo& Timer;
        // The next tick comes whether or not the procedure raised.
        ~TNextTick() { Plugin.PostTick(ID, Timer); }
    } next { *this, id, timer };
    // The ID decides the event, not the function that started the timer: EnableTimerEx with the
    // default ID also leads to OnTimer.
    if (id == QLatin1String(kDefaultTimer))
        Call("ONTIMER", {});
    else
        Call("ONTIMEREX", { scriptvalues::Of(id) });
}

bool TCoreNotificationScriptPlugin::Call(const char* iEvent, TValues iArgs)
{
    // The key must match the upper-case name exactly, as the map compares case-sensitively.
    const auto found = fEvents.find(QString::fromLatin1(iEvent));
    if (found == fEvents.end())
        return false;
    found->second(std::move(iArgs));
    return true;
}

void TCoreNotificationScriptPlugin::ProcessMessage(const Ref<IBaseMessage>& iMessage)
{
    const QString type = iMessage->GetMessageType();
    // The first value is a player type just in the PLAYERCONTROL messages; the flag computed from
    // it below means nothing for other types and must not be tested there.
    const TValuesOf v { iMessage };
    // Player events are those of ordinary players (type 0) only.
    const bool ordinary = v.At(0).toInt() == 0;
    if (type == kTimerMessage) {
        HandleTimer(iMessage);
    } else if (type == u"INSTANCE_ONAIRCHANGE") {
        Call(v.At(0).toBool() ? "ONONAIR" : "ONOFFAIR", {});
    } else if (type == u"PLAYBACKCONTROL_AUTOMATIONON") {
        Call("ONAUTOMATIONON", { v.Int(0) });
    } else if (type == u"PLAYBACKCONTROL_AUTOMATIONOFF") {
        Call("ONAUTOMATIONOFF", { v.Int(0) });
    } else if (type == u"PLAYERCONTROL_START") {
        // The player type at 0 serves as a filter and is not passed on, so the script's arguments
        // start at value 1.
        if (ordinary)
            Call("ONPLAYERSTART", { v.Int(1), v.Int(2), v.Item(3) });
    } else if (type == u"PLAYERCONTROL_STOP") {
        if (ordinary)
            Call("ONPLAYERSTOP", { v.Int(1), v.Int(2), v.Float(3), v.Item(4) });
    } else if (type == u"PLAYERCONTROL_EOFWARNING") {
        if (ordinary)
            Call("ONPLAYEREOFWARNING", { v.Int(1), v.Int(2) });
    } else if (type == u"PLAYERCONTROL_STATECHANGE") {
        if (ordinary)
            Call("ONPLAYERSTATECHANGE", { v.Int(1), v.Int(2), v.Int(3), v.Int(4), v.Item(5) });
    } else if (type == u"PLAYERCONTROL_PFLON" || type == u"PLAYERCONTROL_PFLOFF") {
        if (!ordinary)
            return;
        const Ref<IRemoteController> remotes = fInstance->GetRemoteController();
        // Without a remote controller the script gets a PFL count of 0.
        Call(type == u"PLAYERCONTROL_PFLON" ? "ONPLAYERPFLON" : "ONPLAYERPFLOFF",
            { v.Int(1), v.Int(2), TValue::OfInt(remotes ? remotes->GetPFLCount() : 0) });
    } else if (type == u"CARTWALLCONTROL_ONAIRMODECHANGE") {
        Call("ONCARTWALLONAIRMODECHANGE", { v.Int(0), v.Int(1) });
    } else if (type == u"CARTWALL_PLAYERSTATECHANGE") {
        // Passed to the first event by copy, so that the same list can be extended with one more
        // value for the Ex event. A script that defines both procedures gets both calls.
        TValues args { v.Int(0), v.Int(1), v.Int(2), v.Unbound(3), v.Item(4), v.Int(5) };
        Call("ONCARTWALLPLAYERSTATECHANGE", args);
        args.push_back(v.Bool(6));
        Call("ONCARTWALLPLAYERSTATECHANGEEX", args);
    } else if (type == u"CARTWALL_ACTIVEPAGECHANGE") {
        Call("ONCARTWALLACTIVEPAGECHANGE", { v.Unbound(0), v.Unbound(1) });
    } else if (type == u"CARTPLAYERCONTROL_START" || type == u"CARTPLAYERCONTROL_STOP"
        || type == u"CARTPLAYERCONTROL_EOFWARNING") {
        const Ref<IAudioCartwallItem> player = Supports<IAudioCartwallItem>(InterfaceOf(v.At(0)));
        // If the message holds no cartwall player, the script still gets the event, with index -1.
        TValues args { TValue::OfInt(player ? player->GetIndex() : -1), v.Unbound(0),
            PlaylistItemValue(player ? player->GetPlaylistItem() : Ref<IPlaylistItem>()) };
        // Stop takes one argument more than start and the end warning, which share the three
        // above.
        if (type == u"CARTPLAYERCONTROL_STOP") {
            args.push_back(v.Float(1));
            Call("ONCARTWALLPLAYERSTOP", std::move(args));
        } else {
            Call(type == u"CARTPLAYERCONTROL_START" ? "ONCARTWALLPLAYERSTART"
                                                    : "ONCARTWALLPLAYEREOFWARNING",
                std::move(args));
        }
    } else if (type == u"ITEM_START") {
        Call("ONITEMSTART", { v.Item(0), v.Int(1), v.Bool(2), v.Text(3) });
    } else if (type == u"ITEM_STOP") {
        Call("ONITEMSTOP", { v.Item(0), v.Int(1), v.Bool(2), v.Text(3), v.Float(4) });
    } else if (type == u"ONAIRSOURCECONTROL_MARKER") {
        Call("ONITEMCUEMARKER", { v.Item(0), v.Int(1) });
    } else if (type == u"ITEM_CURRENTTITLE") {
        // Value 1 of the message is skipped; the text comes from value 2.
        Call("ONITEMMETADATA", { v.Item(0), v.Text(2) });
    } else if (type == u"PLAYLIST_CHANGE") {
        // Goes on just when the lowest bit of the first value is set: 3 passes, 2 does not.
        // Checking for the procedure here saves the search below when the script does not define
        // it.
        if ((v.At(0).toLongLong() & 1) == 0 || !fEvents.count(QStringLiteral("ONPLAYLISTCHANGE")))
            return;
        const Ref<IPlayoutEngine> engine = TryGetPlayoutEngine(fInstance);
        // The message names its sender by object ID, but the script wants a position, so the
        // playback controls are searched for that ID. With no engine or no match the event is not
        // raised.
        for (std::int32_t i = 0; engine && i < engine->GetPlaybackControlCount(); ++i)
            if (engine->GetPlaybackControl(i)->GetObjectID() == iMessage->GetSender()) {
                Call("ONPLAYLISTCHANGE", { TValue::OfInt(i) });
                return;
            }
    } else if (type == u"PFLSOURCECONTROL_START") {
        Call("ONPFLON", { v.Item(0), v.Int(1) });
    } else if (type == u"PFLSOURCECONTROL_STOP") {
        Call("ONPFLOFF", { v.Item(0), v.Int(1) });
    } else if (type == u"EXTPFLSOURCECONTROL_START") {
        Call("ONEXTPFLON", { v.Item(0), v.Int(1) });
    } else if (type == u"EXTPFLSOURCECONTROL_STOP") {
        Call("ONEXTPFLOFF", { v.Item(0), v.Int(1) });
    } else if (type == u"PLAYBACKCONTROL_PLAYLISTEMPTY") {
        Call("ONPLAYLISTEMPTY", { v.Int(0) });
    } else if (type == u"EXECUTE") {
        Call("ONEXECUTECOMMAND", { v.Text(0) });
    } else if (type == u"RUNTIMEDATA_CHANGE") {
        Call("ONRUNTIMEDATACHANGE", { v.Text(0), v.Text(1) });
    } else if (type == u"COMPORT_DATA") {
        // The second value goes over as raw bytes, without being decoded as text.
        Call("ONSERIALDATA", { v.Text(0), v.Bytes(1) });
    } else if (type == kSystemLogMessage) {
        // The log entry travels as the message's extra data, not among its numbered values;
        // without it there is no event.
        if (const auto entry = Supports<IDataWrapper<TSystemLogEntry>>(iMessage->GetExtData())) {
            const TSystemLogEntry data = entry->GetData();
            Call("ONSYSTEMLOG",
                { TValue::OfInt(static_cast<int>(data.LogLevel)),
                    scriptvalues::Of(data.LogMessage) });
        }
    } else if (type == u"AFTEREDITPLAYLISTITEM") {
        Call("ONAFTEREDITPLAYLISTITEM", { v.Item(0) });
    }
}
