#pragma once

// TMidiOutput: the MIDI output ports of the computer, as a list of names fixed when the
// object is made. An open port sends each message (status byte and data bytes, or a whole
// system-exclusive message) as it is given.
//
// Threads: one at a time (the caller serializes).

#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class TMidiOutput {
public:
    virtual ~TMidiOutput() = default;

    virtual QStringList PortNames() = 0;
    // Throws std::runtime_error with the reason when the port cannot be opened.
    virtual void Open(std::int32_t iPort) = 0;
    virtual void Close(std::int32_t iPort) = 0;
    // Throws std::runtime_error when the port is not open or the message cannot be sent.
    virtual void Send(std::int32_t iPort, const std::vector<std::uint8_t>& iMessage) = 0;
};

// The ports of the ALSA sequencer; none where the machine has no sequencer.
std::unique_ptr<TMidiOutput> CreateSequencerMidiOutput();

// The length of a channel or system message that begins with iStatus (1 to 3 bytes), as
// the MIDI standard gives it.
int MidiMessageLength(std::uint8_t iStatus);
