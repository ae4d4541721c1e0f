/*
 * Holds the state behind the advertising page: it loads the station's block layout and the
 * campaigns, has one week's spots computed on a worker, and writes edits back item by item. Rows,
 * selection, focus and the spots' campaign numbers are all indices into fCampaigns, so a change to
 * that list must be followed by a fresh preview. The block layout is loaded before the campaigns,
 * because both the campaign load and the preview read it. Results reach the view through optional
 * callbacks, and a generation counter discards previews that a newer request has overtaken.
 */
#include "gui/database/advertising/DBAdvertisingPresenter.h"

#include "scheduler/DBAdvertisingScheduler.h"
#include "scheduler/model/DBAdvertisingConfig.h"
#include "scheduler/model/DBCampaign.h"

#include "db/intf/DBAccessIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Moments compared as the scheduler compares them, to the millisecond.
bool AdBefore(TDateTime iA, TDateTime iB)
{
    return AdMoment(iA) < AdMoment(iB);
}

} // namespace

TDBAdvertisingPresenter::TDBAdvertisingPresenter(
    const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iDBAccess, const QString& iStation)
    : fInstance(iInstance)
    , fDBAccess(iDBAccess)
    , fStation(iStation)
    , fAdConfig(std::make_unique<TDBAdvertisingConfig>(iInstance, QString()))
{
    // With one thread, previews are computed one after another, and queued ones can still be
    // dropped by clear().
    fPool.setMaxThreadCount(1);
}

TDBAdvertisingPresenter::~TDBAdvertisingPresenter()
{
    // The tasks capture this, so the destructor may not return while one runs. Raising the
    // generation makes a task that has not passed its first check return early, clear() drops
    // queued ones, and waitForDone() waits for the rest.
    ++*fGeneration;
    fPool.clear();
    fPool.waitForDone();
}

// Runs a database request through the RunRequest hook, or directly if none is set. Callers capture
// locals by reference and read them on the next line, so a hook must have finished the request
// before it returns.
void TDBAdvertisingPresenter::Request(const std::function<void()>& iRequest)
{
    if (RunRequest)
        RunRequest(iRequest);
    else
        iRequest();
}

TDateTime TDBAdvertisingPresenter::CurrentTime() const
{
    // The member Now hides the global function of that name, hence the explicit ::Now for the
    // fallback.
    return Now ? Now() : ::Now();
}

void TDBAdvertisingPresenter::Start()
{
    int firstDay = 1;
    const Ref<IDBAccess> access = fDBAccess;
    Request([&] { firstDay = access->GetFirstDayOfWeek(); });
    // floor() drops the time of day, so fWeek is a whole day number: 45000.75 becomes 45000.
    // DayCaption adds whole days to it.
    fWeek = std::floor(LastWeekdayOnOrBefore(firstDay, CurrentTime()));
    ReloadAdConfig();
    ReloadAll();
}

void TDBAdvertisingPresenter::SetCurrentStation(const QString& iStation)
{
    fStation = iStation;
    // The layout has to come first: ReloadAll hands fAdConfig to the campaign load, and the
    // preview copies its blocks.
    ReloadAdConfig();
    ReloadAll();
}

