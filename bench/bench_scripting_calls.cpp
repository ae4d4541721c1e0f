// A script calling a bound method of a program object a million times, beside the same
// loop calling a function of the script itself: the per-call cost of the binding (slot
// dispatch, argument conversion, the native call) over that of the interpreter's own
// call. Goal: a bound call under 1 µs ("calls_per_us" of at least 1).

#include "core/InstanceDataIntf.h"
#include "scripting/QuorvaneScript.h"

#include "app/Factory.h"
#include "app/FactoryCreators.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "support/InstanceStub.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr int kCalls = 1000000;

struct TBenchHost {
    TBenchHost()
    {
        factory = std::make_unique<TFactory>(&instance, PlaylistFactoryCreators());
        instance.UseFactory(factory.get());
        playlist = factory->CreatePlaylist();
        Ref<IPlaylistItem> item = factory->CreateDummyPlaylistItem();
        item->SetTitle(QStringLiteral("bench"));
        playlist->Add(Ref<IInterface>(item.get()));
    }
    TInstanceStub<> instance;
    std::unique_ptr<TFactory> factory;
    Ref<IPlaylist> playlist;
};

// Runs the compiled script once per iteration and reports the time of one call.
void RunCalls(benchmark::State& ioState, const QString& iText)
{
    TBenchHost host;
    TQuorvaneScript script(Ref<IInstanceData>(&host.instance), host.playlist);
    script.SetText(iText.arg(kCalls));
    script.Compile();
    double seconds = 0;
    for (auto _ : ioState) {
        const auto start = std::chrono::steady_clock::now();
        script.Execute();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double nanoseconds = seconds * 1e9 / (double(kCalls) * double(ioState.iterations()));
    ioState.counters["ns_per_call"] = benchmark::Counter(nanoseconds);
    ioState.counters["calls_per_us"] = benchmark::Counter(1000.0 / nanoseconds);
}

// GetCount of IBaseList on the playlist, through three interfaces of its chain.
void BoundMethodCall(benchmark::State& ioState)
{
    RunCalls(ioState,
        QStringLiteral("var p: IPlaylist; i, n: integer;\n"
                       "begin\n  p := CurrentPlaylist;\n  n := 0;\n"
                       "  for i := 1 to %1 do n := n + p.GetCount;\nend."));
}
BENCHMARK(BoundMethodCall)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same loop calling a function the script defines.
void ScriptFunctionCall(benchmark::State& ioState)
{
    RunCalls(ioState,
        QStringLiteral("function Count: integer;\nbegin\n  Result := 1;\nend;\n\n"
                       "var i, n: integer;\n"
                       "begin\n  n := 0;\n  for i := 1 to %1 do n := n + Count;\nend."));
}
BENCHMARK(ScriptFunctionCall)->Unit(benchmark::kMillisecond)->Iterations(3);

// A bound call with a string argument and a string result (a conversion each way).
void BoundMethodWithText(benchmark::State& ioState)
{
    RunCalls(ioState,
        QStringLiteral("var it: IPlaylistItem; i: integer; s: string;\n"
                       "begin\n  it := CurrentPlaylist.GetItem(0);\n"
                       "  for i := 1 to %1 do s := it.GetTitle;\nend."));
}
BENCHMARK(BoundMethodWithText)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
