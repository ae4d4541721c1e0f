// Scripts that must not compile, each with the messages and positions it must give.

#include "ScriptTestHost.h"

#include <gtest/gtest.h>

#include <map>

namespace pascalscript::test {
namespace {

    struct TBadScript {
        const char* Name;
        std::string Text;
        std::vector<std::string> Messages;
    };

    std::ostream& operator<<(std::ostream& ioStream, const TBadScript& iCase)
    {
        return ioStream << iCase.Name;
    }

    class BadScript : public ::testing::TestWithParam<TBadScript> { };

    TEST_P(BadScript, GivesItsMessages)
    {
        static const std::map<std::string, std::string> includes {
            { "bad.qvs", "// an include with an error\nprocedure P;\nbegin\n  y := 1;\nend;\n" },
            { "self.qvs", "{$I self.qvs}" },
            { "open.qvs", "{$IFDEF X}\n" },
        };
        TCompiler compiler(TestEnvironment());
        compiler.SetIncludeResolver(
            [](const std::string& iName, const std::string&) -> std::optional<TIncludeFile> {
                if (iName == "throws.qvs")
                    throw std::runtime_error("unreadable");
                auto found = includes.find(iName);
                if (found == includes.end())
                    return std::nullopt;
                return TIncludeFile { found->first, found->second };
            });
        auto script = compiler.Compile(GetParam().Text);
        EXPECT_FALSE(script->Ok());
        EXPECT_EQ(script->Program(), nullptr);
        EXPECT_EQ(script->ErrorTexts(), GetParam().Messages);
    }

    std::string Deep(int iDepth)
    {
        return "var a: Integer; begin a := " + std::string(static_cast<size_t>(iDepth), '(') + "1"
            + std::string(static_cast<size_t>(iDepth), ')') + "; end.";
    }

    INSTANTIATE_TEST_SUITE_P(Lexer, BadScript,
        ::testing::Values(TBadScript { "UnterminatedString", "begin\n  WriteLn('open);\nend.",
                              { "(2,11) Unterminated string" } },
            TBadScript { "UnterminatedComment", "begin { never closed\nend.",
                { "(1,7) Unterminated comment" } },
            TBadScript { "InvalidCharacter", "begin\n  WriteLn(?);\nend.",
                { "(2,11) Invalid character '?'" } },
            TBadScript { "InvalidHex", "const X = $G1; begin end.", { "(1,11) Invalid number" } },
            TBadScript { "NumberTooLarge", "const X = 99999999999999999999; begin end.",
                { "(1,11) Integer constant too large" } },
            TBadScript { "BadCharacterCode", "const X = #; begin end.",
                { "(1,11) Invalid character code" } }),
        ::testing::PrintToStringParamName());

    INSTANTIATE_TEST_SUITE_P(Preprocessor, BadScript,
        ::testing::Values(TBadScript { "MissingInclude", "{$I nothere.qvs}\nbegin end.",
                              { "(1,1) Cannot find include file 'nothere.qvs'" } },
            TBadScript { "ResolverThrows", "begin\n{$I throws.qvs}\nend.",
                { "(2,1) Cannot find include file 'throws.qvs'" } },
            TBadScript { "ErrorInsideInclude", "{$I bad.qvs}\nbegin\n  P;\nend.",
                { "bad.qvs(4,3) Unknown identifier 'y'" } },
            TBadScript { "IncludeOfItself", "{$I self.qvs}\nbegin end.",
                { "self.qvs(1,1) Includes nested too deeply at 'self.qvs'" } },
            TBadScript { "MissingEndif", "begin\n{$IFDEF X}\nend.", { "(3,5) Missing {$ENDIF}" } },
            TBadScript { "ConditionOpenInInclude", "{$I open.qvs}\n{$ENDIF}\nbegin end.",
                { "open.qvs(2,1) Missing {$ENDIF}" } },
            TBadScript {
                "ElseWithoutIfdef", "{$ELSE}\nbegin end.", { "(1,1) {$ELSE} without {$IFDEF}" } },
            TBadScript { "EndifWithoutIfdef", "begin end.\n{$ENDIF}",
                { "(2,1) {$ENDIF} without {$IFDEF}" } },
            TBadScript { "UnknownDirective", "{$MODE objfpc}\nbegin end.",
                { "(1,1) Unknown directive 'MODE'" } }),
        ::testing::PrintToStringParamName());