// Rebuilds the preview rows and region tabs from the station's stored configuration. It starts no
// new preview itself; Start and SetCurrentStation call ReloadAll afterwards, which does.
void TDBAdvertisingPresenter::ReloadAdConfig()
{
    QString json;
    const Ref<IDBAccess> access = fDBAccess;
    const QString station = fStation;
    Request([&] {
        json = access->GetStationConfigValue(station, QStringLiteral("AdvertisingConfig"), {});
    });
    fAdConfig->LoadJSON(json);

    fRows.clear();
    int regions = 0;
    for (int h = 0; h < TDBAdvertisingPreview::kHours; ++h) {
        fRows.push_back({ rkSeparator, h, 0, 0 });
        // Block numbers start at 1 and index Blocks directly, so the loop includes GetBlockCount()
        // itself.
        for (int b = 1; b <= fAdConfig->GetBlockCount(); ++b) {
            const TAdBlockInfo& block = fAdConfig->Blocks[static_cast<std::size_t>(b)];
            // Blocks with another source get no row and do not count towards the region tabs
            // either.
            if (block.Source != 0)
                continue;
            fRows.push_back({ rkBlock, h, b, 0 });
            // The block with the most regions decides the number of tabs: counts of 0, 3 and 2
            // give three tabs, while all zeros give none.
            regions = std::max(regions, std::clamp<int>(block.RegionCount, 0, kMaxAdRegion));
        }
    }
    fRegionTabs.clear();
    fRegionTab = 0;
    if (regions > 0) {
        const Ref<IStrings> names = fInstance->GetEffectiveRegionNames(true);
        // Regions without a configured name get a numbered one: with two names and three regions,
        // the third tab reads "Region 3".
        for (int r = 0; r < regions; ++r)
            fRegionTabs.append(
                names && r < names->GetCount() ? names->GetItem(r) : _("Region %1").arg(r + 1));
    }
    UpdateSpotRows();
    if (OnPreviewRowsChanged)
        OnPreviewRowsChanged();
}

// Replaces the campaigns and items with what the database holds, then clears the selection and
// recomputes the preview. The request fills locals first, so if it throws, the lists held so far
// stay as they were.
void TDBAdvertisingPresenter::ReloadAll()
{
    TDBAdvertisingScheduler::TCampaignList campaigns;
    TDBAdvertisingScheduler::TItemMap items;
    const Ref<IDBAccess> access = fDBAccess;
    const QString station = fStation;
    const TDBAdvertisingConfig& config = *fAdConfig;
    Request([&] {
        TDBAdvertisingScheduler::LoadCampaignData(access, station, config, campaigns, items);
    });
    fItemMap = std::move(items);
    fRemoved.clear();
    fCampaigns.clear();
    for (auto& campaign : campaigns) {
        TEntry entry;
        // StoredItem and Stored are the baseline SaveItemCampaigns compares with: the item the
        // campaign is stored under and its serialized form as loaded.
        entry.StoredItem = campaign->Item;
        entry.Stored = StoredForm(*campaign);
        entry.Campaign = std::move(campaign);
        fCampaigns.push_back(std::move(entry));
    }
    // By the spot's title; a campaign whose spot is unknown is equal to any other. An
    // insertion sort keeps that order well defined.
    const auto title = [this](const TEntry& iEntry, QString& oTitle) {
        const Ref<IPlaylistItem> item = FindItem(iEntry.Campaign->Item);
        if (item)
            oTitle = item->GetTitle();
        return bool(item);
    };
    // Equality with unknown spots is not transitive, which rules out std::sort. Here an unknown
    // spot acts as a barrier: titles C, unknown, A stay in that order, because A stops at its
    // unknown neighbour and is never compared with C.
    for (std::size_t i = 1; i < fCampaigns.size(); ++i)
        for (std::size_t j = i; j > 0; --j) {
            QString a;
            QString b;
            if (!title(fCampaigns[j], a) || !title(fCampaigns[j - 1], b)
                || QString::compare(a, b, Qt::CaseSensitive) >= 0)
                break;
            std::swap(fCampaigns[j], fCampaigns[j - 1]);
        }
    // The old row numbers mean nothing in the new list.
    fSelected.clear();
    fFocused = -1;
    if (OnCampaignsChanged)
        OnCampaignsChanged();
    UpdatePreview();
}

QString TDBAdvertisingPresenter::StoredForm(const TDBCampaign& iCampaign)
{
    return iCampaign.Save(false)->AsJSon();
}

Ref<IPlaylistItem> TDBAdvertisingPresenter::FindItem(const QString& iID) const
{
    const auto found = fItemMap.find(iID);
    return found == fItemMap.end() ? Ref<IPlaylistItem>() : found->second;
}

void TDBAdvertisingPresenter::SetWeek(TDateTime iWeek)
{
    // The rows themselves do not depend on the week, but the day captions do, so the rows callback
    // is raised as well.
    fWeek = std::floor(iWeek);
    if (OnPreviewRowsChanged)
        OnPreviewRowsChanged();
    UpdatePreview();
}

