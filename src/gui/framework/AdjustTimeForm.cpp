/*
 * Lets the user set the program's clock apart from the computer's. The choice is kept as a
 * difference, the time correction in the instance data, so the program's clock runs on from the
 * chosen time. Set and Reset write it and close the dialog; Cancel leaves it alone.
 */
#include "gui/framework/AdjustTimeForm.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

TAdjustTimeForm::TAdjustTimeForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : QDialog(iOwner)
    , fInstance(iInstance)
{
    setObjectName(QStringLiteral("AdjustTimeForm"));
    setWindowTitle(_("Adjust Internal Time"));
    // Starts from the program's own time, with any present correction included. The fields do not
    // run on while the dialog is open.
    const QDateTime now = DateTimeToQDateTime(fInstance->FakeNow());
    auto* form = new QFormLayout;
    fTime = new QTimeEdit(now.time(), this);
    fTime->setObjectName(QStringLiteral("dtpTime"));
    fTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    form->addRow(_("Time:"), fTime);
    fDate = new QDateEdit(now.date(), this);
    fDate->setObjectName(QStringLiteral("dtpDate"));
    fDate->setCalendarPopup(true);
    form->addRow(_("Date:"), fDate);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* set = new QPushButton(_("Set"), this);
    set->setObjectName(QStringLiteral("btnSet"));
    set->setDefault(true);
    connect(set, &QPushButton::clicked, this, &TAdjustTimeForm::Set);
    auto* reset = new QPushButton(_("Reset"), this);
    reset->setObjectName(QStringLiteral("btnReset"));
    connect(reset, &QPushButton::clicked, this, &TAdjustTimeForm::Reset);
    auto* cancel = new QPushButton(_("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* b : { set, reset, cancel })
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

TAdjustTimeForm::~TAdjustTimeForm() = default;

// Positive when the program is to run ahead: 15:00 chosen at 14:00 gives one hour.
TDateTime TAdjustTimeForm::Correction(TDateTime iChosen, TDateTime iComputer)
{
    return iChosen - iComputer;
}

void TAdjustTimeForm::Set()
{
    const TDateTime chosen = DateTimeFromQDateTime(QDateTime(fDate->date(), fTime->time()));
    // The computer's time: the program's now without its correction.
    const TDateTime computer = fInstance->FakeNow() - fInstance->GetTimeCorrection();
    // Replaces the old correction and does not add to it. With one hour set and the computer at
    // 14:00, choosing 14:30 leaves half an hour.
    fInstance->SetTimeCorrection(Correction(chosen, computer));
    accept();
}

// Ignores the two fields; the program follows the computer's time again.
void TAdjustTimeForm::Reset()
{
    fInstance->SetTimeCorrection(0);
    accept();
}

void TAdjustTimeForm::Run(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
{
    TAdjustTimeForm form(iOwner, iInstance);
    form.exec();
}
