// The number and text routines of the core script functions, called from scripts: the
// fader scale and the dB conversions, URL encoding, and preg_match with its bounds.

#include "ScriptTestFixture.h"

#include "scripting/CoreScriptRoutines.h"

namespace scripttest {
namespace {

    // Each test here compares text. Eval turns one expression into a script that reports its
    // value, and Run gives back what the script reported, so numbers pass through FormatFloat
    // before they are compared. Tests that need variables or handlers pass whole scripts to Run,
    // or to Failure when the script is expected to end in an error. The last test calls the
    // routines natively, without a script.
    class CoreScriptRoutinesRun : public ScriptFixture {
    protected:
        QString Eval(const QString& iExpression)
        {
            // The expression is pasted in as it stands, so it must be valid script source. A
            // script that reports nothing gives a marker text that no expected value equals.
            const QStringList reports = Run("begin Report(" + iExpression + "); end.");
            return reports.isEmpty() ? QStringLiteral("<nothing>") : reports.first();
        }
    };

    TEST_F(CoreScriptRoutinesRun, FaderScaleFollowsItsSegmentsBothWays)
    {
        struct TCase {
            double Position, Overhead, DB;
        };
        // Positions between the corners are interpolated: 0.2 lies 0.1 below 0.3 on the segment
        // from -30 dB at 0.3 to -40 dB at 0.15, so it gives -30 - 10 * 0.1 / 0.15 = -36.667.
        const TCase cases[] = {
            { 1, 0, 0 },
            { 0.75, 0, -10 },
            { 0.5, 0, -20 },
            { 0.4, 0, -25 },
            { 0.3, 0, -30 },
            { 0.2, 0, -36.667 },
            { 0.15, 0, -40 },
            { 0.09, 0, -50 },
            { 0.03, 0, -60 },
            { 0.015, 0, -130 },
            { 0, 0, -200 },
            // An overhead of 10 dB puts +10 dB at the top and -20 dB at 0.4.
            { 1, 10, 10 },
            { 0.4, 10, -20 },
            { 0.8, 10, 0 },
        };
        for (const TCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.Position << " / " << c.Overhead);
            EXPECT_EQ(Eval(QStringLiteral("FormatFloat('0.000', ScaleToDB(%1, %2))")
                               .arg(c.Position)
                               .arg(c.Overhead)),
                QString::number(c.DB, 'f', 3));
            // The way back starts from the rounded decibels, so -36.667 gives almost 0.2; three
            // decimals hide the difference.
            EXPECT_EQ(Eval(QStringLiteral("FormatFloat('0.000', DBToScale(%1, %2))")
                               .arg(c.DB)
                               .arg(c.Overhead)),
                QString::number(c.Position, 'f', 3));
        }
        // Below the scale's floor the position is 0; no overhead is an overhead of 0.
        EXPECT_EQ(Eval("FormatFloat('0.000', DBToScale(-250, 0))"), "0.000");
        // The negative overhead gives the same -20 dB at 0.5 as the row with overhead 0.
        EXPECT_EQ(Eval("FormatFloat('0.000', ScaleToDB(0.5, -6))"), "-20.000");
    }

    TEST_F(CoreScriptRoutinesRun, DecibelsAndFactorsHaveTheirFloors)
    {
        // A factor is 10^(dB/20), so -6 dB gives 0.5012 and 6 dB gives 1.9953. The logarithm of 0
        // has no finite value; -999 stands for it.
        const std::pair<const char*, const char*> cases[] = {
            { "DBToLinear(0)", "1.0000" },
            { "DBToLinear(-6)", "0.5012" },
            { "DBToLinear(6)", "1.9953" },
            { "DBToLinear(-999)", "0.0000" },
            { "DBToLinear(-1500)", "0.0000" },
            { "LinearToDB(1)", "0.0000" },
            { "LinearToDB(0.5)", "-6.0206" },
            { "LinearToDB(0)", "-999.0000" },
        };
        for (const auto& [expression, expected] : cases)
            EXPECT_EQ(Eval(QStringLiteral("FormatFloat('0.0000', %1)").arg(expression)),
                QString::fromLatin1(expected))
                << expression;
    }

    TEST_F(CoreScriptRoutinesRun, URLEncodingKeepsThePrintableBytesButItsOwnSet)
    {
        // A script's text literal is UTF-8; the ANSI form is the Windows-1252 byte.
        const std::pair<const char*, const char*> cases[] = {
            { "URLEncode('a b&c')", "a%20b%26c" },
            { "URLEncode('?=!$''(),;:@~-._')", "?=!$'(),;:@~-._" },
            { "URLEncode('#%*+/<>[]')", "%23%25%2A%2B%2F%3C%3E%5B%5D" },
            { "URLEncode(#9 + #13#10 + #31 + #32 + #126 + #127)", "%09%0D%0A%1F%20~%7F" },
            { "URLEncodeUTF8('\xC3\xA4')", "%C3%A4" },
            { "URLEncodeUTF8('\xE2\x82\xAC')", "%E2%82%AC" },
            { "URLEncodeAnsi('\xC3\xA4')", "%E4" },
            // The euro sign is byte 128 in the ANSI code page: encoded too.
            { "URLEncodeAnsi('\xE2\x82\xAC')", "%80" },
            { "URLEncode('\xC3\xBF')", "%FF" },
        };
        // The expressions hold raw UTF-8 bytes and must be decoded as such, while the encoded
        // results are plain ASCII.
        for (const auto& [expression, expected] : cases)
            EXPECT_EQ(Eval(QString::fromUtf8(expression)), QString::fromLatin1(expected))
                << expression;
    }

