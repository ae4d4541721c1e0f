/*
 * Shows one week of a station's hourly playlists as a grid and lets the user pick an hour, check
 * hours for errors, update their advertising or delete them. LoadWeek fetches the week into fWeek,
 * ShowCells draws fWeek in the view chosen by tsViewMode, and FocusSlot puts the focus on a given
 * hour. Grid column 0 holds the hour labels, so day d sits in column d + 1 and hour h in row h.
 * fSelectedSlot follows the focus and is the dialog's current choice, while fSubPlaylist decides
 * which sub-playlist is loaded, checked or deleted.
 */
#include "gui/database/common/DBSelectPlaylistForm.h"

#include "gui/database/common/DBSelectPlaylistWeek.h"

#include "gui/framework/ColorConfig.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/DialogButtons.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/ProgressFormIndicator.h"
#include "gui/framework/QtColor.h"
#include "gui/framework/SVGCache.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DatabaseIntf.h"

#include "playlist/intf/AdvertisingModuleIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSize>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kPreferences = QStringLiteral("preferences");
const QString kViewModeKey = QStringLiteral("ViewMode");

// How far a menu command reaches from the focused cell: the hour itself, its whole day, or the
// week shown.
enum TDeleteRange { drSlot, drDay, drWeek };

// The icon of a cell's state; none for TSelectPlaylistIcon::None.
QIcon SelectPlaylistCellIcon(TSelectPlaylistIcon iIcon)
{
    switch (iIcon) {
    case TSelectPlaylistIcon::Ok:
        return TSVGCache::Program().GetIcon(QStringLiteral("icons8\\ok"));
    case TSelectPlaylistIcon::Error:
        return TSVGCache::Program().GetIcon(QStringLiteral("icons8\\error"));
    case TSelectPlaylistIcon::QuestionMark:
        return TSVGCache::Program().GetIcon(QStringLiteral("icons8\\question-mark"));
    case TSelectPlaylistIcon::None:
        break;
    }
    return {};
}

// The module that refreshes advertising containers; null when none is loaded.
Ref<IAdvertisingModule> SelectPlaylistAdvertising(const Ref<IInstanceData>& iInstance)
{
    const Ref<IModuleList> modules = iInstance ? iInstance->GetModules() : nullptr;
    return modules ? Supports<IAdvertisingModule>(modules->Find(IAdvertisingModule::IID, false))
                   : nullptr;
}

// The base form is given this object's address, so it is built once on first use and stays alive.
// It sets no preferences section; PreferencesSection below supplies one per database.
const TFormClass& DBSelectPlaylistFormClass()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("DBSelectPlaylist");
        return c;
    }();
    return sClass;
}

} // namespace

