/*
 * Builds one row of edit and up-down for each entry of the field table and keeps the widgets in
 * step with fEdits, which holds the settings. Typed text goes through fEdits.Type, and the value
 * it returns moves the up-down. SetSettings works the other way, from fEdits to both widgets.
 */
#include "gui/database/common/EditDBSchedulerSettingsForm.h"

#include "gui/widgets/EditUpDown.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

TEditDBSchedulerSettingsForm::TEditDBSchedulerSettingsForm(
    QWidget* iOwner, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance)
{
    setObjectName(QStringLiteral("EditDBSchedulerSettingsForm"));
    // A page of its parent: no frame, and the parent's background shows through.
    setWindowFlags(Qt::Widget);
    setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(_("Separations"), this);
    group->setObjectName(QStringLiteral("gbSeparations"));
    auto* form = new QFormLayout(group);
    for (int i = 0; i < TDBSchedulerSettingsEdits::kCount; ++i) {
        const TDBSchedulerSettingsEdits::TField& field = TDBSchedulerSettingsEdits::Fields()[i];
        // References into the member arrays: NewEditUpDownRow sets the pointers through them, so
        // the row has to be made before the edit is used and before the lambda copies upDown.
        QLineEdit*& edit = fEdit[std::size_t(i)];
        QSpinBox*& upDown = fUpDown[std::size_t(i)];
        form->addRow(_(QString::fromLatin1(field.Caption)),
            NewEditUpDownRow(group, edit, upDown, QString::fromLatin1(field.Name), 0, field.Max, 1,
                field.Hours ? _("hours") : QString()));
        // Set before the connection is made, so this first text does not pass through fEdits.Type.
        edit->setText(QStringLiteral("0"));
        connect(edit, &QLineEdit::textChanged, this,
            [this, i, upDown](const QString& iText) { upDown->setValue(fEdits.Type(i, iText)); });
    }
    layout->addWidget(group);
    layout->addStretch(1);
}

TEditDBSchedulerSettingsForm::~TEditDBSchedulerSettingsForm() = default;

void TEditDBSchedulerSettingsForm::SetSettings(const TDBSchedulerSettings& iValue)
{
    fEdits.SetSettings(iValue);
    for (int i = 0; i < TDBSchedulerSettingsEdits::kCount; ++i) {
        // Without the blocker setText would emit textChanged and send the value just loaded back
        // through fEdits.Type. It ends with each pass of the loop, so later typing is heard again.
        const QSignalBlocker quiet(fEdit[std::size_t(i)]);
        fUpDown[std::size_t(i)]->setValue(fEdits.Value(i));
        fEdit[std::size_t(i)]->setText(QString::number(fEdits.Value(i)));
    }
}
