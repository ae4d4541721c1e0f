/*
 * Shows one storage and lets the user type or choose three local folders for it. The caller fills
 * the folders through the setters, runs the dialog and reads them back through the getters; the
 * dialog itself stores nothing beyond its edits. Each folder edit has a button that leads to
 * Browse, which picks a sensible starting folder and puts the choice into that edit.
 */
#include "gui/config/DBDBStorageOverrideEditForm.h"

#include "core/PersistentStorageIntf.h"
#include "core/Translate.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The edit is made without a parent; adding it to the form layout gives it one, and with it an
// owner.
QLineEdit* ShownEdit(const QString& iName, const QString& iText)
{
    auto* edit = new QLineEdit(iText);
    edit->setObjectName(iName);
    edit->setReadOnly(true);
    edit->setEnabled(false);
    return edit;
}

} // namespace

TDBDBStorageOverrideEditForm::TDBDBStorageOverrideEditForm(
    QWidget* iOwner, const Ref<IPersistentObject>& iData)
    : QDialog(iOwner)
{
    setObjectName(QStringLiteral("TDBDBStorageOverrideEditForm"));
    setWindowTitle(_("Edit Storage"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    layout->addLayout(form);
    // Without iData the three shown fields stay empty instead of failing.
    auto text = [&](const char* iKey) {
        return iData ? iData->FindString(QString::fromLatin1(iKey), QString()) : QString();
    };
    edName = ShownEdit(QStringLiteral("edName"), text("Name"));
    form->addRow(_("Name:"), edName);
    edDescription = ShownEdit(QStringLiteral("edDescription"), text("Description"));
    form->addRow(_("Description:"), edDescription);
    edDefaultLocation = ShownEdit(QStringLiteral("edDefaultLocation"), text("DefaultLocation"));
    form->addRow(_("Default location:"), edDefaultLocation);
    // Builds one labelled row of edit and browse button and returns the edit. The button is named
    // after the edit, for example "edCacheLocationBrowse".
    auto folder = [&](const QString& iName, const QString& iLabel, const QString& iCaption,
                      QLineEdit* iFallback) {
        auto* edit = new QLineEdit;
        edit->setObjectName(iName);
        auto* button = new QPushButton(QStringLiteral("..."));
        button->setObjectName(iName + QStringLiteral("Browse"));
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(button);
        form->addRow(iLabel, row);
        // Captured by value, because the click comes long after this helper's parameters and
        // locals are gone.
        connect(button, &QPushButton::clicked, this,
            [this, edit, iCaption, iFallback] { Browse(edit, iCaption, iFallback); });
        return edit;
    };
    // Must be made before the next two rows, which take its pointer as their fallback. It has none
    // itself, so an empty edit goes straight to the default location.
    edOverrideLocation = folder(
        QStringLiteral("edOverrideLocation"), _("Redirect to:"), _("Local folder"), nullptr);
    edBackupLocation = folder(QStringLiteral("edBackupLocation"), _("Backup location:"),
        _("Backup location"), edOverrideLocation);
    edCacheLocation = folder(QStringLiteral("edCacheLocation"), _("Cache location:"),
        _("Cache location"), edOverrideLocation);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    // Both buttons only close the dialog. The folders are not checked, and the getters return the
    // typed text even after Cancel, so the caller must look at the dialog's result.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(520, sizeHint().height());
}

TDBDBStorageOverrideEditForm::~TDBDBStorageOverrideEditForm() = default;

void TDBDBStorageOverrideEditForm::Browse(
    QLineEdit* iEdit, const QString& iCaption, QLineEdit* iFallback)
{
    QString start = iEdit->text();
    // With an empty backup location and "D:\Music" as the redirection, the chooser opens at
    // "D:\Music"; if both are empty, it opens at the default location.
    if (start.isEmpty() && iFallback)
        start = iFallback->text();
    if (start.isEmpty())
        start = edDefaultLocation->text();
    const QString chosen = QFileDialog::getExistingDirectory(this, iCaption, start);
    // A cancelled chooser returns an empty string; the edit then keeps its text.
    if (!chosen.isEmpty())
        iEdit->setText(chosen);
}

QString TDBDBStorageOverrideEditForm::GetOverrideLocation() const
{
    return edOverrideLocation->text();
}
void TDBDBStorageOverrideEditForm::SetOverrideLocation(const QString& iValue)
{
    edOverrideLocation->setText(iValue);
}
QString TDBDBStorageOverrideEditForm::GetBackupLocation() const
{
    return edBackupLocation->text();
}
void TDBDBStorageOverrideEditForm::SetBackupLocation(const QString& iValue)
{
    edBackupLocation->setText(iValue);
}
QString TDBDBStorageOverrideEditForm::GetCacheLocation() const
{
    return edCacheLocation->text();
}
void TDBDBStorageOverrideEditForm::SetCacheLocation(const QString& iValue)
{
    edCacheLocation->setText(iValue);
}
