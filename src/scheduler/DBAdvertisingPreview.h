#pragma once

// TDBAdvertisingPreview: what the advertising scheduler puts into every ad block of every
// hour of one week, per region, as the advertising page shows it. One computation
// schedules each block of each hour of the seven days once (TDBAdvertisingScheduler::
// ScheduleBlock) and keeps the spots and their total playback duration; looking a region
// up afterwards never schedules again. Only the lists a block has are kept: one for a block
// whose campaigns do not differ by region, one per region of the block otherwise.
//
// The spots name their campaign by its index in the list the computation was given.
//
// Threads: Compute is a pure function of its inputs (safe on a worker when the inputs are
// the worker's own copies); a preview is read on one thread at a time.

#include "scheduler/model/DBAdvertisingConfig.h"

#include "core/DateTimeRoutines.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

class TDBCampaign;

struct TAdPreviewSpot {
    QString ID;
    std::int32_t Campaign = -1; // index into the campaigns given to Compute
};

class TDBAdvertisingPreview {
public:
    static constexpr int kDays = 7;
    static constexpr int kHours = 24;
    using TSpots = std::vector<TAdPreviewSpot>;

    // Day 1..7 is iWeek + (day - 1) days. iDurations gives the effective playback duration
    // in seconds of an item by ID (an unknown item counts 0). Blocks fed by an import source
    // get no spots.
    static TDBAdvertisingPreview Compute(const std::vector<TAdBlockInfo>& iBlocks,
        const QString& iStation, const std::vector<const TDBCampaign*>& iCampaigns, TDateTime iWeek,
        const QHash<QString, double>& iDurations);

    TDateTime Week() const { return fWeek; }
    std::int32_t BlockCount() const { return fBlockCount; }
    bool IsEmpty() const { return fCells.empty(); }

    // Day 1..7, hour 0..23, block 1..BlockCount; region 0..255. Outside the ranges, and for
    // a region the block has not, nothing.
    const TSpots& Spots(int iDay, int iHour, int iBlock, int iRegion) const;
    double Duration(int iDay, int iHour, int iBlock, int iRegion) const;
    // The most spots a region gets in this block of this hour on any day of the week.
    int MostSpots(int iHour, int iBlock, int iRegion) const;

private:
    struct TCell {
        bool Regionalized = false;
        // Not regionalized: list 0 for every region; regionalized: lists 1 to the block's
        // region count (list 0 empty).
        std::vector<TSpots> Lists;
        std::vector<double> Durations;
    };
    const TCell* Cell(int iDay, int iHour, int iBlock) const;
    static int ListOf(const TCell& iCell, int iRegion);

    TDateTime fWeek = 0;
    std::int32_t fBlockCount = 0;
    std::vector<TCell> fCells;
};
