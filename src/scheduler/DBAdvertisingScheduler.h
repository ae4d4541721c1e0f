#pragma once

// TDBAdvertisingScheduler: turns one ad block of one hour into playlist content. An
// internal block gets the spots of the campaigns booked into it, in a stable order
// (beginning first, end last, then priority, then an order drawn from the slot that is the
// same every time the slot is scheduled), reminders after every regular spot, decorated
// with the block's opener, closer and inliners, and packed into an advertising container
// (a region container when the campaigns differ between the block's regions). Campaigns
// and their items are read once per scheduler, at the first internal block. An imported
// block takes its spots from its import source (a traffic system's log), per region when it
// has regions.
//
// A spot whose item cannot be made becomes an error item at its place and is logged
// ("Error: %s"); scheduling goes on. Failures of the campaign or item requests raise.
//
// Threads: one at a time, the caller's.

#include "scheduler/model/DBAdvertisingConfig.h"

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class IDBAccess;
class IInstanceData;
class IPlaylist;
class IPlaylistItem;
class TDBCampaign;
class TDBItemCache;
class TPlaylistImportManager;

// A block has at most this many regions.
inline constexpr int kMaxAdRegion = 255;

// Moments of advertising compared at millisecond resolution: a slot read back from text
// or a database may differ from the computed one in the last bits.
long long AdMoment(TDateTime iTime);

// One scheduled spot.
struct TAdScheduleResultItem {
    QString ID;
    const TDBCampaign* Campaign = nullptr; // not owned
};

// The spots of one block: in list 0 for every region, or, regionalized, in lists 1 to the
// block's region count.
struct TAdScheduleResult {
    using TItems = std::vector<TAdScheduleResultItem>;

    bool IsRegionalized = false;
    std::array<TItems, 256> Items;

    const TItems& GetItemsForRegion(int iRegion) const;
};

class TDBAdvertisingScheduler {
public:
    using TLogEvent = std::function<void(const QString& iMessage)>;
    using TCampaignList = std::vector<std::unique_ptr<TDBCampaign>>;
    using TItemMap = std::map<QString, Ref<IPlaylistItem>>;

    // Reads the station's "AdvertisingConfig"; request errors raise.
    TDBAdvertisingScheduler(
        Ref<IInstanceData> iInstance, Ref<IDBAccess> iDatabase, const QString& iStation);
    ~TDBAdvertisingScheduler();
    TDBAdvertisingScheduler(const TDBAdvertisingScheduler&) = delete;
    TDBAdvertisingScheduler& operator=(const TDBAdvertisingScheduler&) = delete;

    // A new playlist with the content of block iBlock of the hour that starts at iSlot.
    // A block outside 1 to the block count raises "Advertising block %d is not defined".
    Ref<IPlaylist> GetAdBlock(TDateTime iSlot, int iBlock);

    // The station's campaigns (GET /campaigns) and the items of their spots, reminders
    // and of the internal blocks' openers, closers and inliners, by database ID.
    static void LoadCampaignData(const Ref<IDBAccess>& iDatabase, const QString& iStation,
        const TDBAdvertisingConfig& iAdConfig, TCampaignList& oCampaigns, TItemMap& oItemMap);
    // The spots of one internal block (an imported one gets none).
    static TAdScheduleResult ScheduleBlock(const TAdBlockInfo& iBlockInfo, const QString& iStation,
        const std::vector<const TDBCampaign*>& iCampaigns, TDateTime iSlot, int iBlock);

    const TLogEvent& OnLog() const { return fOnLog; }
    void SetOnLog(TLogEvent iHandler) { fOnLog = std::move(iHandler); }
    const TDBAdvertisingConfig& AdConfig() const { return *fAdConfig; }
    TDBAdvertisingConfig& AdConfig() { return *fAdConfig; }

private:
    void EnsureCampaignData();
    Ref<IPlaylistItem> NewItem(const QString& iID);
    // A playlist of the spots, decorated.
    Ref<IPlaylist> BuildList(const TAdBlockInfo& iBlock, const TAdScheduleResult::TItems& iItems);
    void Decorate(const TAdBlockInfo& iBlock, const Ref<IPlaylist>& iPlaylist);
    void Bind(const Ref<IPlaylistItem>& iContainer, TDateTime iSlot, int iBlock);
    // The content of an imported block (or region) from its import source, decorated; a
    // failure gives an error item in its place, logged.
    Ref<IPlaylist> ImportBlock(const TAdBlockInfo& iBlock, int iRegion, TDateTime iSlot);
    Ref<IPlaylist> ErrorList(const QString& iMessage);
    void Log(const QString& iText);

    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fDatabase;
    QString fStation;
    TItemMap fItemMap;
    std::unique_ptr<TDBItemCache> fItemCache;
    std::unique_ptr<TDBAdvertisingConfig> fAdConfig;
    // One a source, made at its first block.
    std::array<std::unique_ptr<TPlaylistImportManager>, kAdImportSourceCount> fImportManagers;
    TCampaignList fCampaigns;
    bool fCampaignDataLoaded = false;
    TLogEvent fOnLog;
};
