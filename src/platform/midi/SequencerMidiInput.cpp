#include "platform/midi/MidiInput.h"

#include <QFileInfo>

#include <RtMidi.h>

#include <map>
#include <stdexcept>

namespace {

class TSequencerMidiInput : public TMidiInput {
public:
    TSequencerMidiInput()
    {
        // Without the sequencer's device the library would only print its failure.
        if (!QFileInfo::exists(QStringLiteral("/dev/snd/seq")))
            return;
        try {
            RtMidiIn probe(RtMidi::LINUX_ALSA, "Quorvane");
            for (unsigned int i = 0; i < probe.getPortCount(); ++i)
                fNames.append(QString::fromStdString(probe.getPortName(i)));
        } catch (const RtMidiError&) {
            // no sequencer here: no ports
        }
    }

    QStringList PortNames() override { return fNames; }

    void Open(std::int32_t iPort, THandler iHandler) override
    {
        if (fPorts.count(iPort) != 0)
            return;
        if (iPort < 0 || iPort >= fNames.size())
            throw std::runtime_error("no MIDI input port " + std::to_string(iPort));
        auto port = std::make_unique<TPort>();
        port->Port = iPort;
        port->Handler = std::move(iHandler);
        try {
            port->Input = std::make_unique<RtMidiIn>(RtMidi::LINUX_ALSA, "Quorvane");
            // System-exclusive messages are wanted; timing and active sensing are not.
            port->Input->ignoreTypes(false, true, true);
            port->Input->setCallback(&TSequencerMidiInput::Received, port.get());
            port->Input->openPort(static_cast<unsigned int>(iPort), "Quorvane remote");
        } catch (const RtMidiError& e) {
            throw std::runtime_error(e.getMessage());
        }
        fPorts.emplace(iPort, std::move(port));
    }

    void Close(std::int32_t iPort) override
    {
        auto it = fPorts.find(iPort);
        if (it == fPorts.end())
            return;
        it->second->Input->closePort();
        fPorts.erase(it);
    }

private:
    struct TPort {
        std::int32_t Port = 0;
        THandler Handler;
        std::unique_ptr<RtMidiIn> Input;
    };

    static void Received(double, std::vector<unsigned char>* iMessage, void* iPort)
    {
        auto* port = static_cast<TPort*>(iPort);
        if (iMessage && !iMessage->empty() && port->Handler)
            port->Handler(port->Port, *iMessage);
    }

    QStringList fNames;
    std::map<std::int32_t, std::unique_ptr<TPort>> fPorts;
};

} // namespace

std::unique_ptr<TMidiInput> CreateSequencerMidiInput()
{
    return std::make_unique<TSequencerMidiInput>();
}
