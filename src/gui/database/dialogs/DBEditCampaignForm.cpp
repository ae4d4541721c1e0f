/*
 * Edits a campaign through five tab pages, working on private state: item ids and a station list
 * held by the form, two booking grids, and the widgets' own values. The constructor fetches the
 * stations, creates both grids, builds the pages over them and then calls LoadCampaign, an order
 * that matters because the pages bind to the grids and loading writes into the widgets. From then
 * on a click changes a grid or the station list, and GridChanged or RefreshStatistics updates the
 * view and both statistics labels. The flag fFilling mutes the signal handlers while code, not the
 * user, sets widgets. Accept is the one place that copies the state back into the campaign.
 */
#include "gui/database/dialogs/DBEditCampaignForm.h"

#include "gui/database/dialogs/BookingGridModel.h"
#include "gui/database/dialogs/DialogFiles.h"

#include "gui/database/common/DBDialogHelpers.h"
#include "gui/database/common/DBRequestWait.h"
#include "gui/database/common/ItemPickEdit.h"

#include "gui/framework/CheckListPopupMenu.h"
#include "gui/framework/DialogButtons.h"
#include "gui/framework/MessageDialogs.h"

#include "scheduler/model/DBCampaign.h"
#include "scheduler/model/DBMonthBookingGrid.h"
#include "scheduler/model/DBWeeklyBookingGrid.h"

#include "db/intf/DBAccessIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace {

const QString kCampaignPreferences = QStringLiteral("preferences");
const QString kSection = QStringLiteral("DBEditCampaign");
const QString kTabIndex = QStringLiteral("TabIndex");
const QString kEntriesFilter = QStringLiteral("XML file (*.xml)|*.xml|All files|*.*");

// Joins the two editors into one day count with the time as a fraction of a day. 06:00:00 is
// 21600000 ms, and divided by 86400000 that adds 0.25 to the date.
TDateTime PickerValue(const QDateEdit* iDate, const QTimeEdit* iTime)
{
    return DateFromQDate(iDate->date()) + iTime->time().msecsSinceStartOfDay() / 86400000.0;
}

// Reverse of PickerValue. A value of 0 or less means no limit: the box is cleared and the editors
// get today and iUnsetTime, so they hold a sensible start if the user ticks the box later.
void SetPicker(QCheckBox* iCheck, QDateEdit* iDate, QTimeEdit* iTime, TDateTime iValue,
    const QTime& iUnsetTime)
{
    iCheck->setChecked(iValue > 0);
    if (iValue > 0) {
        // The whole part is the day and the rest is the time. A fraction of 0.75 gives 64800000
        // ms, which is 18:00. Rounding is needed because the fraction is rarely exact in a double,
        // and plain truncation could show a time one second early.
        const double day = std::floor(iValue);
        iDate->setDate(DateTimeToQDate(day));
        iTime->setTime(QTime(0, 0).addMSecs(
            static_cast<int>(std::lround((iValue - day) * 86400000.0)) % 86400000));
    } else {
        iDate->setDate(QDate::currentDate());
        iTime->setTime(iUnsetTime);
    }
}

} // namespace

