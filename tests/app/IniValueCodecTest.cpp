/*
 * Checks how a value is turned into the single line of text an ini file can hold, and back. Table
 * rows go through EncodeIniValue, and its output through DecodeIniValue; a separate test decodes
 * text that the encoder would not produce.
 */
#include "app/IniValueCodec.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct TCodecCase {
    const char* Value; // what is written
    const char* Stored; // the text in the file
    // Differs from Value where line breaks are unified: "a\nb" comes back as "a\r\nb\r\n".
    const char* ReadBack; // what is read
};

class IniValueCodecTest : public ::testing::TestWithParam<TCodecCase> { };

TEST_P(IniValueCodecTest, RoundTrips)
{
    const TCodecCase& c = GetParam();
    const QString stored = EncodeIniValue(QString::fromUtf8(c.Value));
    EXPECT_EQ(stored, QString::fromUtf8(c.Stored));
    EXPECT_EQ(DecodeIniValue(stored), QString::fromUtf8(c.ReadBack));
}

// A value already in quotes gets another pair, because reading strips one: "x" is stored as ""x"".
// A lone quote is no pair and stays as it is.
INSTANTIATE_TEST_SUITE_P(Table, IniValueCodecTest,
    ::testing::Values(TCodecCase { "plain", "plain", "plain" }, TCodecCase { "", "", "" },
        TCodecCase { "on", "on", "on" }, TCodecCase { "off", "off", "off" },
        TCodecCase { "true", "true", "true" },
        TCodecCase { "a\r\nb", "**multiline**a,b", "a\r\nb\r\n" },
        TCodecCase { "a\nb", "**multiline**a,b", "a\r\nb\r\n" },
        TCodecCase { "a\rb\r\n", "**multiline**a,b", "a\r\nb\r\n" },
        TCodecCase { "one line\r\n\r\n\"q\",x", "**multiline**\"one line\",,\"\"\"q\"\",x\"",
            "one line\r\n\r\n\"q\",x\r\n" },
        TCodecCase { "\n", "**multiline**\"\"", "\r\n" },
        TCodecCase { "a\r\n\r\n", "**multiline**a,", "a\r\n\r\n" },
        TCodecCase { " lead", "\" lead\"", " lead" },
        TCodecCase { "trail\t", "\"trail\t\"", "trail\t" },
        TCodecCase { "\"x\"", "\"\"x\"\"", "\"x\"" }, TCodecCase { "\"", "\"", "\"" },
        TCodecCase { "\"\"", "\"\"\"\"", "\"\"" },
        TCodecCase { "in \"side\" quotes", "in \"side\" quotes", "in \"side\" quotes" }));

TEST(IniValueDecodeTest, ReadsCommaTextAsWritten)
{
    // Unquoted blanks separate items as commas do; a trailing comma adds an empty item.
    EXPECT_EQ(DecodeIniValue("**multiline**a,b c"), "a\r\nb\r\nc\r\n");
    // The outer quotes come off before the marker is looked for, and the blank after it is
    // skipped.
    EXPECT_EQ(DecodeIniValue("\"**multiline** x,\""), "x\r\n\r\n");
    // The marker is matched with its case, so this stays plain text.
    EXPECT_EQ(DecodeIniValue("**Multiline**a,b"), "**Multiline**a,b");
}

} // namespace
