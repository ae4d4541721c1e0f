// The advertising campaigns of a station, 2,000 of them, each booked into two blocks of
// eight hours of every weekday (80 weekly bookings) and on ten single dates:
// BM_LoadAndCheckWeek/2000 loads them from the value tree of the campaign request and asks
// every campaign for every block 1 to 4 of every hour of one week, as the advertising
// scheduler does (goal: under 50 ms); BM_ParseCampaignText/2000 is the JSON text parse of
// the same request before it, for comparison.

#include "scheduler/model/DBCampaign.h"

#include "core/PersistentStorageIntf.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <memory>
#include <vector>

namespace {

QString CampaignsJSON(int iCount)
{
    QStringList campaigns;
    for (int c = 0; c < iCount; ++c) {
        QStringList entries;
        for (int d = 1; d <= 5; ++d)
            for (int h = 6 + c % 8; h < 14 + c % 8; ++h)
                for (int b : { 1 + c % 4, 1 + (c + 1) % 4 })
                    entries << QStringLiteral("{\"Weekday\":%1,\"Hour\":%2,\"Block\":%3}")
                                   .arg(d)
                                   .arg(h)
                                   .arg(b);
        for (int day = 0; day < 10; ++day)
            entries << QStringLiteral("{\"Weekday\":%1,\"Hour\":12,\"Block\":2}").arg(46000 + day);
        campaigns << QStringLiteral("{\"Item\":\"%1\",\"Description\":\"Spot %1\",\"Position\":"
                                    "\"Anywhere\",\"Priority\":%2,\"Enabled\":true,\"Stations\":"
                                    "[\"North\"],\"Regions\":[1,2],\"Entries\":[%3]}")
                         .arg(c)
                         .arg(c % 10)
                         .arg(entries.join(u','));
    }
    return QStringLiteral("[%1]").arg(campaigns.join(u','));
}

void BM_ParseCampaignText(benchmark::State& state)
{
    const QString json = CampaignsJSON(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(JSONToPersistentStorage(json));
    state.counters["MB"] = double(json.size()) / 1e6;
}

void BM_LoadAndCheckWeek(benchmark::State& state)
{
    const Ref<IPersistentArray> array
        = JSONToPersistentStorage(CampaignsJSON(static_cast<int>(state.range(0))))->AsArray();
    std::int64_t booked = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<TDBCampaign>> campaigns;
        campaigns.reserve(static_cast<std::size_t>(array->GetCount()));
        for (int i = 0; i < array->GetCount(); ++i) {
            campaigns.push_back(std::make_unique<TDBCampaign>());
            campaigns.back()->Load(array->GetItem(i)->AsObject());
        }
        booked = 0;
        for (int d = 1; d <= 7; ++d)
            for (int h = 0; h < 24; ++h)
                for (int b = 1; b <= 4; ++b)
                    for (const auto& campaign : campaigns)
                        booked += campaign->HasEntry(d, h, b) ? 1 : 0;
        benchmark::DoNotOptimize(booked);
    }
    state.counters["bookings"] = double(booked);
}

} // namespace

BENCHMARK(BM_LoadAndCheckWeek)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseCampaignText)->Arg(2000)->Unit(benchmark::kMillisecond);
