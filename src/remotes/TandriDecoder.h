#pragma once

// TTandriDecoder: the three-byte messages of the console's serial line. 82 c x switches
// channel c+1 on, 83 c x off (c 0 to 15; a higher index is consumed and ignored); 84 x s
// and 85 x s set on-air signal 1 and 2 on (s = 1) or off (s = 0; any other s is consumed
// and ignored). A byte that starts no message is dropped, so the decoder finds the next
// message start after noise; from a start byte on three bytes are always taken. An
// unfinished message waits for the next bytes, so the buffer never holds more than two.
//
// Threads: one at a time.

#include <QByteArray>

#include <cstdint>
#include <vector>

class TTandriDecoder {
public:
    enum class TSwitch : std::uint8_t { Channel, OnAir };
    struct TEvent {
        TSwitch Switch;
        // 1-based: channels 1 to 16, signals 1 and 2.
        std::int32_t Number;
        bool On;

        friend bool operator==(const TEvent&, const TEvent&) = default;
    };

    // The switch changes the bytes complete, in their order.
    std::vector<TEvent> Feed(const QByteArray& iData);
    void Clear() { fBuffer.clear(); }
    qsizetype PendingSize() const { return fBuffer.size(); }

private:
    QByteArray fBuffer;
};
