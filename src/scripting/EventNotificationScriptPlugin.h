#pragma once

// TEventNotificationScriptPlugin: the base of the notification plugins whose events are each
// one message type and one procedure: it subscribes the types, looks the procedures up after
// compilation (letter case does not matter), and calls a message's procedure, when the script
// has it, with the values the event makes of the message. A script without the procedures
// hears nothing.
//
// Threads: messages come one at a time on the background script's message thread.

#include "scripting/intf/BaseNotificationScriptPlugin.h"

#include <functional>
#include <vector>

class TEventNotificationScriptPlugin : public TBaseNotificationScriptPlugin {
public:
    struct TEvent {
        const char* Message;
        const char* Procedure;
        // The procedure's arguments; null: none.
        std::function<pascalscript::TValues(const Ref<IBaseMessage>&)> Arguments;
    };

    static const TClassInfo& ClassInfo();

    TEventNotificationScriptPlugin(
        const Ref<IInstanceData>& iInstance, std::vector<TEvent> iEvents);

    void AfterCompile(IScript& iScript) override;
    void ProcessMessage(const Ref<IBaseMessage>& iMessage) override;
    void SubscribeToMessages(const Ref<IStrings>& iMessages) override;

protected:
    ~TEventNotificationScriptPlugin() override = default;

private:
    std::vector<TEvent> fEvents;
    std::vector<TScriptProc> fProcedures; // in the order of fEvents
};
