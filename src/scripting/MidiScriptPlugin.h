#pragma once

// TMidiScriptPlugin: MIDI output for scripts: MidiOutOpen, MidiOutClose, MidiOut (a short
// message of status and two data bytes; only as many bytes go out as the status byte's
// message has), MidiOutSysEx (a whole system-exclusive message; an empty one is refused),
// MidiOutListDevices (one system-log line per output port) and midiOutGetNumDevs. The
// ports are the process's: one open port serves every script until a script closes it,
// and every call is serialized on one process-wide lock. A port that is not open gives
// "MIDI device %d is not open".

#include "scripting/BaseScriptPlugin.h"

#include <memory>

class IFactory;
class TMidiOutput;

class TMidiScriptPlugin : public TBaseScriptPlugin {
public:
    static const TClassInfo& ClassInfo();

    explicit TMidiScriptPlugin(const Ref<IInstanceData>& iInstance);

    void OnCreate(IScript&) override { }
    void OnCompile(IScript& iScript) override;
    void Finalize() override { }

    // The ports every plugin sends to (the ALSA sequencer's unless replaced); for tests,
    // before any script runs. Closes what was open.
    static void SetOutput(std::unique_ptr<TMidiOutput> iOutput);

protected:
    ~TMidiScriptPlugin() override = default;
};

// Registers the plugin with the factory (kind IScriptPlugin), and the MIDI events of
// background scripts (kind INotificationScriptPlugin).
void RegisterMidiScriptClasses(IFactory& iFactory);
