// Our interpreter beside an independent compiler of the same language: each program of
// the table runs in ours and, compiled by Free Pascal (fpc, Delphi mode), as a native
// program. Both must print the same lines.

#include "ScriptRunner.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace pascalscript::test {
namespace {

    // One Pascal program with no expected output of its own: what fpc's build of it prints is the
    // expectation. A program must therefore reach its end without input and print the same text on
    // each run.
    struct TRunCase {
        // Must be a valid and unique googletest name. OrdinalsInRoutines, for example, runs as
        // Programs/FpcRun.SameOutput/OrdinalsInRoutines and can be picked alone with a test
        // filter.
        const char* Name;
        // Holds no program or uses line, because the test puts the header in front. It may call
        // only what both sides offer: fpc takes its routines from the units named in that header,
        // the interpreter from what it provides to scripts.
        std::string Body; // from line 2 on: line 1 is the program header fpc needs
    };

    // Prints the name alone. PrintToStringParamName turns this text into the test name, where the
    // blanks and line breaks of the program text would not be allowed.
    std::ostream& operator<<(std::ostream& ioStream, const TRunCase& iCase)
    {
        return ioStream << iCase.Name;
    }

    // Runs iCommand through the shell and returns its standard output; the test uses it for the
    // build and again for the finished program. oOk becomes true only when the pipe opened and the
    // command exited with code 0. The text is returned either way, so a failed build still hands
    // back its messages. Standard error is included only if the command redirects it, as the build
    // command does.
    std::string Capture(const std::string& iCommand, bool& oOk)
    {
        std::string output;
        FILE* pipe = popen(iCommand.c_str(), "r");
        if (!pipe) {
            // The flag is set here as well, so it is written on both ways out and a value the
            // caller left in it cannot pass for success.
            oOk = false;
            return output;
        }
        // The size bounds one read, not the output: longer text arrives over several turns of the
        // loop.
        char buffer[512];
        // fgets keeps the newline it stops at, so the pieces join into the text exactly as it was
        // printed, line ends included, and can be compared as a whole.
        while (fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        // Waits for the command to end, which is why it comes after the reading. A refused
        // compilation, a program that exits with a non-zero code and one killed by a signal all
        // give a value other than 0.
        oOk = pclose(pipe) == 0;
        return output;
    }

    // Carries nothing but the parameter type. Each case builds in a folder of its own, made in the
    // test body, so every program can have the same file name t.pas.
    class FpcRun : public ::testing::TestWithParam<TRunCase> { };

    // The native program is built and run first to get the expected text, and only then does the
    // interpreter run. The order helps in reading a failure: a program that fpc refuses, or that
    // fails natively, stops the test before our side is tried, so the fault lies in the table's
    // program or the fpc setup and not in the interpreter.
    TEST_P(FpcRun, SameOutput)
    {
        // Only the presence of the command is tested and its output is discarded. Without fpc
        // there is no expected text, so the case is reported as skipped and not as a pass.
        if (std::system("command -v fpc > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "fpc is not installed";
        const TRunCase& c = GetParam();
        // Declared at test scope because the folder is needed past the build: the second Capture
        // starts the executable from it.
        testsupport::TempDir dir;
        // The path goes between single quotes in the shell commands below, so a blank in it does
        // not split it into two words.
        std::string folder = dir.Path().toStdString();
        // The header supplies the units the programs draw on: SysUtils for IntToStr and Exception,
        // Math for Power, Variants for VarToStr, Classes for TStringList. Delphi mode makes
        // Integer 32 bits wide, on which the wrap from MaxInt depends, and allows f := Less
        // without an @. A program that needs another unit needs it added here.
        testsupport::WriteFileBytes(dir.File("t.pas"),
            QByteArray::fromStdString(
                "program t; {$mode delphi} uses SysUtils, Math, Variants, Classes;\n" + c.Body));
        bool built = false;
        // A full build with linking, since the program has to run. -FE puts the executable t
        // beside the source, where the next command expects it, and 2>&1 adds the error stream to
        // log, so a failure message holds what the compiler and linker said.
        std::string log
            = Capture("cd '" + folder + "' && fpc -vew -FE'" + folder + "' t.pas 2>&1", built);
        // Stops the test, as there would be no executable to start. Warnings in log do not matter
        // here; only the exit status decides.
        ASSERT_TRUE(built) << log;
        bool ran = false;
        // Nothing is redirected here, so expected holds standard output alone, which is where
        // WriteLn writes.
        std::string expected = Capture("'" + folder + "/t'", ran);
        // A non-zero exit means the native program stopped early, for instance on an exception
        // that no handler caught. Its partial text would be no fit expectation.
        ASSERT_TRUE(ran) << expected;

        // The leading empty line takes the place of the header line, so each statement has the
        // same row here as in t.pas.
        TRunResult ours = RunScript("\n" + c.Body);
        // Reports an error that escapes the script with its own message; otherwise it could show
        // up only as missing lines in the comparison below. Programs that raise on purpose catch
        // what they raise: Guarded(0) in ExceptionsAcrossRoutines raises 'zero', runs its finally
        // part, catches the exception and returns -1, with finally;caught zero; in the log.
        ASSERT_TRUE(ours.Ok) << ours.Error;
        // The whole text is compared, so order, blanks and the last line break count. In
        // CaseAndLoops the while loop takes i from 10 to 7, 4, 1 and -2 and skips the addition at
        // 4, so n is 7 + 1 - 2 = 6, and the repeat loop then stops at 5; both sides must print 6
        // and 5. Exception messages count too: the line starting with 'again: ' in
        // ExceptionsAcrossRoutines needs fpc's wording for a division by zero.
        EXPECT_EQ(ours.Output, expected);
    }

    // The programs aim at results on which two implementations easily differ. Narrow integers
    // wrap: a Byte of 250 plus 10 gives 4. div truncates, so -7 div 2 is -3 with remainder -1.
    // Round takes halves to the even neighbour, 2.5 to 2 and 3.5 to 4, whereas Format takes them
    // away from zero. or stops at a true left side, so n div (n - 17) is not evaluated for n = 17.
    // finally also runs on Continue and Break, so the last loop of ExceptionsAcrossRoutines adds
    // 1234 to the log.
    INSTANTIATE_TEST_SUITE_P(Programs, FpcRun,
        ::testing::Values(
            TRunCase { "IntegerOverflowWraps",
                "var i: Integer; c: Cardinal; b: Byte; s: SmallInt; q: Int64;\nbegin\n"
                "  i := MaxInt; i := i + 1; WriteLn(IntToStr(i));\n"
                "  c := 0; c := c - 1; WriteLn(IntToStr(c));\n"
                "  b := 250; b := b + 10; WriteLn(IntToStr(b));\n"
                "  s := 32767; Inc(s); WriteLn(IntToStr(s));\n"
                "  q := 3000000000; q := q * 4; WriteLn(IntToStr(q));\n"
                "  i := -2147483647 - 1; i := -i; WriteLn(IntToStr(i));\n"
                "  WriteLn(IntToStr($FFFFFFFF shr 4) + ' ' + IntToStr(1 shl 10) + ' ' + "
                "IntToStr(5 xor 3));\nend.\n" },
            TRunCase { "DivisionAndModOfNegatives",
                "var a, b: Integer;\nbegin\n"
                "  for a := -7 to 7 do if a mod 3 = 0 then ;\n"
                "  a := -7; b := 2; WriteLn(IntToStr(a div b) + ' ' + IntToStr(a mod b));\n"
                "  a := 7; b := -2; WriteLn(IntToStr(a div b) + ' ' + IntToStr(a mod b));\n"
                "  a := -7; b := -2; WriteLn(IntToStr(a div b) + ' ' + IntToStr(a mod b));\n"
                "  WriteLn(FloatToStr(-7 / 2) + ' ' + IntToStr(Trunc(-3.7)) + ' ' + "
                "IntToStr(Round(2.5)) + IntToStr(Round(3.5)) + IntToStr(Round(-2.5)));\nend.\n" },
            TRunCase { "FloatFormatting",
                "var d: Double;\nbegin\n"
                "  WriteLn(FloatToStr(0.1 + 0.2)); WriteLn(FloatToStr(1.5e3));\n"
                "  WriteLn(FloatToStr(1 / 3)); WriteLn(FloatToStr(1e20)); "
                "WriteLn(FloatToStr(0.00001));\n"
                "  WriteLn(FloatToStr(-1.25e-5) + ' ' + FloatToStr(1e-6) + ' ' + FloatToStr(1e14) "
                "+ ' ' "
                "+ FloatToStr(1e15) + ' ' + FloatToStr(123456789012345678.0));\n"
                "  d := 2; WriteLn(FloatToStr(Sqrt(d))); WriteLn(FloatToStr(Int(-2.5)));\n"
                "  WriteLn(Format('%.2f|%5d|%-4s|%x|%s', [3.14159, 42, 'ab', 255, 'z']));\n"
                "  WriteLn(FormatFloat('0.000', 2.5)); WriteLn(FloatToStr(Power(2, "
                "10)));\nend.\n" },
            TRunCase { "FormatRoundsHalvesAwayAndPads",
                // Halves of the number as written round away from zero (2.675 gives 2.68),
                // as fpc rounds its Extended values; its Double values round the binary
                // value instead, which a script's one kind of float does not tell apart.
                "var a, b, c, d: Extended;\nbegin\n"
                "  a := 2.675; b := 0.1; c := 1234.5678; d := -2.5;\n"
                "  WriteLn(Format('%.0f %.0f %.0f %.0f|%.2f|%8.2f|%-8.2f|%.3e|%e|%n|%.5d', [0.5, "
                "1.5, 2.5, d, a, c, -c, c, b, c, 42]));\n"
                "  WriteLn(FormatFloat('#,##0.0', 1234567.25) + ' ' + FormatFloat('000', 5) + ' ' "
                "+ FormatFloat('0.00;(0.00)', -3.5) + ' ' + FormatFloat('0.0E+00', 12345) + ' ' + "
                "FormatFloat('#.##', 0.5) + ' ' + FormatFloat('0.00', a));\nend.\n" },
            TRunCase { "StringRoutines",
                "var s: string; i: Integer;\nbegin\n"
                "  s := '  Hello, World  '; WriteLn('[' + Trim(s) + ']' + '[' + TrimLeft(s) + "
                "']' + '[' + TrimRight(s) + ']');\n"
                "  s := Trim(s); WriteLn(UpperCase(s) + LowerCase(s));\n"
                "  WriteLn(Copy(s, 8, 100) + Copy(s, 0, 2) + '|' + Copy(s, 50, 2) + '|');\n"
                "  Delete(s, 1, 7); Insert('big ', s, 1); WriteLn(s);\n"
                "  WriteLn(IntToStr(Pos('or', s)) + IntToStr(Pos('xx', s)) + "
                "IntToStr(Length(s)));\n"
                "  s[1] := 'B'; WriteLn(s + StringOfChar('*', 3) + QuotedStr('it''s'));\n"
                "  WriteLn(IntToStr(CompareText('abc', 'ABD')) + BoolToStr(SameText('a', 'A'), "
                "True));\n"
                "  for i := 1 to 3 do s := s + Chr(Ord('a') + i); WriteLn(s);\n"
                "  s := 'ab'; s := s + s + 'c' + s; WriteLn(s);\n"
                "  WriteLn(IntToStr(StrToInt(' -12')) + IntToStr(StrToIntDef('x', 7)));\nend.\n" },
            TRunCase { "SetsRecordsArrays",
                "type TColor = (cRed, cGreen, cBlue);\n  TColors = set of TColor;\n"
                "  TPair = record Name: string; Values: array[1..3] of Integer; end;\n"
                "var s, t: TColors; c: TColor; p, q: TPair; d: array of TPair; i: Integer;\n"
                "begin\n"
                "  s := [cRed, cBlue]; t := [cGreen..cBlue];\n"
                "  for c := Low(TColor) to High(TColor) do\n"
                "    if c in s * t then WriteLn('both ' + IntToStr(Ord(c)))\n"
                "    else if c in s + t then WriteLn('one ' + IntToStr(Ord(c)));\n"
                "  if s - t = [cRed] then WriteLn('diff'); if [cRed] <= s then WriteLn('sub');\n"
                "  p.Name := 'p'; p.Values[2] := 5; q := p; q.Values[2] := 6; q.Name := 'q';\n"
                "  WriteLn(p.Name + IntToStr(p.Values[2]) + q.Name + IntToStr(q.Values[2]));\n"
                "  SetLength(d, 2); d[1] := p; d[1].Values[3] := 9;\n"
                "  WriteLn(IntToStr(d[1].Values[3]) + IntToStr(p.Values[3]) + IntToStr(High(d)));\n"
                "  for i := 0 to High(d) do with d[i] do Name := 'n' + IntToStr(i);\n"
                "  WriteLn(d[0].Name + d[1].Name);\nend.\n" },
            TRunCase { "CaseAndLoops",
                "var i, n: Integer; s: string;\nbegin\n"
                "  for i := 0 to 12 do begin\n"
                "    case i of 0: s := 'zero'; 1, 2: s := 'few'; 3..9: s := 'some'; else s := "
                "'many'; end;\n"
                "    if i mod 4 = 0 then WriteLn(IntToStr(i) + s);\n  end;\n"
                "  n := 0; i := 10; while i > 0 do begin Dec(i, 3); if i = 4 then Continue; "
                "Inc(n, i); end; WriteLn(IntToStr(n));\n"
                "  repeat Inc(i); if i = 5 then Break; until i > 100; WriteLn(IntToStr(i));\n"
                "  for i := 5 downto 1 do s := s + IntToStr(i); WriteLn(s);\n"
                "  case 'b' of 'a': WriteLn('a'); 'b', 'c': WriteLn('bc'); end;\nend.\n" },
            TRunCase { "RoutinesAndVarParameters",
                "function Fib(n: Integer): Integer;\nbegin if n < 2 then Result := n else "
                "Result := Fib(n - 1) + Fib(n - 2); end;\n"
                "procedure Twice(var x: Integer; y: Integer);\nbegin x := x * 2; y := y * 2; end;\n"
                "function Outer(n: Integer): Integer;\n  var acc: Integer;\n"
                "  procedure Add(k: Integer); begin acc := acc + k; end;\n"
                "begin acc := 0; while n > 0 do begin Add(n); Dec(n); end; Result := acc; end;\n"
                "function Find(n: Integer): string;\nbegin Result := 'none'; if n > 3 then "
                "Exit('big'); Result := 'small'; end;\n"
                "var a, b: Integer;\nbegin\n"
                "  WriteLn(IntToStr(Fib(20))); a := 3; b := 4; Twice(a, b); WriteLn(IntToStr(a) "
                "+ IntToStr(b));\n"
                "  WriteLn(IntToStr(Outer(10)) + Find(1) + Find(5));\nend.\n" },
            TRunCase { "Exceptions",
                "procedure Fail(const m: string);\nbegin raise Exception.Create(m); end;\n"
                "var n: Integer;\nbegin\n"
                "  try Fail('one'); except on E: Exception do WriteLn('caught ' + E.Message); "
                "end;\n"
                "  try\n    try n := 0; n := 5 div n; finally WriteLn('finally'); end;\n"
                "  except on E: Exception do WriteLn('after'); end;\n"
                "  try\n    try Fail('inner'); except on E: Exception do begin WriteLn('re'); "
                "raise; end; end;\n  except on E: Exception do WriteLn('outer ' + E.Message); "
                "end;\n"
                "  try StrToInt('abc'); except WriteLn('bad number'); end;\n"
                "  for n := 1 to 3 do try if n = 2 then Continue; WriteLn(IntToStr(n)); finally "
                "WriteLn('f' + IntToStr(n)); end;\nend.\n" },
            TRunCase { "OrdinalsInRoutines",
                "type TColor = (cRed, cGreen, cBlue);\n"
                "var a: array[5..9] of Integer; i, n: Integer; b: Byte; w: Word; q: Int64; c: "
                "TColor; ch: Char;\n"
                "  ok: Boolean;\n"
                "function Ack(m, n: Integer): Integer;\n"
                "begin\n"
                "  if m = 0 then Result := n + 1\n"
                "  else if n = 0 then Result := Ack(m - 1, 1)\n"
                "  else Result := Ack(m - 1, Ack(m, n - 1));\n"
                "end;\n"
                "function SumTo(n: Integer): Integer;\n"
                "var total: Integer;\n"
                "  procedure Add(k: Integer); begin total := total + k; end;\n"
                "begin\n"
                "  total := 0;\n"
                "  while n > 0 do begin Add(n); Dec(n); end;\n"
                "  Result := total;\n"
                "end;\n"
                "procedure Bump(var x: Integer; by: Integer); begin Inc(x, by); x := x * 2; end;\n"
                "function Wrapped(x: Byte): Byte; begin Result := x + 200; end;\n"
                "function Shifts(x: Integer): Integer; begin Result := (x shl 4) xor (x shr 1) and "
                "$FF; end;\n"
                "begin\n"
                "  WriteLn(IntToStr(Ack(2, 3)));\n"
                "  WriteLn(IntToStr(SumTo(100)));\n"
                "  n := 5; Bump(n, 3); WriteLn(IntToStr(n));\n"
                "  WriteLn(IntToStr(Wrapped(100)));\n"
                "  b := 200; b := b * 2; w := 65535; Inc(w); q := 9223372036854775807; q := q + "
                "1;\n"
                "  WriteLn(IntToStr(b) + ' ' + IntToStr(w) + ' ' + IntToStr(q));\n"
                "  WriteLn(IntToStr(Shifts(1000)) + ' ' + IntToStr(Shifts(-7) shr 28) + ' ' + "
                "IntToStr(not 5));\n"
                "  for i := Low(a) to High(a) do a[i] := i * i;\n"
                "  n := 0; for i := 9 downto 5 do n := n * 3 + a[i] mod 7; WriteLn(IntToStr(n));\n"
                "  n := 0; for c := cRed to cBlue do n := n + Ord(c) * 10; WriteLn(IntToStr(n));\n"
                "  ch := 'q'; ok := (ch > 'a') and (ch < 'z') xor False; if ok then "
                "WriteLn('inside');\n"
                "  n := 17; ok := (n mod 2 = 1) or (n div (n - 17) = 1); if ok then WriteLn('short "
                "cut');\n"
                "  i := -17; WriteLn(IntToStr(i div 5) + ' ' + IntToStr(i mod 5) + ' ' + "
                "IntToStr(-i div -5));\n"
                "end.\n" },
            TRunCase { "ExceptionsAcrossRoutines",
                "var log: string; n: Integer;\n"
                "function Inner(x: Integer): Integer;\n"
                "begin\n"
                "  if x = 0 then raise Exception.Create('zero');\n"
                "  Result := 100 div x;\n"
                "end;\n"
                "function Guarded(x: Integer): Integer;\n"
                "begin\n"
                "  Result := -1;\n"
                "  try\n"
                "    try\n"
                "      Result := Inner(x);\n"
                "      if Result > 10 then Exit;\n"
                "      log := log + 'small;';\n"
                "    finally\n"
                "      log := log + 'finally;';\n"
                "    end;\n"
                "  except\n"
                "    on E: Exception do log := log + 'caught ' + E.Message + ';';\n"
                "  end;\n"
                "end;\n"
                "function Divide(a, b: Integer): Integer;\n"
                "begin\n"
                "  Result := a div b;\n"
                "end;\n"
                "begin\n"
                "  log := '';\n"
                "  WriteLn(IntToStr(Guarded(5)) + ' ' + log); log := '';\n"
                "  WriteLn(IntToStr(Guarded(50)) + ' ' + log); log := '';\n"
                "  WriteLn(IntToStr(Guarded(0)) + ' ' + log); log := '';\n"
                "  try\n"
                "    try n := Divide(1, 0); except on E: Exception do begin log := E.Message; "
                "raise; end; end;\n"
                "  except\n"
                "    on E: Exception do WriteLn('again: ' + E.Message + ' ' + log);\n"
                "  end;\n"
                "  n := 0;\n"
                "  repeat\n"
                "    Inc(n);\n"
                "    try\n"
                "      if n = 2 then Continue;\n"
                "      if n = 4 then Break;\n"
                "    finally\n"
                "      log := log + IntToStr(n);\n"
                "    end;\n"
                "  until n > 10;\n"
                "  WriteLn(log + ' ' + IntToStr(n));\n"
                "end.\n" },
            TRunCase { "VariantValues",
                "var v, w: Variant; i: Integer; s: string; d: Double;\n"
                "begin\n"
                "  v := 5; WriteLn(VarToStr(v + 2)); WriteLn(VarToStr(v * v - 30));\n"
                "  v := 'abc'; w := 'd'; WriteLn(VarToStr(v + w));\n"
                "  v := 2.5; WriteLn(VarToStr(v * 2)); WriteLn(VarToStr(v / 2));\n"
                "  v := '12'; i := v; WriteLn(IntToStr(i + 1));\n"
                "  v := '3'; WriteLn(VarToStr(v + 4)); WriteLn(VarToStr(v - 1.5));\n"
                "  v := 7; s := v; WriteLn(s + '!');\n"
                "  v := 10; WriteLn(VarToStr(v div 3) + ' ' + VarToStr(v mod 3) + ' ' + "
                "VarToStr(-v));\n"
                "  v := 'pear'; w := 'apple'; if v > w then WriteLn('later'); if v = 'pear' then "
                "WriteLn('same');\n"
                "  v := 3; w := 3.0; if v = w then WriteLn('equal');\n"
                "  v := 2.5; i := v; WriteLn(IntToStr(i)); v := 3.5; i := v; "
                "WriteLn(IntToStr(i));\n"
                "  v := '1.25'; d := v; WriteLn(FloatToStr(d * 2));\n"
                "  v := 'x';\n"
                "  try i := v; WriteLn('no error'); except WriteLn('not a number'); end;\n"
                "  w := v + 'y'; WriteLn(VarToStr(w));\n"
                "end.\n" },
            TRunCase { "StringLists",
                "var sl, other: TStringList; i: Integer; s: string;\n"
                "begin\n"
                "  sl := TStringList.Create;\n"
                "  try\n"
                "    sl.Add('pear'); sl.Add('apple'); i := sl.Add('fig');\n"
                "    WriteLn(IntToStr(i) + ' ' + IntToStr(sl.Count) + ' ' + sl[0] + ' ' + "
                "sl.Strings[2]);\n"
                "    sl.Insert(1, 'kiwi'); sl.Delete(0); sl[0] := 'lime';\n"
                "    WriteLn(sl.CommaText + ' ' + IntToStr(sl.IndexOf('APPLE')) + ' ' + "
                "IntToStr(sl.IndexOf('x')));\n"
                "    sl.Sort; WriteLn(sl.CommaText);\n"
                "    sl.Clear; sl.Add('b=2'); sl.Add('a=1');\n"
                "    WriteLn(sl.Values['a'] + sl.Values['b'] + '[' + sl.Values['c'] + '] ' + "
                "sl.Names[1]);\n"
                "    sl.Values['c'] := '3'; sl.Values['b'] := '5'; WriteLn(sl.CommaText + ' ' + "
                "sl.ValueFromIndex[0]);\n"
                "    sl.CommaText := 'one,\"two words\",three, \"a \"\"q\"\"\"';\n"
                "    WriteLn(IntToStr(sl.Count) + ' ' + sl[1] + ' ' + sl[3]);\n"
                "    other := TStringList.Create;\n"
                "    other.Sorted := True; other.Add('m'); other.Add('c'); other.Add('x');\n"
                "    other.AddStrings(sl);\n"
                "    s := ''; for i := 0 to other.Count - 1 do s := s + other[i] + ';'; "
                "WriteLn(s);\n"
                "    other.Free;\n"
                "    try WriteLn(sl[10]); except WriteLn('caught'); end;\n"
                "  finally\n"
                "    sl.Free;\n"
                "  end;\n"
                "end.\n" },
            TRunCase { "ExceptionClasses",
                "var i, z: Integer; d: Double;\n"
                "begin\n"
                "  z := 0;\n"
                "  try i := 1 div z; except on E: EIntError do WriteLn('int error'); end;\n"
                "  try i := StrToInt('12z'); except on E: EDivByZero do WriteLn('wrong'); on E: "
                "EConvertError do WriteLn('convert'); end;\n"
                "  try\n"
                "    try i := 10 mod z; except on E: EConvertError do WriteLn('wrong'); end;\n"
                "  except\n"
                "    on E: EDivByZero do WriteLn('outer div');\n"
                "  end;\n"
                "  try raise EConvertError.Create('mine'); except on E: EIntError do "
                "WriteLn('wrong'); on E: Exception do WriteLn(E.Message); end;\n"
                "  try d := StrToFloat('1.5.5'); except on E: EConvertError do WriteLn('float "
                "convert'); end;\n"
                "  WriteLn(IntToStr(i));\n"
                "end.\n" },
            TRunCase { "ProceduralValuesAndMatrices",
                "type TCompare = function(A, B: Integer): Integer;\n"
                "  TMatrix = array of array of Integer;\n"
                "var f: TCompare; m: TMatrix; i, j: Integer; s: string;\n"
                "function Less(A, B: Integer): Integer; begin if A < B then Result := -1 else "
                "Result := 1; end;\n"
                "function Apply(c: TCompare; x, y: Integer): Integer; begin Result := c(x, y) * "
                "10; end;\n"
                "begin\n"
                "  f := Less;\n"
                "  WriteLn(IntToStr(f(1, 2)) + ' ' + IntToStr(f(3, 2)) + ' ' + IntToStr(Apply(f, "
                "5, 9)));\n"
                "  if Assigned(f) then WriteLn('assigned');\n"
                "  SetLength(m, 3, 4);\n"
                "  for i := 0 to High(m) do for j := 0 to High(m[i]) do m[i][j] := i * 10 + j;\n"
                "  m[2, 3] := 99;\n"
                "  s := ''; for i := 0 to High(m) do s := s + IntToStr(Length(m[i])) + ':' + "
                "IntToStr(m[i][3]) + ' ';\n"
                "  WriteLn(s);\n"
                "  SetLength(m, 4, 2);\n"
                "  WriteLn(IntToStr(Length(m)) + ' ' + IntToStr(Length(m[0])) + ' ' + "
                "IntToStr(m[1][1]) + ' ' + IntToStr(Length(m[3])));\n"
                "end.\n" },
            TRunCase { "EmptyVariants",
                "var v: Variant; i: Integer;\n"
                "begin\n"
                "  if VarIsEmpty(v) then WriteLn('empty');\n"
                "  v := 3; if not VarIsEmpty(v) then WriteLn('set');\n"
                "  v := Unassigned; if VarIsEmpty(v) then WriteLn('empty again');\n"
                "  i := v; WriteLn(IntToStr(i)); WriteLn('[' + VarToStr(v) + ']');\n"
                "end.\n" }));

} // namespace
} // namespace pascalscript::test
