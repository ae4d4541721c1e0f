/*
 * Builds the three base pages and moves the values of a template item between the item and the
 * widgets. The constructor creates pages and connections, DoLoad fills them from the edited
 * object, and DoSave writes them back. Opener, closer and weekday hours are held in members beside
 * their widgets, and DoSave reads those members, so each change in the user interface must reach
 * them. Two small rule methods enable or disable inputs according to the timing and the infinite
 * box. The protected helpers let derived forms add groups and pages in the same style.
 */
#include "gui/database/dialogs/BaseDBTemplateItemConfigForm.h"

#include "gui/database/common/DBDialogHelpers.h"
#include "gui/database/common/DBHourRestrictionGrid.h"
#include "gui/database/common/ItemPickEdit.h"

#include "gui/framework/GUITools.h"

#include "db/intf/DBAccessIntf.h"
#include "scheduler/model/DBTemplateIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

QTimeEdit* NewSecondsEdit(const char* iName, QWidget* iOwner)
{
    auto* edit = new QTimeEdit(iOwner);
    edit->setObjectName(QLatin1String(iName));
    edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return edit;
}

} // namespace

// Rounds to whole milliseconds and stops one short of midnight, because QTime has no valid value
// for 24:00. 90 seconds show as 00:01:30, a negative value as 00:00:00, and 100000 seconds as
// 23:59:59.
void ShowSecondsInTimeEdit(QTimeEdit* ioEdit, double iSeconds)
{
    const double ms = std::clamp(std::round(iSeconds * 1000.0), 0.0, kSecondsPerDay * 1000.0 - 1);
    ioEdit->setTime(QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

double SecondsOfTimeEdit(const QTimeEdit* iEdit)
{
    return iEdit->time().msecsSinceStartOfDay() / 1000.0;
}

// Derived forms name this class as their parent when they build their own, and pass theirs to the
// constructor as iClass; with a null iClass this one is used.
const TConfigFormClass& TBaseDBTemplateItemConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TBaseDBTemplateItemConfigForm>(
        "TBaseDBTemplateItemConfigForm", TBaseConfigForm::Class(), { IDBTemplateItem::IID });
    return sClass;
}

TBaseDBTemplateItemConfigForm::TBaseDBTemplateItemConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    // The cast is unchecked, so the caller must pass a TEditDBTemplateData and nothing else. The
    // structure is copied, but its Folders member stays a bare pointer to a tree the form does not
    // own.
    if (iContext)
        fEditData = *static_cast<const TEditDBTemplateData*>(iContext);
    fDBAccess = fEditData.Database;
    fRestrictionHours = StrToWeekdayHourFilter(QString(), true);
    setWindowTitle(_("Edit Template Item"));
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    tsGeneral = new QWidget(pcMain);
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    fGeneral = new QFormLayout(tsGeneral);
    fGeneral->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    pcMain->addTab(tsGeneral, _("General"));
    // AddGeneralGroup uses tsGeneral and fGeneral, so both must exist before this call.
    QFormLayout* duration = AddGeneralGroup(QStringLiteral("gbDuration"), _("Duration"));
    dtpDuration = NewSecondsEdit("dtpDuration", tsGeneral);
    duration->addRow(_("Estimated duration:"), dtpDuration);
    cbInfinite = new QCheckBox(_("Infinite/fill"), tsGeneral);
    cbInfinite->setObjectName(QStringLiteral("cbInfinite"));
    duration->addRow(QString(), cbInfinite);
    dtpExtraDuration = NewSecondsEdit("dtpExtraDuration", tsGeneral);
    duration->addRow(_("Overflow by:"), dtpExtraDuration);

    tsSettings = new QWidget(pcMain);
    tsSettings->setObjectName(QStringLiteral("tsSettings"));
    auto* settings = new QVBoxLayout(tsSettings);
    auto* timing = new QFormLayout;
    cbTiming = new QComboBox(tsSettings);
    cbTiming->setObjectName(QStringLiteral("cbTiming"));
    FillTimingComboBox(cbTiming);
    timing->addRow(_("Timing:"), cbTiming);
    auto* fixTime = new QHBoxLayout;
    dtpFixTime = NewSecondsEdit("dtpFixTime", tsSettings);
    cbFixTimeNegative = new QCheckBox(_("before top of the hour"), tsSettings);
    cbFixTimeNegative->setObjectName(QStringLiteral("cbFixTimeNegative"));
    fixTime->addWidget(dtpFixTime);
    fixTime->addWidget(cbFixTimeNegative, 1);
    timing->addRow(_("Fixed time:"), fixTime);
    auto* frame = new QHBoxLayout;
    edFixTimeFrame = new QLineEdit(tsSettings);
    edFixTimeFrame->setObjectName(QStringLiteral("edFixTimeFrame"));
    edFixTimeFrame->setMaximumWidth(100);
    frame->addWidget(edFixTimeFrame);
    frame->addWidget(new QLabel(_("seconds"), tsSettings), 1);
    timing->addRow(_("Time frame:"), frame);
    settings->addLayout(timing);
    gbOpenerCloser = new QGroupBox(_("Opener and Closer"), tsSettings);
    gbOpenerCloser->setObjectName(QStringLiteral("gbOpenerCloser"));
    auto* openerCloser = new QFormLayout(gbOpenerCloser);
    openerCloser->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    edOpener = new TItemPickEdit(gbOpenerCloser);
    edOpener->setObjectName(QStringLiteral("edOpener"));
    edCloser = new TItemPickEdit(gbOpenerCloser);
    edCloser->setObjectName(QStringLiteral("edCloser"));
    openerCloser->addRow(_("Opener:"), edOpener);
    openerCloser->addRow(_("Closer:"), edCloser);
    settings->addWidget(gbOpenerCloser);
    auto* options = new QGroupBox(_("Options"), tsSettings);
    options->setObjectName(QStringLiteral("gbOptions"));
    auto* optionsLayout = new QVBoxLayout(options);
    clbOptions = new QListWidget(options);
    clbOptions->setObjectName(QStringLiteral("clbOptions"));
    // The order is part of the data: DoLoad and DoSave cast the row number to
    // TDBTemplateItemOption. Moving a caption without changing the enumeration would set a
    // different option.
    for (const QString& caption : { _("Create a container if more than one item"),
             _("Always create a container"), _("Prevent auto float around this item"),
             _("Reset timing to Normal after scheduling") }) {
        auto* option = new QListWidgetItem(caption, clbOptions);
        option->setFlags(option->flags() | Qt::ItemIsUserCheckable);
        option->setCheckState(Qt::Unchecked);
    }
    // Room for the four captions above. It must follow the loop, since the height is measured on
    // row 0, and the factor has to grow with the list if all rows are to show without scrolling.
    clbOptions->setMaximumHeight(clbOptions->sizeHintForRow(0) * 4 + 8);
    optionsLayout->addWidget(clbOptions);
    settings->addWidget(options);
    settings->addStretch(1);
    pcMain->addTab(tsSettings, _("Settings"));

    tsRestrictions = new QWidget(pcMain);
    tsRestrictions->setObjectName(QStringLiteral("tsRestrictions"));
    auto* restrictions = new QVBoxLayout(tsRestrictions);
    restrictions->addWidget(new QLabel(
        _("Only use this template item on the following days and hours:"), tsRestrictions));
    auto* hours = new QGroupBox(_("Hour Restrictions"), tsRestrictions);
    hours->setObjectName(QStringLiteral("gbRestrictions"));
    auto* hoursLayout = new QVBoxLayout(hours);
    vstRestrictions = new TDBHourRestrictionGrid(hours);
    hoursLayout->addWidget(vstRestrictions);
    restrictions->addWidget(hours, 1);
    pcMain->addTab(tsRestrictions, _("Restrictions"));

    connect(cbTiming, &QComboBox::currentIndexChanged, this, [this] { ShowTimingRules(); });
    connect(cbInfinite, &QCheckBox::toggled, this, [this] { ShowInfiniteRules(); });
    // The edits only display the items. DoSave writes fOpenerID and fCloserID, so picking and
    // clearing work with these members as well as with the edit.
    connect(edOpener, &TItemPickEdit::PickRequested, this,
        [this] { SelectItemForEdit(Instance(), fDBAccess, edOpener, fOpenerID); });
    connect(edOpener, &TItemPickEdit::ClearRequested, this,
        [this] { ClearItemEdit(fDBAccess, edOpener, fOpenerID); });
    connect(edCloser, &TItemPickEdit::PickRequested, this,
        [this] { SelectItemForEdit(Instance(), fDBAccess, edCloser, fCloserID); });
    connect(edCloser, &TItemPickEdit::ClearRequested, this,
        [this] { ClearItemEdit(fDBAccess, edCloser, fCloserID); });
    // Keeps the member in step with the grid, because DoSave does not ask the grid.
    connect(vstRestrictions, &TDBHourRestrictionGrid::Changed, this,
        [this] { fRestrictionHours = vstRestrictions->Hours(); });
    // The timing list was filled before its signal was connected, so the initial enabled states
    // are set here.
    ShowTimingRules();
    ShowInfiniteRules();
}

