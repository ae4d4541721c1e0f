#include "scheduler/DBAdvertisingScheduler.h"

#include "scheduler/model/DBCampaign.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBItemCache.h"
#include "playlist/ErrorPlaylistItem.h"
#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/storage/PlaylistImportManager.h"
#include "playlist/storage/PlaylistImportSettings.h"

#include "core/BugReport.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QCryptographicHash>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <set>

namespace {

int RegionCountOf(const TAdBlockInfo& iBlock)
{
    return std::clamp<int>(iBlock.RegionCount, 0, kMaxAdRegion);
}

bool Booked(const TDBCampaign& iCampaign, const QString& iStation, TDateTime iSlot,
    const TDateTimeParts& iParts, int iBlock)
{
    if (!iCampaign.Enabled || !iCampaign.Stations || iCampaign.Stations->IndexOf(iStation) < 0)
        return false;
    // A booking on the date holds whatever the date range says.
    if (iCampaign.HasExtEntry(std::floor(iSlot), iParts.Hour, iBlock))
        return true;
    const long long slot = AdMoment(iSlot);
    if (iCampaign.NotBefore != 0 && slot < AdMoment(iCampaign.NotBefore))
        return false;
    if (iCampaign.NotAfter != 0 && slot >= AdMoment(iCampaign.NotAfter))
        return false;
    return iCampaign.HasEntry(iParts.DayOfWeek, iParts.Hour, iBlock);
}

int PositionRank(TDBCampaignPosition iPosition)
{
    return iPosition == cpBeginning ? 0 : iPosition == cpEnd ? 2 : 1;
}

} // namespace

long long AdMoment(TDateTime iTime)
{
    return std::llround(iTime * 86400000.0);
}

const TAdScheduleResult::TItems& TAdScheduleResult::GetItemsForRegion(int iRegion) const
{
    if (!IsRegionalized || iRegion < 0 || iRegion > kMaxAdRegion)
        return Items[0];
    return Items[static_cast<std::size_t>(iRegion)];
}

TDBAdvertisingScheduler::TDBAdvertisingScheduler(
    Ref<IInstanceData> iInstance, Ref<IDBAccess> iDatabase, const QString& iStation)
    : fInstance(std::move(iInstance))
    , fDatabase(std::move(iDatabase))
    , fStation(iStation)
    , fItemCache(std::make_unique<TDBItemCache>(fInstance, fDatabase))
{
    fItemCache->SetOnInvalidItem(
        [this](TDBItemCache&, const QString&, const QString& iMessage, Ref<IPlaylistItem>& ioItem) {
            Log(QStringLiteral("Error: %1").arg(iMessage));
            ioItem = Ref<IPlaylistItem>(TErrorPlaylistItem::CreateWithMessage(fInstance, iMessage));
        });
    fAdConfig = std::make_unique<TDBAdvertisingConfig>(fInstance,
        fDatabase->GetStationConfigValue(fStation, QStringLiteral("AdvertisingConfig"), QString()));
}

TDBAdvertisingScheduler::~TDBAdvertisingScheduler() = default;

void TDBAdvertisingScheduler::Log(const QString& iText)
{
    if (fOnLog)
        fOnLog(iText);
}

void TDBAdvertisingScheduler::LoadCampaignData(const Ref<IDBAccess>& iDatabase,
    const QString& iStation, const TDBAdvertisingConfig& iAdConfig, TCampaignList& oCampaigns,
    TItemMap& oItemMap)
{
    oItemMap.clear();
    oCampaigns.clear();
    std::set<QString> ids;
    const Ref<IPersistentStorage> answer = iDatabase->ProcessRequestForStation(
        QStringLiteral("GET"), QStringLiteral("/campaigns"), iStation, nullptr, nullptr, nullptr);
    if (const Ref<IPersistentArray> array = answer ? answer->AsArray() : nullptr)
        for (int i = 0; i < array->GetCount(); ++i) {
            auto campaign = std::make_unique<TDBCampaign>();
            campaign->Load(array->GetItem(i)->AsObject());
            ids.insert(campaign->Item);
            if (!campaign->Reminder.isEmpty())
                ids.insert(campaign->Reminder);
            oCampaigns.push_back(std::move(campaign));
        }
    for (int b = 1; b <= iAdConfig.GetBlockCount(); ++b) {
        const TAdBlockInfo& block = iAdConfig.Blocks[static_cast<std::size_t>(b)];
        if (block.Source != 0)
            continue;
        for (const QString* id : { &block.Opener, &block.Closer, &block.Inliner })
            if (!id->isEmpty())
                ids.insert(*id);
    }
    ids.erase(QString());
    if (ids.empty())
        return;
    const Ref<IPersistentArray> records
        = iDatabase->GetPlaylistItemDataMulti(QStringList(ids.begin(), ids.end()), false, nullptr);
    for (int i = 0; records && i < records->GetCount(); ++i) {
        const Ref<IPlaylistItem> item
            = iDatabase->DeserializePlaylistItem(records->GetItem(i)->AsObject());
        if (item)
            oItemMap[item->GetDatabaseID()] = item;
    }
}