// The slot is cut to its full hour first, so 14:35 selects the 14:00 playlist. The body then runs
// in a fixed order: widgets, menu, tabs, first load, focus, and the signal connections last.
TDBSelectPlaylistForm::TDBSelectPlaylistForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iDBAccess, const QString& iStation, int iSubPlaylist, TDateTime iSlot)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance, &DBSelectPlaylistFormClass())
    , fWeek(std::make_unique<TDBSelectPlaylistWeek>(iDBAccess->GetFirstDayOfWeek()))
    , fStation(iStation)
    , fSelectedSlot(TruncateToHour(iSlot))
{
    setObjectName(QStringLiteral("DBSelectPlaylistForm"));
    setWindowTitle(_("Select Playlist"));
    setWindowFlags(Qt::Dialog);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    btnPrevious = new QPushButton(this);
    btnPrevious->setObjectName(QStringLiteral("btnPrevious"));
    btnPrevious->setIcon(TSVGCache::Program().GetIcon(QStringLiteral("icons8\\left")));
    btnPrevious->setAccessibleName(_("Previous week"));
    btnPrevious->setToolTip(btnPrevious->accessibleName());
    pnlTop = new QLabel(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setAlignment(Qt::AlignCenter);
    btnNext = new QPushButton(this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setIcon(TSVGCache::Program().GetIcon(QStringLiteral("icons8\\right")));
    btnNext->setAccessibleName(_("Next week"));
    btnNext->setToolTip(btnNext->accessibleName());
    // The drawings' own grid: their thin strokes fall on whole pixels and stay dark enough
    // to read on either skin.
    for (QPushButton* button : { btnPrevious, btnNext })
        button->setIconSize(QSize(22, 22));
    top->addWidget(btnPrevious);
    top->addWidget(pnlTop, 1);
    top->addWidget(btnNext);
    layout->addLayout(top);
    tcSubPlaylist = new QTabBar(this);
    tcSubPlaylist->setObjectName(QStringLiteral("tcSubPlaylist"));
    layout->addWidget(tcSubPlaylist);
    vstGrid
        = new QTableWidget(TDBSelectPlaylistWeek::kHours, 1 + TDBSelectPlaylistWeek::kDays, this);
    vstGrid->setObjectName(QStringLiteral("vstGrid"));
    vstGrid->verticalHeader()->hide();
    vstGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vstGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    vstGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The hours 50 wide, the days sharing the rest.
    vstGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Must follow the call above, which sets the mode of all sections and would turn the hour
    // column back to stretching.
    vstGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    vstGrid->setColumnWidth(0, 50);
    layout->addWidget(vstGrid, 1);
    tsViewMode = new QTabBar(this);
    tsViewMode->setObjectName(QStringLiteral("tsViewMode"));
    layout->addWidget(tsViewMode);
    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;

    mnuGrid = new QMenu(this);
    miErrorCheckSlot = mnuGrid->addAction(_("Check for Errors") + u' ' + _("(this playlist only)"));
    miErrorCheckDay = mnuGrid->addAction(_("Check for Errors") + u' ' + _("(entire day)"));
    miErrorCheckWeek = mnuGrid->addAction(_("Check for Errors") + u' ' + _("(entire week)"));
    mnuGrid->addSeparator();
    miUpdateAdvertisingSlot
        = mnuGrid->addAction(_("Update Advertising") + u' ' + _("(this playlist only)"));
    miUpdateAdvertisingDay = mnuGrid->addAction(_("Update Advertising") + u' ' + _("(entire day)"));
    miUpdateAdvertisingWeek
        = mnuGrid->addAction(_("Update Advertising") + u' ' + _("(entire week)"));
    // Without an advertising module the three entries could do nothing, so they are hidden.
    const bool advertising = SelectPlaylistAdvertising(iInstance) != nullptr;
    for (QAction* action :
        { miUpdateAdvertisingSlot, miUpdateAdvertisingDay, miUpdateAdvertisingWeek })
        action->setVisible(advertising);
    mnuGrid->addSeparator();
    miDeleteSlot = mnuGrid->addAction(_("Delete") + u' ' + _("(this playlist only)"));
    miDeleteDay = mnuGrid->addAction(_("Delete") + u' ' + _("(entire day)"));
    miDeleteWeek = mnuGrid->addAction(_("Delete") + u' ' + _("(entire week)"));
    // Deleting is offered only when the permissions could be read and the level lies above
    // ulStudio; ulStudio itself is not enough. An exception from GetPermissions leaves this false,
    // so a failed query hides the entries and the dialog still opens.
    bool mayDelete = false;
    try {
        const Ref<IDBPermissions> permissions = iDBAccess->GetPermissions();
        mayDelete = permissions && permissions->GetUserLevel() > ulStudio;
    } catch (const Exception&) {
    }
    for (QAction* action : { miDeleteSlot, miDeleteDay, miDeleteWeek })
        action->setVisible(mayDelete);

    // The sub-playlists, the week, the focused hour, the views.
    fSubPlaylists = iDBAccess->GetSubPlaylists();
    // Limits the index to the list: with three sub-playlists, 5 becomes 2 and -1 becomes 0. The
    // inner max keeps the upper bound at 0 for an empty list, because std::clamp needs bounds in
    // order.
    fSubPlaylist = std::clamp(iSubPlaylist, 0, std::max(0, int(fSubPlaylists.size()) - 1));
    if (fSubPlaylists.size() >= 2)
        for (const TDBSubPlaylistInfo& sub : fSubPlaylists)
            tcSubPlaylist->addTab(sub.Name);
    // With fewer than two sub-playlists the bar has no tabs and stays hidden; setting its current
    // index then has no effect.
    tcSubPlaylist->setVisible(fSubPlaylists.size() >= 2);
    tcSubPlaylist->setCurrentIndex(fSubPlaylist);
    tsViewMode->addTab(_("Duration"));
    tsViewMode->addTab(_("Error Check"));
    // Adds one tab per standard attribute after the two fixed ones, so attribute i is view i + 2.
    // fAttributes and fCheckBoxes grow together and share that index; ShowCells relies on both.
    if (const Ref<IStandardAttributeList> attributes = iDBAccess->GetPlaylistStandardAttributes())
        for (int i = 0; i < attributes->GetCount(); ++i) {
            const Ref<IStandardAttribute> attribute = attributes->GetItem(i);
            fAttributes << attribute->GetName();
            fCheckBoxes.push_back(attribute->GetKind() == akCheck);
            tsViewMode->addTab(attribute->GetName());
        }
    // Runs after all tabs exist, because the stored index is limited to their count: a stored 6
    // with four tabs opens the last one, index 3.
    if (const Ref<IConfiguration> config = iInstance ? iInstance->GetConfig() : nullptr)
        tsViewMode->setCurrentIndex(
            std::clamp(config->ReadInteger(kPreferences, PreferencesSection(), kViewModeKey, 0), 0,
                tsViewMode->count() - 1));
    // Loading comes before focusing, since FocusSlot measures the day from the first day of the
    // week held by fWeek.
    LoadWeek(fWeek->WeekOf(fSelectedSlot));
    FocusSlot(fSelectedSlot);

    // Connected after the first load and focus, so the setup above does not run these handlers and
    // the grid is drawn just once.
    connect(btnOk, &QPushButton::clicked, this, [this] { EndModal(true); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });
    connect(btnPrevious, &QPushButton::clicked, this, [this] {
        // Moves the slot by hand, as TDateTime counts in days. The new week shows the same weekday
        // and hour in the same cell, so setting the focus there raises no currentCellChanged that
        // could update fSelectedSlot.
        fSelectedSlot -= TDBSelectPlaylistWeek::kDays;
        LoadWeek(fWeek->Week() - TDBSelectPlaylistWeek::kDays);
        FocusSlot(fSelectedSlot);
    });
    connect(btnNext, &QPushButton::clicked, this, [this] {
        fSelectedSlot += TDBSelectPlaylistWeek::kDays;
        LoadWeek(fWeek->Week() + TDBSelectPlaylistWeek::kDays);
        FocusSlot(fSelectedSlot);
    });
    connect(tcSubPlaylist, &QTabBar::tabBarClicked, this, [this](int iIndex) {
        // Qt reports -1 for a click on the bar that hits no tab.
        if (iIndex < 0)
            return;
        fSubPlaylist = iIndex;
        // The week's data belongs to one sub-playlist, so a change of tab needs a new request,
        // whereas a change of view only redraws.
        LoadWeek(fWeek->Week());
    });
    connect(tsViewMode, &QTabBar::currentChanged, this, [this] { ShowCells(); });
    connect(vstGrid, &QTableWidget::currentCellChanged, this, [this](int iRow, int iColumn) {
        // The hour labels are not playlists, so a focus that lands there moves to the first day of
        // the same row. That call raises this signal again with column 1, which stores the slot;
        // hence the return.
        if (iColumn == 0) {
            vstGrid->setCurrentCell(iRow, 1);
            return;
        }
        // Skips the -1 that the grid reports when it has no current cell, so the last slot stays
        // chosen.
        if (iRow >= 0 && iColumn > 0)
            fSelectedSlot = fWeek->Slot(iColumn - 1, iRow);
    });
    connect(vstGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int iColumn) {
        // A double-click on an hour label picks nothing.
        if (iColumn <= 0)
            return;
        // View 1 is "Error Check", where a double-click shows the hour's errors; in the other
        // views it accepts the dialog.
        if (tsViewMode->currentIndex() != 1)
            EndModal(true);
        else
            ShowErrorsOfFocusedHour();
    });
    connect(miErrorCheckSlot, &QAction::triggered, this, [this] { ErrorCheckRange(drSlot); });
    connect(miErrorCheckDay, &QAction::triggered, this, [this] { ErrorCheckRange(drDay); });
    connect(miErrorCheckWeek, &QAction::triggered, this, [this] { ErrorCheckRange(drWeek); });
    // Pairs each action with its range, so one handler serves all three. The init-capture copies
    // range, a structured binding, into each lambda, which outlives the loop.
    for (const auto& [action, range] : { std::pair { miUpdateAdvertisingSlot, drSlot },
             std::pair { miUpdateAdvertisingDay, drDay },
             std::pair { miUpdateAdvertisingWeek, drWeek } })
        connect(action, &QAction::triggered, this, [this, range = range] {
            int firstDay = 0, lastDay = 0, firstHour = 0, lastHour = 0;
            if (RangeOfFocus(range, firstDay, lastDay, firstHour, lastHour))
                UpdateAdvertising(firstDay, lastDay, firstHour, lastHour);
        });
    // Scroll areas report this position in viewport coordinates, so it is mapped from the viewport
    // and not from the grid, whose header would shift the menu.
    connect(vstGrid, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& iPoint) { mnuGrid->popup(vstGrid->viewport()->mapToGlobal(iPoint)); });
    connect(miDeleteSlot, &QAction::triggered, this, [this] { Delete(drSlot); });
    connect(miDeleteDay, &QAction::triggered, this, [this] { Delete(drDay); });
    connect(miDeleteWeek, &QAction::triggered, this, [this] { Delete(drWeek); });
    resize(760, 614);
}

