// The advertising page's week preview against the advertising scheduler itself: for every
// block of every hour of a week that does not start on a Monday, with weekly and dated
// bookings, a disabled campaign, one of another station, a regional one and an imported
// block, the preview keeps per region exactly what the scheduler gives, with the spots'
// durations summed (an unknown item counting 0).

#include "scheduler/DBAdvertisingPreview.h"
#include "scheduler/DBAdvertisingScheduler.h"
#include "scheduler/model/DBCampaign.h"

#include "core/DateTimeRoutines.h"
#include "core/StringsIntf.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(AdvertisingPreviewTest, TheWeekHoldsWhatTheSchedulerGivesForEveryBlockAndRegion)
{
    std::vector<TAdBlockInfo> blocks(5);
    blocks[2].RegionCount = 3;
    blocks[4].Source = 2;
    // A Wednesday.
    const TDateTime week = EncodeDateTime(2026, 3, 4, 0);
    std::vector<std::unique_ptr<TDBCampaign>> owned;
    const auto campaign = [&](const char* iItem, const char* iStation) {
        owned.push_back(std::make_unique<TDBCampaign>());
        TDBCampaign& c = *owned.back();
        c.Item = QLatin1String(iItem);
        c.Stations->Add(QLatin1String(iStation));
        return &c;
    };
    TDBCampaign* weekly = campaign("1", "1");
    for (int d = 1; d <= 7; d += 2)
        for (int h = 6; h < 10; ++h)
            weekly->SetEntry(d, h, 1 + h % 3, true);
    weekly->Reminder = QStringLiteral("9");
    TDBCampaign* regional = campaign("2", "1");
    regional->Regions.set(2);
    for (int d = 1; d <= 7; ++d)
        regional->SetEntry(d, 7, 2, true);
    TDBCampaign* dated = campaign("3", "1");
    dated->SetExtEntries({ { week + 5, 7, 2 }, { week + 9, 7, 2 }, { week + 1, 8, 4 } });
    dated->NotAfter = week - 10; // the dated bookings hold anyway
    TDBCampaign* off = campaign("4", "1");
    off->Enabled = false;
    off->SetEntry(3, 7, 2, true);
    TDBCampaign* elsewhere = campaign("5", "2");
    elsewhere->SetEntry(3, 7, 2, true);
    std::vector<const TDBCampaign*> campaigns;
    for (const auto& c : owned)
        campaigns.push_back(c.get());
    const QHash<QString, double> durations { { "1", 30 }, { "2", 20 }, { "3", 15 } };

    const TDBAdvertisingPreview preview
        = TDBAdvertisingPreview::Compute(blocks, QStringLiteral("1"), campaigns, week, durations);
    int spots = 0;
    for (int d = 1; d <= 7; ++d)
        for (int h = 0; h < 24; ++h)
            for (int b = 1; b <= 4; ++b) {
                const TAdScheduleResult expected
                    = TDBAdvertisingScheduler::ScheduleBlock(blocks[static_cast<std::size_t>(b)],
                        QStringLiteral("1"), campaigns, week + (d - 1) + h / 24.0, b);
                for (int r = 0; r <= 4; ++r) {
                    const TAdScheduleResult::TItems& items = expected.GetItemsForRegion(r);
                    const TDBAdvertisingPreview::TSpots& got = preview.Spots(d, h, b, r);
                    ASSERT_EQ(got.size(), items.size()) << d << " " << h << " " << b << " " << r;
                    double seconds = 0;
                    for (std::size_t i = 0; i < items.size(); ++i) {
                        EXPECT_EQ(got[i].ID, items[i].ID);
                        EXPECT_EQ(campaigns[static_cast<std::size_t>(got[i].Campaign)],
                            items[i].Campaign);
                        seconds += durations.value(items[i].ID, 0);
                    }
                    EXPECT_DOUBLE_EQ(preview.Duration(d, h, b, r), seconds);
                    spots += static_cast<int>(items.size());
                }
            }
    // The sixth day, a Monday, at 07 in block 2: the weekly spot, the dated one and the
    // reminder in region 1, the regional spot besides in region 2; nothing in the imported
    // block, dated or not.
    EXPECT_EQ(preview.Spots(6, 7, 2, 1).size(), 3u);
    EXPECT_EQ(preview.Spots(6, 7, 2, 2).size(), 4u);
    EXPECT_DOUBLE_EQ(preview.Duration(6, 7, 2, 2), 30 + 20 + 15);
    EXPECT_TRUE(preview.Spots(2, 8, 4, 0).empty());
    EXPECT_GT(spots, 0);
    EXPECT_EQ(preview.MostSpots(7, 2, 2), 4);
}

} // namespace