QString TDBAdvertisingPresenter::DayCaption(int iDay) const
{
    // Days count from 1: day 1 is fWeek itself, day 3 is fWeek + 2.
    return FormatDateTime(QStringLiteral("ddd, ddddd"), fWeek + (iDay - 1));
}

void TDBAdvertisingPresenter::SetRegionTab(int iTab)
{
    // The loaded preview is queried by region, so a change of tab needs only new spot counts, no
    // new computation.
    if (fRegionTabs.isEmpty() || iTab < 0 || iTab >= fRegionTabs.size() || iTab == fRegionTab)
        return;
    fRegionTab = iTab;
    UpdateSpotRows();
    if (OnPreviewChanged)
        OnPreviewChanged();
}

const TDBCampaign& TDBAdvertisingPresenter::Campaign(int iRow) const
{
    return *fCampaigns.at(static_cast<std::size_t>(iRow)).Campaign;
}

QString TDBAdvertisingPresenter::CampaignText(int iRow) const
{
    const TDBCampaign& c = Campaign(iRow);
    const Ref<IPlaylistItem> item = FindItem(c.Item);
    // The two-argument arg() replaces both markers in one pass, so a title that itself contains
    // "%2" is left intact.
    QString text = item ? QStringLiteral("%1 (%2)").arg(item->GetTitle(), c.Item)
                        : QStringLiteral("(%1)").arg(c.Item);
    if (!c.Description.isEmpty())
        text += QStringLiteral(" - ") + c.Description;
    if (!c.Enabled)
        text += QStringLiteral(" - ") + _("(disabled)");
    const QString indent = QStringLiteral("    ");
    const auto moment
        = [](TDateTime iValue) { return FormatDateTime(QStringLiteral("ddddd t"), iValue); };
    text += QLatin1Char('\n') + indent;
    // A zero date means no limit on that side. With both set, the period takes two lines; with
    // only a start it reads "start -", with only an end "- end", and with neither "permanent".
    if (c.NotBefore > 0 && c.NotAfter > 0)
        text += moment(c.NotBefore) + QStringLiteral(" -\n") + indent + moment(c.NotAfter);
    else if (c.NotBefore > 0)
        text += moment(c.NotBefore) + QStringLiteral(" -");
    else if (c.NotAfter > 0)
        text += QStringLiteral("- ") + moment(c.NotAfter);
    else
        text += _("permanent");
    return text;
}

// Filtering does not touch fCampaigns: row numbers keep referring to the whole list, and the view
// asks CampaignVisible for each row.
void TDBAdvertisingPresenter::SetFilter(TCampaignFilter iFilter)
{
    fFilter = iFilter;
    if (OnCampaignsChanged)
        OnCampaignsChanged();
}

bool TDBAdvertisingPresenter::PassesFilter(const TDBCampaign& iCampaign) const
{
    // "All" is decided before the next check, so it also shows disabled campaigns and those of
    // other stations.
    if (fFilter == cfAll)
        return true;
    if (!iCampaign.Enabled || !iCampaign.Stations || iCampaign.Stations->IndexOf(fStation) < 0)
        return false;
    const TDateTime now = CurrentTime();
    switch (fFilter) {
    case cfCurrent:
        // A zero limit is open, so a permanent campaign is current and never counts as future or
        // expired.
        return (iCampaign.NotBefore == 0 || AdBefore(iCampaign.NotBefore, now))
            && (iCampaign.NotAfter == 0 || AdBefore(now, iCampaign.NotAfter));
    case cfFuture:
        return iCampaign.NotBefore != 0 && AdBefore(now, iCampaign.NotBefore);
    case cfExpired:
        return iCampaign.NotAfter != 0 && AdBefore(iCampaign.NotAfter, now);
    case cfAll:
        break;
    }
    return true;
}

bool TDBAdvertisingPresenter::CampaignVisible(int iRow) const
{
    return PassesFilter(Campaign(iRow));
}

