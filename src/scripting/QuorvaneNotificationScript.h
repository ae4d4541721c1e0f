#pragma once

// The compiled script of a background script: the script host with, after the plugins of
// every script, the notification plugins (the core one first, then every class the
// modules registered), which declare the background-only functions, find the event
// procedures after compilation and turn the messages of the script's queue into calls.
//
// Threads: the message thread of its background script.

#include "scripting/QuorvaneScript.h"

#include "core/MessageDispatcherIntf.h"

class TQuorvaneNotificationScript : public TQuorvaneScript {
public:
    TQuorvaneNotificationScript(const Ref<IInstanceData>& iInstance, TMessageHandle iMessageHandle);
    ~TQuorvaneNotificationScript() override;

    // Raises the compiler's messages; then asks the notification plugins for the event
    // procedures and the names others may ask about.
    void Compile() override;
    // Every notification plugin in turn; an event procedure's error is raised and the
    // plugins after it do not see the message.
    void ProcessMessage(const Ref<IBaseMessage>& iMessage);

    // The message types the plugins serve.
    const Ref<IStrings>& SubscribedMessages() const { return fSubscribedMessages; }
    // The upper-case names of procedures others may ask about.
    const Ref<IStrings>& CachedMethods() const { return fExistingCachedMethods; }

protected:
    void DeclareFunctions() override;

private:
    TMessageHandle fMessageHandle;
    QList<Ref<INotificationScriptPlugin>> fNotificationScriptPlugins;
    Ref<IStrings> fSubscribedMessages;
    Ref<IStrings> fExistingCachedMethods;
};
