// Format and FormatFloat beside the language's reference run time: the expected texts of
// the tables are what Free Pascal 3.2.2's SysUtils printed for the same calls (a program
// run by hand; FpcRunITest compares a few of them live). Every table is also run under a
// German locale, whose decimal comma must not reach numbers read or written by scripts.

#include "ScriptRunner.h"

#include "platform/pascalscript/FormatRoutines.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace pascalscript::test {
namespace {

    // One row of a format table: the pattern and the number go to the routine under test, and its
    // text must equal Expected character for character, padding included. A new case needs only a
    // new row.
    struct TNumberCase {
        const char* Pattern;
        double Value;
        const char* Expected;
    };

    // Runs iCheck under the C locale and, where the machine has it, under de_DE.
    template <class F> void UnderEachLocale(F iCheck)
    {
        // Copied into a string because the next setlocale call may overwrite the text behind the
        // returned pointer, and the loop makes such calls before the name is needed again.
        const std::string saved = std::setlocale(LC_ALL, nullptr);
        for (const char* name : { "C", "de_DE.UTF-8" }) {
            // A null result leaves the current locale unchanged, so running the check here would
            // only repeat the run under C.
            if (!std::setlocale(LC_ALL, name))
                continue;
            // Adds the locale's name to a failure inside iCheck, which otherwise would not tell
            // which of the two runs went wrong.
            SCOPED_TRACE(name);
            iCheck();
        }
        // The locale belongs to the whole process, so leaving the last one set would carry a
        // decimal comma into tests that run afterwards.
        std::setlocale(LC_ALL, saved.c_str());
    }

    TEST(FormatRoutines, FormatOfFloatsMatchesTheReference)
    {
        // Rounding can carry past the leading digit. 9.9996 under "%.3e" becomes 10.0 at three
        // digits, so the exponent grows and the text is 1.00E+001; 999.95 under "%.1n" becomes
        // 1,000.0 and gains a separator. A negative number that rounds to zero loses its sign, as
        // -0.004 under "%f" does, while -0.05 under "%.1f" keeps it because a digit remains.
        const TNumberCase cases[] = {
            // Halves round away from zero, on the number as written (2.675, not the double
            // 2.67499999999999982...).
            { "%.0f", 0.5, "1" },
            { "%.0f", 1.5, "2" },
            { "%.0f", 2.5, "3" },
            { "%.0f", -0.5, "-1" },
            { "%.0f", -2.5, "-3" },
            { "%.0f", 0.4999999999999999, "0" },
            { "%.1f", 0.25, "0.3" },
            { "%.1f", 0.35, "0.4" },
            { "%.2f", 2.675, "2.68" },
            { "%.2f", 1.005, "1.01" },
            { "%.2f", 0.125, "0.13" },
            { "%.2f", 0.005, "0.01" },
            { "%.2f", 0.015, "0.02" },
            { "%.3f", 2.0005, "2.001" },
            { "%.3f", 1.0005, "1.001" },
            { "%f", 3.14159, "3.14" },
            { "%f", -0.004, "0.00" },
            { "%.1f", -0.05, "-0.1" },
            { "%.2f", 1e20, "100000000000000000000.00" },
            { "%.0f", 123456789012345678.0, "123456789012345680" },
            { "%.15f", 0.1, "0.100000000000000" },
            // Widths: right-justified, "-" left-justifies, a leading 0 is part of the width.
            { "%8.2f", 3.14159, "    3.14" },
            { "%-8.2f|", -3.14159, "-3.14   |" },
            { "%10.1f", -0.25, "      -0.3" },
            { "%-10.1f|", -0.25, "-0.3      |" },
            { "%08.2f", 3.5, "    3.50" },
            { "%8f", 1, "    1.00" },
            // Scientific: the precision counts significant digits (2 to 17, 17 by default).
            { "%e", 1234.5678, "1.2345678000000000E+003" },
            { "%e", 0, "0.0000000000000000E+000" },
            { "%e", -0.000123, "-1.2300000000000000E-004" },
            { "%e", 0.1, "1.0000000000000000E-001" },
            { "%e", 1e100, "1.0000000000000000E+100" },
            { "%.3e", 1234.5678, "1.23E+003" },
            { "%.3e", 9.9996, "1.00E+001" },
            { "%.2e", 1.25, "1.3E+000" },
            { "%.0e", 2.5, "2.5E+000" },
            { "%.16e", 0.1, "1.000000000000000E-001" },
            { "%.20e", 1.5, "1.5000000000000000E+000" },
            { "%.5e", 1e-300, "1.0000E-300" },
            { "%12.3e", 1234.5678, "   1.23E+003" },
            { "%-12.3e|", -1234.5678, "-1.23E+003  |" },
            // Thousands, and the general form.
            { "%n", 1234567.891, "1,234,567.89" },
            { "%.0n", 1234567.5, "1,234,568" },
            { "%n", -1234.5, "-1,234.50" },
            { "%.1n", 999.95, "1,000.0" },
            { "%.2n", -0.001, "0.00" },
            { "%g", 1234.5678, "1234.5678" },
            { "%g", 1e20, "1E20" },
            { "%g", 0.0001, "0.0001" },
            { "%.3g", 1234.5678, "1.23E3" },
        };
        UnderEachLocale([&] {
            // EXPECT lets the remaining rows run after a mismatch, and the streamed pattern and
            // value identify the row.
            for (const TNumberCase& c : cases)
                EXPECT_EQ(FormatText(c.Pattern, { TValue::OfFloat(c.Value) }), c.Expected)
                    << c.Pattern << " of " << c.Value;
        });
    }

