#pragma once

// TUltravoxMessage: one message of the Ultravox 2.1 framing that version 2 Shoutcast
// servers speak with their sources: a sync byte 0x5A, a reserved byte, the 16-bit class
// and type, the 16-bit payload length (big-endian), the payload and a closing 0x00.
// Also the XTEA cipher with which the source login hides its user name and password
// under the key the server hands out, and the XML metadata message of a stream title.

#include <QByteArray>

#include <cstdint>
#include <vector>

class TUltravoxMessage {
public:
    // The message types a source uses.
    enum : std::uint16_t {
        umAuthenticate = 0x1001,
        umSetupBroadcast = 0x1002,
        umStandby = 0x1004,
        umTerminate = 0x1005,
        umMaxPayload = 0x1008,
        umCipherKey = 0x1009,
        umMimeType = 0x1040,
        umIcyName = 0x1100,
        umIcyGenre = 0x1101,
        umIcyURL = 0x1102,
        umIcyPublic = 0x1103,
        umXMLMetadata = 0x3902,
        umMP3Data = 0x7000,
        umOggData = 0x8001,
        umAACData = 0x8003,
    };
    // The largest payload of one message.
    static constexpr int kMaxPayload = 16377;
    static constexpr int kHeaderSize = 6;

    std::uint16_t Type = 0;
    QByteArray Payload;

    // The message as it goes on the wire.
    static QByteArray Encode(std::uint16_t iType, const QByteArray& iPayload);
    // Takes one whole message from the front of ioBuffer into oMessage; false while
    // ioBuffer holds less than one. Raises on bytes that are no message.
    static bool Decode(QByteArray& ioBuffer, TUltravoxMessage& oMessage);
    // The text enciphered with XTEA under iKey (up to 16 bytes), in 8-byte blocks padded
    // with zero bytes, as lowercase hex.
    static QByteArray Encipher(const QByteArray& iText, const QByteArray& iKey);
    // The data message type for a content type: MP3 unless it names Ogg or AAC.
    static std::uint16_t DataType(const QByteArray& iContentType);
    // The messages of a stream title (UTF-8 text) as XML metadata; iID tells the titles
    // apart, a long one is split into numbered parts.
    static std::vector<QByteArray> TitleMessages(const QByteArray& iTitle, std::uint16_t iID);
};
