/*
 * Edits one event through a working copy: fSchedule holds the date and time rules, fActions a
 * clone of the actions, and the remaining options live in their controls. SetItem fills these, and
 * OkClick alone writes them to the item, so cancelling needs no undo. Each change to a date or
 * time control is read into fSchedule, and ShowSchedule then sets the controls from it again. The
 * flag fShowing breaks the loop this would cause.
 */
#include "gui/editors/EditEventForm.h"

#include "gui/editors/EventListView.h"

#include "gui/framework/DialogButtons.h"
#include "gui/framework/EditActionListForm.h"

#include "app/EventListIntf.h"
#include "app/actions/ActionsIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceTypes.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The object name allows a field to be found by name among the form's children.
QLineEdit* EventFieldEdit(QWidget* iParent, const char* iName)
{
    auto* edit = new QLineEdit(iParent);
    edit->setObjectName(QLatin1String(iName));
    edit->setMinimumWidth(90);
    return edit;
}

} // namespace

const TFormClass& TEditEventForm::Class()
{
    // Built once and kept until the program ends, since the constructor passes its address to the
    // base class.
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("EditEvent");
        c.Description = QStringLiteral("Event Editor");
        return c;
    }();
    return sClass;
}

// The date, time and option groups must exist before the schedule is shown at the end, because
// ShowSchedule and UpdateExpiryControls touch their controls without null checks.
TEditEventForm::TEditEventForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseInstanceForm(iOwner, iInstance, &Class())
{
    setWindowFlags(Qt::Dialog);
    setWindowTitle(_("Event Editor"));
    fModal = new TModalState(this);

    auto* layout = new QVBoxLayout(this);
    auto* description = new QFormLayout;
    edDescription = new QLineEdit(this);
    edDescription->setObjectName(QStringLiteral("edDescription"));
    description->addRow(_("Description:"), edDescription);
    layout->addLayout(description);

    auto* schedule = new QHBoxLayout;
    schedule->addWidget(BuildDateGroup(), 1);
    schedule->addWidget(BuildTimeGroup(), 1);
    layout->addLayout(schedule);

    auto* actions = new QGroupBox(_("Actions"), this);
    auto* actionLayout = new QVBoxLayout(actions);
    edActions = TBaseConfigPageForm::New<TEditActionListForm>(actions, iInstance);
    edActions->setObjectName(QStringLiteral("edActions"));
    edActions->setMinimumHeight(140);
    actionLayout->addWidget(edActions);
    layout->addWidget(actions, 1);

    layout->addWidget(BuildScopeGroup());
    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOK = buttons.Ok;
    btnCancel = buttons.Cancel;
    connect(btnOK, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CancelClick(); });

    cbPlaylist->clear();
    const std::int32_t playlists
        = iInstance ? iInstance->GetPlayoutConfig().PlaybackControlCount : 0;
    // Captions count from 1 but the stored value is the index from 0: index 0 reads "Playlist 1".
    // Without an instance the box stays empty.
    for (std::int32_t i = 1; i <= playlists; ++i)
        cbPlaylist->addItem(QString(_("Playlist %1")).arg(i));

    // Gives a form without an item a usable state: each day, with the current date and time as the
    // starting point.
    fSchedule = TEventSchedule::Read(0, {}, QDate::currentDate(), QTime::currentTime());
    fSchedule.SetDateChoice(edcEachDay);
    ShowSchedule();
    dtpExpireDate->setDate(QDate::currentDate());
    dtpExpireTime->setTime(QTime::currentTime());
    UpdateExpiryControls();
}

// The action editor goes first: it observes the copy through the instance's queues, which
// the owner of the instance may free once this form reports its destruction.
TEditEventForm::~TEditEventForm()
{
    delete edActions;
}

