// The MIDI remote's latency: from a note-on handed to the module on a port's thread to the
// "EXECUTE" of its command reaching an observer of the remote controller, through the
// remote's queue on the shared worker and the controller's. The port is a stand-in (the
// machine offers no ALSA sequencer), so the figure leaves out the sequencer's own hop.
// Reported: the median and the 99th percentile in microseconds (goal: p99 under 1 ms).

#include "BenchLoad.h"
#include "remotes/MidiTestSupport.h"

#include "remotes/MidiCommand.h"
#include "remotes/MidiModule.h"
#include "remotes/MidiRemote.h"

#include "app/ModuleList.h"
#include "app/RemoteController.h"
#include "core/BaseMessage.h"
#include "support/InstanceStub.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

class TBenchInstance : public TInstanceStub<> {
public:
    Ref<IModuleList> GetModules() override { return Ref<IModuleList>(fModules.get()); }
    Ref<IRemoteController> GetRemoteController() override { return fController; }

    Ref<TModuleList> fModules { new TModuleList };
    Ref<IRemoteController> fController;
};

void BM_MidiNoteToCommand(benchmark::State& ioState)
{
    TBenchInstance instance;
    auto input = std::make_unique<miditest::TFakeMidiInput>(QStringList { "Keys" });
    miditest::TFakeMidiInput* keys = input.get();
    Ref<TMidiModule> module(NewObject<TMidiModule>(instance.Instance(), std::move(input)));
    instance.fModules->Add(Ref<IModule>(module.get()));
    instance.fController
        = Ref<IRemoteController>(NewObject<TRemoteController>(instance.Instance(), false));

    std::mutex lock;
    std::condition_variable arrived;
    int executed = 0;
    const Ref<IMessageDispatcher> dispatcher = instance.GetMessageDispatcher();
    const TMessageHandle observer = dispatcher->CreateQueue(
        [&](const Ref<IBaseMessage>& iMessage) {
            if (iMessage->GetMessageType() != QLatin1String("EXECUTE"))
                return;
            std::lock_guard guard(lock);
            ++executed;
            arrived.notify_all();
        },
        false);
    Supports<IObservable>(instance.fController)->AddObserver(observer);

    Ref<TMidiRemote> remote(NewObject<TMidiRemote>(instance.Instance()));
    remote->GetCommands()->Add(Ref<IInterface>(miditest::NewMidiCommand(
        instance.Instance(), 0x90, 0x24, dcGreater, 0, QStringLiteral("PLAYER 1-1 START"))
                                                   .get()));
    instance.fController->Add(Ref<IRemote>(remote.get()));
    instance.fController->SetActive(true);

    std::vector<double> micros;
    for (auto _ : ioState) {
        const auto start = std::chrono::steady_clock::now();
        int expected = 0;
        {
            std::lock_guard guard(lock);
            expected = executed + 1;
        }
        keys->Send(0, { 0x90, 0x24, 0x64 });
        std::unique_lock guard(lock);
        arrived.wait(guard, [&] { return executed >= expected; });
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        ioState.counters["median_us"] = micros[micros.size() / 2];
        ioState.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    ioState.SetLabel(LoadAverageLabel());

    instance.fController->SetActive(false);
    instance.fController->Clear();
    dispatcher->DeleteQueue(observer);
    module->Finalize();
    instance.fController = nullptr;
}

} // namespace

BENCHMARK(BM_MidiNoteToCommand)->Iterations(2000)->UseRealTime();
