/*
 * Works out a week of advertising blocks in advance and answers questions about it. Compute first
 * collects the campaigns that could apply to each cell of day, hour and block, then has the
 * scheduler fill the cell with one list of spots, or one for each region. The accessors all go
 * through Cell for the range check and ListOf for the region, so they agree on which list is
 * meant. Days and blocks count from 1, hours from 0.
 */
#include "scheduler/DBAdvertisingPreview.h"

#include "scheduler/DBAdvertisingScheduler.h"
#include "scheduler/model/DBCampaign.h"

#include "core/StringsIntf.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

TDBAdvertisingPreview TDBAdvertisingPreview::Compute(const std::vector<TAdBlockInfo>& iBlocks,
    const QString& iStation, const std::vector<const TDBCampaign*>& iCampaigns, TDateTime iWeek,
    const QHash<QString, double>& iDurations)
{
    TDBAdvertisingPreview result;
    result.fWeek = iWeek;
    // Element 0 of iBlocks is not counted, so that block b is iBlocks[b]. An empty vector gives 0
    // rather than -1.
    result.fBlockCount = std::max<std::int32_t>(0, static_cast<std::int32_t>(iBlocks.size()) - 1);
    const auto blocks = static_cast<std::size_t>(result.fBlockCount);
    result.fCells.resize(kDays * kHours * blocks);
    std::unordered_map<const TDBCampaign*, std::int32_t> indexOf;
    for (std::size_t i = 0; i < iCampaigns.size(); ++i)
        indexOf.emplace(iCampaigns[i], static_cast<std::int32_t>(i));
    const auto durationOf = [&](const QString& iID) { return iDurations.value(iID, 0.0); };

    // The campaigns that may be booked into each block of each hour of the week: those of
    // the station with a weekly booking there or a booking on the date. The scheduler is
    // asked with these only (in their order), which gives what it gives for all of them.
    const std::size_t cells = kDays * kHours * blocks;
    std::vector<std::vector<const TDBCampaign*>> candidates(cells);
    // Cells lie by day, then hour, then block, and Cell repeats this formula. With 24 hours and 4
    // blocks, day 2, hour 3, block 1 is (24 + 3) * 4 + 0 = 108.
    const auto cellOf = [blocks](int iDay, int iHour, std::size_t iBlock) {
        return ((static_cast<std::size_t>(iDay) - 1) * kHours + static_cast<std::size_t>(iHour))
            * blocks
            + iBlock - 1;
    };
    const TDateTime firstDay = std::floor(iWeek);
    const int firstWeekday = DecodeDateTime(firstDay).DayOfWeek;
    // Campaigns form the outer loop, which keeps each cell's candidates in the order of
    // iCampaigns.
    for (const TDBCampaign* campaign : iCampaigns) {
        if (!campaign || !campaign->Enabled || !campaign->Stations
            || campaign->Stations->IndexOf(iStation) < 0)
            continue;
        // Fresh for each campaign: one booked into the same cell both weekly and by date must be
        // listed there only once.
        std::vector<bool> taken(cells, false);
        const auto add = [&](std::size_t iCell) {
            if (!taken[iCell]) {
                taken[iCell] = true;
                candidates[iCell].push_back(campaign);
            }
        };
        // The weekly bookings, by their flags (weekday, then hour, then block).
        const TDBCampaign::TEntries& entries = campaign->Entries;
        for (std::size_t bit = entries._Find_first(); bit < entries.size();
             bit = entries._Find_next(bit)) {
            // Takes the flag's position apart, block fastest. If kBlocks were 10 and kHours 24,
            // bit 275 would be block 6, hour 3, weekday 2.
            const auto b = bit % TDBCampaign::kBlocks + 1;
            const auto h = static_cast<int>(bit / TDBCampaign::kBlocks % TDBCampaign::kHours);
            const auto weekday
                = static_cast<int>(bit / (TDBCampaign::kBlocks * TDBCampaign::kHours)) + 1;
            // Turns the weekday into a day of this week, which may start on any weekday. With
            // firstWeekday 3, weekday 3 is day 1 and weekday 2 is (2 - 3 + 7) % 7 + 1 = 7; the + 7
            // avoids a negative remainder. A block beyond the station's count would land in
            // another hour's cell.
            if (b <= blocks)
                add(cellOf((weekday - firstWeekday + 7) % 7 + 1, h, b));
        }
        for (const TDBCampaignExtEntry& entry : campaign->GetExtEntries()) {
            // Whole days from the start of the week; bookings outside the previewed days, hours or
            // blocks are passed over.
            const double day = std::floor(entry.Day) - firstDay;
            if (day < 0 || day >= kDays || entry.Hour < 0 || entry.Hour >= kHours || entry.Block < 1
                || static_cast<std::size_t>(entry.Block) > blocks)
                continue;
            add(cellOf(
                static_cast<int>(day) + 1, entry.Hour, static_cast<std::size_t>(entry.Block)));
        }
    }

    for (int d = 1; d <= kDays; ++d)
        for (int h = 0; h < kHours; ++h) {
            // Dates count in days, so day 2 at hour 6 is iWeek + 1.25.
            const TDateTime slot = iWeek + (d - 1) + h / 24.0;
            for (std::size_t b = 1; b <= blocks; ++b) {
                const TAdBlockInfo& block = iBlocks[b];
                // Such a block is not scheduled here; its cell stays without lists and reads as
                // having no spots.
                if (block.Source != 0)
                    continue;
                const std::vector<const TDBCampaign*>& booked = candidates[cellOf(d, h, b)];
                TCell& cell = result.fCells[cellOf(d, h, b)];
                // A cell without lists holds no spots for any region.
                if (booked.empty())
                    continue;
                const TAdScheduleResult scheduled = TDBAdvertisingScheduler::ScheduleBlock(
                    block, iStation, booked, slot, static_cast<int>(b));
                cell.Regionalized = scheduled.IsRegionalized;
                // Lists are indexed by region number, hence the + 1: three regions need indexes 0
                // to 3. The clamp keeps the index into scheduled.Items within kMaxAdRegion.
                const std::size_t lists = scheduled.IsRegionalized
                    ? static_cast<std::size_t>(std::clamp<int>(block.RegionCount, 0, kMaxAdRegion))
                        + 1
                    : 1;
                cell.Lists.resize(lists);
                cell.Durations.assign(lists, 0.0);
                for (std::size_t l = 0; l < lists; ++l) {
                    const TAdScheduleResult::TItems& items = scheduled.Items[l];
                    TSpots& spots = cell.Lists[l];
                    spots.reserve(items.size());
                    for (const TAdScheduleResultItem& item : items) {
                        // A campaign that is not among iCampaigns is recorded as -1, so users of
                        // the index have to test it.
                        const auto found = indexOf.find(item.Campaign);
                        spots.push_back({ item.ID, found == indexOf.end() ? -1 : found->second });
                        // A spot without a known duration adds 0.
                        cell.Durations[l] += durationOf(item.ID);
                    }
                }
            }
        }
    return result;
}

