#pragma once

// TDBAdvertisingPresenter: what the advertising page shows, without widgets: the
// campaigns of the database with their texts, the filter by state and the selection; the
// ad block definitions of the current station; and one week's preview of the spots the
// advertising scheduler puts into every block of every hour, per region. The preview is
// computed on a worker from copies of the campaigns (TDBAdvertisingPreview) and arrives on
// the main thread's event loop; a region change only looks the stored week up again.
//
// Campaigns are stored per spot item: the item's complete list is sent. Before it is sent
// the item's stored list is read again, and only what this page changed is applied to it
// (the campaigns edited, added and deleted here, matched by their stored form), so that
// what another user stored meanwhile is kept. An edited campaign whose stored form is gone
// (changed or deleted by another user) is added beside the other version.
//
// Requests run through the request runner (by default at once, on the caller's thread);
// their errors are raised to the caller. Main thread only.

#include "scheduler/DBAdvertisingPreview.h"

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class IDBAccess;
class IInstanceData;
class IPlaylistItem;
class TDBAdvertisingConfig;
class TDBCampaign;

enum TCampaignFilter { cfCurrent, cfFuture, cfExpired, cfAll };

class TDBAdvertisingPresenter {
public:
    // Opens the editor on the campaign; true for OK (the campaign then holds the edit).
    using TEditCampaign = std::function<bool(TDBCampaign& ioCampaign, bool iIsNew)>;
    using TConfirm = std::function<bool(const QString& iQuestion)>;
    using TClock = std::function<TDateTime()>;
    using TRequestRunner = std::function<void(const std::function<void()>& iRequest)>;

    enum TRowKind { rkSeparator, rkBlock, rkSpot };
    // A row of the preview: a separator before each hour, then one row per internal block
    // of the hour; Spots is the number of spot rows under a block row for the current
    // region.
    struct TPreviewRow {
        TRowKind Kind = rkSeparator;
        int Hour = 0;
        int Block = 0;
        int Spots = 0;
    };
    struct TActionStates {
        bool Edit = false; // also Copy and Report
        bool Delete = false;
    };

    // Reads nothing yet: Start does (after the handlers are set).
    TDBAdvertisingPresenter(const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iDBAccess,
        const QString& iStation);
    // Drops a preview still being computed and waits for the worker.
    ~TDBAdvertisingPresenter();
    TDBAdvertisingPresenter(const TDBAdvertisingPresenter&) = delete;
    TDBAdvertisingPresenter& operator=(const TDBAdvertisingPresenter&) = delete;

    TEditCampaign EditCampaign;
    TConfirm Confirm;
    TClock Now;
    TRequestRunner RunRequest;
    // The campaign rows were rebuilt (selection cleared).
    std::function<void()> OnCampaignsChanged;
    // The preview rows, region tabs or day captions were rebuilt.
    std::function<void()> OnPreviewRowsChanged;
    // The preview's cells and spot rows changed (a computed week arrived, the region
    // changed).
    std::function<void()> OnPreviewChanged;
    // Only the cells marked for the focused campaign changed.
    std::function<void()> OnHighlightChanged;

    // The week of today, then ReloadAdConfig and ReloadAll.
    void Start();
    const QString& CurrentStation() const { return fStation; }
    void SetCurrentStation(const QString& iStation);
    void ReloadAdConfig();
    void ReloadAll();
    const TDBAdvertisingConfig& AdConfig() const { return *fAdConfig; }

    // The preview's week: its first day (the database's first day of the week).
    TDateTime Week() const { return fWeek; }
    void SetWeek(TDateTime iWeek);
    void PreviousWeek() { SetWeek(fWeek - 7); }
    void NextWeek() { SetWeek(fWeek + 7); }
    // Day 1..7: "ddd, ddddd" of the week's day.
    QString DayCaption(int iDay) const;