    TEST_F(CoreScriptRoutinesRun, PregMatchGivesTheWholeMatchThenEachGroup)
    {
        struct TCase {
            const char* Pattern;
            const char* Text;
            const char* Result; // the result, then the list joined by "|"
        };
        // The list starts with the whole match, so "(a)?(b)" on "b" gives "b", an empty text and
        // "b", joined as "b||b". The script never assigns m itself, yet Join is called on it even
        // after a failed match.
        const TCase cases[] = {
            { "(\\d+)-(\\d+)", "10-20", "True:10-20|10|20" },
            { "(\\d+)-(\\d+)", "x", "False:" },
            { "A", "a", "False:" },
            // A group that took no part before one that did is empty; none after it.
            { "(a)?(b)", "b", "True:b||b" },
            { "(a)(b)?", "a", "True:a|a" },
            { "(\xC3\xA4+)", "x\xC3\xA4\xC3\xA4y", "True:\xC3\xA4\xC3\xA4|\xC3\xA4\xC3\xA4" },
            { "^$", "", "True:" },
        };
        for (const TCase& c : cases) {
            // Both texts go in with one arg call, so a percent sign and digit inside a pattern
            // would not be taken for a placeholder.
            const QString script
                = QStringLiteral(
                    "var m: IStrings;\nbegin\nReport(BoolToStr(preg_match('%1', '%2', m), True) + "
                    "':' + m.Join('|'));\nend.")
                      .arg(QString::fromUtf8(c.Pattern), QString::fromUtf8(c.Text));
            EXPECT_EQ(Run(script), QStringList { QString::fromUtf8(c.Result) }) << c.Pattern;
        }
    }

    TEST_F(CoreScriptRoutinesRun, PregMatchStopsAPatternThatTakesTooMuchWork)
    {
        // The final b keeps $ from matching after the run, so a nested repeat tries the ways to
        // split 40 letters, a number that doubles with each letter.
        const QString text = QString(40, u'a') + u'b';
        // The last two patterns ask in their own text for far higher limits, and must be stopped
        // all the same.
        for (const char* pattern : { "(a+)+$", "(*LIMIT_MATCH=4000000000)(a+)+$",
                 "(*LIMIT_DEPTH=4000000000)(*LIMIT_HEAP=4000000000)((a|a)+)+$" }) {
            const QString error = Failure(
                QStringLiteral("var m: IStrings;\nbegin\npreg_match('%1', '%2', m);\nend.")
                    .arg(QString::fromLatin1(pattern), text));
            EXPECT_TRUE(error.contains(QStringLiteral("too much work"))) << error.toStdString();
            // The call stands on the script's third line, and the error has to name that line.
            EXPECT_TRUE(error.startsWith(QStringLiteral("Runtime error: (3,")))
                << error.toStdString();
        }
        // A script may catch it and go on.
        EXPECT_EQ(Run("var m: IStrings;\nbegin\ntry preg_match('(a+)+$', '" + text
                      + "', m); except Report('caught'); end;\nend."),
            QStringList { "caught" });
        // A pattern that does not compile fails with its own message, not with the one for too
        // much work.
        EXPECT_TRUE(Failure("var m: IStrings;\nbegin\npreg_match('(', 'x', m);\nend.")
                        .contains(QStringLiteral("Invalid regular expression")));
    }

    TEST(CoreScriptRoutineTexts, HexadecimalTextAndFileNames)
    {
        EXPECT_EQ(corescript::IntToHex(255, 4), QStringLiteral("00FF"));
        EXPECT_EQ(corescript::IntToHex(0, 0), QStringLiteral("0"));
        // The digit count is a minimum and cuts nothing off: -2 shows all 16 digits of its 64-bit
        // two's complement form.
        EXPECT_EQ(corescript::IntToHex(-2, 1), QStringLiteral("FFFFFFFFFFFFFFFE"));
        EXPECT_EQ(
            corescript::IntToHex(0x7FFFFFFFFFFFFFFF, 20), QStringLiteral("00007FFFFFFFFFFFFFFF"));
        // A drive's colon ends the path part even without a backslash, and a path that ends in a
        // backslash has an empty file name.
        EXPECT_EQ(corescript::ExtractFileName(QStringLiteral("C:file.mp3")), "file.mp3");
        EXPECT_EQ(corescript::ExtractFileName(QStringLiteral("\\\\server\\share\\")), "");
        EXPECT_EQ(corescript::SizeText(512), QStringLiteral("512 bytes"));
        // 3 * 1024 * 1024 / 2 is 1572864 bytes, one and a half times 1048576.
        EXPECT_EQ(corescript::SizeText(3 * 1024 * 1024 / 2), QStringLiteral("1.5 MB"));
    }

} // namespace
} // namespace scripttest
