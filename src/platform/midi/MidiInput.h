#pragma once

// TMidiInput: the MIDI input ports of the computer, as a list of names fixed when the
// object is made. An open port hands every message it receives (status byte and data
// bytes, a system-exclusive message whole) to its handler, on a thread of the port's own;
// the handler must not open or close ports.
//
// Threads: Open and Close from one thread at a time.

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TMidiInput {
public:
    using THandler = std::function<void(std::int32_t iPort, const std::vector<std::uint8_t>&)>;

    virtual ~TMidiInput() = default;

    virtual QStringList PortNames() = 0;
    // Throws std::runtime_error with the reason when the port cannot be opened.
    virtual void Open(std::int32_t iPort, THandler iHandler) = 0;
    virtual void Close(std::int32_t iPort) = 0;
};

// The ports of the ALSA sequencer; none where the machine has no sequencer.
std::unique_ptr<TMidiInput> CreateSequencerMidiInput();