    TEST(FormatRoutines, FormatOfIntegersAndTexts)
    {
        // For integers the precision is a minimum digit count filled with zeros, so 42 under %.5d
        // becomes 00042, while a width fills with blanks. The magnitude of INT64_MIN does not fit
        // in a signed 64-bit integer, so a formatter cannot simply negate it and print the digits.
        EXPECT_EQ(FormatText("%5d|%-5d|%.5d|%-6d|%d",
                      { TValue::OfInt(42), TValue::OfInt(42), TValue::OfInt(42), TValue::OfInt(-7),
                          TValue::OfInt(INT64_MIN) }),
            "   42|42   |00042|-7    |-9223372036854775808");
        EXPECT_EQ(FormatText("%x|%4x|%.4x",
                      { TValue::OfInt(255), TValue::OfInt(255), TValue::OfInt(255) }),
            "FF|  FF|00FF");
        // For text the precision is an upper limit, so %.2s cuts abcdef to ab. %% prints one
        // percent sign and uses no argument.
        EXPECT_EQ(
            FormatText("%-10s|%10s|%.2s|100%%",
                { TValue::OfString("abc"), TValue::OfString("abc"), TValue::OfString("abcdef") }),
            "abc       |       abc|ab|100%");
        // The first three patterns fail by their own form: nothing after the sign, a width with no
        // type letter, an unknown letter. %d is well formed but must refuse a text argument.
        for (const char* bad : { "%", "%5", "%q", "%d" })
            EXPECT_THROW(FormatText(bad, { TValue::OfString("x") }), std::runtime_error) << bad;
        EXPECT_THROW(FormatText("%d %d", { TValue::OfInt(1) }), std::runtime_error);
    }

    TEST(FormatRoutines, FormatFloatMatchesTheReference)
    {
        // A 0 prints a digit even where the number has none and a # only where it is needed, so
        // 0.5 under #.## gives .5 and 0 gives an empty text. Surplus integer digits are kept: 1234
        // under 000 stays 1234. A second section takes negatives without their sign, so -3.5 gives
        // (3.50). Unlike Format, a negative number rounded to zero keeps its sign here (-0.0004
        // gives -0.000), and 1e20 under 0.0 falls back to 1E20.
        const TNumberCase cases[] = {
            { "#,##0.0", 1234567.25, "1,234,567.3" },
            { "#,##0.0", 1234567.35, "1,234,567.4" },
            { "#,##0.0", -1234.56, "-1,234.6" },
            { "#,##0", -1234.5, "-1,235" },
            { "#,##0", 999.5, "1,000" },
            { "#,###", 12345678, "12,345,678" },
            { "#,##0.00", 0.005, "0.01" },
            { "#,##0.00 kbit/s", 128000, "128,000.00 kbit/s" },
            { "000", 5, "005" },
            { "000", 1234, "1234" },
            { "0,000", 12, "0,012" },
            { "00.000", 3.14159, "03.142" },
            { "000.00", -1.5, "-001.50" },
            { "0.00", 2.675, "2.68" },
            { "0.00", 1.005, "1.01" },
            { "0.000", 2.5, "2.500" },
            { "0.000", -0.0004, "-0.000" },
            { "0", 0.5, "1" },
            { "0", 1.5, "2" },
            { "0", 2.5, "3" },
            { "0", -2.5, "-3" },
            { "#.##", 0.5, ".5" },
            { "#.##", 0, "" },
            { "#", 0, "" },
            { "0.#", 12, "12" },
            { "#.000", 0.25, ".250" },
            { "0.00;(0.00)", -3.5, "(3.50)" },
            { "0.00;(0.00);zero", 0, "zero" },
            { "0.0E+00", 12345, "1.2E+04" },
            { "0.00E-0", 0.00012345, "1.23E-4" },
            { "\"Total: \"0.00", 4.5, "Total: 4.50" },
            { "", 3.25, "3.25" },
            { "0.0", 1e20, "1E20" },
        };
        UnderEachLocale([&] {
            for (const TNumberCase& c : cases)
                EXPECT_EQ(FormatFloatText(c.Pattern, c.Value), c.Expected)
                    << c.Pattern << " of " << c.Value;
        });
    }

    TEST(FormatRoutines, ScriptsReadAndWriteNumbersWithADotInEveryLocale)
    {
        UnderEachLocale([] {
            // One script covers literals, parsing and both format routines. '3,25' must raise
            // under de_DE too, where locale-aware parsing would accept it as 3.25.
            TRunResult run = RunScript(
                "var d: Double;\nbegin\n  d := 3.25 + StrToFloat('1.5');\n"
                "  WriteLn(FloatToStr(d)); WriteLn(FloatToStr(1e-5)); WriteLn(FloatToStr(0.1));\n"
                "  WriteLn(Format('%.1f', [d])); WriteLn(FormatFloat('#,##0.00', 1234.5));\n"
                "  try d := StrToFloat('3,25'); except WriteLn('refused'); end;\nend.\n");
            // ASSERT returns from the lambda only, so a failed run still lets the next locale be
            // tried.
            ASSERT_TRUE(run.Ok) << run.Error;
            // 3.25 + 1.5 is 4.75, whose half rounds away from zero to 4.8 at one decimal.
            EXPECT_EQ(run.Output, "4.75\n0.00001\n0.1\n4.8\n1,234.50\nrefused\n");
        });
    }

} // namespace
} // namespace pascalscript::test
