// Compiling a script through the script host: the bindings' tables (constants, types,
// interfaces and creator functions) are built once per process and then shared, so every
// compile after the first only collects its plugins' declarations and compiles its own
// text; the first one also builds the tables. A compile after the first should stay well
// under 20 ms.

#include "core/InstanceDataIntf.h"
#include "scripting/CoreScriptPlugin.h"
#include "scripting/QuorvaneScript.h"
#include "scripting/ScriptEnvironmentCache.h"
#include "scripting/ScriptImport.h"

#include "app/Factory.h"
#include "app/FactoryCreators.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "support/InstanceStub.h"
#include "playlist/PlaylistCreators.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// About a hundred lines: JSON building, a loop, a case and a few routines.
QString TypicalScript()
{
    QString text = QStringLiteral("var gTotal: integer;\n\n");
    for (int i = 0; i < 8; ++i)
        text += QStringLiteral("function Part%1(iItems: IPersistentArray): integer;\n"
                               "var i: integer; o: IPersistentObject;\nbegin\n  Result := 0;\n"
                               "  for i := 0 to iItems.GetCount - 1 do begin\n"
                               "    o := iItems.GetItem(i).AsObject;\n"
                               "    case o.FindInteger('kind', 0) of\n"
                               "      0: Result := Result + 1;\n"
                               "      1: Result := Result + MAX_REGION;\n"
                               "    else Result := Result - 1;\n    end;\n  end;\nend;\n\n")
                    .arg(i);
    text += QStringLiteral("var a: IPersistentArray;\nbegin\n  a := CreatePersistentArray;\n"
                           "  a.AddObject.SetNumber('kind', 1);\n");
    for (int i = 0; i < 8; ++i)
        text += QStringLiteral("  gTotal := gTotal + Part%1(a);\n").arg(i);
    text += QStringLiteral("end.\n");
    return text;
}

struct TBenchHost {
    TBenchHost()
    {
        factory = std::make_unique<TFactory>(&instance, PlaylistFactoryCreators());
        instance.UseFactory(factory.get());
    }
    TInstanceStub<> instance;
    std::unique_ptr<TFactory> factory;
};

void CompileAfterTheFirst(benchmark::State& ioState)
{
    TBenchHost host;
    const QString text = TypicalScript();
    {
        TQuorvaneScript first(Ref<IInstanceData>(&host.instance), Ref<IPlaylist>());
        first.SetText(text);
        first.Compile();
    }
    for (auto _ : ioState) {
        TQuorvaneScript script(Ref<IInstanceData>(&host.instance), Ref<IPlaylist>());
        script.SetText(text);
        script.Compile();
        benchmark::DoNotOptimize(script.Compiled());
    }
}
BENCHMARK(CompileAfterTheFirst)->Unit(benchmark::kMillisecond);

// What the cache saves: the tables of the core bindings built afresh.
void BuildBindingTables(benchmark::State& ioState)
{
    TBenchHost host;
    TQuorvaneScript script(Ref<IInstanceData>(&host.instance), Ref<IPlaylist>());
    struct TCollect : IScript {
        std::vector<std::unique_ptr<TScriptImport>> Imports;
        bool AddMethod(IInterface*, const QString&, TScriptFunction) override { return true; }
        bool AddFunction(const QString&, TScriptFunction) override { return true; }
        TScriptProc GetProcMethod(const QString&) override { return {}; }
        void CallProcedure(const pascalscript::TValue&, pascalscript::TValues) override { }
        void Sleep(std::uint32_t) override { }
        void AddPSPlugin(std::unique_ptr<TScriptImport> iImport) override
        {
            Imports.push_back(std::move(iImport));
        }
        void Compile() override { }
        void Execute() override { }
    } collect;
    script.Plugins().front()->OnCreate(collect);
    std::vector<const TScriptImport*> imports;
    for (const auto& import : collect.Imports)
        imports.push_back(import.get());
    for (auto _ : ioState)
        benchmark::DoNotOptimize(scriptenvironment::Build(imports, {}));
}
BENCHMARK(BuildBindingTables)->Unit(benchmark::kMillisecond);

} // namespace
