// The object lock on the paths every getter and setter takes.
//
// BM_ObjectRead: a field read (BeginRead/EndRead) with nobody else on the lock.
// BM_ObjectUpdate: an update that changes nothing (BeginUpdate/EndUpdate, outermost).
// BM_ObjectTimedUpdate: the same with a time limit, as the message thread locks an object.
// BM_ObjectJoinsSharedLock: a new object that joins a shared lock, as a list takes over an
// item, dropped again.

#include "core/InstanceDataIntf.h"
#include "core/Mutex.h"
#include "core/UpdateObject.h"

#include "support/InstanceStub.h"

#include <benchmark/benchmark.h>

namespace {

class TLockBenchObject : public TUpdateObject {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TLockBenchObject, TUpdateObject>("TLockBenchObject");
        return sInfo;
    }
    using TUpdateObject::TUpdateObject;

    int GetValue() { return ReadField(fValue); }
    void SetValue(int iValue) { UpdateField(fValue, iValue, 1); }

private:
    int fValue = 7;
};

struct TLockBench {
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }

    TInstanceStub<> fInstance;
};

TLockBench& Bench()
{
    static TLockBench sBench;
    return sBench;
}

void BM_ObjectRead(benchmark::State& state)
{
    auto* object = NewObject<TLockBenchObject>(Bench().Instance());
    Ref<IUpdateObject> ref(object);
    for (auto _ : state)
        benchmark::DoNotOptimize(object->GetValue());
}
BENCHMARK(BM_ObjectRead);

void BM_ObjectUpdate(benchmark::State& state)
{
    auto* object = NewObject<TLockBenchObject>(Bench().Instance());
    Ref<IUpdateObject> ref(object);
    for (auto _ : state)
        object->SetValue(7);
}
BENCHMARK(BM_ObjectUpdate);

void BM_ObjectTimedUpdate(benchmark::State& state)
{
    auto* object = NewObject<TLockBenchObject>(Bench().Instance());
    Ref<IUpdateObject> ref(object);
    for (auto _ : state) {
        benchmark::DoNotOptimize(object->BeginUpdateWithTimeout(100));
        object->EndUpdate();
    }
}
BENCHMARK(BM_ObjectTimedUpdate);

void BM_ObjectJoinsSharedLock(benchmark::State& state)
{
    Ref<IMutex> shared(new TMutex);
    for (auto _ : state) {
        Ref<IUpdateObject> object(NewObject<TLockBenchObject>(Bench().Instance()));
        object->SetSharedLock(shared);
        benchmark::DoNotOptimize(object.get());
    }
}
BENCHMARK(BM_ObjectJoinsSharedLock);

} // namespace
