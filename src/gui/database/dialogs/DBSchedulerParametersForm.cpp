/*
 * Builds the dialog and carries values between its widgets and the model. A change of preset or
 * day goes into the model at once, and ShowDays then writes the model's whole period back, since
 * one change can move the other fields. Hours and stations are edited in dialogs of their own and
 * taken over when those are accepted. The option ticks live in the check list until btnOkClick or
 * GetParameters reads them.
 */
#include "gui/database/dialogs/DBSchedulerParametersForm.h"

#include "gui/database/dialogs/DBSchedulerParametersModel.h"
#include "gui/database/dialogs/SelectHoursForm.h"

#include "gui/framework/CheckListPopupMenu.h"
#include "gui/framework/DialogButtons.h"
#include "gui/framework/SelectItemsForm.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBTypes.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const TFormClass& DBSchedulerParametersFormClass()
{
    // Built on the first call and kept until the program ends, so the pointer given to the base
    // class stays valid.
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("DBSchedulerParameters");
        return c;
    }();
    return sClass;
}

// A row's number is cast straight to TDBSchedulerRuntimeOption, so this order must match the
// values of that enum. Moving a caption alone would make its tick set a different option.
const char* const kSchedulerOptionCaptions[] = {
    "Preview playlists before saving",
    "Prompt before overwriting existing playlists",
    "Use \"Special\" template assignment for all days",
    "Adjust template assigment before scheduling",
    "Generate debug log file",
    "Open debug log file after scheduling",
};

} // namespace

