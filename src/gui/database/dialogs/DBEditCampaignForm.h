#pragma once

// TDBEditCampaignForm: "Edit Campaign", the modal dialog for one advertising campaign:
// its spot and reminder, description, period, priority and placement, the stations
// (by station group) and regions it runs on, its weekly booking of ad blocks and its
// bookings on single dates. It works on copies and writes into the campaign only when OK
// is accepted (a spot must be chosen); Cancel leaves the campaign as it was. The weekly
// booking's popup loads and saves the ad-block entries file. Only blocks filled by the
// internal scheduler are shown. Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include "db/intf/StationGroups.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabBar;
class QTabWidget;
class QTableView;
class QTimeEdit;
class TBookingGridModel;
class TDBAdvertisingConfig;
class TDBBookingGrid;
class TDBCampaign;
class TDBMonthBookingGrid;
class TDBWeeklyBookingGrid;
class TItemPickEdit;
class IStrings;

class TDBEditCampaignForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TDBEditCampaignForm(QWidget* iOwner, bool iIsNew, TDBCampaign& iCampaign,
        const TDBAdvertisingConfig& iAdConfig, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance);
    ~TDBEditCampaignForm() override;

    // What OK does: false (after the message) when no spot is chosen.
    bool Accept();
    void LoadAssignment();
    void SaveAssignment();
    TDBWeeklyBookingGrid& WeeklyGrid() { return *fWeekly; }
    TDBMonthBookingGrid& MonthGrid() { return *fMonth; }

    QTabWidget* pcPages;
    TItemPickEdit* edItem;
    TItemPickEdit* edReminder;
    QLineEdit* edDescription;
    QCheckBox* cbNotBefore;
    QDateEdit* dtpNotBeforeDate;
    QTimeEdit* dtpNotBeforeTime;
    QCheckBox* cbNotAfter;
    QDateEdit* dtpNotAfterDate;
    QTimeEdit* dtpNotAfterTime;
    QSpinBox* udPriority;
    QComboBox* cbPosition;
    QCheckBox* cbEnabled;
    QTabBar* tsStationGroup;
    QListWidget* clbStations;
    QListWidget* clbRegions;
    QTableView* vstCampaignEntries;
    QLabel* lblAdStats;
    QTableView* vstExtEntries;
    QLabel* lblExtEntriesStats;
    QPushButton* btnExtEntriesPrevious;
    QPushButton* btnExtEntriesNext;
    QLabel* lblExtEntriesMonth;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* iEvent) override;

private:
    QWidget* BuildGeneralPage();
    QWidget* BuildStationsPage();
    QWidget* BuildRegionsPage();
    QWidget* BuildBlocksPage();
    QWidget* BuildManualBlocksPage();
    QTableView* BuildGrid(TDBBookingGrid& iGrid, TBookingGridModel*& oModel);
    void HideImportRows(QTableView* iView);
    void LoadCampaign();
    void ShowStationGroup(int iIndex);
    void StationsChecked();
    void RefreshStatistics();
    void ShowMonth();
    void GridChanged(TBookingGridModel* iModel);

    bool fIsNew;
    TDBCampaign& fCampaign;
    QString fItem;
    QString fReminder;
    Ref<IStrings> fStations;
    TDBStationGroupArray fStationGroups;
    std::unique_ptr<TDBWeeklyBookingGrid> fWeekly;
    std::unique_ptr<TDBMonthBookingGrid> fMonth;
    TBookingGridModel* fWeeklyModel = nullptr;
    TBookingGridModel* fMonthModel = nullptr;
    bool fFilling = false;
    bool fShown = false;
};
