/*
 * Extends the URL form with a row that edits how long a stream plays. The constructor adds the row
 * to the layout its base class has already built; DoLoad and DoSave then run the base step first
 * and move the duration between the edited object and the controls. A stored 0 stands for the
 * "unlimited" radio button, so the two buttons carry no state beyond that one number.
 */
#include "gui/config/StreamActionConfigForm.h"

#include "playout/actions/PlayoutActionsIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/Translate.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

const TConfigFormClass& TStreamActionConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TStreamActionConfigForm>(
        "TStreamActionConfigForm", TURLActionConfigForm::Class(), { IStreamAction::IID });
    return sClass;
}

TStreamActionConfigForm::TStreamActionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TURLActionConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    // Both radio buttons have tsGeneral as parent, which makes them exclude each other without a
    // button group.
    auto* row = new QHBoxLayout;
    rbUnlimited = new QRadioButton(_("unlimited"), tsGeneral);
    rbUnlimited->setObjectName(QStringLiteral("rbUnlimited"));
    rbDuration = new QRadioButton(tsGeneral);
    rbDuration->setObjectName(QStringLiteral("rbDuration"));
    edDuration = new QLineEdit(tsGeneral);
    edDuration->setObjectName(QStringLiteral("edDuration"));
    edDuration->setPlaceholderText(QStringLiteral("hh:mm:ss"));
    row->addWidget(rbUnlimited);
    row->addWidget(rbDuration);
    row->addWidget(edDuration, 1);
    loGeneral->addRow(_("Duration:"), row);
    connect(rbDuration, &QRadioButton::toggled, edDuration, &QLineEdit::setEnabled);
    // The row starts as "unlimited". The edit is disabled by hand because rbDuration has not
    // changed state, so its toggled signal has not fired.
    rbUnlimited->setChecked(true);
    edDuration->setEnabled(false);
}

void TStreamActionConfigForm::DoLoad()
{
    TURLActionConfigForm::DoLoad();
    const Ref<IStreamAction> action = Supports<IStreamAction>(EditedObject());
    const double duration = action ? action->GetDuration() : 0;
    if (duration != 0) {
        // Milliseconds are shown only if there are any: 90 leaves remainder 0 and uses hh:nn:ss,
        // 90.5 leaves 0.5 and uses hh:nn:ss.zzz, so that saving an untouched form does not drop
        // the fraction.
        const bool fraction = std::fmod(duration, 1.0) != 0;
        edDuration->setText(
            FormatTimeValue(fraction ? QStringLiteral("hh:nn:ss.zzz") : QStringLiteral("hh:nn:ss"),
                false, duration));
        rbDuration->setChecked(true);
    } else {
        edDuration->clear();
        rbUnlimited->setChecked(true);
    }
    edDuration->setEnabled(rbDuration->isChecked());
}

void TStreamActionConfigForm::DoSave()
{
    TURLActionConfigForm::DoSave();
    if (const Ref<IStreamAction> action = Supports<IStreamAction>(EditedObject()))
        action->SetDuration(rbUnlimited->isChecked() ? 0 : ParseTimeValue(edDuration->text()));
}
