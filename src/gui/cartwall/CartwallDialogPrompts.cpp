#include "gui/cartwall/CartwallDialogPrompts.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/SelectSingleItemForm.h"

#include "core/Translate.h"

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
    int chosen = -1;
    return ::SelectSingleItem(iCaption, iItems, chosen, -1, fOwner) ? chosen : -1;
}

void TCartwallDialogPrompts::ShowError(const QString& iText)
{
    std::unique_ptr<QMessageBox> box(CreateMessageBox(QMessageBox::Critical, _("Error"), iText,
        QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok));
    box->exec();
}
