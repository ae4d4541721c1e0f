#pragma once

// The notification plugin every background script gets first: it turns the program's
// playout, cartwall, item, command, runtime-data, serial-port and system-log messages into
// calls of the script's event procedures (ONITEMSTART, ONPLAYERSTART, ...), and gives the
// script its timers (EnableTimer, EnableTimerEx, DisableTimer, DisableTimerEx). A timer
// tick is a TIMER message to the script's own queue, delayed by the interval; a stopped
// or restarted timer's pending tick is recognised by its random value and dropped.
//
// Threads: everything runs on the background script's message thread.

#include "scripting/intf/BaseNotificationScriptPlugin.h"

#include "core/MessageDispatcherIntf.h"

#include <functional>
#include <map>

// How a timer tick is posted: to the queue, after the delay in milliseconds. The
// dispatcher's delayed post unless a test installs its own clock.
using TScriptTimerPost = std::function<void(
    TMessageHandle iHandle, std::int32_t iDelay, const Ref<IBaseMessage>& iMessage)>;
// Replaces the way ticks are posted (an empty one goes back to the dispatcher); returns
// the one it replaced.
TScriptTimerPost SetScriptTimerPost(TScriptTimerPost iPost);

class TCoreNotificationScriptPlugin : public TBaseNotificationScriptPlugin {
public:
    static const TClassInfo& ClassInfo();

    TCoreNotificationScriptPlugin(const Ref<IInstanceData>& iInstance, TMessageHandle iHandle);

    void OnCompile(IScript& iScript) override;
    void AfterCompile(IScript& iScript) override;
    void ProcessMessage(const Ref<IBaseMessage>& iMessage) override;
    void SubscribeToMessages(const Ref<IStrings>& iMessages) override;

    // The ID of the timer EnableTimer starts.
    static constexpr const char* kDefaultTimer = "$TIMER$";

protected:
    ~TCoreNotificationScriptPlugin() override;

private:
    struct TTimerInfo {
        std::int32_t RandomValue = 0;
        std::int32_t Interval = 0;
    };

    void EnableTimer(const QString& iID, std::int32_t iInterval);
    void PostTick(const QString& iID, const TTimerInfo& iTimer);
    void HandleTimer(const Ref<IBaseMessage>& iMessage);
    // Calls the event when the script defines it; false when it does not.
    bool Call(const char* iEvent, pascalscript::TValues iArgs);

    TMessageHandle fMessageHandle;
    std::map<QString, TScriptProc> fEvents; // by upper-case name, the defined ones only
    std::map<QString, TTimerInfo> fTimers;
};
