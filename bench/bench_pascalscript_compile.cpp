// Compiling scripts: a 5,000-line script against a host environment the size of the
// program's bindings (180 interfaces, thousands of method texts). The environment is
// built once and shared; building it is measured apart to show what a compile saves by
// not replaying the registrations.

#include "platform/pascalscript/Compiler.h"
#include "platform/pascalscript/Environment.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace pascalscript;

// Generates a host environment and a matching Pascal script, then times the compiler on the script
// and the building of the environment separately. The script uses names that the environment
// registers, such as IHost5, TItemKinds, ikSong and WriteLn, so a change to one side must keep the
// other compiling. No script is run here.
constexpr int kInterfaces = 180;
constexpr int kMethods = 20;

std::string Guid(int iNumber)
{
    char text[64];
    // Guid(1) gives "{00000001-0000-4000-8000-000000000001}", 38 characters, so each interface
    // number yields its own identifier.
    std::snprintf(text, sizeof text, "{%08X-0000-4000-8000-%012X}", iNumber, iNumber);
    return text;
}

std::shared_ptr<TEnvironment> BuildHostEnvironment()
{
    auto env = std::make_shared<TEnvironment>();
    env->AddType("TTimeValue", "double");
    env->AddType("TItemKind", "( ikSong, ikJingle, ikSpot, ikText )");
    env->AddType("TItemKinds", "set of TItemKind");
    env->AddFunction("procedure WriteLn(const S: string);");
    TType* previous = nullptr;
    for (int i = 0; i < kInterfaces; ++i) {
        std::string name = "IHost" + std::to_string(i);
        // Every third interface starts afresh from IUNKNOWN and the next two each derive from the
        // one before: IHost3 from IUNKNOWN, IHost4 from IHost3, IHost5 from IHost4.
        TType* type
            = env->AddInterface(previous && i % 3 ? previous->Name : "IUNKNOWN", Guid(i + 1), name);
        for (int m = 0; m < kMethods; ++m) {
            // Even numbers make Set procedures, odd ones Get functions. The Set texts name the
            // interface itself as a parameter type, so it has to be added before its methods.
            std::string method = m % 2 ? "Function Get" + std::to_string(m)
                    + "( iIndex : integer; const iName : string) : TTimeValue"
                                       : "Procedure Set" + std::to_string(m)
                    + "( iValue : TItemKinds; out oResult : " + name + ")";
            env->RegisterMethod(type, method);
        }
        previous = type;
    }
    // Follows the loop, when all the interfaces are known to the environment.
    env->AddInterfaceIdConstants();
    return env;
}

// About 5,000 lines: routines with loops, cases, records, sets and interface calls.
std::string LargeScript()
{
    std::string text = "type\n  TPoint = record\n    X, Y: Integer;\n    Name: string;\n  "
                       "end;\n\nvar\n  gTotal: Int64;\n"
                       "  gHost: IHost5;\n  gNames: array of string;\n\n";
    int routine = 0;
    // The opening has 11 lines and each routine 39, so the loop stops after 128 routines (Work0 to
    // Work127) at 5,003 lines; the main block brings the text to 5,009.
    while (std::count(text.begin(), text.end(), '\n') < 4980) {
        std::string n = std::to_string(routine++);
        text += "function Work" + n
            + "(const iText: string; var ioCount: Integer; iKinds: TItemKinds): Int64;\n"
              "var\n  I, J: Integer;\n  P: TPoint;\n  S: string;\nbegin\n  Result := 0;\n"
              "  for I := 1 to Length(iText) do\n  begin\n    case Ord(iText[I]) mod 4 of\n"
              "      0: Inc(ioCount);\n      1, 2: Result := Result + I * 2;\n    else\n      "
              "Dec(ioCount);\n    end;\n"
              "  end;\n  J := 0;\n  while J < 10 do\n  begin\n    if ikSong in iKinds then\n      "
              "J := J + 2\n"
              "    else\n      Inc(J);\n  end;\n  with P do\n  begin\n    X := J;\n    Y := X * 3 "
              "- 1;\n"
              "    Name := 'point ' + IntToStr(Y) + #13#10;\n  end;\n  S := UpperCase(P.Name) + "
              "Copy(iText, 1, 3);\n"
              "  try\n    Result := Result + Length(S) + Round(gHost.Get1(J, S));\n  except\n    on E: "
              "Exception do\n"
              "      WriteLn(E.Message);\n  end;\nend;\n\n";
    }
    text += "var\n  Count: Integer;\nbegin\n  Count := 0;\n  gTotal := Work0('abc', Count, "
            "[ikSong, ikSpot]);\nend.\n";
    return text;
}

void BM_Compile5000Lines(benchmark::State& ioState)
{
    // Static because the benchmark library may call this function several times while it settles
    // the iteration count; the environment is built only once and stays out of the timed loop.
    static const std::shared_ptr<TEnvironment> env = BuildHostEnvironment();
    const std::string text = LargeScript();
    TCompiler compiler(env);
    // An untimed trial compile, so that a script with errors is reported instead of timing the
    // compiler's failure path.
    if (!compiler.Compile(text)->Ok()) {
        ioState.SkipWithError("the script does not compile");
        return;
    }
    for (auto _ : ioState) {
        auto script = compiler.Compile(text);
        benchmark::DoNotOptimize(script);
    }
    ioState.counters["lines"] = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
}
BENCHMARK(BM_Compile5000Lines)->Unit(benchmark::kMillisecond);

void BM_BuildHostEnvironment(benchmark::State& ioState)
{
    for (auto _ : ioState) {
        // Each environment is also released within the iteration, so the time covers building and
        // freeing it.
        auto env = BuildHostEnvironment();
        benchmark::DoNotOptimize(env);
    }
    // 180 interfaces with 20 methods each: 3,600 registrations per iteration.
    ioState.counters["methods"] = kInterfaces * kMethods;
}
BENCHMARK(BM_BuildHostEnvironment)->Unit(benchmark::kMillisecond);

} // namespace