TBaseDBTemplateItemConfigForm::~TBaseDBTemplateItemConfigForm() = default;

// Groups appear in the order of the calls, below "Duration", which the constructor adds first. The
// returned layout belongs to the new group box, so callers just add rows to it.
QFormLayout* TBaseDBTemplateItemConfigForm::AddGeneralGroup(
    const QString& iName, const QString& iCaption)
{
    auto* group = new QGroupBox(iCaption, tsGeneral);
    group->setObjectName(iName);
    auto* layout = new QFormLayout(group);
    layout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    fGeneral->addRow(group);
    return layout;
}

// Sets oPage before returning, so the caller can use it as the parent of its widgets. Called from
// a derived constructor, it places the tab after the three base ones.
QFormLayout* TBaseDBTemplateItemConfigForm::AddPage(
    QWidget*& oPage, const QString& iName, const QString& iCaption)
{
    oPage = new QWidget(pcMain);
    oPage->setObjectName(iName);
    auto* layout = new QFormLayout(oPage);
    layout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    pcMain->addTab(oPage, iCaption);
    return layout;
}

// The object names are fixed, so a second call on the same form would create duplicates. The type
// list is filled before it is handed out, and ShowItemType relies on that.
QFormLayout* TBaseDBTemplateItemConfigForm::AddContainerGroup(
    QLineEdit*& oTitle, QLineEdit*& oArtist, QComboBox*& oType)
{
    QFormLayout* group
        = AddGeneralGroup(QStringLiteral("gbContainerProperties"), _("Container Properties"));
    oTitle = new QLineEdit(tsGeneral);
    oTitle->setObjectName(QStringLiteral("edTitle"));
    group->addRow(_("Title:"), oTitle);
    oArtist = new QLineEdit(tsGeneral);
    oArtist->setObjectName(QStringLiteral("edArtist"));
    group->addRow(_("Artist:"), oArtist);
    oType = new QComboBox(tsGeneral);
    oType->setObjectName(QStringLiteral("cbItemType"));
    FillItemTypeComboBox(oType);
    group->addRow(_("Type:"), oType);
    return group;
}

