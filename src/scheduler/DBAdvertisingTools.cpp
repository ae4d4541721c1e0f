#include "scheduler/DBAdvertisingTools.h"

#include "scheduler/DBAdvertisingScheduler.h"

#include "app/DatabaseIntf.h"
#include "app/DatabaseListIntf.h"
#include "app/DBConnectionIntf.h"
#include "db/intf/DBAccessIntf.h"
#include "playlist/intf/ContainerItemIntf.h"

#include "core/DummyProgressIndicator.h"
#include "core/EnumSet.h"
#include "core/QuorvaneTypes.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <vector>

namespace {

// Metadata and timing are the playlist's own, not the block's content.
constexpr std::uint32_t kContentFilter = pidMetadata | pidTiming;

// One scheduler per database and station, with what the refusal check needs.
struct TSchedulerEntry {
    std::unique_ptr<TDBAdvertisingScheduler> Scheduler;
    bool RefuseOnError = false;
};

TSchedulerEntry& SchedulerFor(const Ref<IInstanceData>& iInstance, const Ref<IAdContainer>& iAd,
    std::map<QString, TSchedulerEntry>& ioSchedulers)
{
    const QString id = iAd->GetAdDatabase();
    if (id.isEmpty())
        throw Exception(_("Database information missing"));
    const Ref<IDatabaseList> list = iInstance->GetDatabases();
    const Ref<IDatabase> database = list ? list->FindByUniqueID(id) : Ref<IDatabase>();
    if (!database)
        throw Exception(_("Unknown database: %1").arg(id));
    auto* connection = dynamic_cast<IDBConnection*>(database.get());
    if (!connection)
        throw Exception(_("Invalid database type"));
    QString station = iAd->GetAdStation();
    if (station.isEmpty())
        station = connection->GetDefaultStation();
    TSchedulerEntry& entry = ioSchedulers[id + station];
    if (!entry.Scheduler) {
        entry.Scheduler = std::make_unique<TDBAdvertisingScheduler>(
            iInstance, connection->CreateAccess(false), station);
        entry.RefuseOnError = connection->GetOptions().Contains(dboUpdateAdvertisingRefuseOnError);
    }
    return entry;
}

bool Differs(const Ref<IPlaylist>& iOld, const Ref<IPlaylist>& iNew)
{
    return !iOld->Equals(Ref<ISerializable>(iNew), kContentFilter);
}

// Replaces the content of iOld by that of iNew where they differ; true when it did.
bool UpdateContainer(const Ref<IPlaylistItem>& iOld, const Ref<IPlaylistItem>& iNew)
{
    const auto oldPlain = Supports<IAdContainerPlaylistItem>(iOld);
    const auto newPlain = Supports<IAdContainerPlaylistItem>(iNew);
    if (oldPlain && newPlain) {
        if (!Differs(oldPlain->GetPlaylist(), newPlain->GetPlaylist()))
            return false;
        oldPlain->GetPlaylist()->Assign(newPlain->GetPlaylist());
        return true;
    }
    const auto oldRegions = Supports<IAdRegionContainerPlaylistItem>(iOld);
    const auto newRegions = Supports<IAdRegionContainerPlaylistItem>(iNew);
    if (!oldRegions || !newRegions)
        return false;
    bool different = false;
    for (int r = 1; r <= kMaxAdRegion && !different; ++r) {
        const auto region = static_cast<std::uint8_t>(r);
        const bool oldHas = oldRegions->HasContent(region);
        const bool newHas = newRegions->HasContent(region);
        // A region that gained or lost its spots is a change too.
        different = oldHas != newHas
            || (oldHas && Differs(oldRegions->GetContent(region), newRegions->GetContent(region)));
    }
    if (!different)
        return false;
    for (int r = 1; r <= kMaxAdRegion; ++r) {
        const auto region = static_cast<std::uint8_t>(r);
        if (newRegions->HasContent(region))
            oldRegions->GetContent(region)->Assign(newRegions->GetContent(region));
        else if (oldRegions->HasContent(region))
            oldRegions->GetContent(region)->Clear();
    }
    oldRegions->SetAutoFillMethod(newRegions->GetAutoFillMethod());
    const Ref<IPlaylistItem> filler = newRegions->GetFiller();
    oldRegions->SetFiller(filler ? Supports<IPlaylistItem>(filler->Clone()) : filler);
    return true;
}

} // namespace

