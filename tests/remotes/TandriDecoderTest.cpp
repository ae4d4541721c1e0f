// The console's three-byte messages: split input, resynchronisation after noise, the
// indexes and state bytes that run nothing.

#include "remotes/TandriDecoder.h"

#include <gtest/gtest.h>

namespace {

using TEvent = TTandriDecoder::TEvent;
using TSwitch = TTandriDecoder::TSwitch;

std::string Text(const std::vector<TEvent>& iEvents)
{
    std::string text;
    for (const TEvent& e : iEvents)
        text += (e.Switch == TSwitch::Channel ? "ch" : "air") + std::to_string(e.Number)
            + (e.On ? "+ " : "- ");
    return text;
}

} // namespace

TEST(TandriDecoderTest, MessagesInPiecesAndAmongNoise)
{
    struct TCase {
        const char* Name;
        std::vector<QByteArray> Chunks;
        std::string Events;
        qsizetype Pending;
    };
    const TCase cases[] = {
        { "split message", { "\x82\x03", QByteArray(1, '\0') }, "ch4+ ", 0 },
        { "noise first", { QByteArray("\x41\x42\x82\x00\x7F", 5) }, "ch1+ ", 0 },
        { "signal on", { QByteArray("\x84\x00\x01", 3) }, "air1+ ", 0 },
        { "byte 1 ignored", { QByteArray("\x84\x05\x00", 3) }, "air1- ", 0 },
        { "state 2 runs nothing", { QByteArray("\x84\x00\x02", 3) }, "", 0 },
        { "signal 2 off", { QByteArray("\x85\x00\x00", 3) }, "air2- ", 0 },
        { "channel 16 is no channel", { QByteArray("\x83\x10\x00\x83\x0F\x00", 6) }, "ch16- ", 0 },
        { "channel 255", { QByteArray("\x82\xFF\x00\x82\x00\x00", 6) }, "ch1+ ", 0 },
        // A start byte among the two after a start is data.
        { "start as data", { QByteArray("\x82\x83\x01\x83\x01\x00", 6) }, "ch2- ", 0 },
        { "one byte at a time", { "\x82", "\x01", QByteArray(1, '\0'), "\x83" }, "ch2+ ", 1 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTandriDecoder decoder;
        std::vector<TEvent> events;
        for (const QByteArray& chunk : c.Chunks) {
            const std::vector<TEvent> more = decoder.Feed(chunk);
            events.insert(events.end(), more.begin(), more.end());
        }
        EXPECT_EQ(Text(events), c.Events);
        EXPECT_EQ(decoder.PendingSize(), c.Pending);
    }
}

TEST(TandriDecoderTest, NoiseNeverBuildsUp)
{
    TTandriDecoder decoder;
    QByteArray noise(65536, '\x7F');
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(decoder.Feed(noise).empty());
    EXPECT_EQ(decoder.PendingSize(), 0);
    EXPECT_EQ(Text(decoder.Feed(QByteArray("\x85\x00\x01", 3))), "air2+ ");
}
