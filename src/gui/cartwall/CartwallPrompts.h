#pragma once

// ICartwallPrompts: the questions and dialogs of the cartwall window's file side, in a
// seam of their own so that the rules of when to ask what stand apart from the boxes.
// The window answers them with the program's confirmation boxes, its file dialogs and
// the selection dialog (TCartwallDialogPrompts). Main thread only.

#include <QString>
#include <QStringList>

#include <cstdint>

struct TFileDialogRequest;
struct TFileDialogResult;

enum TPromptAnswer : std::uint8_t { paYes, paNo, paCancel };

class ICartwallPrompts {
public:
    virtual TPromptAnswer AskYesNoCancel(const QString& iText) = 0;
    virtual bool AskYesNo(const QString& iText, bool iDefaultYes) = 0;
    virtual TFileDialogResult RunFileDialog(const TFileDialogRequest& iRequest) = 0;
    // The index of the chosen entry; -1 when cancelled.
    virtual int SelectSingleItem(const QString& iCaption, const QStringList& iItems) = 0;
    virtual void ShowError(const QString& iText) = 0;

protected:
    ~ICartwallPrompts() = default;
};