// Keeps a reference to iCampaign, so the campaign must outlive the dialog. A failed station
// request does not stop the dialog from opening.
TDBEditCampaignForm::TDBEditCampaignForm(QWidget* iOwner, bool iIsNew, TDBCampaign& iCampaign,
    const TDBAdvertisingConfig& iAdConfig, const Ref<IDBAccess>& iDBAccess,
    const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance)
    , fIsNew(iIsNew)
    , fCampaign(iCampaign)
{
    setObjectName(QStringLiteral("DBEditCampaignForm"));
    setWindowTitle(_("Edit Campaign"));
    // Value used when the request below fails before it delivers the real one.
    int firstDayOfWeek = 1;
    TDBStationInfoArray stations;
    // Fetched here so that the request running on another thread uses this local reference and
    // does not have to call into the form.
    const Ref<IDBAccess> access = DBAccess();
    try {
        // The lambda writes into locals by reference, and an error from it is handled by the catch
        // below. If it fails, the station list stays empty, but the station ids already stored in
        // the campaign survive, since StationsChecked touches only stations that are on display.
        RunRequestOffGuiThread(QStringLiteral("Campaign"), [&] {
            firstDayOfWeek = access->GetFirstDayOfWeek();
            stations = access->GetStations();
        });
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
    fStationGroups = BuildStationGroups(stations);
    // Both grids must exist before the pages are built, because BuildBlocksPage and
    // BuildManualBlocksPage dereference them.
    fWeekly = std::make_unique<TDBWeeklyBookingGrid>(iAdConfig, firstDayOfWeek);
    const QDate today = QDate::currentDate();
    // The month grid starts on the first day of the current month; the arrow buttons move it from
    // there.
    fMonth = std::make_unique<TDBMonthBookingGrid>(
        iAdConfig, DateFromQDate(QDate(today.year(), today.month(), 1)));

    auto* layout = new QVBoxLayout(this);
    pcPages = new QTabWidget(this);
    pcPages->setObjectName(QStringLiteral("pcPages"));
    // The order of the tabs is part of the stored preference: the page is remembered by its index,
    // so inserting or moving a tab changes which page an old value opens.
    pcPages->addTab(BuildGeneralPage(), _("General"));
    pcPages->addTab(BuildStationsPage(), _("Stations"));
    pcPages->addTab(BuildRegionsPage(), _("Regions"));
    pcPages->addTab(BuildBlocksPage(), _("Blocks"));
    pcPages->addTab(BuildManualBlocksPage(), _("Manual Blocks"));
    layout->addWidget(pcPages, 1);
    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // The dialog closes only if Accept succeeds; otherwise it stays open with all input kept.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (Accept())
            EndModal(true);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });

    // Needs every page in place, since it fills widgets on all of them.
    LoadCampaign();
    resize(640, 560);
}

// Stores the current page after OK and Cancel alike, and reads it before the tabs are deleted. The
// explicit delete is needed because members are destroyed before the base class deletes child
// widgets: without it the table models would briefly refer to grids that are already gone.
TDBEditCampaignForm::~TDBEditCampaignForm()
{
    if (const Ref<IConfiguration> config = InstanceConfig(Instance()))
        config->WriteInteger(kCampaignPreferences, kSection, kTabIndex, pcPages->currentIndex());
    // The grids' views go before the grids they show.
    delete pcPages;
}

