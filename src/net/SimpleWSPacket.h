#pragma once

// One WebSocket message or control frame: its opcode (0 continuation, 1 text, 2 binary,
// 8 close, 9 ping, 10 pong; others reserved) and its payload.

#include <QByteArray>

#include <cstdint>

struct TSimpleWSPacket {
    std::uint8_t Opcode = 0;
    QByteArray Payload;
};

namespace WSOpcode {
constexpr std::uint8_t Continuation = 0;
constexpr std::uint8_t Text = 1;
constexpr std::uint8_t Binary = 2;
constexpr std::uint8_t Close = 8;
constexpr std::uint8_t Ping = 9;
constexpr std::uint8_t Pong = 10;
}
