// Running many short scripts leaks nothing: the test runs a few hundred scripts that
// use every kind of value (records, arrays, sets, Variants, string lists), exceptions,
// routine frames and host objects, in a copy of this program under valgrind, which
// fails on any definite or indirect leak.

#include "ScriptRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pascalscript::test {
namespace {

    class TCounted : public THostObject {
    public:
        TValue Invoke(int, TValues&) override { return TValue::OfString("x"); }
        bool Supports(const std::string&) const override { return true; }
    };

    constexpr const char* kScript
        = "type TRec = record Name: string; Values: array of Integer; end;\n"
          "var r, q: TRec; s: IStrings; d: array of TRec; st: set of Byte; i: Integer;\n"
          "procedure Fail(const m: string); begin raise Exception.Create(m); end;\n"
          "function Fib(n: Integer): Integer;\n"
          "begin if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2); end;\n"
          "procedure Work(const iName: string);\n"
          "var l: TStringList; v: Variant; t: TRec; o: TObject; h: IStrings;\n"
          "begin\n"
          "  l := TStringList.Create; l.CommaText := iName + ',b,c'; l.Values['k'] := 'v';\n"
          "  v := l[0]; v := v + IntToStr(Fib(8)); t.Name := v; SetLength(t.Values, 4);\n"
          "  h := CreateStrings; if h is IStrings then h := h as IStrings;\n"
          "  try Fail(t.Name); except on E: Exception do o := E; end;\n"
          "  if o is Exception then l.Add((o as Exception).Message);\n"
          "end;\n"
          "begin\n"
          "  Work('a'); Work('b');\n"
          "  r.Name := 'a'; SetLength(r.Values, 10); q := r; SetLength(d, 3); d[1] := q;\n"
          "  st := [1..20]; s := CreateStrings; s.Add('x');\n"
          "  for i := 1 to 20 do r.Name := r.Name + IntToStr(i);\n"
          "  try Fail('x'); except on E: Exception do r.Name := E.Message; end;\n"
          "  try try Fail('y'); finally d := nil; end; except end;\n"
          "  i := 0; i := 1 div i;\n"
          "end.";

    // Runs the scripts in this process; the copy under valgrind does only this.
    TEST(InterpreterLeaks, ManyShortScripts)
    {
        const char* count = std::getenv("QUORVANE_LEAK_RUNS");
        int runs = count ? std::atoi(count) : 20;
        std::shared_ptr<const TCompiledScript> script
            = TCompiler(TestEnvironment()).Compile(kScript);
        ASSERT_TRUE(script->Ok()) << script->ErrorTexts().front();
        for (int i = 0; i < runs; ++i) {
            // A compile of its own now and then, as hosts compile scripts again.
            if (i % 50 == 0)
                script = TCompiler(TestEnvironment()).Compile(kScript);
            TInterpreter interpreter(script);
            interpreter.Bind("CreateStrings",
                [](TValues&) { return TValue::OfHost(std::make_shared<TCounted>()); });
            EXPECT_FALSE(interpreter.Run());
            EXPECT_EQ(interpreter.Error()->Message, "Division by zero");
            // Event calls after the main block reuse the frames it left behind.
            EXPECT_TRUE(interpreter.Call("Work", { TValue::OfString("e") }));
        }
    }

    TEST(InterpreterLeaks, UnderValgrind)
    {
        if (std::getenv("QUORVANE_LEAK_RUNS"))
            GTEST_SKIP() << "inside the valgrind run";
        if (std::system("command -v valgrind > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "valgrind is not installed";
        std::string command = "QUORVANE_LEAK_RUNS=300 valgrind -q --leak-check=full "
                              "--errors-for-leak-kinds=definite,indirect --error-exitcode=9 "
                              "/proc/"
            + std::to_string(getpid())
            + "/exe --gtest_filter=InterpreterLeaks.ManyShortScripts > /dev/null 2>&1";
        int status = std::system(command.c_str());
        EXPECT_EQ(WEXITSTATUS(status), 0) << "valgrind found leaks or errors";
    }

} // namespace
} // namespace pascalscript::test