// Gives null for a position out of range. The pointer leads into fCells and is only good while
// this preview is unchanged.
const TDBAdvertisingPreview::TCell* TDBAdvertisingPreview::Cell(
    int iDay, int iHour, int iBlock) const
{
    if (iDay < 1 || iDay > kDays || iHour < 0 || iHour >= kHours || iBlock < 1
        || iBlock > fBlockCount || fCells.empty())
        return nullptr;
    return &fCells[((static_cast<std::size_t>(iDay) - 1) * kHours + static_cast<std::size_t>(iHour))
            * static_cast<std::size_t>(fBlockCount)
        + static_cast<std::size_t>(iBlock) - 1];
}

// Without regions, list 0 serves whatever region is asked for. With them, region 0 gives -1 just
// as one beyond the lists does.
int TDBAdvertisingPreview::ListOf(const TCell& iCell, int iRegion)
{
    if (!iCell.Regionalized)
        return iCell.Lists.empty() ? -1 : 0;
    if (iRegion < 1 || iRegion >= static_cast<int>(iCell.Lists.size()))
        return -1;
    return iRegion;
}

// Returns a reference, so the empty answer has to be a static object that outlives the call.
const TDBAdvertisingPreview::TSpots& TDBAdvertisingPreview::Spots(
    int iDay, int iHour, int iBlock, int iRegion) const
{
    static const TSpots kNone;
    const TCell* cell = Cell(iDay, iHour, iBlock);
    const int list = cell ? ListOf(*cell, iRegion) : -1;
    return list < 0 ? kNone : cell->Lists[static_cast<std::size_t>(list)];
}

double TDBAdvertisingPreview::Duration(int iDay, int iHour, int iBlock, int iRegion) const
{
    const TCell* cell = Cell(iDay, iHour, iBlock);
    const int list = cell ? ListOf(*cell, iRegion) : -1;
    return list < 0 ? 0.0 : cell->Durations[static_cast<std::size_t>(list)];
}

// The largest number of spots on any one day for this hour, block and region, or 0 when no day has
// a list.
int TDBAdvertisingPreview::MostSpots(int iHour, int iBlock, int iRegion) const
{
    std::size_t most = 0;
    for (int d = 1; d <= kDays; ++d)
        most = std::max(most, Spots(d, iHour, iBlock, iRegion).size());
    return static_cast<int>(most);
}