// The tab bar can still be read here: child widgets are deleted by the QWidget base destructor,
// which runs after this body.
TDBSelectPlaylistForm::~TDBSelectPlaylistForm()
{
    if (const Ref<IConfiguration> config = Instance() ? Instance()->GetConfig() : nullptr)
        config->WriteInteger(
            kPreferences, PreferencesSection(), kViewModeKey, tsViewMode->currentIndex());
}

// Keeps the view mode per database, because the tabs after the first two come from that database's
// attributes and the same index may mean another view elsewhere.
QString TDBSelectPlaylistForm::PreferencesSection() const
{
    return QStringLiteral("DBSelectPlaylist ") + DBAccess()->GetDatabaseID();
}

// Makes the week starting at iFirstDay the one shown, and serves as the reload when given the
// current week. It does not touch the focus; callers that move to another week call FocusSlot
// afterwards.
void TDBSelectPlaylistForm::LoadWeek(TDateTime iFirstDay)
{
    // Set before the request, since LoadParameters and the captions below are taken from fWeek's
    // current week.
    fWeek->SetWeek(iFirstDay);
    try {
        fWeek->Load(DBAccess()->ProcessRequestForStation(QStringLiteral("GET"),
            QStringLiteral("/playlists"), fStation, fWeek->LoadParameters(fSubPlaylist), {},
            nullptr));
    } catch (const Exception& e) {
        // Carries on after the message, so the headers and cells are still drawn for the week that
        // was set.
        ShowErrorBox(this, e.Message());
    }
    // The first caption stays empty: it heads the hour column.
    QStringList captions { QString() };
    for (int day = 0; day < TDBSelectPlaylistWeek::kDays; ++day)
        captions << fWeek->DayCaption(day);
    vstGrid->setHorizontalHeaderLabels(captions);
    FitDayColumns(captions);
    pnlTop->setText(fWeek->WeekCaption());
    ShowCells();
}