// Uses the numeric value of the type as the list index. In a list of 10 entries a type of 12
// selects index 9, the last one.
void TBaseDBTemplateItemConfigForm::ShowItemType(QComboBox* ioBox, TPlaylistItemType iType)
{
    ioBox->setCurrentIndex(std::clamp(static_cast<int>(iType), 0, ioBox->count() - 1));
}

// With nothing selected the index is -1, which becomes 0, the first type.
TPlaylistItemType TBaseDBTemplateItemConfigForm::ChosenItemType(const QComboBox* iBox)
{
    return static_cast<TPlaylistItemType>(std::max(0, iBox->currentIndex()));
}

// Changes the picker only; the item receives the value in DoSave.
void TBaseDBTemplateItemConfigForm::SetShownDuration(double iSeconds)
{
    ShowSecondsInTimeEdit(dtpDuration, iSeconds);
}

void TBaseDBTemplateItemConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    const Ref<IDBTemplateItem> item = Supports<IDBTemplateItem>(EditedObject());
    // An object without this interface leaves the widgets as the constructor set them up.
    if (!item)
        return;
    cbTiming->setCurrentIndex(static_cast<int>(item->GetTiming()));
    // The fixed time is a signed fraction of a day, which a time picker cannot show. With
    // -300/86400 the picker gets 300 seconds, 00:05:00, and the sign goes into the check box;
    // DoSave joins the two again.
    const TDateTime fixTime = item->GetFixTime();
    ShowSecondsInTimeEdit(dtpFixTime, std::fabs(fixTime) * kSecondsPerDay);
    cbFixTimeNegative->setChecked(fixTime < 0);
    // Values below 1 show as an empty box, and DoSave turns an empty box into 0.
    const std::int32_t frame = item->GetFixTimeFrame();
    edFixTimeFrame->setText(frame < 1 ? QString() : QString::number(frame));
    ShowSecondsInTimeEdit(dtpDuration, item->GetDuration());
    ShowSecondsInTimeEdit(dtpExtraDuration, item->GetExtraDuration());
    cbInfinite->setChecked(item->GetInfinite());
    // An ID of "0" stands for no item and is held as an empty string, which is also what DoSave
    // then writes. The closer is treated alike.
    fOpenerID = item->GetOpener();
    if (fOpenerID == QLatin1String("0"))
        fOpenerID.clear();
    fCloserID = item->GetCloser();
    if (fCloserID == QLatin1String("0"))
        fCloserID.clear();
    const TDBTemplateItemOptions options = item->GetOptions();
    for (int i = 0; i < clbOptions->count(); ++i)
        clbOptions->item(i)->setCheckState(
            options.Contains(static_cast<TDBTemplateItemOption>(i)) ? Qt::Checked : Qt::Unchecked);
    // Set directly as well as in the grid, so saving does not depend on whether SetHours emits
    // Changed.
    fRestrictionHours = StrToWeekdayHourFilter(item->GetHourRestrictions(), true);
    vstRestrictions->SetHours(fRestrictionHours);
    // Only hides the group. Both IDs are still loaded below and written by DoSave.
    gbOpenerCloser->setVisible(item->GetCapabilities().Contains(ticOpenerCloser));
    ShowItemInEdit(fDBAccess, edOpener, fOpenerID);
    ShowItemInEdit(fDBAccess, edCloser, fCloserID);
    // Setting a combo box or check box to the value it already has emits no signal, so the rules
    // are applied explicitly.
    ShowTimingRules();
    ShowInfiniteRules();
}

