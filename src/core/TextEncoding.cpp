/*
 * Converts between file bytes and text, trying a byte-order mark first, then strict UTF-8, then
 * windows-1252. The code page must come last because it accepts every byte sequence and so never
 * reports a mismatch.
 */
#include "core/TextEncoding.h"

namespace {

// windows-1252 in 0x80 .. 0x9F; 0 where the code page has no character.
constexpr char16_t kCp1252High[32] = {
    0x20AC,
    0,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0,
    0x017D,
    0,
    0,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0,
    0x017E,
    0x0178,
};

} // namespace

QString AnsiToString(const QByteArray& iBytes)
{
    QString result(iBytes.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (qsizetype i = 0; i < iBytes.size(); ++i) {
        auto b = static_cast<unsigned char>(iBytes[i]);
        char16_t c = b;
        // Byte 0x99 takes entry 25, U+2122, while 0x81 has a zero entry and stays U+0081.
        if (b >= 0x80 && b <= 0x9F && kCp1252High[b - 0x80])
            c = kCp1252High[b - 0x80];
        out[i] = QChar(c);
    }
    return result;
}

QByteArray StringToAnsi(const QString& iText)
{
    QByteArray result;
    result.reserve(iText.size());
    for (QChar qc : iText) {
        char16_t c = qc.unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            result.append(static_cast<char>(c));
            continue;
        }
        char out = '?';
        // A character stored as a surrogate pair matches nothing here twice, so it becomes two
        // question marks.
        for (int k = 0; k < 32; ++k)
            if (kCp1252High[k] == c && c != 0) {
                out = static_cast<char>(0x80 + k);
                break;
            }
        result.append(out);
    }
    return result;
}

QString DecodeTextWithBOM(
    const QByteArray& iBytes, std::optional<QStringConverter::Encoding>& oEncoding)
{
    oEncoding = QStringConverter::encodingForData(iBytes);
    if (oEncoding && (*oEncoding != QStringConverter::Utf8 || iBytes.startsWith("\xEF\xBB\xBF"))) {
        QStringDecoder decoder(*oEncoding, QStringConverter::Flag::Default);
        return decoder.decode(iBytes);
    }
    // Stateless makes a sequence cut off at the end an error, so a lone final 0xE9 leads to the
    // code page instead of waiting for more input.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // Storing the result in a QString runs the conversion; hasError tells nothing before that.
    QString text = utf8.decode(iBytes);
    if (!utf8.hasError()) {
        oEncoding = QStringConverter::Utf8;
        return text;
    }
    oEncoding.reset();
    return AnsiToString(iBytes);
}

QByteArray EncodeTextWithBOM(
    const QString& iText, const std::optional<QStringConverter::Encoding>& iEncoding)
{
    // Text that was read through the code page carries no encoding and is therefore written as
    // marked UTF-8.
    QStringEncoder encoder(
        iEncoding.value_or(QStringConverter::Utf8), QStringConverter::Flag::WriteBom);
    return encoder.encode(iText);
}