TAdScheduleResult TDBAdvertisingScheduler::ScheduleBlock(const TAdBlockInfo& iBlockInfo,
    const QString& iStation, const std::vector<const TDBCampaign*>& iCampaigns, TDateTime iSlot,
    int iBlock)
{
    TAdScheduleResult result;
    if (iBlockInfo.Source != 0)
        return result;
    const TDateTimeParts parts = DecodeDateTime(iSlot);
    const int regionCount = RegionCountOf(iBlockInfo);
    std::bitset<256> blockRegions;
    for (int r = 1; r <= regionCount; ++r)
        blockRegions.set(static_cast<std::size_t>(r));

    struct TTaken {
        const TDBCampaign* Campaign;
        int Rank;
        // The MD5 digest of "<slot> <item>": compared as bytes it orders as its hex text.
        QByteArray Key;
    };
    std::vector<TTaken> taken;
    // Always "." as the decimal separator: the order must not change with the locale.
    const QByteArray slotText = QString::number(iSlot, 'g', 15).toUtf8() + ' ';
    for (const TDBCampaign* campaign : iCampaigns) {
        if (!campaign || !Booked(*campaign, iStation, iSlot, parts, iBlock))
            continue;
        if (!result.IsRegionalized && campaign->Regions.any()
            && (blockRegions & ~campaign->Regions).any())
            result.IsRegionalized = true;
        taken.push_back({ campaign, PositionRank(campaign->Position),
            QCryptographicHash::hash(
                slotText + campaign->Item.toUtf8(), QCryptographicHash::Md5) });
    }
    std::sort(taken.begin(), taken.end(), [](const TTaken& a, const TTaken& b) {
        if (a.Rank != b.Rank)
            return a.Rank < b.Rank;
        if (a.Campaign->Priority != b.Campaign->Priority)
            return a.Campaign->Priority < b.Campaign->Priority;
        return a.Key < b.Key;
    });

    const auto fill = [&](TAdScheduleResult::TItems& oList, int iRegion) {
        // A campaign without regions plays in every region.
        const auto plays = [&](const TDBCampaign& iCampaign) {
            return iRegion == 0 || iCampaign.Regions.none()
                || iCampaign.Regions.test(static_cast<std::size_t>(iRegion));
        };
        for (const TTaken& t : taken)
            if (plays(*t.Campaign))
                oList.push_back({ t.Campaign->Item, t.Campaign });
        for (const TTaken& t : taken)
            if (plays(*t.Campaign) && !t.Campaign->Reminder.isEmpty())
                oList.push_back({ t.Campaign->Reminder, t.Campaign });
    };
    if (!result.IsRegionalized)
        fill(result.Items[0], 0);
    else
        for (int r = 1; r <= regionCount; ++r)
            fill(result.Items[static_cast<std::size_t>(r)], r);
    return result;
}

void TDBAdvertisingScheduler::EnsureCampaignData()
{
    if (fCampaignDataLoaded)
        return;
    LoadCampaignData(fDatabase, fStation, *fAdConfig, fCampaigns, fItemMap);
    fCampaignDataLoaded = true;
}

Ref<IPlaylistItem> TDBAdvertisingScheduler::NewItem(const QString& iID)
{
    // The items read with the campaigns serve; any other goes through the item cache, whose
    // handler puts an error item in the place of one that cannot be made.
    if (const auto found = fItemMap.find(iID); found != fItemMap.end())
        return Supports<IPlaylistItem>(found->second->Clone());
    return fItemCache->CreatePlaylistItem(iID);
}

Ref<IPlaylist> TDBAdvertisingScheduler::BuildList(
    const TAdBlockInfo& iBlock, const TAdScheduleResult::TItems& iItems)
{
    const Ref<IPlaylist> list = fInstance->GetFactory()->CreatePlaylist();
    // One update: the times are calculated once, not at every item.
    TUpdateScope update(list.get());
    for (const TAdScheduleResultItem& spot : iItems)
        if (const Ref<IPlaylistItem> item = NewItem(spot.ID))
            list->Add(item);
    Decorate(iBlock, list);
    return list;
}

void TDBAdvertisingScheduler::Decorate(const TAdBlockInfo& iBlock, const Ref<IPlaylist>& iPlaylist)
{
    if (iPlaylist->GetCount() == 0)
        return;
    const auto insert = [&](std::int32_t iIndex, const QString& iID) {
        if (const Ref<IPlaylistItem> item = NewItem(iID))
            iPlaylist->Insert(iIndex, item);
    };
    if (!iBlock.Inliner.isEmpty())
        for (std::int32_t i = iPlaylist->GetCount() - 1; i >= 1; --i)
            insert(i, iBlock.Inliner);
    if (!iBlock.Opener.isEmpty())
        insert(0, iBlock.Opener);
    if (!iBlock.Closer.isEmpty())
        insert(iPlaylist->GetCount(), iBlock.Closer);
}