void TBaseDBTemplateItemConfigForm::DoSave()
{
    TBaseConfigForm::DoSave();
    const Ref<IDBTemplateItem> item = Supports<IDBTemplateItem>(EditedObject());
    if (!item)
        return;
    // An index of -1, nothing selected, is stored as value 0.
    item->SetTiming(static_cast<TTiming>(std::max(0, cbTiming->currentIndex())));
    const double fixTime = SecondsOfTimeEdit(dtpFixTime) / kSecondsPerDay;
    item->SetFixTime(cbFixTimeNegative->isChecked() ? -fixTime : fixTime);
    bool ok = false;
    // " 45 " gives 45, while an empty box, "abc" or "4.5" fail to parse and store 0.
    const int frame = edFixTimeFrame->text().trimmed().toInt(&ok);
    item->SetFixTimeFrame(ok ? frame : 0);
    item->SetDuration(SecondsOfTimeEdit(dtpDuration));
    item->SetExtraDuration(SecondsOfTimeEdit(dtpExtraDuration));
    item->SetInfinite(cbInfinite->isChecked());
    item->SetOpener(fOpenerID);
    item->SetCloser(fCloserID);
    TDBTemplateItemOptions options;
    for (int i = 0; i < clbOptions->count(); ++i)
        if (clbOptions->item(i)->checkState() == Qt::Checked)
            options.Include(static_cast<TDBTemplateItemOption>(i));
    item->SetOptions(options);
    // The second argument must match the one given to StrToWeekdayHourFilter in DoLoad, so that
    // text and filter convert both ways alike.
    item->SetHourRestrictions(WeekdayHourFilterToStr(fRestrictionHours, true));
}

// Hard timing enables the fixed time and its sign, soft timing the time frame too, and other
// timings none of them. Disabled inputs keep their values, and DoSave still writes them.
void TBaseDBTemplateItemConfigForm::ShowTimingRules()
{
    const auto timing = static_cast<TTiming>(cbTiming->currentIndex());
    dtpFixTime->setEnabled(timing == timHard || timing == timSoft);
    cbFixTimeNegative->setEnabled(timing == timHard || timing == timSoft);
    edFixTimeFrame->setEnabled(timing == timSoft);
}

// Exactly one of the two pickers is enabled: the overflow when infinite is ticked, otherwise the
// duration. Both are saved either way.
void TBaseDBTemplateItemConfigForm::ShowInfiniteRules()
{
    dtpDuration->setEnabled(!cbInfinite->isChecked());
    dtpExtraDuration->setEnabled(cbInfinite->isChecked());
}