    INSTANTIATE_TEST_SUITE_P(Parser, BadScript,
        ::testing::Values(TBadScript { "MissingCondition", "begin if then end.",
                              { "(1,10) Expression expected but 'then' found" } },
            TBadScript { "MissingSemicolon", "var a: Integer\nbegin end.",
                { "(2,1) ';' expected but 'begin' found" } },
            TBadScript {
                "MissingFinalDot", "begin end", { "(1,10) Unexpected end of file, '.' expected" } },
            TBadScript { "StatementsWithoutSeparator",
                "begin\n  WriteLn('a')\n  WriteLn('b');\nend.",
                { "(3,3) ';' expected but 'WriteLn' found" } },
            TBadScript {
                "Goto", "label 1;\nbegin end.", { "(1,1) Labels and goto are not supported" } },
            TBadScript {
                "TooDeep", Deep(400), { "(1," + std::to_string(361) + ") Nesting too deep" } }),
        ::testing::PrintToStringParamName());

    INSTANTIATE_TEST_SUITE_P(Checker, BadScript,
        ::testing::Values(TBadScript { "UnknownIdentifier", "begin\n  x := 1;\nend.",
                              { "(2,3) Unknown identifier 'x'" } },
            TBadScript { "TwoErrors", "var a: Integer;\nbegin\n  a := 'text';\n  b := a;\nend.",
                { "(3,8) Incompatible types: got 'String', expected 'Integer'",
                    "(4,3) Unknown identifier 'b'" } },
            TBadScript { "DuplicateIdentifier", "var a, A: Integer;\nbegin end.",
                { "(1,8) Duplicate identifier 'A'" } },
            TBadScript { "ConditionNotBoolean", "begin\n  if 1 then ;\nend.",
                { "(2,6) Incompatible types: got 'Integer', expected 'Boolean'" } },
            TBadScript { "VarParameterNeedsVariable",
                "procedure P(var X: Integer); begin end;\nbegin\n  P(1);\nend.",
                { "(3,5) Variable required" } },
            TBadScript { "VarParameterNeedsSameType",
                "procedure P(var X: Integer); begin end;\nvar b: Byte;\nbegin\n  P(b);\nend.",
                { "(4,5) Incompatible types for var parameter: got 'Byte', expected 'Integer'" } },
            TBadScript { "ConstParameterIsReadOnly",
                "procedure P(const X: Integer);\nbegin\n  X := 2;\nend;\nbegin end.",
                { "(3,3) Read-only variable cannot be assigned" } },
            TBadScript { "LoopCounterIsReadOnly",
                "var i: Integer;\nbegin\n  for i := 1 to 3 do\n    i := 5;\nend.",
                { "(4,5) Read-only variable cannot be assigned" } },
            TBadScript { "NotEnoughParameters", "begin\n  WriteLn;\nend.",
                { "(2,3) Not enough parameters" } },
            TBadScript { "TooManyParameters", "begin\n  WriteLn('a', 'b');\nend.",
                { "(2,16) Too many parameters" } },
            TBadScript {
                "BreakOutsideLoop", "begin\n  Break;\nend.", { "(2,3) Break outside a loop" } },
            TBadScript { "ExitValueInProcedure",
                "procedure P;\nbegin\n  Exit(1);\nend;\nbegin end.",
                { "(3,8) Exit with a value outside a function" } },
            TBadScript { "ProcedureHasNoValue",
                "procedure P; begin end;\nvar a: Integer;\nbegin\n  a := P;\nend.",
                { "(4,8) Expression has no value" } },
            TBadScript { "ProceduralVariableNeedsArguments",
                "var f: procedure(x: Integer);\nbegin\n  f;\nend.",
                { "(3,3) Not enough parameters" } },
            TBadScript { "FieldIsNoStatement",
                "var r: record X: Integer; end;\nbegin\n  r.X;\nend.",
                { "(3,5) Illegal statement" } },
            TBadScript { "CastIsNoStatement", "var a: Integer;\nbegin\n  Integer(a);\nend.",
                { "(3,3) Illegal statement" } },
            TBadScript { "IllegalStatement", "var a: Integer;\nbegin\n  a;\nend.",
                { "(3,3) Illegal statement" } },
            TBadScript { "AssignToConstant", "const C = 1;\nbegin\n  C := 2;\nend.",
                { "(3,3) Variable required" } },
            TBadScript { "ByteOutOfRange", "var b: Byte;\nbegin\n  b := 300;\nend.",
                { "(3,8) Constant 300 out of range for 'Byte'" } },
            TBadScript { "LongWordIntoInteger", "var i: Integer;\nbegin\n  i := cdAllBits;\nend.",
                { "(3,8) Constant 4294967295 out of range for 'Integer'" } },
            TBadScript { "ConstantDivisionByZero", "const X = 10 div (5 - 5);\nbegin end.",
                { "(1,14) Division by zero" } },
            TBadScript { "ConstantOverflow", "const X = $7FFFFFFFFFFFFFFF + 1;\nbegin end.",
                { "(1,29) Overflow in constant expression" } },
            TBadScript { "NotAConstant", "var v: Integer;\nconst X = v;\nbegin end.",
                { "(2,11) Constant expression expected" } },
            TBadScript { "DuplicateCaseLabel",
                "var i: Integer;\nbegin\n  case i of\n    1..5: ;\n    4: ;\n  end;\nend.",
                { "(5,5) Duplicate case label" } },
            TBadScript { "ForwardWithoutBody", "procedure P; forward;\nbegin end.",
                { "(1,11) Forward declaration 'P' has no body" } },
            TBadScript { "ForwardHeaderDiffers",
                "procedure P(A: Integer); forward;\nprocedure P(A: string);\nbegin end;\nbegin "
                "end.",
                { "(2,11) Header of 'P' differs from its forward declaration" } },
            TBadScript { "StaticIndexOutOfRange",
                "var g: array[1..3] of Integer;\nbegin\n  g[4] := 0;\nend.",
                { "(3,5) Index 4 out of range" } },
            TBadScript { "SetElementOutOfRange", "var s: set of Byte;\nbegin\n  s := [256];\nend.",
                { "(3,9) Set elements must have ordinals from 0 to 255" } },
            TBadScript { "SetOfLargeRange", "type T = set of Integer;\nbegin end.",
                { "(1,17) Set elements must have ordinals from 0 to 255" } },
            TBadScript { "RaiseNeedsObject", "begin\n  raise 5;\nend.",
                { "(2,9) Exception object expected, got 'Integer'" } },
            TBadScript { "HandlerNeedsClass", "begin\n  try except on E: Integer do ; end;\nend.",
                { "(2,20) Class type expected" } },
            TBadScript { "WithNeedsRecord", "var i: Integer;\nbegin\n  with i do ;\nend.",
                { "(3,8) Record, interface or class expected, got 'Integer'" } },
            TBadScript { "ProceduralSignatureDiffers",
                "type TF = function(A: Integer): Integer;\nprocedure P(A: Integer); begin "
                "end;\nvar f: TF;\nbegin\n  f := P;\nend.",
                { "(5,8) Incompatible types: got 'procedure', expected 'TF'" } },
            TBadScript { "InterfaceNeedsCast",
                "var u: IUnknown; p: IPlaylist;\nbegin\n  p := u;\nend.",
                { "(3,8) Incompatible types: got 'IUnknown', expected 'IPlaylist'" } },
            TBadScript { "UnknownMember", "var p: IPlaylist;\nbegin\n  p.Shuffle;\nend.",
                { "(3,5) Unknown identifier 'Shuffle' in 'IPlaylist'" } },
            TBadScript { "MethodOfUnknownType",
                "var p: IPlaylist;\nbegin\n  p.Traverse(nil);\nend.",
                { "(3,5) Unknown identifier 'Traverse' in 'IPlaylist'" } },
            TBadScript { "Placeholder",
                "var p: IPlaylist;\nbegin\n  "
                "p.FilteredMethod_3F2A9C4D5E6F708192A3B4C5D6E7F801;\nend.",
                { "(3,5) Method 'FilteredMethod_3F2A9C4D5E6F708192A3B4C5D6E7F801' cannot be called "
                  "from scripts" } },
            TBadScript { "OperatorOnWrongTypes", "var r: Double;\nbegin\n  r := r div 2;\nend.",
                { "(3,10) Operator 'div' cannot be applied to 'Double' and 'Integer'" } },
            TBadScript { "TypeIsNotAValue", "var i: Integer;\nbegin\n  i := Integer;\nend.",
                { "(3,8) Type 'Integer' is not a value" } },
            TBadScript { "InvalidCast", "var s: string;\nbegin\n  s := string(1.5);\nend.",
                { "(3,8) Invalid type cast from 'Extended' to 'String'" } },
            TBadScript { "UnknownType", "var x: TNothing;\nbegin end.",
                { "(1,8) Unknown type 'TNothing'" } }),
        ::testing::PrintToStringParamName());

} // namespace
} // namespace pascalscript::test
