#include "gui/cartwall/CartwallDialogPrompts.h"

#include "gui/framework/DialogButtons.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "core/Translate.h"

#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

TPromptAnswer TCartwallDialogPrompts::AskYesNoCancel(const QString& iText)
{
    switch (ConfirmYesNoCancel(iText)) {
    case QMessageBox::Yes:
        return paYes;
    case QMessageBox::No:
        return paNo;
    default:
        return paCancel;
    }
}

bool TCartwallDialogPrompts::AskYesNo(const QString& iText, bool iDefaultYes)
{
    return ConfirmYesNo(iText, iDefaultYes);
}

TFileDialogResult TCartwallDialogPrompts::RunFileDialog(const TFileDialogRequest& iRequest)
{
    return ::RunFileDialog(iRequest);
}

int TCartwallDialogPrompts::SelectSingleItem(const QString& iCaption, const QStringList& iItems)
{
    QDialog dialog(fOwner);
    dialog.setObjectName(QStringLiteral("SelectSingleItem"));
    dialog.setWindowTitle(iCaption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->addItems(iItems);
    layout->addWidget(list);
    const TOkCancelButtons buttons = AddOkCancelRow(&dialog, layout);
    // Nothing is chosen at first, so OK waits for a choice.
    buttons.Ok->setEnabled(false);
    QObject::connect(list, &QListWidget::currentRowChanged, &dialog,
        [ok = buttons.Ok](int iRow) { ok->setEnabled(iRow >= 0); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    QObject::connect(buttons.Ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(buttons.Cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    list->setCurrentRow(-1);
    dialog.resize(320, 360);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return list->currentRow();
}

void TCartwallDialogPrompts::ShowError(const QString& iText)
{
    std::unique_ptr<QMessageBox> box(CreateMessageBox(QMessageBox::Critical, _("Error"), iText,
        QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok));
    box->exec();
}
