// The core script functions that Free Pascal has as well (text, maths, dates) beside an
// independent compiler: one program runs as a script and, compiled by fpc in its Delphi
// mode, as a native program; both must print the same lines. Where fpc's routine takes
// other arguments, a line of its prelude calls it as the script function does.

#include "ScriptTestFixture.h"

#include "support/ToolRunner.h"

namespace scripttest {
namespace {

    // fpc's forms of the script functions whose arguments differ, and the output.
    const char* const kFpcPrelude
        = "program t; {$mode delphi} uses SysUtils, DateUtils, Math;\n"
          "procedure Report(s: string); begin WriteLn(s); end;\n"
          "function StringReplace(iText, iSearch, iReplace: string): string;\n"
          "begin Result := SysUtils.StringReplace(iText, iSearch, iReplace, [rfReplaceAll]); end;\n"
          "function ISOWeek(DateTime: TDateTime): integer;\n"
          "begin Result := WeekOfTheYear(DateTime); end;\n";

    const char* const kBody
        = "var q: Int64; i: integer; x: Extended;\n"
          "begin\n"
          "  q := 255; Report(IntToHex(q, 4));\n"
          "  q := -1; Report(IntToHex(q, 2));\n"
          "  q := 4096; Report(IntToHex(q, 10));\n"
          "  q := 0; Report(IntToHex(q, 0));\n"
          "  q := $7FFFFFFFFFFFFFFF; Report(IntToHex(q, 1));\n"
          "  Report(StringReplace('a.b.c', '.', '--'));\n"
          "  Report(StringReplace('aaa', 'aa', 'b'));\n"
          "  Report(StringReplace('Aa', 'a', 'x'));\n"
          "  Report(StringReplace('abc', 'd', 'x'));\n"
          "  Report(ExtractFileName('/a/b/c.txt') + '|' + ExtractFileName('c.txt') + '|' +\n"
          "    ExtractFileName('a\\b.mp3') + '|' + ExtractFileName('/a/'));\n"
          "  x := -2.75; Report(FormatFloat('0.000000', Frac(x)));\n"
          "  x := 1234.5678; Report(FormatFloat('0.000000', Frac(x)));\n"
          "  x := 0; Report(FormatFloat('0.000000', Frac(x)));\n"
          "  for i := -3 to 3 do Report(FormatFloat('0.0000000000', Exp(i)));\n"
          "  Report(FormatFloat('0.0000000000', Exp(0.5)));\n"
          "  Report(FormatFloat('0.0000000000', Ln(10)) + ' ' + FormatFloat('0.0000000000', "
          "Ln(0.5)));\n"
          "  Report(FormatFloat('0.0000000000', Ln(Exp(7.25))));\n"
          "  Report(IntToStr(ISOWeek(EncodeDate(2021, 1, 3))) + ' ' +\n"
          "    IntToStr(ISOWeek(EncodeDate(2021, 1, 4))) + ' ' +\n"
          "    IntToStr(ISOWeek(EncodeDate(2020, 12, 31))) + ' ' +\n"
          "    IntToStr(ISOWeek(EncodeDate(2024, 12, 30))) + ' ' +\n"
          "    IntToStr(ISOWeek(EncodeDate(2026, 6, 15) + 0.75)));\n"
          // Decimal halves round as written, not as the nearest double lies; a zero computed
          // as -0 has no sign.
          "  x := 0.35; Report(Format('%.1f', [x]) + ' ' + FormatFloat('0.0', x));\n"
          "  x := 2.675; Report(Format('%.2f', [x]) + ' ' + FormatFloat('0.00', x));\n"
          "  x := 1.005; Report(Format('%.2f|%.3e', [x, x]) + ' ' + FormatFloat('0.00', x));\n"
          "  x := -0.125; Report(Format('%.2f', [x]) + ' ' + FormatFloat('0.00', x));\n"
          "  x := 0.0000145; Report(Format('%.6f', [x]) + ' ' + FormatFloat('0.000000', x));\n"
          "  x := 1234567.45; Report(Format('%.1n', [x]) + ' ' + FormatFloat('#,##0.0', x));\n"
          "  x := 0; x := x * -1;\n"
          "  Report(FloatToStr(x) + ' ' + Format('%.1f|%g', [x, x]) + ' ' + FormatFloat('0.0', "
          "x));\n"
          "end.\n";

    using CoreScriptFpc = ScriptFixture;

    TEST_F(CoreScriptFpc, TextMathsAndDateRoutinesPrintWhatFreePascalPrints)
    {
        if (std::system("command -v fpc > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "fpc is not installed";
        testsupport::TempDir dir;
        testsupport::WriteFileBytes(dir.File("t.pas"), QByteArray(kFpcPrelude) + QByteArray(kBody));
        const TToolResult built = RunTool(QStringLiteral("fpc"),
            { QStringLiteral("-vew"), QStringLiteral("-FE") + dir.Path(), dir.File("t.pas") });
        ASSERT_EQ(built.ExitCode, 0) << built.Output.toStdString() << built.Errors.toStdString();
        const TToolResult ran = RunTool(dir.File("t"), {});
        ASSERT_EQ(ran.ExitCode, 0) << ran.Errors.toStdString();
        const std::string expected = ran.Output.toStdString();

        const QStringList ours = Run(QString::fromLatin1(kBody));
        EXPECT_EQ(ours.join(u'\n') + u'\n', QString::fromStdString(expected));
    }

} // namespace
} // namespace scripttest
