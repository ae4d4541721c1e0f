// The event scheduler's worker check and the recomputation of events.
//
// BM_CheckDue/2000: one check of the worker ("is the earliest event due?") on a list of
// 2,000 events, as it runs every 100 ms (goal: well under 1 ms).
// BM_CheckDueHalfImpossible/2000: the same with half of the events on dates that never
// come (31 February): they cost the check nothing.
// BM_RecomputeEvent/<kind>: one committed change of an event (its next execution found
// again): 0 an ordinary daily event, 1 a pattern that can never match, 2 a pattern that
// matches once in 28 years (29 February on a Monday), the longest search there is.

#include "app/EventList.h"
#include "app/EventListItem.h"
#include "core/InstanceDataIntf.h"
#include "support/InstanceStub.h"

#include <benchmark/benchmark.h>

namespace {

using TBenchInstance = TInstanceStub<>;

Ref<IEventListItem> NewEvent(const Ref<IInstanceData>& iInstance, int iIndex, bool iImpossible)
{
    Ref<IEventListItem> event(NewObject<TEventListItem>(iInstance));
    Supports<IUpdateObject>(event)->BeginUpdate();
    event->SetHour(QString::number(iIndex % 24));
    event->SetMinute(QString::number(iIndex % 60));
    event->SetSecond(QString::number((iIndex * 7) % 60));
    if (iImpossible) {
        event->SetMonth(QStringLiteral("2"));
        event->SetDay(QStringLiteral("31"));
    }
    Supports<IUpdateObject>(event)->EndUpdate();
    return event;
}

void RunCheck(benchmark::State& state, bool iHalfImpossible)
{
    TBenchInstance instance;
    Ref<IInstanceData> self(&instance);
    Ref<IEventList> list(NewObject<TEventList>(self));
    auto* raw = dynamic_cast<TEventList*>(list.get());
    list->BeginUpdate();
    for (int i = 0; i < state.range(0); ++i)
        list->Add(NewEvent(self, i, iHalfImpossible && i % 2 == 1));
    list->EndUpdate();
    for (auto _ : state)
        benchmark::DoNotOptimize(raw->CheckDue());
    state.counters["events"] = double(list->GetCount());
    list->Clear();
}

void BM_CheckDue(benchmark::State& state)
{
    RunCheck(state, false);
}

void BM_CheckDueHalfImpossible(benchmark::State& state)
{
    RunCheck(state, true);
}

void BM_RecomputeEvent(benchmark::State& state)
{
    TBenchInstance instance;
    Ref<IInstanceData> self(&instance);
    Ref<IEventListItem> event(NewObject<TEventListItem>(self));
    if (state.range(0) == 1) {
        event->SetMonth(QStringLiteral("2"));
        event->SetDay(QStringLiteral("31"));
    } else if (state.range(0) == 2) {
        event->SetMonth(QStringLiteral("2"));
        event->SetDay(QStringLiteral("29"));
        event->SetWeekday(QStringLiteral("1"));
    }
    for (auto _ : state) {
        event->Invalidate();
        benchmark::DoNotOptimize(event->GetNextExecution());
    }
}

} // namespace

BENCHMARK(BM_CheckDue)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckDueHalfImpossible)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecomputeEvent)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