// Takes over the view's selection. Rows outside the list are dropped and an invalid focus becomes
// -1; the highlight callback is raised only when the focus really changes, since highlighting
// depends on nothing else in the selection.
void TDBAdvertisingPresenter::SetSelection(const std::vector<int>& iSelected, int iFocused)
{
    fSelected.clear();
    for (int row : iSelected)
        if (row >= 0 && row < CampaignCount())
            fSelected.push_back(row);
    const int focused = iFocused >= 0 && iFocused < CampaignCount() ? iFocused : -1;
    const bool repaint = focused != fFocused;
    fFocused = focused;
    if (repaint && OnHighlightChanged)
        OnHighlightChanged();
}

TDBAdvertisingPresenter::TActionStates TDBAdvertisingPresenter::ActionStates() const
{
    TActionStates states;
    // Copying and editing act on the focused row, and are allowed only while exactly one row is
    // selected.
    states.Edit = fFocused >= 0 && fSelected.size() == 1;
    states.Delete = !fSelected.empty();
    return states;
}

// Empties the preview at once and computes the new one in the background. Computed later delivers
// the result on the thread of fContext, unless another call has raised the generation by then.
void TDBAdvertisingPresenter::UpdatePreview()
{
    const int generation = ++*fGeneration;
    // This drops only tasks still waiting; one already running finishes, and Computed rejects its
    // result.
    fPool.clear();
    fPreview = {};
    UpdateSpotRows();
    if (OnPreviewChanged)
        OnPreviewChanged();

    // The worker's own copies: the editor changes the page's campaigns in place.
    auto copies = std::make_shared<std::vector<std::unique_ptr<TDBCampaign>>>();
    // The copies keep the order of fCampaigns, so the campaign number in a spot can be compared
    // with fFocused and used as a row.
    for (const TEntry& entry : fCampaigns) {
        auto copy = std::make_unique<TDBCampaign>();
        copy->Assign(*entry.Campaign);
        copies->push_back(std::move(copy));
    }
    QHash<QString, double> durations;
    // Items that could not be resolved are left out, so their IDs have no entry in the durations.
    for (const auto& [id, item] : fItemMap)
        if (item)
            durations.insert(id, item->GetEffectivePlaybackDuration());
    const std::vector<TAdBlockInfo> blocks = fAdConfig->Blocks;
    const QString station = fStation;
    const TDateTime week = fWeek;
    std::shared_ptr<std::atomic<int>> current = fGeneration;
    fPending = 1;
    fPool.start([this, generation, current, copies, durations, blocks, station, week] {
        if (*current != generation)
            return;
        std::vector<const TDBCampaign*> campaigns;
        for (const auto& c : *copies)
            campaigns.push_back(c.get());
        TDBAdvertisingPreview preview
            = TDBAdvertisingPreview::Compute(blocks, station, campaigns, week, durations);
        // The queued call is tied to fContext: Qt discards it if that object is destroyed before
        // the call is delivered.
        QMetaObject::invokeMethod(
            &fContext,
            [this, generation, week = std::move(preview)]() mutable {
                Computed(generation, std::move(week));
            },
            Qt::QueuedConnection);
    });
}

void TDBAdvertisingPresenter::Computed(int iGeneration, TDBAdvertisingPreview iPreview)
{
    // An overtaken result returns before fPending is reset, so the preview stays pending until the
    // newest one arrives.
    if (iGeneration != *fGeneration)
        return;
    fPending = 0;
    fPreview = std::move(iPreview);
    UpdateSpotRows();
    if (OnPreviewChanged)
        OnPreviewChanged();
}

// Refreshes the spot count of each block row for the current region. It has to run after any
// change to fRows, fPreview or the region tab, as the counts are stored in the rows; separators
// stay at 0.
void TDBAdvertisingPresenter::UpdateSpotRows()
{
    const int region = CurrentRegion();
    for (TPreviewRow& row : fRows)
        row.Spots = row.Kind == rkBlock ? fPreview.MostSpots(row.Hour, row.Block, region) : 0;
}