void TDBAdvertisingScheduler::Bind(
    const Ref<IPlaylistItem>& iContainer, TDateTime iSlot, int iBlock)
{
    const Ref<IAdContainer> ad = Supports<IAdContainer>(iContainer);
    ad->SetAdDatabase(fDatabase->GetDatabaseUniqueID());
    ad->SetAdStation(fStation);
    ad->SetAdSlot(iSlot);
    ad->SetAdBlock(iBlock);
}

Ref<IPlaylist> TDBAdvertisingScheduler::ErrorList(const QString& iMessage)
{
    Log(QStringLiteral("Error: %1").arg(iMessage));
    SaveBugReport(fInstance, false, iMessage);
    const Ref<IPlaylist> list = fInstance->GetFactory()->CreatePlaylist();
    list->Add(Ref<IPlaylistItem>(TErrorPlaylistItem::CreateWithMessage(fInstance, iMessage)));
    return list;
}

Ref<IPlaylist> TDBAdvertisingScheduler::ImportBlock(
    const TAdBlockInfo& iBlock, int iRegion, TDateTime iSlot)
{
    try {
        if (iBlock.Source < 1 || iBlock.Source > kAdImportSourceCount)
            throw Exception(_("Invalid import source: %1").arg(iBlock.Source));
        std::unique_ptr<TPlaylistImportManager>& manager
            = fImportManagers[static_cast<std::size_t>(iBlock.Source - 1)];
        if (!manager)
            manager = std::make_unique<TPlaylistImportManager>(
                fInstance, fAdConfig->ImportSource(iBlock.Source), Ref<IItemLookup>(fDatabase));
        Ref<IPlaylist> list = manager->GetPlaylist(iSlot, iBlock.ImportBlockNumber, iRegion);
        if (!list)
            list = fInstance->GetFactory()->CreatePlaylist();
        Decorate(iBlock, list);
        return list;
    } catch (...) {
        return ErrorList(CurrentExceptionText());
    }
}

Ref<IPlaylist> TDBAdvertisingScheduler::GetAdBlock(TDateTime iSlot, int iBlock)
{
    const Ref<IFactory> factory = fInstance->GetFactory();
    const Ref<IPlaylist> result = factory->CreatePlaylist();
    if (iBlock < 1 || iBlock > fAdConfig->GetBlockCount())
        throw Exception(_("Advertising block %1 is not defined").arg(iBlock));
    const TAdBlockInfo& block = fAdConfig->Blocks[static_cast<std::size_t>(iBlock)];
    const int regionCount = RegionCountOf(block);

    Ref<IPlaylistItem> container;
    Ref<IPlaylist> content;
    const auto regionContainer = [&](const std::function<Ref<IPlaylist>(int)>& iRegion) {
        container = factory->CreateAdRegionContainerPlaylistItem();
        Bind(container, iSlot, iBlock);
        const Ref<IRegionContainerPlaylistItem> regions
            = Supports<IRegionContainerPlaylistItem>(container);
        for (int r = 1; r <= regionCount; ++r)
            regions->GetContent(static_cast<std::uint8_t>(r))->Assign(iRegion(r));
        regions->SetAutoFillMethod(block.ContainerAutoFillMethod);
        if (!block.ContainerFiller.isEmpty())
            regions->SetFiller(NewItem(block.ContainerFiller));
    };
    if (block.Source == 0) {
        EnsureCampaignData();
        std::vector<const TDBCampaign*> campaigns;
        campaigns.reserve(fCampaigns.size());
        for (const auto& c : fCampaigns)
            campaigns.push_back(c.get());
        const TAdScheduleResult spots = ScheduleBlock(block, fStation, campaigns, iSlot, iBlock);
        if (spots.IsRegionalized)
            regionContainer(
                [&](int r) { return BuildList(block, spots.Items[static_cast<std::size_t>(r)]); });
        else
            content = BuildList(block, spots.Items[0]);
    } else if (regionCount > 0) {
        regionContainer([&](int r) { return ImportBlock(block, r, iSlot); });
    } else {
        content = ImportBlock(block, 0, iSlot);
    }

    if (!container && block.AlwaysContainer) {
        container = factory->CreateAdContainerPlaylistItem();
        Bind(container, iSlot, iBlock);
        Supports<IContainerLikePlaylistItem>(container)->GetPlaylist()->Assign(content);
    }
    if (container) {
        container->SetTitle(block.ContainerTitle.isEmpty() ? fAdConfig->GetBlockName(iBlock, false)
                                                           : block.ContainerTitle);
        container->SetArtist(block.ContainerArtist);
        container->SetItemType(block.ContainerItemType);
        container->SetColor(block.ContainerColor);
        result->Add(container);
        return result;
    }
    std::vector<Ref<IPlaylistItem>> items;
    for (std::int32_t i = 0; i < content->GetCount(); ++i)
        items.push_back(content->GetItem(i));
    content->Clear();
    for (const Ref<IPlaylistItem>& item : items)
        result->Add(item);
    return result;
}