// iDBAccess is dereferenced in the initialiser list already, so it must not be null. The body
// creates the widgets, loads the model, fills the widgets from it and connects the signals last,
// so filling them runs no handler.
TDBSchedulerParametersForm::TDBSchedulerParametersForm(QWidget* iOwner, int iSubPlaylist,
    const QString& iCurrentStation, const Ref<IDBAccess>& iDBAccess,
    const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance, &DBSchedulerParametersFormClass())
    , fModel(std::make_unique<TDBSchedulerParametersModel>(iInstance, iDBAccess->GetDatabaseID(),
          iSubPlaylist, iCurrentStation, iDBAccess->GetStations(), iDBAccess->GetFirstDayOfWeek()))
{
    setObjectName(QStringLiteral("DBSchedulerParametersForm"));
    setWindowFlags(Qt::Dialog);
    const TDBSubPlaylistInfoArray subPlaylists = iDBAccess->GetSubPlaylists();
    // The sub-playlist is named only if there are several and the index is valid; an index of -1,
    // or a single sub-playlist, gets the plain title.
    if (subPlaylists.size() > 1 && iSubPlaylist >= 0
        && static_cast<std::size_t>(iSubPlaylist) < subPlaylists.size())
        setWindowTitle(_("Mini Scheduler - %1")
                           .arg(subPlaylists[static_cast<std::size_t>(iSubPlaylist)].Name));
    else
        setWindowTitle(_("Mini Scheduler"));

    auto* layout = new QVBoxLayout(this);
    auto* period = new QGroupBox(_("Period"), this);
    auto* periodLayout = new QFormLayout(period);
    cbPeriodPreset = new QComboBox(period);
    cbPeriodPreset->setObjectName(QStringLiteral("cbPeriodPreset"));
    // Items are added in the order of the presets, so the combo box index is the preset's value;
    // ShowDays and the change handler cast between the two.
    for (int p = 0; p < kDBSchedulerPeriodPresetCount; ++p)
        cbPeriodPreset->addItem(
            TDBSchedulerParametersModel::PresetCaption(static_cast<TDBSchedulerPeriodPreset>(p)));
    periodLayout->addRow(_("Select:"), cbPeriodPreset);
    const auto dateEdit = [&](const char* iName) {
        auto* edit = new QDateEdit(period);
        edit->setObjectName(QLatin1String(iName));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
        return edit;
    };
    dtpFirstDay = dateEdit("dtpFirstDay");
    dtpLastDay = dateEdit("dtpLastDay");
    periodLayout->addRow(_("First day:"), dtpFirstDay);
    periodLayout->addRow(_("Last day:"), dtpLastDay);
    auto* hoursRow = new QHBoxLayout;
    lblHours = new QLabel(period);
    lblHours->setObjectName(QStringLiteral("lblHours"));
    btnHours = new QPushButton(_("Change..."), period);
    btnHours->setObjectName(QStringLiteral("btnHours"));
    hoursRow->addWidget(lblHours, 1);
    hoursRow->addWidget(btnHours);
    periodLayout->addRow(_("Hours:"), hoursRow);
    layout->addWidget(period);

    auto* options = new QGroupBox(_("Options"), this);
    auto* optionsLayout = new QVBoxLayout(options);
    clbOptions = new QListWidget(options);
    clbOptions->setObjectName(QStringLiteral("clbOptions"));
    for (const char* caption : kSchedulerOptionCaptions) {
        auto* item = new QListWidgetItem(_(caption), clbOptions);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The size hints come from the items, so this must follow the loop that adds them. Six rows of
    // 18 pixels with a frame of 1 give 108 + 2 + 4 = 114, enough to show the list without
    // scrolling.
    clbOptions->setMinimumHeight(
        clbOptions->sizeHintForRow(0) * clbOptions->count() + 2 * clbOptions->frameWidth() + 4);
    // The width is taken from the widest caption, which lets the horizontal scroll bar be switched
    // off without cutting text.
    clbOptions->setMinimumWidth(
        clbOptions->sizeHintForColumn(0) + 2 * clbOptions->frameWidth() + 8);
    clbOptions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    optionsLayout->addWidget(clbOptions);
    layout->addWidget(options);

    auto* stations = new QGroupBox(_("Stations"), this);
    auto* stationsLayout = new QHBoxLayout(stations);
    lblStations = new QLabel(stations);
    lblStations->setObjectName(QStringLiteral("lblStations"));
    lblStations->setWordWrap(true);
    btnStations = new QPushButton(_("Change..."), stations);
    btnStations->setObjectName(QStringLiteral("btnStations"));
    stationsLayout->addWidget(lblStations, 1);
    stationsLayout->addWidget(btnStations);
    layout->addWidget(stations);

    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnOk->setText(_("Start"));
    btnCancel = buttons.Cancel;

    // The model reads its stored settings here, not in its constructor, so this must come before
    // anything is shown from it.
    fModel->Load(Today());
    for (int i = 0; i < clbOptions->count(); ++i)
        clbOptions->item(i)->setCheckState(
            fModel->Options.Contains(static_cast<TDBSchedulerRuntimeOption>(i)) ? Qt::Checked
                                                                                : Qt::Unchecked);
    // Comes after the loop above, so that the menu meets the loaded ticks and not the unchecked
    // state the items were created with. Attach may return null.
    if (TCheckListPopupMenu* menu = TCheckListPopupMenu::Attach(clbOptions))
        menu->RememberInitial();
    ShowDays();
    ShowHours();
    ShowStations();

    connect(cbPeriodPreset, &QComboBox::currentIndexChanged, this, [this](int iIndex) {
        // Qt reports -1 when no item is current. That is no preset, and as the model's preset it
        // would index the preset table out of range when stored.
        if (fShowing || iIndex < 0)
            return;
        fModel->SetPreset(static_cast<TDBSchedulerPeriodPreset>(iIndex), Today());
        ShowDays();
    });
    // The model may move the last day as well and switches the preset to Custom, so the whole
    // period is shown again. With 10 to 12 March, choosing the 15th as first day gives 15 to 15
    // March.
    connect(dtpFirstDay, &QDateEdit::dateChanged, this, [this](const QDate& iDay) {
        if (fShowing)
            return;
        fModel->SetFirstDay(iDay);
        ShowDays();
    });
    connect(dtpLastDay, &QDateEdit::dateChanged, this, [this](const QDate& iDay) {
        if (fShowing)
            return;
        fModel->SetLastDay(iDay);
        ShowDays();
    });
    connect(btnHours, &QPushButton::clicked, this, [this] { btnHoursClick(); });
    connect(btnStations, &QPushButton::clicked, this, [this] { btnStationsClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    // Closes without Store, so the stored settings stay as they were.
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });
}

TDBSchedulerParametersForm::~TDBSchedulerParametersForm() = default;

// The instance's clock is asked at each call instead of keeping the day from when the dialog was
// built.
QDate TDBSchedulerParametersForm::Today() const
{
    return DateTimeToQDate(Instance()->FakeNow());
}

// Setting the widgets emits the same signals as a user's change. Without fShowing, setDate would
// reach SetFirstDay or SetLastDay and turn a preset just chosen, such as "Tomorrow", into Custom.
void TDBSchedulerParametersForm::ShowDays()
{
    fShowing = true;
    cbPeriodPreset->setCurrentIndex(static_cast<int>(fModel->Preset()));
    dtpFirstDay->setDate(fModel->FirstDay());
    dtpLastDay->setDate(fModel->LastDay());
    fShowing = false;
}

void TDBSchedulerParametersForm::ShowHours()
{
    lblHours->setText(TDBSchedulerParametersModel::HoursText(fModel->Hours));
}

void TDBSchedulerParametersForm::ShowStations()
{
    lblStations->setText(fModel->StationsText());
}

void TDBSchedulerParametersForm::btnHoursClick()
{
    // The dialog works on its own set of hours; cancelling it leaves the model as it was.
    TSelectHoursForm form(this);
    form.SetHours(fModel->Hours);
    if (form.exec() != QDialog::Accepted)
        return;
    fModel->Hours = form.GetHours();
    ShowHours();
}

void TDBSchedulerParametersForm::btnStationsClick()
{
    const TDBStationInfoArray& stations = fModel->AvailableStations();
    TSelectItemsForm form(this);
    form.setWindowTitle(_("Select Stations"));
    QStringList names;
    for (const TDBStationInfo& s : stations)
        names << s.Name;
    form.SetItems(names);
    // Item numbers are positions in AvailableStations, here and when the choice is read back, so
    // the names must be added in that order without skipping one.
    for (std::size_t i = 0; i < stations.size(); ++i)
        form.SetSelected(static_cast<int>(i), fModel->StationsToSchedule.contains(stations[i].ID));
    if (form.exec() != QDialog::Accepted)
        return;
    // The choice is rebuilt in the order of the available stations: with A, B and C on offer, an
    // earlier "C,A" becomes "A,C". An ID that isn't on offer is dropped once the dialog is
    // accepted, and choosing nothing gives an empty list.
    QStringList chosen;
    for (std::size_t i = 0; i < stations.size(); ++i)
        if (form.GetSelected(static_cast<int>(i)))
            chosen << stations[i].ID;
    fModel->StationsToSchedule = chosen;
    ShowStations();
}

// The ticks must be copied into the model before Store, which writes the model's options and knows
// nothing of the list.
void TDBSchedulerParametersForm::btnOkClick()
{
    fModel->Options = {};
    for (int i = 0; i < clbOptions->count(); ++i)
        if (clbOptions->item(i)->checkState() == Qt::Checked)
            fModel->Options.Include(static_cast<TDBSchedulerRuntimeOption>(i));
    fModel->Store();
    EndModal(true);
}

// Days and hours come from the model, but the options are read from the check list again, so the
// result matches the ticks shown even if Start was not pressed.
TDBSchedulerParameters TDBSchedulerParametersForm::GetParameters() const
{
    TDBSchedulerParameters p = fModel->Parameters();
    p.Options = {};
    for (int i = 0; i < clbOptions->count(); ++i)
        if (clbOptions->item(i)->checkState() == Qt::Checked)
            p.Options.Include(static_cast<TDBSchedulerRuntimeOption>(i));
    return p;
}

QStringList TDBSchedulerParametersForm::StationsToSchedule() const
{
    return fModel->StationsToSchedule;
}