QString TDBAdvertisingPresenter::BlockCaption(int iRow) const
{
    if (iRow < 0 || iRow >= static_cast<int>(fRows.size()) || fRows[iRow].Kind != rkBlock)
        return {};
    const TPreviewRow& row = fRows[static_cast<std::size_t>(iRow)];
    // Times are fractions of a day: hour 6 is 0.25, and a projected time of 1/48 adds half an
    // hour, which gives 06:30.
    const TDateTime time
        = row.Hour / 24.0 + fAdConfig->Blocks[static_cast<std::size_t>(row.Block)].ProjectedTime;
    return QStringLiteral("%1 - %2").arg(
        FormatDateTime(QStringLiteral("hh:nn"), time), fAdConfig->GetBlockName(row.Block, false));
}

// Finds the spot at a zero-based position within a block, or null for a separator, a row out of
// range or a position past the last spot. The pointer leads into the preview's own list, so it
// must not be kept across UpdatePreview or Computed.
const TAdPreviewSpot* TDBAdvertisingPresenter::SpotAt(int iRow, int iPosition, int iDay) const
{
    if (iRow < 0 || iRow >= static_cast<int>(fRows.size()) || iPosition < 0)
        return nullptr;
    const TPreviewRow& row = fRows[static_cast<std::size_t>(iRow)];
    if (row.Kind != rkBlock)
        return nullptr;
    const TDBAdvertisingPreview::TSpots& spots
        = fPreview.Spots(iDay, row.Hour, row.Block, CurrentRegion());
    return iPosition < static_cast<int>(spots.size()) ? &spots[static_cast<std::size_t>(iPosition)]
                                                      : nullptr;
}

QString TDBAdvertisingPresenter::CellText(int iRow, int iPosition, int iDay) const
{
    if (iRow < 0 || iRow >= static_cast<int>(fRows.size()))
        return {};
    const TPreviewRow& row = fRows[static_cast<std::size_t>(iRow)];
    if (row.Kind != rkBlock)
        return {};
    // A negative position means the block's own line, which sums up the day: number of spots and
    // total duration, or nothing for an empty block. Positions from 0 name single spots, with "?"
    // in place of the title when the item is unknown.
    if (iPosition < 0) {
        const int region = CurrentRegion();
        const auto count
            = static_cast<int>(fPreview.Spots(iDay, row.Hour, row.Block, region).size());
        if (count == 0)
            return {};
        return QStringLiteral("%1 (%2)").arg(count).arg(FormatTimeValue(QStringLiteral("hh:n!n:ss"),
            true, fPreview.Duration(iDay, row.Hour, row.Block, region)));
    }
    const TAdPreviewSpot* spot = SpotAt(iRow, iPosition, iDay);
    if (!spot)
        return {};
    const Ref<IPlaylistItem> item = FindItem(spot->ID);
    return item ? QStringLiteral("%1 (%2)").arg(item->GetTitle(), spot->ID)
                : QStringLiteral("? (%1)").arg(spot->ID);
}

// A spot's cell is highlighted if it belongs to the focused campaign, a block's own line if any of
// its spots that day does.
bool TDBAdvertisingPresenter::CellHighlighted(int iRow, int iPosition, int iDay) const
{
    if (fFocused < 0)
        return false;
    if (iPosition >= 0) {
        const TAdPreviewSpot* spot = SpotAt(iRow, iPosition, iDay);
        return spot && spot->Campaign == fFocused;
    }
    if (iRow < 0 || iRow >= static_cast<int>(fRows.size()))
        return false;
    const TPreviewRow& row = fRows[static_cast<std::size_t>(iRow)];
    if (row.Kind != rkBlock)
        return false;
    const TDBAdvertisingPreview::TSpots& spots
        = fPreview.Spots(iDay, row.Hour, row.Block, CurrentRegion());
    return std::any_of(spots.begin(), spots.end(),
        [this](const TAdPreviewSpot& iSpot) { return iSpot.Campaign == fFocused; });
}

