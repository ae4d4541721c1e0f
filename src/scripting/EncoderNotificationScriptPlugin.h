#pragma once

// TEncoderNotificationScriptPlugin: the encoder's events for background scripts. A script
// that declares OnEncoderInputToggle(Input: TEncoderInput; NewState: boolean) hears every
// switch of an encoder input ("ENCODER_INPUTTOGGLE"); one that declares
// OnEncoderConnectionStateChange(Connection: IEncoderConnection; OldState, NewState:
// TEncoderConnectionState) hears every state change of a connection
// ("ENCODERCONNECTION_STATECHANGE"). A script without them hears nothing.
//
// Threads: messages come one at a time on the background script's message thread.

#include "scripting/BaseNotificationScriptPlugin.h"

class TEncoderNotificationScriptPlugin : public TBaseNotificationScriptPlugin {
public:
    static const TClassInfo& ClassInfo();

    using TBaseNotificationScriptPlugin::TBaseNotificationScriptPlugin;

    void AfterCompile(IScript& iScript) override;
    void ProcessMessage(const Ref<IBaseMessage>& iMessage) override;
    void SubscribeToMessages(const Ref<IStrings>& iMessages) override;

protected:
    ~TEncoderNotificationScriptPlugin() override = default;

private:
    TScriptProc fOnEncoderInputToggle;
    TScriptProc fOnEncoderConnectionStateChange;
};
