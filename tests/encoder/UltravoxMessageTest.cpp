// The Ultravox framing of version 2 Shoutcast sources: messages on the wire and back, the
// XTEA cipher of the login against the published test vector, the data types by content
// type, and stream titles split into numbered metadata parts.

#include "encoder/UltravoxMessage.h"

#include "core/Exception.h"

#include <gtest/gtest.h>

namespace {

TEST(UltravoxMessageTest, MessagesGoOnTheWireAndBack)
{
    const QByteArray wire = TUltravoxMessage::Encode(0x1009, "2.1");
    EXPECT_EQ(wire,
        QByteArray("\x5A\x00\x10\x09\x00\x03"
                   "2.1\x00",
            10));
    // Two messages and the start of a third arrive at once.
    QByteArray buffer
        = wire + TUltravoxMessage::Encode(0x7000, QByteArray(300, 'x')) + wire.left(4);
    TUltravoxMessage message;
    ASSERT_TRUE(TUltravoxMessage::Decode(buffer, message));
    EXPECT_EQ(message.Type, 0x1009);
    EXPECT_EQ(message.Payload, "2.1");
    ASSERT_TRUE(TUltravoxMessage::Decode(buffer, message));
    EXPECT_EQ(message.Type, 0x7000);
    EXPECT_EQ(message.Payload, QByteArray(300, 'x'));
    EXPECT_FALSE(TUltravoxMessage::Decode(buffer, message));
    EXPECT_EQ(buffer.size(), 4);

    QByteArray text = "HTTP/1.0 200 OK\r\n";
    EXPECT_THROW(TUltravoxMessage::Decode(text, message), Exception);
    QByteArray unterminated = wire;
    unterminated.back() = 'x';
    EXPECT_THROW(TUltravoxMessage::Decode(unterminated, message), Exception);
}

TEST(UltravoxMessageTest, CipherMatchesTheTestVectorAndPadsWithZeroBytes)
{
    const QByteArray key("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F", 16);
    EXPECT_EQ(TUltravoxMessage::Encipher("ABCDEFGH", key), "497df3d072612cb5");
    // Nine bytes make two blocks, the second padded; nothing makes nothing.
    const QByteArray nine = TUltravoxMessage::Encipher("ABCDEFGHI", key);
    EXPECT_EQ(nine.size(), 32);
    EXPECT_TRUE(nine.startsWith("497df3d072612cb5"));
    EXPECT_EQ(nine.mid(16), TUltravoxMessage::Encipher(QByteArray("I\0\0\0\0\0\0\0", 8), key));
    EXPECT_EQ(TUltravoxMessage::Encipher({}, key), QByteArray());
}

TEST(UltravoxMessageTest, DataTypesAndTitleParts)
{
    EXPECT_EQ(TUltravoxMessage::DataType("audio/mpeg"), 0x7000);
    EXPECT_EQ(TUltravoxMessage::DataType("audio/aacp"), 0x8003);
    EXPECT_EQ(TUltravoxMessage::DataType("Audio/OGG"), 0x8001);

    const std::vector<QByteArray> one = TUltravoxMessage::TitleMessages("A & <B>", 7);
    ASSERT_EQ(one.size(), 1u);
    QByteArray buffer = one.front();
    TUltravoxMessage message;
    ASSERT_TRUE(TUltravoxMessage::Decode(buffer, message));
    EXPECT_EQ(message.Type, 0x3902);
    EXPECT_EQ(message.Payload.left(6), QByteArray("\x00\x07\x00\x01\x00\x01", 6));
    EXPECT_TRUE(message.Payload.contains("<TIT2>A &amp; &lt;B&gt;</TIT2>"));

    // A title longer than one message goes in numbered parts that join up again.
    const QByteArray title(40000, 't');
    const std::vector<QByteArray> parts = TUltravoxMessage::TitleMessages(title, 8);
    ASSERT_EQ(parts.size(), 3u);
    QByteArray joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        buffer = parts[i];
        ASSERT_TRUE(TUltravoxMessage::Decode(buffer, message));
        EXPECT_LE(message.Payload.size(), TUltravoxMessage::kMaxPayload);
        EXPECT_EQ(message.Payload.left(6), QByteArray("\x00\x08\x00\x03\x00", 5) + char(i + 1));
        joined += message.Payload.mid(6);
    }
    EXPECT_TRUE(joined.contains("<TIT2>" + title + "</TIT2>"));
}

} // namespace