int TDBAdvertisingPresenter::CampaignOfCell(int iRow, int iPosition, int iDay) const
{
    const TAdPreviewSpot* spot = SpotAt(iRow, iPosition, iDay);
    // The check against the count matters while campaigns are being deleted: the list is already
    // shorter when OnCampaignsChanged runs, but the old preview is emptied only afterwards.
    return spot && spot->Campaign < CampaignCount() ? spot->Campaign : -1;
}

void TDBAdvertisingPresenter::CreateCampaignForItem(const QString& iItem)
{
    // The editor works on a scratch object, so cancelling leaves the list untouched.
    TDBCampaign scratch;
    scratch.Item = iItem;
    scratch.Stations->Add(fStation);
    EditNewCampaign(scratch);
}

void TDBAdvertisingPresenter::CopyCampaign()
{
    if (!ActionStates().Edit)
        return;
    TDBCampaign scratch;
    scratch.Assign(Campaign(fFocused));
    EditNewCampaign(scratch);
}

// Opens the editor on a scratch campaign and, if it is accepted, stores a copy. StoredItem stays
// empty in the new entry, which makes SaveItemCampaigns append it; the reload then sorts it in and
// fetches its item.
void TDBAdvertisingPresenter::EditNewCampaign(TDBCampaign& ioScratch)
{
    if (!EditCampaign || !EditCampaign(ioScratch, true))
        return;
    TEntry entry;
    entry.Campaign = std::make_unique<TDBCampaign>();
    entry.Campaign->Assign(ioScratch);
    // Read before the push_back, since moving the entry leaves its Campaign pointer null.
    const QString item = entry.Campaign->Item;
    fCampaigns.push_back(std::move(entry));
    SaveItemCampaigns(item);
    ReloadAll();
}

// Edits the focused campaign in place and saves it without a reload, so row numbers and selection
// stay valid. Items the edit has brought in are therefore fetched one by one.
void TDBAdvertisingPresenter::EditSelectedCampaign()
{
    if (!ActionStates().Edit || !EditCampaign)
        return;
    TDBCampaign& campaign = *fCampaigns[static_cast<std::size_t>(fFocused)].Campaign;
    const QString former = campaign.Item;
    if (!EditCampaign(campaign, false))
        return;
    // The former item must be saved first. That takes the old record out of its list and clears
    // the baseline, so the second save appends the campaign to the new item. In reverse order the
    // baseline would already name the new item, and the old record would stay behind.
    if (campaign.Item != former)
        SaveItemCampaigns(former);
    SaveItemCampaigns(campaign.Item);
    AddToItemMap(campaign.Item);
    AddToItemMap(campaign.Reminder);
    if (OnCampaignsChanged)
        OnCampaignsChanged();
    UpdatePreview();
}

void TDBAdvertisingPresenter::AddToItemMap(const QString& iID)
{
    if (iID.isEmpty() || fItemMap.count(iID) > 0)
        return;
    Ref<IPlaylistItem> item;
    const Ref<IDBAccess> access = fDBAccess;
    Request([&] { item = access->CreatePlaylistItem(iID, false); });
    // An item that was not found is not remembered, so the next call asks for it again.
    if (item)
        fItemMap[iID] = item;
}

void TDBAdvertisingPresenter::DeleteSelectedCampaigns()
{
    if (fSelected.empty())
        return;
    const QString question = fSelected.size() == 1
        ? _("Delete selected campaign? This cannot be undone.")
        : _("Delete the %1 selected campaigns? This cannot be undone.").arg(fSelected.size());
    if (!Confirm || !Confirm(question))
        return;
    std::set<QString> items;
    std::vector<int> rows = fSelected;
    // Highest row first, so that erasing does not shift the rows still to come: with rows 1 and 4,
    // erasing 1 first would turn 4 into 3.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (int row : rows) {
        TEntry& entry = fCampaigns[static_cast<std::size_t>(row)];
        items.insert(entry.Campaign->Item);
        // Only a campaign that has been stored needs a removal record; SaveItemCampaigns uses it
        // to find the record in the database's list. The set makes sure each affected item is
        // saved once.
        if (!entry.StoredItem.isEmpty()) {
            items.insert(entry.StoredItem);
            fRemoved.push_back({ entry.StoredItem, entry.Stored });
        }
        fCampaigns.erase(fCampaigns.begin() + row);
    }
    fSelected.clear();
    fFocused = -1;
    if (OnCampaignsChanged)
        OnCampaignsChanged();
    UpdatePreview();
    for (const QString& item : items)
        SaveItemCampaigns(item);
    ReloadAll();
}

