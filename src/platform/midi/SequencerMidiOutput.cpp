#include "platform/midi/MidiOutput.h"

#include <QFileInfo>

#include <RtMidi.h>

#include <map>
#include <stdexcept>

namespace {

class TSequencerMidiOutput : public TMidiOutput {
public:
    TSequencerMidiOutput()
    {
        // Without the sequencer's device the library would only print its failure.
        if (!QFileInfo::exists(QStringLiteral("/dev/snd/seq")))
            return;
        try {
            RtMidiOut probe(RtMidi::LINUX_ALSA, "Quorvane");
            for (unsigned int i = 0; i < probe.getPortCount(); ++i)
                fNames.append(QString::fromStdString(probe.getPortName(i)));
        } catch (const RtMidiError&) {
            // no sequencer here: no ports
        }
    }

    QStringList PortNames() override { return fNames; }

    void Open(std::int32_t iPort) override
    {
        if (fPorts.count(iPort) != 0)
            return;
        if (iPort < 0 || iPort >= fNames.size())
            throw std::runtime_error("no MIDI output port " + std::to_string(iPort));
        try {
            auto output = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, "Quorvane");
            output->openPort(static_cast<unsigned int>(iPort), "Quorvane script");
            fPorts.emplace(iPort, std::move(output));
        } catch (const RtMidiError& e) {
            throw std::runtime_error(e.getMessage());
        }
    }

    void Close(std::int32_t iPort) override
    {
        auto it = fPorts.find(iPort);
        if (it == fPorts.end())
            return;
        it->second->closePort();
        fPorts.erase(it);
    }

    void Send(std::int32_t iPort, const std::vector<std::uint8_t>& iMessage) override
    {
        auto it = fPorts.find(iPort);
        if (it == fPorts.end())
            throw std::runtime_error("MIDI output port " + std::to_string(iPort) + " is not open");
        try {
            it->second->sendMessage(&iMessage);
        } catch (const RtMidiError& e) {
            throw std::runtime_error(e.getMessage());
        }
    }

private:
    QStringList fNames;
    std::map<std::int32_t, std::unique_ptr<RtMidiOut>> fPorts;
};

} // namespace

std::unique_ptr<TMidiOutput> CreateSequencerMidiOutput()
{
    return std::make_unique<TSequencerMidiOutput>();
}

int MidiMessageLength(std::uint8_t iStatus)
{
    if (iStatus < 0xF0) {
        const std::uint8_t kind = iStatus & 0xF0;
        return kind == 0xC0 || kind == 0xD0 ? 2 : 3;
    }
    switch (iStatus) {
    case 0xF1: // time code quarter frame
    case 0xF3: // song select
        return 2;
    case 0xF2: // song position
        return 3;
    default:
        return 1;
    }
}
