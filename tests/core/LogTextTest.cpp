/*
 * Runs a table of texts through TextForLog and compares the results, which must stay on one line
 * and within a given length.
 */
#include "core/LogText.h"

#include <gtest/gtest.h>

namespace {

TEST(LogTextTest, ControlCharactersBecomeEscapesAndLongTextsAreCut)
{
    const struct {
        const char* Name;
        QString Text;
        // The limit counts characters before escaping: "ab\r\ncd" has 6, the first 3 stay, 3 are
        // reported as cut, and the kept \r then takes two characters in the result.
        qsizetype MaxChars;
        QString Expected;
    } cases[] = {
        { "plain", QStringLiteral("OK2 caf\u00e9 C:\\music"), 200,
            QStringLiteral("OK2 caf\u00e9 C:\\music") },
        { "line breaks", QStringLiteral("403\r\nFake: line\n"), 200,
            QStringLiteral("403\\r\\nFake: line\\n") },
        { "terminal escape", QStringLiteral("\x1b[31mred\x7f\t"), 200,
            QStringLiteral("\\x1B[31mred\\x7F\\t") },
        { "unicode line breaks", QStringLiteral("a\u2028b\u2029c\u0085"), 200,
            QStringLiteral("a\\u2028b\\u2029c\\x85") },
        { "cut", QString(8192, u'x'), 10, QStringLiteral("xxxxxxxxxx [8182 more characters]") },
        { "cut before escaping", QStringLiteral("ab\r\ncd"), 3,
            QStringLiteral("ab\\r [3 more characters]") },
        { "empty", QString(), 200, QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextForLog(c.Text, c.MaxChars), c.Expected) << c.Name;
}

} // namespace
