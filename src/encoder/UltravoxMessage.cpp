#include "encoder/UltravoxMessage.h"

#include "core/Exception.h"
#include "core/Translate.h"

#include <algorithm>

namespace {

constexpr char kSync = 0x5A;
constexpr std::uint32_t kDelta = 0x9E3779B9u;
// Each part of a metadata message starts with its ID, the part count and its number.
constexpr int kMetadataHeaderSize = 6;

std::uint32_t Word(const QByteArray& iBytes, int iAt)
{
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
        const int at = iAt + i;
        const auto byte = at < iBytes.size() ? static_cast<std::uint8_t>(iBytes[at]) : 0u;
        word = (word << 8) | byte;
    }
    return word;
}

void Append16(QByteArray& ioBytes, std::uint32_t iValue)
{
    ioBytes.append(static_cast<char>((iValue >> 8) & 0xFF));
    ioBytes.append(static_cast<char>(iValue & 0xFF));
}

std::uint32_t Read16(const QByteArray& iBytes, int iAt)
{
    return (std::uint32_t(static_cast<std::uint8_t>(iBytes[iAt])) << 8)
        | static_cast<std::uint8_t>(iBytes[iAt + 1]);
}

} // namespace

QByteArray TUltravoxMessage::Encode(std::uint16_t iType, const QByteArray& iPayload)
{
    QByteArray message;
    message.reserve(kHeaderSize + iPayload.size() + 1);
    message.append(kSync);
    message.append('\0');
    Append16(message, iType);
    Append16(
        message, static_cast<std::uint32_t>(std::min<qsizetype>(iPayload.size(), kMaxPayload)));
    message.append(iPayload.left(kMaxPayload));
    message.append('\0');
    return message;
}

bool TUltravoxMessage::Decode(QByteArray& ioBuffer, TUltravoxMessage& oMessage)
{
    if (ioBuffer.size() < kHeaderSize)
        return false;
    if (ioBuffer[0] != kSync)
        throw Exception(_("The server answered with no Ultravox message"));
    const auto length = static_cast<int>(Read16(ioBuffer, 4));
    if (ioBuffer.size() < kHeaderSize + length + 1)
        return false;
    if (ioBuffer[kHeaderSize + length] != '\0')
        throw Exception(_("The server answered with a broken Ultravox message"));
    oMessage.Type = static_cast<std::uint16_t>(Read16(ioBuffer, 2));
    oMessage.Payload = ioBuffer.mid(kHeaderSize, length);
    ioBuffer.remove(0, kHeaderSize + length + 1);
    return true;
}

QByteArray TUltravoxMessage::Encipher(const QByteArray& iText, const QByteArray& iKey)
{
    const std::uint32_t key[4] = { Word(iKey, 0), Word(iKey, 4), Word(iKey, 8), Word(iKey, 12) };
    QByteArray hex;
    for (int at = 0; at < iText.size(); at += 8) {
        std::uint32_t v0 = Word(iText, at);
        std::uint32_t v1 = Word(iText, at + 4);
        std::uint32_t sum = 0;
        for (int round = 0; round < 32; ++round) {
            v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + key[sum & 3]);
            sum += kDelta;
            v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + key[(sum >> 11) & 3]);
        }
        hex += QByteArray::number(v0, 16).rightJustified(8, '0');
        hex += QByteArray::number(v1, 16).rightJustified(8, '0');
    }
    return hex;
}

std::uint16_t TUltravoxMessage::DataType(const QByteArray& iContentType)
{
    const QByteArray type = iContentType.toLower();
    if (type.contains("ogg"))
        return umOggData;
    if (type.contains("aac"))
        return umAACData;
    return umMP3Data;
}

std::vector<QByteArray> TUltravoxMessage::TitleMessages(const QByteArray& iTitle, std::uint16_t iID)
{
    QByteArray escaped = iTitle;
    escaped.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><metadata><TIT2>" + escaped
        + "</TIT2></metadata>";
    constexpr int kPart = kMaxPayload - kMetadataHeaderSize;
    const int parts = std::max<int>(1, static_cast<int>((xml.size() + kPart - 1) / kPart));
    std::vector<QByteArray> messages;
    for (int i = 0; i < parts; ++i) {
        QByteArray payload;
        Append16(payload, iID);
        Append16(payload, static_cast<std::uint32_t>(parts));
        Append16(payload, static_cast<std::uint32_t>(i + 1));
        payload += xml.mid(qsizetype(i) * kPart, kPart);
        messages.push_back(Encode(umXMLMetadata, payload));
    }
    return messages;
}
