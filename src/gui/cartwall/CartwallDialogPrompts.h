#pragma once

// TCartwallDialogPrompts: the cartwall window's prompts as the user sees them: the
// program's confirmation boxes, its file dialogs (replaceable by tests through
// SetFileDialogRunner), a single-choice list dialog and an error box. Main thread only.

#include "gui/cartwall/CartwallPrompts.h"

class QWidget;

class TCartwallDialogPrompts : public ICartwallPrompts {
public:
    explicit TCartwallDialogPrompts(QWidget* iOwner)
        : fOwner(iOwner)
    {
    }

    TPromptAnswer AskYesNoCancel(const QString& iText) override;
    bool AskYesNo(const QString& iText, bool iDefaultYes) override;
    TFileDialogResult RunFileDialog(const TFileDialogRequest& iRequest) override;
    // The program's "Select Item" dialog (gui/framework/SelectSingleItemForm.h).
    int SelectSingleItem(const QString& iCaption, const QStringList& iItems) override;
    void ShowError(const QString& iText) override;

private:
    QWidget* fOwner;
};