QWidget* TDBEditCampaignForm::BuildGeneralPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    edItem = new TItemPickEdit(nullptr);
    edItem->setObjectName(QStringLiteral("edItem"));
    edItem->setPlaceholderText(_("Select..."));
    form->addRow(_("Spot:"), edItem);
    edReminder = new TItemPickEdit(nullptr);
    edReminder->setObjectName(QStringLiteral("edReminder"));
    edReminder->setPlaceholderText(_("Select..."));
    form->addRow(_("Reminder:"), edReminder);
    edDescription = new QLineEdit;
    edDescription->setObjectName(QStringLiteral("edDescription"));
    edDescription->setPlaceholderText(_("(optional)"));
    form->addRow(_("Description:"), edDescription);
    // Builds one row of check box, date and time for a period limit and hands the three widgets
    // back through the reference parameters. It is used for both the start and the end, so the two
    // rows behave alike.
    auto period = [&](const QString& iCaption, const QString& iName, QCheckBox*& oCheck,
                      QDateEdit*& oDate, QTimeEdit*& oTime) {
        auto* row = new QHBoxLayout;
        oCheck = new QCheckBox;
        oCheck->setObjectName(QStringLiteral("cb") + iName);
        oCheck->setAccessibleName(iCaption);
        oDate = new QDateEdit;
        oDate->setObjectName(QStringLiteral("dtp%1Date").arg(iName));
        oDate->setCalendarPopup(true);
        oTime = new QTimeEdit;
        oTime->setObjectName(QStringLiteral("dtp%1Time").arg(iName));
        oTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        row->addWidget(oCheck);
        row->addWidget(oDate, 1);
        row->addWidget(oTime, 1);
        form->addRow(iCaption, row);
        // The handlers run long after this call has returned, so they capture plain copies of the
        // pointers.
        QCheckBox* check = oCheck;
        QDateEdit* date = oDate;
        QTimeEdit* time = oTime;
        // Fires only when the state changes. A box that starts out cleared and stays so never gets
        // here, which is why LoadCampaign sets the enabled state of the editors itself.
        connect(check, &QCheckBox::toggled, this, [this, date, time](bool iOn) {
            date->setEnabled(iOn);
            time->setEnabled(iOn);
            RefreshStatistics();
        });
        connect(date, &QDateEdit::dateChanged, this, [this] { RefreshStatistics(); });
        connect(time, &QTimeEdit::timeChanged, this, [this] { RefreshStatistics(); });
    };
    period(
        _("Start:"), QStringLiteral("NotBefore"), cbNotBefore, dtpNotBeforeDate, dtpNotBeforeTime);
    period(_("End:"), QStringLiteral("NotAfter"), cbNotAfter, dtpNotAfterDate, dtpNotAfterTime);
    udPriority = new QSpinBox;
    udPriority->setObjectName(QStringLiteral("udPriority"));
    // The spin box clamps what it is given: a stored priority of 150 would show as 100, and OK
    // would then write 100.
    udPriority->setRange(0, 100);
    form->addRow(_("Priority:"), udPriority);
    cbPosition = new QComboBox;
    cbPosition->setObjectName(QStringLiteral("cbPosition"));
    // Entries are added in enum order, so the combo index equals the enum value. LoadCampaign and
    // Accept convert between them directly and depend on this.
    for (int i = 0; i < TEnum<TDBCampaignPosition>::Count(); ++i)
        cbPosition->addItem(
            TEnum<TDBCampaignPosition>::ToCaption(static_cast<TDBCampaignPosition>(i)));
    form->addRow(_("Placement:"), cbPosition);
    cbEnabled = new QCheckBox(_("Campaign is enabled"));
    cbEnabled->setObjectName(QStringLiteral("cbEnabled"));
    form->addRow(cbEnabled);
    // The chosen id lives in fItem, and fReminder does the same for the reminder. Accept reads
    // these members, not the text shown in the fields.
    connect(edItem, &TItemPickEdit::PickRequested, this,
        [this] { SelectItemForEdit(Instance(), DBAccess(), edItem, fItem); });
    connect(edItem, &TItemPickEdit::ClearRequested, this,
        [this] { ClearItemEdit(DBAccess(), edItem, fItem); });
    connect(edReminder, &TItemPickEdit::PickRequested, this,
        [this] { SelectItemForEdit(Instance(), DBAccess(), edReminder, fReminder); });
    connect(edReminder, &TItemPickEdit::ClearRequested, this,
        [this] { ClearItemEdit(DBAccess(), edReminder, fReminder); });
    return page;
}

// The list shows one station group at a time, while fStations holds the selection across all
// groups.
QWidget* TDBEditCampaignForm::BuildStationsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(_("Select the stations that the spot is scheduled on.")));
    tsStationGroup = new QTabBar;
    tsStationGroup->setObjectName(QStringLiteral("tsStationGroup"));
    layout->addWidget(tsStationGroup);
    clbStations = new QListWidget;
    clbStations->setObjectName(QStringLiteral("clbStations"));
    layout->addWidget(clbStations, 1);
    TCheckListPopupMenu* menu = TCheckListPopupMenu::Attach(clbStations);
    // Changes made through the popup menu and by a click on a box end in the same handler. It
    // compares the whole list with fStations, so being called twice for one change does no harm.
    connect(menu, &TCheckListPopupMenu::SelectionChanged, this, [this] { StationsChecked(); });
    connect(clbStations, &QListWidget::itemChanged, this, [this] { StationsChecked(); });
    connect(tsStationGroup, &QTabBar::currentChanged, this, [this](int i) { ShowStationGroup(i); });
    return page;
}