void UpdatePlaylistAdvertising(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iItems,
    std::int32_t& oInspected, std::int32_t& oChanged, QStringList& oErrors,
    const Ref<IProgressIndicator>& iProgress)
{
    oInspected = 0;
    oChanged = 0;
    oErrors.clear();
    std::vector<Ref<IPlaylistItem>> containers;
    {
        TReadScope read(iItems.get());
        for (std::int32_t i = 0; i < iItems->GetCount(); ++i)
            if (const Ref<IPlaylistItem> item = iItems->GetItem(i); Supports<IAdContainer>(item))
                containers.push_back(item);
    }
    Ref<IProgressIndicator> progress = iProgress;
    EnsureProgressIndicator(progress);
    const Ref<IProgressIndicatorAccess> steps
        = progress->StartProgressWithCount(static_cast<std::int32_t>(containers.size()), rmNormal);
    std::map<QString, TSchedulerEntry> schedulers;
    for (const Ref<IPlaylistItem>& container : containers) {
        const Ref<IProgressIndicator> step
            = steps->CreateProgressIndicator(container->GetTitle(), true, acAlways);
        const Ref<IAdContainer> ad = Supports<IAdContainer>(container);
        TSchedulerEntry& entry = SchedulerFor(iInstance, ad, schedulers);
        ++oInspected;
        const TDateTime slot = ad->GetAdSlot();
        const std::int32_t block = ad->GetAdBlock();
        const Ref<IPlaylist> fresh = entry.Scheduler->GetAdBlock(slot, block);
        if (entry.RefuseOnError) {
            const Ref<IStrings> messages = CreateStrings();
            const Ref<IProgressIndicatorAccess> check = step->StartProgressWithCount(1, rmNormal);
            const Ref<IProgressIndicator> checkStep
                = check->CreateProgressIndicator(_("Error Check"), true, acAlways);
            const std::int32_t errors = fresh->ErrorCheck(messages, checkStep);
            for (int i = 0; i < messages->GetCount(); ++i)
                oErrors.append(messages->GetItem(i));
            if (errors > 0) {
                oErrors.append(_("%1, block %2 has errors, refusing to update")
                                   .arg(FormatDateTime(QStringLiteral("ttttt"), slot))
                                   .arg(block));
                continue;
            }
        }
        if (fresh->GetCount() == 1 && UpdateContainer(container, fresh->GetItem(0)))
            ++oChanged;
    }
}

void InsertAdvertising(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist,
    const Ref<IDBAccess>& iDatabase, const QString& iStation, TDateTime iSlot)
{
    const QString databaseID = iDatabase->GetDatabaseUniqueID();
    TDBAdvertisingScheduler scheduler(iInstance, iDatabase, iStation);
    const TDBAdvertisingConfig& config = scheduler.AdConfig();
    const int count = config.GetBlockCount();
    for (int b = 1; b <= count; ++b)
        if (!config.Blocks[static_cast<std::size_t>(b)].AlwaysContainer)
            throw EMessage(_("Cannot execute Insert Advertising because block %1 is not "
                             "configured as container")
                               .arg(b));

    TUpdateScope update(iPlaylist.get());
    std::array<bool, kMaxAdBlock + 1> present {};
    for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i) {
        const Ref<IAdContainer> ad = Supports<IAdContainer>(iPlaylist->GetItem(i));
        if (!ad || ad->GetAdDatabase() != databaseID || ad->GetAdStation() != iStation
            || AdMoment(ad->GetAdSlot()) != AdMoment(iSlot))
            continue;
        const std::int32_t block = ad->GetAdBlock();
        if (block >= 1 && block <= kMaxAdBlock)
            present[static_cast<std::size_t>(block)] = true;
    }
    std::vector<int> order(static_cast<std::size_t>(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return AdMoment(config.Blocks[static_cast<std::size_t>(a)].ProjectedTime)
            < AdMoment(config.Blocks[static_cast<std::size_t>(b)].ProjectedTime);
    });
    std::int32_t last = -1;
    for (int block : order) {
        if (block <= kMaxAdBlock && present[static_cast<std::size_t>(block)])
            continue;
        const Ref<IPlaylist> content = scheduler.GetAdBlock(iSlot, block);
        if (content->GetCount() != 1)
            throw Exception(QStringLiteral("Advertising block %1 gave %2 items, expected one")
                                .arg(block)
                                .arg(content->GetCount()));
        const Ref<IPlaylistItem> container = content->GetItem(0);
        content->Clear();
        const TDateTime target
            = iSlot + config.Blocks[static_cast<std::size_t>(block)].ProjectedTime;
        iPlaylist->UpdateBacktiming();
        // The time calculation anchors the playlist's base time on the day nearest to now;
        // the hour's own date is put back, so that a playlist of another day is placed
        // alike.
        const TDateTime anchor = iPlaylist->GetBacktimingBaseTime();
        const double shift = anchor > 0 ? std::round(anchor - iSlot) : 0;
        std::int32_t index = last + 1;
        while (index < iPlaylist->GetCount()) {
            const TDateTime start = iPlaylist->GetStartTime(index, sttCalculated);
            if (start >= 0 && AdMoment(start - shift) >= AdMoment(target))
                break;
            ++index;
        }
        iPlaylist->Insert(index, container);
        last = index;
    }
}