// The days share what the hours leave of the grid's width: the grid, and with it the
// window, keeps room for the widest caption (the focused day's is bold) in each.
void TDBSelectPlaylistForm::FitDayColumns(const QStringList& iCaptions)
{
    QHeaderView* header = vstGrid->horizontalHeader();
    QFont bold = header->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int widest = 0;
    for (const QString& caption : iCaptions)
        widest = std::max(widest, metrics.horizontalAdvance(caption));
    // With a widest caption of 80 pixels and a header margin of 4, a day needs 80 + 8 + 4 = 92
    // pixels. The minimum width is that times the number of days, plus the hour column, the
    // vertical scroll bar and both frame edges.
    const int section = widest + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin) + 4;
    vstGrid->setMinimumWidth(vstGrid->columnWidth(0) + TDBSelectPlaylistWeek::kDays * section
        + vstGrid->verticalScrollBar()->sizeHint().width() + 2 * vstGrid->frameWidth());
}

// Rebuilds each cell from fWeek and asks the server nothing, so it may run after any change of
// view, data or skin. The current cell stays where it is.
void TDBSelectPlaylistForm::ShowCells()
{
    const int view = tsViewMode->currentIndex();
    // Views 0 and 1 are the duration and the error check, so view 3 is attribute 1. The fixed
    // views give a negative number, which leaves the name empty and check false.
    const int attribute = view - 2;
    const QString name
        = attribute >= 0 && attribute < fAttributes.size() ? fAttributes[attribute] : QString();
    const bool check = attribute >= 0 && std::size_t(attribute) < fCheckBoxes.size()
        && fCheckBoxes[std::size_t(attribute)];
    const QColor stored
        = ToQColor(SkinManager()->GetEffectiveColor(TColorConfig::Skin(scSelectPlaylistOK)));
    const QColor empty
        = ToQColor(SkinManager()->GetEffectiveColor(TColorConfig::Skin(scSelectPlaylistError)));
    // An index outside the list, as with no sub-playlists, counts as a target of 0.
    const double target = std::size_t(fSubPlaylist) < fSubPlaylists.size()
        ? fSubPlaylists[std::size_t(fSubPlaylist)].TargetDuration
        : 0;
    for (int hour = 0; hour < TDBSelectPlaylistWeek::kHours; ++hour) {
        auto* hourItem = new QTableWidgetItem(QStringLiteral("%1:00").arg(hour));
        // Leaving out the selectable flag keeps the hour labels from being selected as if they
        // were playlists.
        hourItem->setFlags(Qt::ItemIsEnabled);
        // The table owns its items and deletes the one it replaces, so repeated redraws do not
        // pile up.
        vstGrid->setItem(hour, 0, hourItem);
        for (int day = 0; day < TDBSelectPlaylistWeek::kDays; ++day) {
            auto* item = new QTableWidgetItem(fWeek->Text(view, day, hour, name, check));
            // The background depends on whether the hour has entries, whatever view is shown; the
            // icon depends on the view.
            item->setBackground(fWeek->Cell(day, hour).Count > 0 ? stored : empty);
            item->setIcon(
                SelectPlaylistCellIcon(fWeek->Icon(view, day, hour, target, name, check)));
            vstGrid->setItem(hour, day + 1, item);
        }
    }
}