QWidget* TDBEditCampaignForm::BuildRegionsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(_("Check the regions that the spot is scheduled on.")));
    clbRegions = new QListWidget;
    clbRegions->setObjectName(QStringLiteral("clbRegions"));
    // The list may be null or shorter than 255 entries. Rows without a name get a numbered
    // caption, so row index 6 reads "Region 7".
    const Ref<IStrings> names = Instance()->GetEffectiveRegionNames(true);
    // Row i stands for region number i + 1. Loading and saving use the same offset, so rows must
    // not be sorted or left out.
    for (int i = 0; i < 255; ++i) {
        auto* entry = new QListWidgetItem(
            names && i < names->GetCount() ? names->GetItem(i) : _("Region %1").arg(i + 1),
            clbRegions);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(Qt::Unchecked);
    }
    TCheckListPopupMenu::Attach(clbRegions);
    layout->addWidget(clbRegions, 1);
    return page;
}

// Makes the view and its model for either grid and routes clicks to the grid. The model is a child
// of the view and is deleted with it; iGrid is captured by reference and must outlive the view.
QTableView* TDBEditCampaignForm::BuildGrid(TDBBookingGrid& iGrid, TBookingGridModel*& oModel)
{
    auto* view = new QTableView;
    oModel = new TBookingGridModel(iGrid, view);
    view->setModel(oModel);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setSectionsClickable(true);
    view->horizontalHeader()->setDefaultSectionSize(58);
    view->setColumnWidth(0, view->fontMetrics().horizontalAdvance(QStringLiteral("00 / 000")) + 16);
    TBookingGridModel* model = oModel;
    // Column 0 holds the row captions, so a click there goes to ClickCaption together with the
    // state of the Shift key; other columns are single cells. Table editing is switched off, so
    // the grid object is what changes and the model is told afterwards.
    connect(view, &QTableView::clicked, this, [this, &iGrid, model](const QModelIndex& iIndex) {
        if (iIndex.column() == 0)
            iGrid.ClickCaption(
                iIndex.row(), QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier));
        else
            iGrid.ClickCell(iIndex.row(), iIndex.column());
        GridChanged(model);
    });
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this, &iGrid, model](int iSection) {
            iGrid.ClickHeader(iSection);
            GridChanged(model);
        });
    return view;
}

QWidget* TDBEditCampaignForm::BuildBlocksPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    vstCampaignEntries = BuildGrid(*fWeekly, fWeeklyModel);
    vstCampaignEntries->setObjectName(QStringLiteral("vstCampaignEntries"));
    vstCampaignEntries->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(vstCampaignEntries);
    menu->setObjectName(QStringLiteral("mnuCampaignEntries"));
    connect(menu->addAction(_("Load Assignment...")), &QAction::triggered, this,
        [this] { LoadAssignment(); });
    connect(menu->addAction(_("Save Assignment...")), &QAction::triggered, this,
        [this] { SaveAssignment(); });
    // A scroll area reports this position relative to its viewport, not to the whole widget.
    // Mapping through the view itself would shift the menu by the height of the header.
    connect(vstCampaignEntries, &QWidget::customContextMenuRequested, this,
        [this, menu](
            const QPoint& iAt) { menu->popup(vstCampaignEntries->viewport()->mapToGlobal(iAt)); });
    // The weekly rows are hidden once here; the month view gets the same treatment in ShowMonth.
    HideImportRows(vstCampaignEntries);
    layout->addWidget(vstCampaignEntries, 1);
    lblAdStats = new QLabel;
    lblAdStats->setObjectName(QStringLiteral("lblAdStats"));
    layout->addWidget(lblAdStats);
    return page;
}

