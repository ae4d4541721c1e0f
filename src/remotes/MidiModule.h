#pragma once

// TMidiModule: the MIDI feature module ("MIDI", "MIDI remote control"). It owns the
// computer's MIDI input ports (platform/midi) and opens a port only while someone holds
// it: the first AcquireInputDevice opens it, the last ReleaseInputDevice closes it. Every
// message an open port receives goes to the module's observers as "MIDI_MESSAGE" (port,
// status, data 1, data 2) or, for a system-exclusive message, "MIDI_SYSEX" (port, bytes).
// The port list is read when the module is made.
//
// Threads: acquire and release under the module's update lock; the messages are posted
// from the ports' threads.

#include "remotes/MidiIntf.h"

#include "app/Module.h"

#include <QStringList>

#include <memory>
#include <vector>

class TMidiInput;

class TMidiModule : public TModule, public virtual IMidiModule {
public:
    static const TClassInfo& ClassInfo();

    // On the ALSA sequencer's ports.
    explicit TMidiModule(const Ref<IInstanceData>& iInstance);
    TMidiModule(const Ref<IInstanceData>& iInstance, std::unique_ptr<TMidiInput> iInput);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void Finalize() override;

    Ref<IStrings> GetInputDevices() override;
    Ref<IStrings> GetOutputDevices() override;
    void AcquireInputDevice(std::int32_t iDevice) override;
    void ReleaseInputDevice(std::int32_t iDevice) override;
    std::int32_t GetInputDeviceUsers(std::int32_t iDevice) override;

protected:
    ~TMidiModule() override;

private:
    void Received(std::int32_t iPort, const std::vector<std::uint8_t>& iMessage);
    void CloseAll();

    std::unique_ptr<TMidiInput> fInput;
    QStringList fNames;
    std::vector<std::int32_t> fUsers;
};