// The items hold finished colours and icons, so a new skin shows only once they are built again.
void TDBSelectPlaylistForm::SkinChanged()
{
    ShowCells();
}

// Puts the focus on the cell of iSlot: a slot 3 days and 14 hours after the week's first midnight
// goes to row 14, column 4. A slot outside the week shown leaves the focus alone.
void TDBSelectPlaylistForm::FocusSlot(TDateTime iSlot)
{
    const int day = int(std::floor(iSlot) - fWeek->Week());
    const int hour = DecodeDateTime(iSlot).Hour;
    if (day >= 0 && day < TDBSelectPlaylistWeek::kDays)
        vstGrid->setCurrentCell(hour, day + 1);
}

// Turns the focused cell into inclusive, zero-based bounds and answers false, leaving the outputs
// untouched, when no day cell has the focus. Focus in row 14, column 3 gives day 2 and hour 14 for
// drSlot, day 2 with all hours for drDay, and all days and hours for drWeek.
bool TDBSelectPlaylistForm::RangeOfFocus(
    int iRange, int& oFirstDay, int& oLastDay, int& oFirstHour, int& oLastHour) const
{
    const int row = vstGrid->currentRow();
    const int column = vstGrid->currentColumn();
    if (row < 0 || column < 1)
        return false;
    oFirstDay = iRange == drWeek ? 0 : column - 1;
    oLastDay = iRange == drWeek ? TDBSelectPlaylistWeek::kDays - 1 : column - 1;
    oFirstHour = iRange == drSlot ? row : 0;
    oLastHour = iRange == drSlot ? row : TDBSelectPlaylistWeek::kHours - 1;
    return true;
}

void TDBSelectPlaylistForm::ErrorCheckRange(int iRange)
{
    int firstDay = 0, lastDay = 0, firstHour = 0, lastHour = 0;
    if (RangeOfFocus(iRange, firstDay, lastDay, firstHour, lastHour))
        ErrorCheck(firstDay, lastDay, firstHour, lastHour);
}