QWidget* TDBEditCampaignForm::BuildManualBlocksPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* monthRow = new QHBoxLayout;
    btnExtEntriesPrevious = new QPushButton(QStringLiteral("<"));
    btnExtEntriesPrevious->setObjectName(QStringLiteral("btnExtEntriesPrevious"));
    btnExtEntriesPrevious->setAccessibleName(_("Previous month"));
    lblExtEntriesMonth = new QLabel;
    lblExtEntriesMonth->setObjectName(QStringLiteral("lblExtEntriesMonth"));
    lblExtEntriesMonth->setAlignment(Qt::AlignCenter);
    btnExtEntriesNext = new QPushButton(QStringLiteral(">"));
    btnExtEntriesNext->setObjectName(QStringLiteral("btnExtEntriesNext"));
    btnExtEntriesNext->setAccessibleName(_("Next month"));
    monthRow->addWidget(btnExtEntriesPrevious);
    monthRow->addWidget(lblExtEntriesMonth, 1);
    monthRow->addWidget(btnExtEntriesNext);
    layout->addLayout(monthRow);
    vstExtEntries = BuildGrid(*fMonth, fMonthModel);
    vstExtEntries->setObjectName(QStringLiteral("vstExtEntries"));
    layout->addWidget(vstExtEntries, 1);
    lblExtEntriesStats = new QLabel;
    lblExtEntriesStats->setObjectName(QStringLiteral("lblExtEntriesStats"));
    layout->addWidget(lblExtEntriesStats);
    // Only the grid knows the month. Both buttons move it first and then let ShowMonth redraw the
    // table, the caption and the statistics.
    connect(btnExtEntriesPrevious, &QPushButton::clicked, this, [this] {
        fMonth->MoveMonth(-1);
        ShowMonth();
    });
    connect(btnExtEntriesNext, &QPushButton::clicked, this, [this] {
        fMonth->MoveMonth(1);
        ShowMonth();
    });
    return page;
}

// Asks the weekly grid for the visible rows even when iView shows the month, so both grids must
// keep the same row order and count.
void TDBEditCampaignForm::HideImportRows(QTableView* iView)
{
    for (int r = 0; r < fWeekly->RowCount(); ++r)
        iView->setRowHidden(r, !fWeekly->RowVisible(r));
}

// Run after loading and after each change of month. Hidden rows and column widths belong to the
// view, not the model, so they are applied again after the model reset.
void TDBEditCampaignForm::ShowMonth()
{
    fMonthModel->Reset();
    HideImportRows(vstExtEntries);
    vstExtEntries->setColumnWidth(
        0, vstExtEntries->fontMetrics().horizontalAdvance(QStringLiteral("00 / 000")) + 16);
    lblExtEntriesMonth->setText(fMonth->MonthCaption());
    RefreshStatistics();
}

