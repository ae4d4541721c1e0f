// Message delivery through the shared worker "DispatchThread".
//
// Each of 10,000 observed objects has a default queue; a message reaches its handler through
// the object's lock, as every queued message does.
// BM_Throughput posts 1,000,000 messages round-robin to the 10,000 objects from one
// thread and waits until the worker has handed all of them on: messages per second, and
// the median and 99th percentile of the time from posting to the handler (queueing
// included, so these grow with the burst).
// BM_IdleLatency posts one message at a time to one of the 10,000 queues and waits for it:
// the delivery latency with the worker otherwise idle (goal: 99th percentile under 1 ms).

#include "core/BaseMessage.h"
#include "core/InstanceDataIntf.h"
#include "core/UpdateObject.h"
#include "support/InstanceStub.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

using TBenchInstance = TInstanceStub<>;

constexpr int kObjects = 10000;

struct TSetup;

class TBenchObject : public TUpdateObject {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TBenchObject, TUpdateObject>(
            "TBenchObject", Attributes(MessageQueueTypeAttribute(mqtDefault)));
        return sInfo;
    }
    using TUpdateObject::TUpdateObject;
    TSetup* fSetup = nullptr;

protected:
    void HandleMessageEx(
        const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast) override;
};

struct TSetup {
    TBenchInstance fInstance;
    std::vector<Ref<TBenchObject>> fObjects;
    std::vector<TMessageHandle> fHandles;
    std::vector<std::int64_t> fLatencyNs;
    std::atomic<std::int64_t> fDelivered { 0 };

    explicit TSetup(std::size_t iMessages)
        : fLatencyNs(iMessages, 0)
    {
        fObjects.reserve(kObjects);
        for (int i = 0; i < kObjects; ++i) {
            Ref<TBenchObject> object(NewObject<TBenchObject>(&fInstance));
            object->fSetup = this;
            fHandles.push_back(object->GetMessageHandle());
            fObjects.push_back(std::move(object));
        }
    }

    void Delivered(const Ref<IBaseMessage>& iMessage)
    {
        const std::int64_t now = NowNs();
        const auto index = static_cast<std::size_t>(iMessage->GetData(0).toLongLong());
        fLatencyNs[index] = now - iMessage->GetData(1).toLongLong();
        fDelivered.fetch_add(1, std::memory_order_release);
    }

    // Message iIndex (its latency sample) to object iObject.
    void Post(std::size_t iIndex, std::size_t iObject)
    {
        const TMessageHandle handle = fHandles[iObject % kObjects];
        fInstance.fDispatcher.PostMessage(handle,
            TBaseMessage::New(
                1, "CHANGE", { QVariant(qlonglong(iIndex)), QVariant(qlonglong(NowNs())) }));
    }

    void WaitDelivered(std::int64_t iCount)
    {
        while (fDelivered.load(std::memory_order_acquire) < iCount)
            std::this_thread::yield();
    }

    void Report(benchmark::State& ioState)
    {
        std::vector<std::int64_t> sorted = fLatencyNs;
        std::sort(sorted.begin(), sorted.end());
        auto at = [&](double q) {
            return static_cast<double>(sorted[static_cast<std::size_t>(q * (sorted.size() - 1))])
                / 1000.0;
        };
        ioState.counters["median_us"] = at(0.5);
        ioState.counters["p99_us"] = at(0.99);
        ioState.counters["max_us"] = at(1.0);
    }
};

void TBenchObject::HandleMessageEx(
    const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast)
{
    TUpdateObject::HandleMessageEx(iMessage, iRemaining, iIsLast);
    fSetup->Delivered(iMessage);
}

void BM_Throughput(benchmark::State& ioState)
{
    constexpr std::size_t kMessages = 1000000;
    for (auto _ : ioState) {
        ioState.PauseTiming();
        TSetup setup(kMessages);
        ioState.ResumeTiming();
        const auto start = Clock::now();
        for (std::size_t i = 0; i < kMessages; ++i)
            setup.Post(i, i);
        setup.WaitDelivered(kMessages);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        ioState.PauseTiming();
        ioState.counters["msgs_per_s"] = static_cast<double>(kMessages) / seconds;
        setup.Report(ioState);
        ioState.ResumeTiming();
    }
}
BENCHMARK(BM_Throughput)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IdleLatency(benchmark::State& ioState)
{
    constexpr std::size_t kMessages = 20000;
    for (auto _ : ioState) {
        ioState.PauseTiming();
        TSetup setup(kMessages);
        ioState.ResumeTiming();
        for (std::size_t i = 0; i < kMessages; ++i) {
            setup.Post(i, i * 7919); // spread over the objects
            setup.WaitDelivered(static_cast<std::int64_t>(i) + 1);
            std::this_thread::sleep_for(
                std::chrono::microseconds(50)); // let the worker fall asleep
        }
        ioState.PauseTiming();
        setup.Report(ioState);
        ioState.ResumeTiming();
    }
}
BENCHMARK(BM_IdleLatency)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
