// The advertising page's week preview: BM_AdPreviewWeek/N schedules every one of 128 ad
// blocks of every hour of a week (21,504 blocks; every eighth block split into four
// regions, the last one imported) from N campaigns, each booked into eight blocks of every
// hour of every day, a fifth of them for one region only and a tenth with a reminder, and
// sums the spots' durations per region, as the page's worker does (goal: under 200 ms at
// 200 campaigns). BM_AdPreviewRegionSwitch/N is what a click on a region tab costs
// afterwards: the spot rows of every block of the day for that region looked up in the
// kept week, without scheduling again (goal: under 5 ms). "budget_ratio" is the goal over
// the time; every run is labelled with the machine's load average.

#include "BenchKept.h"
#include "BenchLoad.h"

#include "scheduler/DBAdvertisingPreview.h"
#include "scheduler/model/DBAdvertisingConfig.h"
#include "scheduler/model/DBCampaign.h"

#include "core/DateTimeRoutines.h"
#include "core/StringsIntf.h"

#include <benchmark/benchmark.h>

#include <QHash>

#include <memory>
#include <vector>

namespace {

constexpr int kAdBenchBlocks = 128;

class TAdPreviewBench {
public:
    explicit TAdPreviewBench(int iCampaigns)
    {
        fBlocks.resize(kAdBenchBlocks + 1);
        for (int b = 1; b <= kAdBenchBlocks; ++b)
            if (b % 8 == 0)
                fBlocks[static_cast<std::size_t>(b)].RegionCount = 4;
        fBlocks[kAdBenchBlocks].Source = 1;
        for (int c = 0; c < iCampaigns; ++c) {
            auto campaign = std::make_unique<TDBCampaign>();
            campaign->Item = QString::number(1000 + c);
            campaign->Stations->Add(QStringLiteral("1"));
            campaign->Priority = c % 3;
            campaign->Position = static_cast<TDBCampaignPosition>(c % 3);
            if (c % 5 == 0)
                campaign->Regions.set(static_cast<std::size_t>(1 + c % 4));
            if (c % 10 == 0)
                campaign->Reminder = QString::number(5000 + c);
            for (int d = 1; d <= 7; ++d)
                for (int h = 0; h < 24; ++h)
                    for (int k = 0; k < 8; ++k)
                        campaign->SetEntry(d, h, 1 + (c + k * 16) % kAdBenchBlocks, true);
            fDurations.insert(campaign->Item, 20 + c % 40);
            fCampaigns.push_back(campaign.get());
            fOwned.push_back(std::move(campaign));
        }
    }
    TDBAdvertisingPreview Week() const
    {
        return TDBAdvertisingPreview::Compute(
            fBlocks, QStringLiteral("1"), fCampaigns, EncodeDateTime(2026, 3, 2, 0), fDurations);
    }

private:
    std::vector<TAdBlockInfo> fBlocks;
    std::vector<std::unique_ptr<TDBCampaign>> fOwned;
    std::vector<const TDBCampaign*> fCampaigns;
    QHash<QString, double> fDurations;
};

std::size_t AdBenchSpots(const TDBAdvertisingPreview& iWeek, int iRegion)
{
    std::size_t spots = 0;
    for (int h = 0; h < 24; ++h)
        for (int b = 1; b <= kAdBenchBlocks; ++b)
            spots += static_cast<std::size_t>(iWeek.MostSpots(h, b, iRegion));
    return spots;
}

void BM_AdPreviewWeek(benchmark::State& ioState)
{
    const auto& bench = KeptBenchFixture<TAdPreviewBench>(static_cast<int>(ioState.range(0)));
    std::size_t spots = 0;
    for (auto _ : ioState) {
        const TDBAdvertisingPreview week = bench.Week();
        spots = AdBenchSpots(week, 1);
        benchmark::DoNotOptimize(spots);
    }
    if (spots == 0)
        ioState.SkipWithError("no spots were scheduled");
    ioState.counters["spot_rows"] = static_cast<double>(spots);
    ioState.counters["budget_ratio"] = benchmark::Counter(
        0.2 * static_cast<double>(ioState.iterations()), benchmark::Counter::kIsRate);
    ioState.SetLabel(LoadAverageLabel());
}

void BM_AdPreviewRegionSwitch(benchmark::State& ioState)
{
    const auto& bench = KeptBenchFixture<TAdPreviewBench>(static_cast<int>(ioState.range(0)));
    const TDBAdvertisingPreview week = bench.Week();
    int region = 1;
    std::size_t spots = 0;
    for (auto _ : ioState) {
        region = region % 4 + 1;
        spots = AdBenchSpots(week, region);
        benchmark::DoNotOptimize(spots);
    }
    ioState.counters["budget_ratio"] = benchmark::Counter(
        0.005 * static_cast<double>(ioState.iterations()), benchmark::Counter::kIsRate);
    ioState.SetLabel(LoadAverageLabel());
}

BENCHMARK(BM_AdPreviewWeek)
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(BM_AdPreviewRegionSwitch)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
