#pragma once

// TMidiNotificationScriptPlugin: MIDI input for background scripts. A script that declares
// OnMidiMessage(Port, Status, Data1, Data2: integer) hears every short message of every
// open input port ("MIDI_MESSAGE"); one that declares OnMidiSysEx(Port: integer; Data:
// AnsiString) hears every system-exclusive message ("MIDI_SYSEX"), its bytes as they came.
// A script without them hears nothing. The ports are opened by their users (the MIDI
// remotes): a script hears the ports that are open.
//
// Threads: messages come one at a time on the background script's message thread.

#include "scripting/BaseNotificationScriptPlugin.h"

class TMidiNotificationScriptPlugin : public TBaseNotificationScriptPlugin {
public:
    static const TClassInfo& ClassInfo();

    using TBaseNotificationScriptPlugin::TBaseNotificationScriptPlugin;

    void AfterCompile(IScript& iScript) override;
    void ProcessMessage(const Ref<IBaseMessage>& iMessage) override;
    void SubscribeToMessages(const Ref<IStrings>& iMessages) override;

protected:
    ~TMidiNotificationScriptPlugin() override = default;

private:
    TScriptProc fOnMidiMessage;
    TScriptProc fOnMidiSysEx;
};
