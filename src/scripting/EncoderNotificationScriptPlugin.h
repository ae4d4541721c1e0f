#pragma once

// TEncoderNotificationScriptPlugin: the encoder's events for background scripts. A script
// that declares OnEncoderInputToggle(Input: TEncoderInput; NewState: boolean) hears every
// switch of an encoder input ("ENCODER_INPUTTOGGLE"); one that declares
// OnEncoderConnectionStateChange(Connection: IEncoderConnection; OldState, NewState:
// TEncoderConnectionState) hears every state change of a connection
// ("ENCODERCONNECTION_STATECHANGE"). A script without them hears nothing.

#include "scripting/EventNotificationScriptPlugin.h"

class TEncoderNotificationScriptPlugin : public TEventNotificationScriptPlugin {
public:
    static const TClassInfo& ClassInfo();

    explicit TEncoderNotificationScriptPlugin(const Ref<IInstanceData>& iInstance);

protected:
    ~TEncoderNotificationScriptPlugin() override = default;
};
