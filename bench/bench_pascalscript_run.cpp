// Running scripts: small programs in our interpreter beside python3 running the same
// algorithm in the same run (the python figures are the time python itself measured,
// without its start-up) with the ratio of the two (python's time over ours: above 1, ours
// is faster), and one event call into a loaded
// script.

#include "platform/pascalscript/Compiler.h"
#include "platform/pascalscript/Environment.h"
#include "platform/pascalscript/Interpreter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <unistd.h>
#include <cstdio>
#include <string>

namespace {

using namespace pascalscript;

struct TProgramPair {
    const char* Script;
    const char* Python; // prints the seconds its work took
};

const TProgramPair kCount {
    "var i, n: Integer;\nbegin\n  n := 0;\n  for i := 1 to 10000000 do n := n + 1;\nend.",
    "n = 0\nfor i in range(1, 10000001):\n    n = n + 1\n"
};
const TProgramPair kFib { "function Fib(n: Integer): Integer;\nbegin\n  if n < 2 then Result := n "
                          "else Result := Fib(n - 1) + Fib(n - 2);\nend;\n"
                          "begin\n  Fib(27);\nend.",
    "def fib(n):\n    return n if n < 2 else fib(n - 1) + fib(n - 2)\nfib(27)\n" };
const TProgramPair kStrings { "var s: string; i: Integer;\nbegin\n  s := '';\n  for i := 1 to "
                              "100000 do s := s + IntToStr(i) + ',';\nend.",
    "def build():\n    s = ''\n    for i in range(1, 100001):\n        s += str(i) + ','\n    "
    "return s\n"
    "build()\n" };
const TProgramPair kSort {
    "var a: array of Integer; i, seed: Integer;\n"
    "procedure Sort(l, r: Integer);\nvar i, j, p, t: Integer;\nbegin\n"
    "  i := l; j := r; p := a[(l + r) div 2];\n"
    "  while i <= j do begin\n    while a[i] < p do Inc(i);\n    while a[j] > p do Dec(j);\n"
    "    if i <= j then begin t := a[i]; a[i] := a[j]; a[j] := t; Inc(i); Dec(j); end;\n  end;\n"
    "  if l < j then Sort(l, j);\n  if i < r then Sort(i, r);\nend;\n"
    "begin\n  SetLength(a, 100000); seed := 1;\n"
    "  for i := 0 to 99999 do begin seed := (seed * 1103515245 + 12345) mod 2147483648; if seed < "
    "0 then seed := -seed; a[i] := seed; end;\n"
    "  Sort(0, 99999);\nend.",
    "a = [0] * 100000\nseed = 1\nfor i in range(100000):\n    seed = (seed * 1103515245 + 12345) % "
    "2147483648\n    a[i] = seed\n"
    "def sort(l, r):\n    i = l; j = r; p = a[(l + r) // 2]\n    while i <= j:\n        while a[i] "
    "< p: i += 1\n        while a[j] > p: j -= 1\n"
    "        if i <= j:\n            a[i], a[j] = a[j], a[i]; i += 1; j -= 1\n    if l < j: "
    "sort(l, j)\n    if i < r: sort(i, r)\nsort(0, 99999)\n"
};

std::shared_ptr<const TCompiledScript> Compile(const char* iText)
{
    auto env = std::make_shared<TEnvironment>();
    std::shared_ptr<const TCompiledScript> script = TCompiler(env).Compile(iText);
    if (!script->Ok())
        std::fprintf(stderr, "%s\n", script->ErrorTexts().front().c_str());
    return script;
}

// The seconds python3 takes for the same work, as python itself measures it.
double RunPython(const TProgramPair* iPair)
{
    std::string code
        = std::string("import sys, time\nsys.setrecursionlimit(100000)\nt0 = time.perf_counter()\n")
        + iPair->Python + "print(time.perf_counter() - t0)\n";
    std::string path = "/tmp/quorvane_bench_" + std::to_string(getpid()) + ".py";
    FILE* file = std::fopen(path.c_str(), "w");
    std::fputs(code.c_str(), file);
    std::fclose(file);
    double seconds = 0;
    FILE* pipe = popen(("python3 " + path).c_str(), "r");
    if (!pipe || std::fscanf(pipe, "%lf", &seconds) != 1)
        seconds = 0;
    if (pipe)
        pclose(pipe);
    std::remove(path.c_str());
    return seconds;
}

// Each iteration runs the program in ours and in python3; the time shown is ours, the
// counters give python's and the ratio of python's to ours (above 1: ours is faster).
void RunBoth(benchmark::State& ioState, const TProgramPair* iPair)
{
    auto script = Compile(iPair->Script);
    double ours = 0, python = 0;
    for (auto _ : ioState) {
        auto start = std::chrono::steady_clock::now();
        TInterpreter interpreter(script);
        if (!interpreter.Run())
            ioState.SkipWithError(interpreter.Error()->ToString().c_str());
        double seconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ioState.SetIterationTime(seconds);
        ours += seconds;
        double theirs = RunPython(iPair);
        if (theirs <= 0)
            ioState.SkipWithError("python3 did not run");
        python += theirs;
    }
    auto n = static_cast<double>(ioState.iterations());
    ioState.counters["python_ms"] = n > 0 ? python / n * 1000 : 0;
    ioState.counters["ratio"] = ours > 0 ? python / ours : 0;
}

BENCHMARK_CAPTURE(RunBoth, Count1e7, &kCount)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunBoth, Fib27, &kFib)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunBoth, Strings1e5, &kStrings)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunBoth, Sort1e5, &kSort)->UseManualTime()->Unit(benchmark::kMillisecond);

// One event call into a loaded script: a procedure with a parameter that touches its
// globals.
void EventCall(benchmark::State& ioState)
{
    auto script = Compile(
        "var gCount: Integer; gLast: string;\n"
        "procedure OnEvent(const iName: string);\nbegin\n  Inc(gCount);\n  gLast := iName;\nend;\n"
        "begin\nend.");
    TInterpreter interpreter(script);
    interpreter.Run();
    for (auto _ : ioState)
        interpreter.Call("OnEvent", { TValue::OfString("TRACK_START") });
}
BENCHMARK(EventCall)->Unit(benchmark::kMicrosecond);

} // namespace
