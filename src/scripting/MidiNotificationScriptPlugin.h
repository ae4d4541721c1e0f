#pragma once

// TMidiNotificationScriptPlugin: MIDI input for background scripts. A script that declares
// OnMidiMessage(Port, Status, Data1, Data2: integer) hears every short message of every
// open input port ("MIDI_MESSAGE"); one that declares OnMidiSysEx(Port: integer; Data:
// AnsiString) hears every system-exclusive message ("MIDI_SYSEX"), its bytes as they came.
// The ports are opened by their users (the MIDI remotes): a script hears the ports that are
// open.

#include "scripting/EventNotificationScriptPlugin.h"

class TMidiNotificationScriptPlugin : public TEventNotificationScriptPlugin {
public:
    static const TClassInfo& ClassInfo();

    explicit TMidiNotificationScriptPlugin(const Ref<IInstanceData>& iInstance);

protected:
    ~TMidiNotificationScriptPlugin() override = default;
};
