/*
 * Checks how bytes of unknown encoding become text and how text is written back. DecodeTextWithBOM
 * returns the text and reports the encoding through its second argument, which stays empty for the
 * legacy code page. Bytes built by hand serve both as the expected output of EncodeTextWithBOM and
 * as input for decoding, so the two directions are held to the same form.
 */
#include "core/TextEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEncoding, DecodesByMarkThenUtf8ThenTheLegacyCodePage)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
        std::optional<QStringConverter::Encoding> encoding;
    };
    // The first literal is split after the mark because a hex escape takes in the hex digits that
    // follow it, and "Caf" would be read as three more. The UTF-16 bytes need their length, 6,
    // since a zero byte would otherwise end them after three.
    const Case cases[] = {
        { "UTF-8 with its mark",
            QByteArray("\xEF\xBB\xBF"
                       "Caf\xC3\xA9"),
            QString::fromUtf8("Café"), QStringConverter::Utf8 },
        { "UTF-8 of an editor here", QByteArray("Caf\xC3\xA9 \xC3\x9C"),
            QString::fromUtf8("Café Ü"), QStringConverter::Utf8 },
        { "non-Latin UTF-8", QByteArray("\xD0\x9C\xD0\xB8\xD1\x80 \xE6\x97\xA5"),
            QString::fromUtf8("Мир 日"), QStringConverter::Utf8 },
        { "plain ASCII", QByteArray("a=1"), "a=1", QStringConverter::Utf8 },
        { "windows-1252", QByteArray("Caf\xE9 \xDC \x80"), QString::fromUtf8("Café Ü €"),
            std::nullopt },
        // One stray byte that is no UTF-8 makes the whole file the code page's.
        { "mostly UTF-8", QByteArray("\xC3\xA9 \xE9"), QString::fromUtf8("Ã© é"), std::nullopt },
        { "a cut sequence", QByteArray("ab\xE2\x82"), QString::fromUtf8("abâ‚"), std::nullopt },
        { "UTF-16 with its mark", QByteArray("\xFF\xFE\x41\x00\xE9\x00", 6),
            QString::fromUtf8("Aé"), QStringConverter::Utf16LE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared anew for each case, so that a value left by the case before cannot pass for a
        // result.
        std::optional<QStringConverter::Encoding> encoding;
        EXPECT_EQ(DecodeTextWithBOM(c.bytes, encoding), c.text);
        EXPECT_EQ(encoding, c.encoding);
    }
}

TEST(TextEncoding, WritesUtf8WithItsMarkWhateverWasRead)
{
    const QString text = QString::fromUtf8("Café Ü Мир");
    const QByteArray utf8 = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    EXPECT_EQ(EncodeTextWithBOM(text, std::nullopt), utf8);
    EXPECT_EQ(EncodeTextWithBOM(text, QStringConverter::Utf8), utf8);
    std::optional<QStringConverter::Encoding> encoding;
    EXPECT_EQ(DecodeTextWithBOM(utf8, encoding), text);
    // Old files keep reading right, and the legacy writer is still there for formats
    // that need it.
    EXPECT_EQ(StringToAnsi(QString::fromUtf8("é€Ж")), QByteArray("\xE9\x80?"));
}

} // namespace
