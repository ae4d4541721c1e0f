/*
 * Keeps a period list and two date edits in agreement: choosing a period fills in the days, and
 * editing a day switches the period to custom. Since each direction could set off the other,
 * fApplying marks the date changes made by the form itself. OK stores the choice in a record
 * shared by the whole process, from which the next dialog starts.
 */
#include "gui/database/common/SelectPeriodForm.h"

#include "gui/database/common/DBItemHistory.h"

#include "platform/i18n/Translate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An Index of -1 means that nothing was confirmed yet; the two days are then invalid and are not
// read.
struct TLastChoice {
    int Index = -1;
    QDate FirstDay;
    QDate LastDay;
};

TLastChoice& LastChoice()
{
    static TLastChoice sChoice;
    return sChoice;
}

// The order is fixed: a position in this list is cast to TDBHistoryPeriod and compared with hpAll,
// hpToday and hpCustom. A new entry needs the same place in both.
const char* const kPeriods[] = { "All", "Today", "This week", "This month", "This quarter",
    "This year", "Yesterday", "Last week", "Last month", "Last quarter", "Last year", "Custom" };

QDateEdit* NewDayEdit(QWidget* iOwner)
{
    auto* edit = new QDateEdit(iOwner);
    edit->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    edit->setCalendarPopup(true);
    return edit;
}

} // namespace

TSelectPeriodForm::TSelectPeriodForm(QWidget* iOwner, const QDate& iToday)
    : QDialog(iOwner)
    , cbPeriod(new QComboBox(this))
    , dtpFirstDay(NewDayEdit(this))
    , dtpLastDay(NewDayEdit(this))
    , fToday(iToday)
{
    setObjectName(QStringLiteral("SelectPeriodForm"));
    setWindowTitle(_("Select Period"));
    for (const char* period : kPeriods)
        cbPeriod->addItem(_(period));
    auto* form = new QFormLayout;
    form->addRow(_("Period:"), cbPeriod);
    form->addRow(_("First day:"), dtpFirstDay);
    form->addRow(_("Last day:"), dtpLastDay);
    auto* buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(_("OK"), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(_("Cancel"), QDialogButtonBox::RejectRole);
    btnOk->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The days go in before ApplySelection, which hands them to PeriodRange along with this
    // dialog's fToday. The signals are connected last, so filling in the form does not run the
    // handlers.
    const TLastChoice& last = LastChoice();
    dtpFirstDay->setDate(last.Index < 0 ? fToday : last.FirstDay);
    dtpLastDay->setDate(last.Index < 0 ? fToday : last.LastDay);
    cbPeriod->setCurrentIndex(last.Index < 0 ? hpToday : last.Index);
    ApplySelection();
    connect(cbPeriod, &QComboBox::currentIndexChanged, this, [this] { ApplySelection(); });
    connect(dtpFirstDay, &QDateEdit::dateChanged, this, [this] { DayChanged(); });
    connect(dtpLastDay, &QDateEdit::dateChanged, this, [this] { DayChanged(); });
}

bool TSelectPeriodForm::GetIsAll() const
{
    return cbPeriod->currentIndex() == hpAll;
}

QDate TSelectPeriodForm::GetFirstDay() const
{
    return dtpFirstDay->date();
}

QDate TSelectPeriodForm::GetLastDay() const
{
    return dtpLastDay->date();
}

void TSelectPeriodForm::ResetLastChoice()
{
    LastChoice() = {};
}

void TSelectPeriodForm::accept()
{
    // Only OK gets here; cancelling leaves the choice confirmed before it in place.
    LastChoice() = { cbPeriod->currentIndex(), GetFirstDay(), GetLastDay() };
    QDialog::accept();
}

void TSelectPeriodForm::ApplySelection()
{
    const auto range = PeriodRange(static_cast<TDBHistoryPeriod>(cbPeriod->currentIndex()), fToday,
        { GetFirstDay(), GetLastDay() });
    // Without the flag the first setDate could reach DayChanged, which would select custom and
    // enter ApplySelection again before the last day was set.
    fApplying = true;
    dtpFirstDay->setDate(range.first);
    dtpLastDay->setDate(range.second);
    fApplying = false;
}

void TSelectPeriodForm::DayChanged()
{
    // If "Today" is selected and the user edits the first day, the list moves to "Custom"; that
    // change runs ApplySelection with the edited days. If custom is already selected, the index
    // stays and no signal follows.
    if (!fApplying)
        cbPeriod->setCurrentIndex(hpCustom);
}