    // Empty when no internal block has regions (the tabs are hidden).
    const QStringList& RegionTabs() const { return fRegionTabs; }
    int RegionTab() const { return fRegionTab; }
    void SetRegionTab(int iTab);
    // 1 + the tab while there are tabs, else 0.
    int CurrentRegion() const { return fRegionTabs.isEmpty() ? 0 : fRegionTab + 1; }

    // The campaigns in list order (by their spot's title).
    int CampaignCount() const { return static_cast<int>(fCampaigns.size()); }
    const TDBCampaign& Campaign(int iRow) const;
    QString CampaignText(int iRow) const;
    TCampaignFilter Filter() const { return fFilter; }
    void SetFilter(TCampaignFilter iFilter);
    bool CampaignVisible(int iRow) const;
    // The rows selected and the focused one (-1: none).
    void SetSelection(const std::vector<int>& iSelected, int iFocused);
    const std::vector<int>& SelectedRows() const { return fSelected; }
    int FocusedRow() const { return fFocused; }
    TActionStates ActionStates() const;

    const std::vector<TPreviewRow>& PreviewRows() const { return fRows; }
    // Whether a week is being computed.
    bool PreviewBusy() const { return fPending > 0; }
    const TDBAdvertisingPreview& Preview() const { return fPreview; }
    // Column 0 of a block row; empty for other rows.
    QString BlockCaption(int iRow) const;
    // A day column (1..7) of a block row, or of its spot row at iPosition (-1: the block
    // row itself).
    QString CellText(int iRow, int iPosition, int iDay) const;
    // Whether the cell holds a spot of the focused campaign.
    bool CellHighlighted(int iRow, int iPosition, int iDay) const;
    // The list row of the campaign of a spot cell; -1 for none.
    int CampaignOfCell(int iRow, int iPosition, int iDay) const;

    // The actions of the page.
    void CreateCampaignForItem(const QString& iItem);
    void CopyCampaign();
    void EditSelectedCampaign();
    // Every selected campaign, after one question.
    void DeleteSelectedCampaigns();
    // Stores the item's campaigns (see above).
    void SaveItemCampaigns(const QString& iItem);

private:
    struct TEntry {
        std::unique_ptr<TDBCampaign> Campaign;
        // The item and the form it is stored with; empty when not stored.
        QString StoredItem;
        QString Stored;
    };
    struct TRemoved {
        QString Item;
        QString Stored;
    };

    void Request(const std::function<void()>& iRequest);
    TDateTime CurrentTime() const;
    bool PassesFilter(const TDBCampaign& iCampaign) const;
    Ref<IPlaylistItem> FindItem(const QString& iID) const;
    const TAdPreviewSpot* SpotAt(int iRow, int iPosition, int iDay) const;
    void EditNewCampaign(TDBCampaign& ioScratch);
    void AddToItemMap(const QString& iID);
    void UpdatePreview();
    void UpdateSpotRows();
    void Computed(int iGeneration, TDBAdvertisingPreview iPreview);
    static QString StoredForm(const TDBCampaign& iCampaign);

    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fDBAccess;
    QString fStation;
    std::unique_ptr<TDBAdvertisingConfig> fAdConfig;
    std::vector<TEntry> fCampaigns;
    std::vector<TRemoved> fRemoved;
    std::map<QString, Ref<IPlaylistItem>> fItemMap;
    TDateTime fWeek = 0;
    TCampaignFilter fFilter = cfCurrent;
    QStringList fRegionTabs;
    int fRegionTab = 0;
    std::vector<int> fSelected;
    int fFocused = -1;
    std::vector<TPreviewRow> fRows;
    TDBAdvertisingPreview fPreview;

    std::shared_ptr<std::atomic<int>> fGeneration = std::make_shared<std::atomic<int>>(0);
    int fPending = 0;
    // Receives the worker's week on the main thread; goes with the presenter.
    QObject fContext;
    QThreadPool fPool;
};
