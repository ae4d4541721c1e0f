/*
 * Walks the buffer with head as the read position and turns whole messages into events. The
 * consumed bytes are removed in one go at the end, so a cut-off message is what stays for the next
 * call.
 */
#include "remotes/TandriDecoder.h"

#include "remotes/RemotesIntf.h"

namespace {

constexpr std::uint8_t kChannelOn = 0x82;
constexpr std::uint8_t kChannelOff = 0x83;
constexpr std::uint8_t kOnAir1 = 0x84;
constexpr std::uint8_t kOnAir2 = 0x85;
constexpr qsizetype kMessageSize = 3;

} // namespace

std::vector<TTandriDecoder::TEvent> TTandriDecoder::Feed(const QByteArray& iData)
{
    std::vector<TEvent> events;
    fBuffer.append(iData);
    qsizetype head = 0;
    while (head < fBuffer.size()) {
        const auto start = static_cast<std::uint8_t>(fBuffer.at(head));
        // The four start codes are adjacent, so one range test covers them.
        if (start < kChannelOn || start > kOnAir2) {
            ++head; // not a message start
            continue;
        }
        if (fBuffer.size() - head < kMessageSize)
            break; // the rest comes with the next bytes
        const auto byte1 = static_cast<std::uint8_t>(fBuffer.at(head + 1));
        const auto byte2 = static_cast<std::uint8_t>(fBuffer.at(head + 2));
        if (start == kChannelOn || start == kChannelOff) {
            // Hex 82 02 00 gives channel 3 on; the third byte is not looked at.
            if (byte1 < TandriChannelCount)
                events.push_back({ TSwitch::Channel, byte1 + 1, start == kChannelOn });
        } else if (byte2 <= 1) {
            events.push_back({ TSwitch::OnAir, start == kOnAir1 ? 1 : 2, byte2 == 1 });
        }
        head += kMessageSize;
    }
    fBuffer.remove(0, head);
    return events;
}