// Builds the date controls and connects each of them to DateControlChanged, which reads them all
// at once.
QGroupBox* TEditEventForm::BuildDateGroup()
{
    auto* group = new QGroupBox(_("Date"), this);
    auto* grid = new QGridLayout(group);
    rbEachDay = new QRadioButton(_("each day"), group);
    rbEachWeekday = new QRadioButton(_("each"), group);
    rbOnceOn = new QRadioButton(_("only once, on"), group);
    rbUserDate = new QRadioButton(_("user defined:"), group);
    grid->addWidget(rbEachDay, 0, 0, 1, 2);
    grid->addWidget(rbEachWeekday, 1, 0, Qt::AlignTop);
    auto* weekdays = new QGridLayout;
    const char* names[]
        = { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday" };
    for (int i = 0; i < 7; ++i) {
        auto* box = new QCheckBox(_(names[i]), group);
        // The object name keeps the English day while the caption is translated, so lookups do not
        // depend on the language.
        box->setObjectName(QStringLiteral("cb") + QLatin1String(names[i]));
        cbWeekdays[static_cast<std::size_t>(i)] = box;
        // Four boxes to a line: Friday, index 4, starts the second line and Sunday, index 6, is
        // its third.
        weekdays->addWidget(box, i / 4, i % 4);
        connect(box, &QCheckBox::toggled, this, [this] { DateControlChanged(); });
    }
    grid->addLayout(weekdays, 1, 1);
    grid->addWidget(rbOnceOn, 2, 0);
    dtpDate = new QDateEdit(group);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    grid->addWidget(dtpDate, 2, 1, Qt::AlignLeft);
    grid->addWidget(rbUserDate, 3, 0, Qt::AlignTop);
    auto* user = new QFormLayout;
    edDay = EventFieldEdit(group, "edDay");
    edMonth = EventFieldEdit(group, "edMonth");
    edWeekday = EventFieldEdit(group, "edWeekday");
    user->addRow(_("Day:"), edDay);
    user->addRow(_("Month:"), edMonth);
    user->addRow(_("Weekday:"), edWeekday);
    grid->addLayout(user, 3, 1);
    grid->setRowStretch(4, 1);
    // A new choice toggles two buttons, one off and one on. Reacting to the one going on gives a
    // single call per choice.
    for (QRadioButton* button : { rbEachDay, rbEachWeekday, rbOnceOn, rbUserDate })
        connect(button, &QRadioButton::toggled, this, [this](bool iOn) {
            if (iOn)
                DateControlChanged();
        });
    connect(dtpDate, &QDateEdit::dateChanged, this, [this] { DateControlChanged(); });
    // textEdited reports typing but not setText, so filling these fields from code does not come
    // back here. The check boxes and date fields do signal changes made by code, which is why
    // fShowing is needed.
    for (QLineEdit* edit : { edDay, edMonth, edWeekday })
        connect(edit, &QLineEdit::textEdited, this, [this] { DateControlChanged(); });
    return group;
}

// The time counterpart of the date group, with its own handler. Its radio buttons have another
// parent than the date ones, so Qt keeps the two choices independent.
QGroupBox* TEditEventForm::BuildTimeGroup()
{
    auto* group = new QGroupBox(_("Time"), this);
    auto* grid = new QGridLayout(group);
    rbEachHour = new QRadioButton(_("each hour, at"), group);
    rbOnceAt = new QRadioButton(_("only once, at"), group);
    rbUserTime = new QRadioButton(_("user defined:"), group);
    grid->addWidget(rbEachHour, 0, 0, Qt::AlignTop);
    auto* each = new QFormLayout;
    edEachMinute = EventFieldEdit(group, "edEachMinute");
    edEachSecond = EventFieldEdit(group, "edEachSecond");
    each->addRow(_("Minute:"), edEachMinute);
    each->addRow(_("Second:"), edEachSecond);
    grid->addLayout(each, 0, 1);
    grid->addWidget(rbOnceAt, 1, 0);
    dtpTime = new QTimeEdit(group);
    dtpTime->setObjectName(QStringLiteral("dtpTime"));
    dtpTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    grid->addWidget(dtpTime, 1, 1, Qt::AlignLeft);
    grid->addWidget(rbUserTime, 2, 0, Qt::AlignTop);
    auto* user = new QFormLayout;
    edHour = EventFieldEdit(group, "edHour");
    edMinute = EventFieldEdit(group, "edMinute");
    edSecond = EventFieldEdit(group, "edSecond");
    user->addRow(_("Hour:"), edHour);
    user->addRow(_("Minute:"), edMinute);
    user->addRow(_("Second:"), edSecond);
    grid->addLayout(user, 2, 1);
    grid->setRowStretch(3, 1);
    for (QRadioButton* button : { rbEachHour, rbOnceAt, rbUserTime })
        connect(button, &QRadioButton::toggled, this, [this](bool iOn) {
            if (iOn)
                TimeControlChanged();
        });
    connect(dtpTime, &QTimeEdit::timeChanged, this, [this] { TimeControlChanged(); });
    for (QLineEdit* edit : { edEachMinute, edEachSecond, edHour, edMinute, edSecond })
        connect(edit, &QLineEdit::textEdited, this, [this] { TimeControlChanged(); });
    return group;
}

// These controls do not pass through fSchedule: SetItem fills them and OkClick reads them. The one
// signal connected here greys the expiry fields.
QGroupBox* TEditEventForm::BuildScopeGroup()
{
    auto* group = new QGroupBox(_("Options"), this);
    auto* grid = new QGridLayout(group);
    cbExpires = new QCheckBox(_("Event expires at"), group);
    cbExpires->setObjectName(QStringLiteral("cbExpires"));
    dtpExpireDate = new QDateEdit(group);
    dtpExpireDate->setCalendarPopup(true);
    dtpExpireTime = new QTimeEdit(group);
    dtpExpireTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    grid->addWidget(cbExpires, 0, 0);
    grid->addWidget(dtpExpireDate, 0, 1);
    grid->addWidget(dtpExpireTime, 0, 2);
    connect(cbExpires, &QCheckBox::toggled, this, [this] { UpdateExpiryControls(); });

    cbAutomation = new QCheckBox(_("Automation"), group);
    cbAssist = new QCheckBox(_("Assist"), group);
    cbOnAir = new QCheckBox(_("ON AIR"), group);
    cbOffAir = new QCheckBox(_("OFF AIR"), group);
    cbNoLogging = new QCheckBox(_("Disable Log"), group);
    auto* scope = new QHBoxLayout;
    for (QCheckBox* box : { cbAutomation, cbAssist, cbOnAir, cbOffAir, cbNoLogging })
        scope->addWidget(box);
    scope->addStretch(1);
    grid->addWidget(new QLabel(_("Run in:"), group), 1, 0);
    grid->addLayout(scope, 1, 1, 1, 3);
    cbPlaylist = new QComboBox(group);
    cbPlaylist->setObjectName(QStringLiteral("cbPlaylist"));
    grid->addWidget(new QLabel(_("Playlist:"), group), 2, 0);
    grid->addWidget(cbPlaylist, 2, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

void TEditEventForm::SetItem(const Ref<IEventListItem>& iItem)
{
    // A null item leaves the form and any item set earlier as they are.
    if (!iItem)
        return;
    fItem = iItem;
    fSchedule = TEventSchedule::ReadEvent(iItem, QDate::currentDate(), QTime::currentTime());
    edDescription->setText(iItem->GetDescription());
    ShowSchedule();

    // The editor works on a clone, so added or removed actions do not reach the item before OK. An
    // item without actions gives a null list.
    fActions = iItem->GetActions() ? Supports<IActionList>(iItem->GetActions()->Clone())
                                   : Ref<IActionList>();
    edActions->SetActionList(fActions);

    const TDateTime expiration = iItem->GetExpiration();
    {
        // Holds back the toggled signal while the expiry fields are still unset;
        // UpdateExpiryControls runs once at the end instead.
        const QSignalBlocker blocker(cbExpires);
        cbExpires->setChecked(expiration > 0);
    }
    // An expiration of 0 or less means none; the fields then offer the current moment, ready for
    // when the box is ticked.
    const QDateTime expires
        = expiration > 0 ? DateTimeToQDateTime(expiration) : QDateTime::currentDateTime();
    dtpExpireDate->setDate(expires.date());
    dtpExpireTime->setTime(expires.time());
    cbAutomation->setChecked(iItem->GetRunInAutomation());
    cbAssist->setChecked(iItem->GetRunInAssist());
    cbOnAir->setChecked(iItem->GetRunOnAir());
    cbOffAir->setChecked(iItem->GetRunOffAir());
    cbNoLogging->setChecked(iItem->GetNoLogging());
    // A playlist outside the list is brought to the nearest entry: 5 with three playlists selects
    // index 2. The empty box is handled apart because std::clamp needs an upper bound not below
    // the lower one.
    cbPlaylist->setCurrentIndex(cbPlaylist->count() == 0
            ? -1
            : std::clamp(iItem->GetPlaylist(), 0, cbPlaylist->count() - 1));
    UpdateExpiryControls();
}

TModalResult TEditEventForm::ShowModal()
{
    return fModal->Run();
}

void TEditEventForm::ShowSchedule()
{
    // Setting the controls below sends the same signals as the user does. With the flag on, the
    // change handlers return at once instead of reading a half-filled form.
    fShowing = true;
    const TEventScheduleTexts& texts = fSchedule.Texts();
    // Equal texts are left alone, since setText moves the cursor to the end and this runs after
    // every typed character.
    const auto set = [](QLineEdit* iEdit, const QString& iText) {
        if (iEdit->text() != iText)
            iEdit->setText(iText);
    };
    // Checking one button unchecks the others of its group, so just the chosen one is set.
    switch (fSchedule.DateChoice()) {
    case edcEachDay:
        rbEachDay->setChecked(true);
        break;
    case edcEachWeekday:
        rbEachWeekday->setChecked(true);
        break;
    case edcOnceOn:
        rbOnceOn->setChecked(true);
        break;
    case edcUserDefined:
        rbUserDate->setChecked(true);
        break;
    }
    // The days are shown for every choice but can be changed just for the weekday choice. The same
    // pattern follows for the other fields.
    for (int i = 0; i < 7; ++i) {
        QCheckBox* box = cbWeekdays[static_cast<std::size_t>(i)];
        box->setChecked(fSchedule.Weekdays()[static_cast<std::size_t>(i)]);
        box->setEnabled(fSchedule.DateChoice() == edcEachWeekday);
    }
    dtpDate->setDate(fSchedule.Date());
    dtpDate->setEnabled(fSchedule.DateChoice() == edcOnceOn);
    set(edDay, texts.Day);
    set(edMonth, texts.Month);
    set(edWeekday, texts.Weekday);
    for (QLineEdit* edit : { edDay, edMonth, edWeekday })
        edit->setEnabled(fSchedule.DateChoice() == edcUserDefined);

    switch (fSchedule.TimeChoice()) {
    case etcEachHour:
        rbEachHour->setChecked(true);
        break;
    case etcOnceAt:
        rbOnceAt->setChecked(true);
        break;
    case etcUserDefined:
        rbUserTime->setChecked(true);
        break;
    }
    set(edEachMinute, fSchedule.EachMinute());
    set(edEachSecond, fSchedule.EachSecond());
    edEachMinute->setEnabled(fSchedule.TimeChoice() == etcEachHour);
    edEachSecond->setEnabled(fSchedule.TimeChoice() == etcEachHour);
    dtpTime->setTime(fSchedule.Time());
    dtpTime->setEnabled(fSchedule.TimeChoice() == etcOnceAt);
    set(edHour, texts.Hour);
    set(edMinute, texts.Minute);
    set(edSecond, texts.Second);
    for (QLineEdit* edit : { edHour, edMinute, edSecond })
        edit->setEnabled(fSchedule.TimeChoice() == etcUserDefined);
    // There is no return between setting and clearing the flag; one added in between would leave
    // the handlers dead.
    fShowing = false;
}

// Reads the whole date side into fSchedule, whichever control changed, and then shows the result.
void TEditEventForm::DateControlChanged()
{
    if (fShowing)
        return;
    // The last branch takes the user defined choice without testing its button, so it also covers
    // the case that none is checked.
    if (rbEachDay->isChecked())
        fSchedule.SetDateChoice(edcEachDay);
    else if (rbEachWeekday->isChecked())
        fSchedule.SetDateChoice(edcEachWeekday);
    else if (rbOnceOn->isChecked())
        fSchedule.SetDateChoice(edcOnceOn);
    else
        fSchedule.SetDateChoice(edcUserDefined);
    // Index 0 is Monday, in the order in which BuildDateGroup made the boxes.
    for (int i = 0; i < 7; ++i)
        fSchedule.SetWeekday(i, cbWeekdays[static_cast<std::size_t>(i)]->isChecked());
    fSchedule.SetDate(dtpDate->date());
    fSchedule.SetUserDateTexts(edDay->text(), edMonth->text(), edWeekday->text());
    // Shows what the schedule made of the input, and enables the fields that belong to the new
    // choice.
    ShowSchedule();
}

// Unlike the date side, passes on just the fields of the chosen kind. Texts of the other kinds are
// not read, and ShowSchedule sets them again from the schedule.
void TEditEventForm::TimeControlChanged()
{
    if (fShowing)
        return;
    if (rbEachHour->isChecked()) {
        fSchedule.SetTimeChoice(etcEachHour);
        fSchedule.SetEachMinute(edEachMinute->text());
        fSchedule.SetEachSecond(edEachSecond->text());
    } else if (rbOnceAt->isChecked()) {
        fSchedule.SetTimeChoice(etcOnceAt);
        fSchedule.SetTime(dtpTime->time());
    } else {
        fSchedule.SetTimeChoice(etcUserDefined);
        fSchedule.SetUserTimeTexts(edHour->text(), edMinute->text(), edSecond->text());
    }
    ShowSchedule();
}

void TEditEventForm::UpdateExpiryControls()
{
    dtpExpireDate->setEnabled(cbExpires->isChecked());
    dtpExpireTime->setEnabled(cbExpires->isChecked());
}

// Writes the working copy to the item and then closes the dialog; without an item it just closes.
void TEditEventForm::OkClick()
{
    if (fItem) {
        // The scope spans all changes to the item and is ended by hand after Invalidate, as the
        // last step.
        TUpdateScope update(fItem.get());
        fSchedule.WriteTo(fItem);
        fItem->SetDescription(edDescription->text());
        if (const Ref<IActionList> target = fItem->GetActions()) {
            TUpdateScope actions(target.get());
            // The item keeps its own list object and gets new contents. With no working copy the
            // list ends up empty.
            target->Clear();
            if (fActions)
                for (std::int32_t i = 0; i < fActions->GetCount(); ++i)
                    if (const Ref<IAction> action = fActions->GetItem(i))
                        target->Add(action->CloneAsAction());
            // The inner scope on the actions ends before the outer one on the item.
            actions.End();
        }
        if (cbExpires->isChecked())
            fItem->SetExpiration(
                DateTimeFromQDateTime(QDateTime(dtpExpireDate->date(), dtpExpireTime->time())));
        else
            fItem->SetExpiration(0);
        fItem->SetRunInAutomation(cbAutomation->isChecked());
        fItem->SetRunInAssist(cbAssist->isChecked());
        fItem->SetRunOnAir(cbOnAir->isChecked());
        fItem->SetRunOffAir(cbOffAir->isChecked());
        fItem->SetNoLogging(cbNoLogging->isChecked());
        // An empty box has index -1, which is stored as 0.
        fItem->SetPlaylist(std::max(0, cbPlaylist->currentIndex()));
        fItem->Invalidate();
        update.End();
    }
    fModal->SetResult(mrOk);
}

// Nothing has to be restored, as the item has not been touched up to here.
void TEditEventForm::CancelClick()
{
    fModal->SetResult(mrCancel);
}

void TEditEventForm::keyPressEvent(QKeyEvent* iEvent)
{
    // Just the plain Escape key cancels; with a modifier held it goes to the base class like any
    // other key.
    if (iEvent->key() == Qt::Key_Escape && iEvent->modifiers() == Qt::NoModifier) {
        CancelClick();
        return;
    }
    TBaseInstanceForm::keyPressEvent(iEvent);
}