// Copies the campaign into widgets, members and grids. Database lookups for the captions come
// last, so a failure there leaves everything else loaded.
void TDBEditCampaignForm::LoadCampaign()
{
    // The setters below emit change signals; without the flag each would recompute the statistics
    // from half-loaded data.
    fFilling = true;
    cbEnabled->setChecked(fCampaign.Enabled);
    edDescription->setText(fCampaign.Description);
    // The fallback times make a newly ticked limit cover whole days: a start begins at 00:00:00
    // and an end runs to 23:59:59.
    SetPicker(cbNotBefore, dtpNotBeforeDate, dtpNotBeforeTime, fCampaign.NotBefore, QTime(0, 0));
    SetPicker(cbNotAfter, dtpNotAfterDate, dtpNotAfterTime, fCampaign.NotAfter, QTime(23, 59, 59));
    for (QWidget* w : std::initializer_list<QWidget*> { dtpNotBeforeDate, dtpNotBeforeTime })
        w->setEnabled(cbNotBefore->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*> { dtpNotAfterDate, dtpNotAfterTime })
        w->setEnabled(cbNotAfter->isChecked());
    cbPosition->setCurrentIndex(fCampaign.Position);
    udPriority->setValue(fCampaign.Priority);
    fItem = fCampaign.Item;
    fReminder = fCampaign.Reminder;
    // A separate list, so that ticking stations does not alter the campaign's own list before OK.
    // It stays empty if the campaign has none.
    fStations = CreateStrings();
    if (fCampaign.Stations)
        fStations->Assign(fCampaign.Stations);
    // Adding the first tab makes it current and emits currentChanged, which ShowStationGroup
    // ignores while the flag is set.
    for (const TDBStationGroup& group : fStationGroups)
        tsStationGroup->addTab(group.Name);
    // ShowStationGroup returns at once while the flag is set and clears it on its way out, so it
    // is lowered for this call and raised again afterwards.
    fFilling = false;
    ShowStationGroup(0);
    fFilling = true;
    for (int i = 0; i < clbRegions->count(); ++i)
        clbRegions->item(i)->setCheckState(
            fCampaign.Regions.test(static_cast<std::size_t>(i + 1)) ? Qt::Checked : Qt::Unchecked);
    TCheckListPopupMenu::Of(clbRegions)->RememberInitial();
    fWeekly->Entries = fCampaign.Entries;
    fMonth->Entries.SetEntries(fCampaign.GetExtEntries());
    // Must be lowered before ShowMonth, whose call to RefreshStatistics would otherwise return
    // early and leave both labels blank.
    fFilling = false;
    fWeeklyModel->Changed();
    ShowMonth();
    // The ids are already in fItem and fReminder. If a lookup fails, only a caption is missing and
    // the campaign can still be saved with its spot.
    try {
        ShowItemInEdit(DBAccess(), edItem, fItem);
        ShowItemInEdit(DBAccess(), edReminder, fReminder);
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
}

// Refills the list with the stations of one group and ticks those found in fStations. An index
// outside the groups, such as -1 when there are no tabs, leaves the list empty.
void TDBEditCampaignForm::ShowStationGroup(int iIndex)
{
    if (fFilling)
        return;
    // Setting check states emits itemChanged. Unmuted, StationsChecked would run on a partly
    // filled list and could drop stations whose boxes are not ticked yet.
    fFilling = true;
    clbStations->clear();
    if (iIndex >= 0 && iIndex < static_cast<int>(fStationGroups.size()))
        for (const TDBStationInfo& station :
            fStationGroups[static_cast<std::size_t>(iIndex)].Stations) {
            auto* entry = new QListWidgetItem(station.Name, clbStations);
            entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
            entry->setCheckState(fStations->IndexOf(station.ID) >= 0 ? Qt::Checked : Qt::Unchecked);
        }
    if (TCheckListPopupMenu* menu = TCheckListPopupMenu::Of(clbStations))
        menu->RememberInitial();
    fFilling = false;
}

// Brings fStations in line with the boxes of the shown group and leaves ids from elsewhere alone.
// With A and B selected and a group of B and C on display where only C is ticked, B is removed and
// C added, giving A and C.
void TDBEditCampaignForm::StationsChecked()
{
    const int group = tsStationGroup->currentIndex();
    if (fFilling || group < 0 || group >= static_cast<int>(fStationGroups.size()))
        return;
    const TDBStationInfoArray& stations = fStationGroups[static_cast<std::size_t>(group)].Stations;
    for (int i = 0; i < clbStations->count() && i < static_cast<int>(stations.size()); ++i) {
        const QString& id = stations[static_cast<std::size_t>(i)].ID;
        // Looking the id up first prevents a second entry for a station already selected, and
        // gives the position to delete when its box is cleared.
        const int at = fStations->IndexOf(id);
        const bool checked = clbStations->item(i)->checkState() == Qt::Checked;
        if (checked && at < 0)
            fStations->Add(id);
        else if (!checked && at >= 0)
            fStations->Delete(at);
    }
}

void TDBEditCampaignForm::GridChanged(TBookingGridModel* iModel)
{
    iModel->Changed();
    RefreshStatistics();
}

// Updates the labels of both booking pages. The weekly text gets a flag that is true only if both
// limits are ticked; the picker values are passed in either case, so the flag tells whether they
// count.
void TDBEditCampaignForm::RefreshStatistics()
{
    if (fFilling || !lblAdStats)
        return;
    lblAdStats->setText(fWeekly->StatisticsText(cbNotBefore->isChecked() && cbNotAfter->isChecked(),
        PickerValue(dtpNotBeforeDate, dtpNotBeforeTime),
        PickerValue(dtpNotAfterDate, dtpNotAfterTime)));
    lblExtEntriesStats->setText(fMonth->StatisticsText());
}

// The work below is done on the first show only, so hiding and showing the dialog again neither
// changes the page nor repeats the message.
void TDBEditCampaignForm::showEvent(QShowEvent* iEvent)
{
    TBaseDBAccessForm::showEvent(iEvent);
    if (fShown)
        return;
    fShown = true;
    // A new campaign stays on the first page, where the required spot is chosen; an existing one
    // reopens on the remembered page.
    if (fIsNew) {
        setWindowTitle(_("New Campaign"));
    } else if (const Ref<IConfiguration> config = InstanceConfig(Instance())) {
        const int page = config->ReadInteger(kCampaignPreferences, kSection, kTabIndex, 0);
        // The stored index may come from a different set of tabs, so a value outside the range is
        // ignored.
        if (page >= 0 && page < pcPages->count())
            pcPages->setCurrentIndex(page);
    }
    if (!fWeekly->AnyRowVisible())
        ShowInformation(_("There are currently no advertising blocks set up for use with the "
                          "internal scheduler. Go to Administration -> Advertising Settings and "
                          "adjust the block definition."));
}

// Replaces the weekly booking from a file; single-date bookings are not touched. An empty file
// name means the user cancelled.
void TDBEditCampaignForm::LoadAssignment()
{
    const QString file
        = ChooseDialogFile(false, _("Load Hour Template"), kEntriesFilter, QStringLiteral("xml"));
    if (file.isEmpty())
        return;
    try {
        fWeekly->LoadXML(QString::fromUtf8(ReadDialogFile(file)));
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
    // Also runs after a failed load, so the table and the statistics match whatever the grid holds
    // then.
    GridChanged(fWeeklyModel);
}

// The text is produced before the file dialog opens and encoded as UTF-8, the encoding
// LoadAssignment expects.
void TDBEditCampaignForm::SaveAssignment()
{
    const QByteArray xml = fWeekly->SaveXML().toUtf8();
    const QString file
        = ChooseDialogFile(true, _("Save Hour Template"), kEntriesFilter, QStringLiteral("xml"));
    if (!file.isEmpty())
        WriteDialogFile(this, file, xml);
}

// The spot is checked before the first write, so a refusal leaves the campaign completely
// unchanged.
bool TDBEditCampaignForm::Accept()
{
    if (fItem.isEmpty()) {
        ShowErrorBox(this, _("Please select a spot."));
        return false;
    }
    fCampaign.Enabled = cbEnabled->isChecked();
    fCampaign.Description = edDescription->text();
    // A cleared box is stored as 0, which SetPicker reads back as no limit.
    fCampaign.NotBefore
        = cbNotBefore->isChecked() ? PickerValue(dtpNotBeforeDate, dtpNotBeforeTime) : 0;
    fCampaign.NotAfter
        = cbNotAfter->isChecked() ? PickerValue(dtpNotAfterDate, dtpNotAfterTime) : 0;
    // A combo box without a current entry reports -1, which becomes the first placement here.
    fCampaign.Position = static_cast<TDBCampaignPosition>(std::max(0, cbPosition->currentIndex()));
    fCampaign.Priority = udPriority->value();
    fCampaign.Item = fItem;
    fCampaign.Reminder = fReminder;
    // The campaign may come without a station list. The contents are copied into its own list, so
    // it does not share fStations with the form.
    if (!fCampaign.Stations)
        fCampaign.Stations = CreateStrings();
    fCampaign.Stations->Assign(fStations);
    // Cleared first, so that unticked regions disappear. Bits 1 to 255 are then set from rows 0 to
    // 254, and bit 0 stays clear.
    fCampaign.Regions.reset();
    for (int i = 0; i < clbRegions->count() && i < 255; ++i)
        if (clbRegions->item(i)->checkState() == Qt::Checked)
            fCampaign.Regions.set(static_cast<std::size_t>(i + 1));
    fCampaign.Entries = fWeekly->Entries;
    fCampaign.SetExtEntries(fMonth->Entries.GetEntries());
    return true;
}