// Loads each stored hour of the block, lets the module update its advertising, and saves it if
// something changed. Hours are saved one by one, so a cancel or an error midway keeps those
// already saved.
void TDBSelectPlaylistForm::UpdateAdvertising(
    int iFirstDay, int iLastDay, int iFirstHour, int iLastHour)
{
    const Ref<IAdvertisingModule> module = SelectPlaylistAdvertising(Instance());
    if (!module)
        return;
    // Collects the stored hours before the run starts; the work below then uses this list and the
    // local copies, not the form's members.
    std::vector<TDateTime> stored;
    for (int day = iFirstDay; day <= iLastDay; ++day)
        for (int hour = iFirstHour; hour <= iLastHour; ++hour)
            if (fWeek->Cell(day, hour).Count > 0)
                stored.push_back(fWeek->Slot(day, hour));
    const int cells = (iLastDay - iFirstDay + 1) * (iLastHour - iFirstHour + 1);
    const Ref<IDBAccess> access = DBAccess();
    const QString station = fStation;
    const int sub = fSubPlaylist;
    std::int32_t inspected = 0;
    std::int32_t changed = 0;
    QStringList messages;
    try {
        TProgressFormIndicator progress(Instance(), _("Update advertising"), false, acAlways, this);
        progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
            const Ref<IProgressIndicatorAccess> steps
                = iProgress->StartProgressWithCount(cells, rmNumber);
            for (const TDateTime slot : stored) {
                if (steps)
                    steps->CreateProgressIndicator(
                        FormatDateTime(QStringLiteral("dddddd t"), slot), false, acNever);
                Ref<IPlaylistVersionInfo> version;
                const Ref<IPlaylist> playlist = access->GetPlaylist(slot, station, sub, version);
                // An hour that no longer yields a playlist is passed over.
                if (!playlist)
                    continue;
                std::int32_t hourInspected = 0;
                std::int32_t hourChanged = 0;
                QStringList hourMessages;
                module->UpdatePlaylistAdvertising(
                    playlist, hourInspected, hourChanged, hourMessages);
                inspected += hourInspected;
                messages << hourMessages;
                // Unchanged hours are counted as inspected but not saved, so they are not
                // rewritten for nothing.
                if (hourChanged == 0)
                    continue;
                try {
                    // Against the version loaded: an hour saved meanwhile keeps what its
                    // user saved.
                    access->SavePlaylistEx(station, slot, sub, playlist, version, false);
                    // Counted only after the save succeeded: an hour with 3 containers inspected
                    // and 1 changed that meets a conflict adds 3 to inspected and 0 to changed.
                    changed += hourChanged;
                } catch (const EDBBackendException& e) {
                    // A conflict on one hour becomes a message and the run goes on with the next;
                    // any other backend error ends the run.
                    if (e.Code() != 409)
                        throw;
                    messages << _("The playlist for %1 was changed meanwhile; its advertising "
                                  "was not updated.")
                                    .arg(FormatDateTime(QStringLiteral("dddd ddddd hh:00"), slot));
                }
            }
        });
    } catch (const EProgressAborted&) {
    } catch (const Exception& e) {
        // A cancel is caught by the handler above, so it brings no error box. Either way the
        // messages and totals gathered so far are still shown below.
        ShowErrorBox(this, e.Message());
    }
    ShowCells();
    if (!messages.isEmpty())
        ShowInformation(messages.join(u'\n'));
    ShowInformation(
        _("Advertising containers inspected: %1, changed: %2").arg(inspected).arg(changed));
}