// Merges this page's changes for one item into the list stored now, then writes the whole list
// back. Say A and B were loaded, A was edited to A2, B was deleted here, and X was added
// elsewhere: the stored A, B, X becomes A2, X. Campaigns unchanged here are left as they are
// stored, even if they were changed elsewhere.
void TDBAdvertisingPresenter::SaveItemCampaigns(const QString& iItem)
{
    if (iItem.isEmpty())
        return;
    const Ref<IDBAccess> access = fDBAccess;
    const QString station = fStation;
    const QString path = QStringLiteral("/items/%1/campaigns").arg(iItem);

    // The item's list as stored now, in the form this page compares.
    Ref<IPersistentStorage> answer;
    Request([&] {
        answer = access->ProcessRequestForStation(
            QStringLiteral("GET"), path, station, nullptr, nullptr, nullptr);
    });
    std::vector<QString> list;
    if (const Ref<IPersistentArray> stored = answer ? answer->AsArray() : nullptr)
        for (int i = 0; i < stored->GetCount(); ++i)
            if (const Ref<IPersistentObject> record = stored->GetItem(i)->AsObject()) {
                // Loading and saving each record again gives it the same serialization as the
                // baselines, which are compared as plain text.
                TDBCampaign campaign;
                campaign.Load(record);
                list.push_back(StoredForm(campaign));
            }
    // Finds the first match only, so of two identical records one removal takes out just one.
    const auto take
        = [&list](const QString& iStored) { return std::find(list.begin(), list.end(), iStored); };
    for (const TRemoved& removed : fRemoved)
        if (removed.Item == iItem)
            if (const auto found = take(removed.Stored); found != list.end())
                list.erase(found);
    for (const TEntry& entry : fCampaigns) {
        const QString now = StoredForm(*entry.Campaign);
        const bool here = entry.Campaign->Item == iItem;
        if (entry.StoredItem == iItem) {
            if (here && now == entry.Stored)
                continue; // unchanged here: what is stored stays
            // The record may have been changed or removed elsewhere. If it is not found, an edited
            // campaign is appended below, while one that moved to another item needs nothing more
            // here.
            const auto found = take(entry.Stored);
            if (found != list.end()) {
                if (here)
                    *found = now;
                else
                    list.erase(found);
                continue;
            }
        }
        if (here)
            list.push_back(now);
    }

    // The PUT carries the complete list, also when it is empty after the last campaign was
    // deleted.
    Ref<IPersistentArray> upload = CreatePersistentArray();
    for (const QString& form : list) {
        TDBCampaign campaign;
        campaign.Load(JSONToPersistentStorage(form)->AsObject());
        upload->Add(Ref<IPersistentStorage>(campaign.Save(false)));
    }
    Request([&] {
        access->ProcessRequestForStation(QStringLiteral("PUT"), path, station, nullptr,
            Ref<IPersistentStorage>(upload), nullptr);
    });

    // Reached only once the upload has returned: if a request throws, removals and baselines stay
    // as they were, so another save can still apply the same changes.
    fRemoved.erase(std::remove_if(fRemoved.begin(), fRemoved.end(),
                       [&](const TRemoved& iRemoved) { return iRemoved.Item == iItem; }),
        fRemoved.end());
    for (TEntry& entry : fCampaigns)
        if (entry.Campaign->Item == iItem) {
            entry.StoredItem = iItem;
            entry.Stored = StoredForm(*entry.Campaign);
        } else if (entry.StoredItem == iItem) {
            // A campaign moved to another item no longer has a record here; without a baseline,
            // saving its new item appends it.
            entry.StoredItem.clear();
            entry.Stored.clear();
        }
}
