// The front end beside an independent compiler of the same language: each program of
// the table is compiled by ours and by Free Pascal (fpc, in its Delphi mode). Both must
// accept the good ones, and both must refuse the bad ones on the same line.

#include "ScriptTestHost.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

namespace pascalscript::test {
namespace {

    // One program and the verdict both compilers must reach on it. A bad program carries a single
    // mistake, since only the first reported row is compared.
    struct TFpcCase {
        // Becomes the last part of the test's name, so it must be unique in the table and hold
        // only letters, digits and underscores.
        const char* Name;
        bool Good;
        std::string Body; // from line 2 on: line 1 is the program header fpc needs
    };

    // googletest finds this by argument-dependent lookup and uses it to print a failing parameter
    // and to build the test name. Without it the struct would be printed as raw bytes, which make
    // no valid name.
    std::ostream& operator<<(std::ostream& ioStream, const TFpcCase& iCase)
    {
        return ioStream << iCase.Name;
    }

    struct TFpcResult {
        bool Ok = false;
        // Stays 0 when fpc's output names no row; fpc counts rows from 1, so 0 cannot be mistaken
        // for a real one.
        int ErrorRow = 0;
        std::string Output;
    };

    // Writes the source to t.pas in a temporary folder, has fpc check it, then takes the verdict
    // from the exit status and the row from the messages. If the pipe cannot be opened, the caller
    // gets the defaults: not ok, row 0, no output.
    TFpcResult RunFpc(const std::string& iSource)
    {
        testsupport::TempDir dir;
        std::string folder = dir.Path().toStdString();
        testsupport::WriteFileBytes(dir.File("t.pas"), QByteArray::fromStdString(iSource));
        // -s: check and generate assembly only, no assembler or linker run.
        std::string command = "cd '" + folder + "' && fpc -vew -s -FE'" + folder + "' t.pas 2>&1";
        TFpcResult result;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return result;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe))
            result.Output += buffer;
        // pclose waits for fpc and returns its wait status, which is 0 only for a normal exit with
        // code 0. It has to follow the reading loop, or fpc could lose its reader while still
        // writing.
        result.Ok = pclose(pipe) == 0;
        std::smatch match;
        // Matches a message that starts like t.pas(5,3) Error: and captures row and column.
        // Warnings, which -vew prints as well, do not match, so they never supply the row. Being
        // static, the pattern is compiled once for all cases.
        static const std::regex error(R"(t\.pas\((\d+),(\d+)\) (Error|Fatal):)");
        // The search stops at the first match, so later errors that merely follow from the first
        // do not count.
        if (std::regex_search(result.Output, match, error))
            result.ErrorRow = std::stoi(match[1]);
        return result;
    }

    class FpcAgreement : public ::testing::TestWithParam<TFpcCase> { };

    TEST_P(FpcAgreement, SameVerdict)
    {
        // The shell returns a non-zero status when it cannot find fpc. The case is then skipped
        // instead of failed, so the suite can run on machines without that compiler.
        if (std::system("command -v fpc > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "fpc is not installed";
        const TFpcCase& c = GetParam();
        // The empty first row takes the place of fpc's program header, so the body starts on row 2
        // in both sources.
        auto ours = TCompiler(TestEnvironment()).Compile("\n" + c.Body);
        // The header must stay on one line. In UnknownIdentifier the statement y := x is on row 5
        // for both compilers; one more line break here would move it to row 6 for fpc alone and
        // break the row comparison.
        TFpcResult fpc = RunFpc("program t; {$mode delphi} uses SysUtils;\n" + c.Body);
        std::string ourErrors;
        for (const auto& text : ours->ErrorTexts())
            ourErrors += text + "\n";
        // Both verdicts are checked without stopping, so a wrong table entry shows up as two
        // failures and a disagreement as one.
        EXPECT_EQ(ours->Ok(), c.Good) << ourErrors;
        EXPECT_EQ(fpc.Ok, c.Good) << fpc.Output;
        // front() needs a non-empty list. If ours accepts a bad program, the verdict check above
        // has already failed and there is no row to compare.
        if (!c.Good && !ours->Errors().empty()) {
            EXPECT_EQ(ours->Errors().front().Pos.Row, fpc.ErrorRow) << ourErrors << fpc.Output;
        }
    }

    // The good programs are compiled but not run, so they show what is accepted, not what it
    // computes. Among the bad ones, DuplicateIdentifier relies on Pascal ignoring case, so a on
    // row 2 and A on row 3 clash; ConstantDivisionByZero needs 10 div Z worked out at compile time
    // with Z = 0; AssignToLoopCounter has its offending i := 2 on row 6. A new bad program should
    // keep its statements on separate lines, or an error reported at the wrong statement would go
    // unnoticed.
    INSTANTIATE_TEST_SUITE_P(Front, FpcAgreement,
        ::testing::Values(TFpcCase { "Arithmetic", true,
                              "const A = $FF; B = $5; C = A * 2 - B;\nvar x: Integer; r: Double; "
                              "w: LongWord;\nbegin\n"
                              "  x := A div 3 + B mod 2 - (-7 mod 3) + C;\n  r := x / 2 + 1.5e3;\n "
                              " w := $FFFFFFFF;\n"
                              "  w := w shr 4 xor $F0;\n  WriteLn(IntToStr(x) + FloatToStr(r) + "
                              "IntToStr(w));\nend." },
            TFpcCase { "RecordsAndArrays", true,
                "type TPoint = record X, Y: Integer; Name: string; end;\n  TGrid = array[1..3, "
                "0..2] of TPoint;\n"
                "var g: TGrid; d: array of Integer; i: Integer;\nbegin\n  g[1, 0].X := 5;\n  "
                "g[2][2].Name := 'corner';\n"
                "  with g[3, 1] do begin X := 1; Y := X + 1; end;\n  SetLength(d, 10);\n"
                "  for i := Low(d) to High(d) do d[i] := i * i;\n  WriteLn(IntToStr(Length(d)) + "
                "g[2, 2].Name);\nend." },
            TFpcCase { "SetsEnumsCase", true,
                "type TDay = (Mon, Tue, Wed, Thu, Fri, Sat, Sun);\n  TDays = set of TDay;\nconst "
                "Weekend: TDays = [Sat, Sun];\n"
                "var d: TDay; s: TDays; c: Char;\nbegin\n  s := [Mon..Wed] + Weekend - [Tue];\n  "
                "for d := Mon to Sun do\n"
                "    case d of\n      Mon..Wed: if d in s then WriteLn('early');\n      Sat, Sun: "
                "WriteLn('weekend');\n"
                "    else\n      WriteLn('late');\n    end;\n  c := 'x';\n  if c in ['a'..'z', "
                "'_'] then WriteLn('letter');\n"
                "  WriteLn(IntToStr(Ord(High(TDay))));\nend." },
            TFpcCase { "RoutinesAndParameters", true,
                "function Sum(const a: array of Integer): Integer;\nvar i: Integer;\nbegin\n  "
                "Result := 0;\n"
                "  for i := 0 to High(a) do Result := Result + a[i];\nend;\n"
                "procedure Split(const s: string; out l, r: string);\nvar p: Integer;\nbegin\n  p "
                ":= Pos('=', s);\n"
                "  l := Copy(s, 1, p - 1);\n  r := Copy(s, p + 1, Length(s));\nend;\n"
                "function Outer(n: Integer): Integer;\n  function Inner(k: Integer): Integer;\n  "
                "begin\n    Result := k * n;\n"
                "  end;\nbegin\n  Result := Inner(2) + Inner(3);\nend;\nvar a, b: string;\nbegin\n "
                " Split('k=v', a, b);\n"
                "  WriteLn(a + b + IntToStr(Sum([1, 2, 3])) + IntToStr(Outer(4)));\nend." },
            TFpcCase { "Exceptions", true,
                "procedure Fail;\nbegin\n  raise Exception.Create('boom');\nend;\nvar n: "
                "Integer;\nbegin\n  n := 0;\n  try\n"
                "    try\n      Fail;\n    finally\n      Inc(n);\n    end;\n  except\n    on E: "
                "Exception do\n"
                "      WriteLn(E.Message + IntToStr(n));\n  end;\nend." },
            TFpcCase { "StringsAndChars", true,
                "var s: string; c: Char;\nbegin\n  s := 'it''s' + #13#10 + 'next' + #9'tab';\n  c "
                ":= s[1];\n"
                "  Delete(s, 1, 2);\n  Insert('>', s, 1);\n  s := s + c + UpperCase(Trim('  x  ')) "
                "+ StringOfChar('-', 3);\n"
                "  if Pos('next', s) > 0 then WriteLn(s);\n  WriteLn(IntToStr(Ord(c)) + "
                "Chr(65));\nend." },
            TFpcCase { "ProceduralTypes", true,
                "type TCompare = function(a, b: Integer): Integer;\nfunction Less(a, b: Integer): "
                "Integer;\nbegin\n"
                "  Result := Ord(a < b);\nend;\nvar f: TCompare;\nbegin\n  f := Less;\n  f := "
                "@Less;\n"
                "  if Assigned(f) then WriteLn(IntToStr(f(1, 2)));\nend." },
            TFpcCase { "LoopsAndExits", true,
                "function Find(n: Integer): Integer;\nvar i: Integer;\nbegin\n  Result := -1;\n  i "
                ":= 0;\n"
                "  repeat\n    Inc(i);\n    if i = 3 then Continue;\n    if i * i > n then "
                "Exit(i);\n  until i > 100;\nend;\n"
                "var j, k: Integer;\nbegin\n  k := 0;\n  for j := 10 downto 1 do\n  begin\n    if "
                "j < 3 then Break;\n"
                "    k := k + Find(j);\n  end;\n  while k > 0 do Dec(k, 7);\n  "
                "WriteLn(IntToStr(k));\nend." },
            TFpcCase {
                "UnknownIdentifier", false, "var x: Integer;\nbegin\n  x := 1;\n  y := x;\nend." },
            TFpcCase { "StringIntoInteger", false, "var x: Integer;\nbegin\n  x := 'text';\nend." },
            TFpcCase { "MissingSemicolon", false, "var x: Integer\nbegin\n  x := 1;\nend." },
            TFpcCase { "ConstantForVarParameter", false,
                "procedure P(var x: Integer);\nbegin\n  x := 1;\nend;\nbegin\n  P(5);\nend." },
            TFpcCase { "BreakOutsideLoop", false, "begin\n  WriteLn('a');\n  Break;\nend." },
            TFpcCase { "NotEnoughParameters", false,
                "function Twice(x: Integer): Integer;\nbegin\n  Result := 2 * x;\nend;\nvar y: "
                "Integer;\nbegin\n"
                "  y := Twice();\nend." },
            TFpcCase {
                "DuplicateIdentifier", false, "var a: Integer;\n    A: string;\nbegin\nend." },
            TFpcCase { "AssignToLoopCounter", false,
                "var i: Integer;\nbegin\n  for i := 1 to 3 do\n  begin\n    i := 2;\n  "
                "end;\nend." },
            TFpcCase {
                "ConstantDivisionByZero", false, "const Z = 0;\n  X = 10 div Z;\nbegin\nend." },
            TFpcCase { "ProcedureAsValue", false,
                "procedure P;\nbegin\nend;\nvar x: Integer;\nbegin\n  x := P;\nend." },
            TFpcCase { "WrongOperand", false,
                "var r: Double;\nbegin\n  r := 1.5;\n  r := r mod 2;\nend." }),
        ::testing::PrintToStringParamName());

} // namespace
} // namespace pascalscript::test