// Checks each hour of the block and stores the messages in its cell, where the error view and
// ShowErrorsOfFocusedHour find them. It works in three steps: copy what is needed from fWeek, run
// the checks under a progress window, then write the results back.
void TDBSelectPlaylistForm::ErrorCheck(int iFirstDay, int iLastDay, int iFirstHour, int iLastHour)
{
    // Switches to the "Error Check" view first, so the results appear where they can be read.
    tsViewMode->setCurrentIndex(1);
    struct THour {
        int Day;
        int Hour;
        TDateTime Slot;
        int Count;
        double Duration;
        Ref<IStrings> Messages;
    };
    std::vector<THour> hours;
    for (int day = iFirstDay; day <= iLastDay; ++day)
        for (int hour = iFirstHour; hour <= iLastHour; ++hour) {
            const TDBSelectPlaylistData& cell = fWeek->Cell(day, hour);
            hours.push_back({ day, hour, fWeek->Slot(day, hour), cell.Count, cell.Duration, {} });
        }
    const Ref<IDBAccess> access = DBAccess();
    const QString station = fStation;
    const int sub = fSubPlaylist;
    const double target = std::size_t(sub) < fSubPlaylists.size()
        ? fSubPlaylists[std::size_t(sub)].TargetDuration
        : 0;
    // Counts the hours finished, which form the front part of the list because they are checked in
    // order.
    std::size_t done = 0;
    try {
        TProgressFormIndicator progress(
            Instance(), _("Check playlist for errors"), false, acAlways, this);
        progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
            const Ref<ISimpleProgressIndicatorAccess> steps
                = iProgress->StartSimpleProgress(std::int64_t(hours.size()), rmNumber);
            for (THour& hour : hours) {
                // An empty hour gets an empty list too: a list that is present means checked,
                // while a null one means not checked yet.
                Ref<IStrings> messages = CreateStrings();
                if (hour.Count > 0) {
                    Ref<IPlaylistVersionInfo> version;
                    const Ref<IPlaylist> playlist
                        = access->GetPlaylist(hour.Slot, station, sub, version);
                    if (playlist) {
                        playlist->ErrorCheck(messages, {});
                        if (playlist->GetUnderrunCount() > 0)
                            messages->Add(
                                _("Playlist has %1 underruns").arg(playlist->GetUnderrunCount()));
                    }
                    // Compares with the duration loaded with the week, not with the playlist just
                    // fetched. Equal durations give no message, and neither does a target of 0.
                    if (target > hour.Duration)
                        messages->Add(
                            _("Playlist is shorter than its target duration (%1 of %2)")
                                .arg(FormatTimeValue(
                                         QStringLiteral("hh:nn:ss"), true, hour.Duration),
                                    FormatTimeValue(QStringLiteral("hh:nn:ss"), true, target)));
                }
                hour.Messages = messages;
                // Raised only after the messages are stored, so if the third hour throws, done is
                // 2 and only the first two hours are written back.
                ++done;
                if (steps)
                    steps->StepIt();
            }
        });
    } catch (const EProgressAborted&) {
    } catch (const Exception& e) {
        ShowErrorBox(this, e.Message());
    }
    // What was checked before a failure stands.
    for (std::size_t i = 0; i < done; ++i)
        fWeek->Cell(hours[i].Day, hours[i].Hour).Errors = hours[i].Messages;
    ShowCells();
}

// Tells apart an empty hour, one not checked yet and one with results. An unchecked hour is
// checked now without a message box; its cell then shows the outcome, and a further double-click
// lists the details.
void TDBSelectPlaylistForm::ShowErrorsOfFocusedHour()
{
    const int row = vstGrid->currentRow();
    const int column = vstGrid->currentColumn();
    if (row < 0 || column < 1)
        return;
    const TDBSelectPlaylistData& cell = fWeek->Cell(column - 1, row);
    if (cell.Count == 0) {
        ShowInformation(_("The selected playlist is empty."));
        return;
    }
    if (!cell.Errors) {
        ErrorCheck(column - 1, column - 1, row, row);
        return;
    }
    ShowInformation(cell.Errors->GetCount() > 0 ? cell.Errors->Join(QStringLiteral("\n"))
                                                : _("There are no errors in this playlist."));
}

// Works from fSelectedSlot, not from the focused cell as the other commands do, so the question
// and the request name the same time. drWeek takes the default branch and covers the week shown.
void TDBSelectPlaylistForm::Delete(int iRange)
{
    QString question;
    TDBSelectPlaylistWeek::TRange range;
    switch (iRange) {
    case drSlot:
        question = _("Delete playlist for %1?")
                       .arg(FormatDateTime(QStringLiteral("dddd ddddd hh:00"), fSelectedSlot));
        range = TDBSelectPlaylistWeek::HourRange(fSelectedSlot);
        break;
    case drDay:
        question = _("Delete all playlists for %1?")
                       .arg(FormatDateTime(QStringLiteral("dddd ddddd"), fSelectedSlot));
        range = TDBSelectPlaylistWeek::DayRange(fSelectedSlot);
        break;
    default:
        question = _("Delete all playlists for the current week?");
        range = fWeek->WeekRange();
        break;
    }
    // Nothing is sent before the user agrees.
    if (!AskConfirmation(this, question, false))
        return;
    try {
        // The request carries the current sub-playlist, so the deletion is asked for that one
        // alone.
        DBAccess()->ProcessRequestForStation(QStringLiteral("POST"), QStringLiteral("/playlists"),
            fStation, TDBSelectPlaylistWeek::DeleteParameters(range, fSubPlaylist), {}, nullptr);
    } catch (const Exception& e) {
        ShowErrorBox(this, e.Message());
    }
    // Reloads after a failure as well, so the grid shows what the server now holds instead of
    // assuming the outcome.
    LoadWeek(fWeek->Week());
    FocusSlot(fSelectedSlot);
}
