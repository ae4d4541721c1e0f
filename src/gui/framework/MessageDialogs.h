#pragma once

// The program's confirmation and warning boxes and the choice dialog. Each is modal,
// stays on top of other windows, translates its caption and returns the user's answer.
// Main thread only.

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

// Question, Yes and No, caption "Confirmation"; the default button is Yes with
// iDefaultYes, else No. True when Yes was pressed.
bool ConfirmYesNo(const QString& iText, bool iDefaultYes);
// As ConfirmYesNo with OK and Cancel.
bool ConfirmOKCancel(const QString& iText, bool iDefaultOK);
// Question, Yes, No and Cancel, Yes the default: the button pressed (Cancel when closed).
QMessageBox::StandardButton ConfirmYesNoCancel(const QString& iText);
// Warning, Abort, Retry and Ignore, Abort the default; caption "Warning" when iCaption is
// empty. The button pressed (Abort when closed).
QMessageBox::StandardButton AskAbortRetryIgnore(const QString& iText, const QString& iCaption);
// The application's title as caption, the instruction and the content text, one button per
// caption in order, iDefault the default one: the index of the button pressed, -1 when the
// box was closed without one.
int TaskDialogChoice(const QString& iInstruction, const QString& iContent,
    const QStringList& iButtons, QMessageBox::Icon iIcon, int iDefault);

// An information box with OK, the application's title as caption. A program that runs
// without a user (the tests) installs a sink that takes the place of the box.
void ShowInformation(const QString& iText);
// Replaces the box by iSink (none: the box again).
void SetInformationSink(std::function<void(const QString& iText)> iSink);

// An error box ("Error", OK) above iOwner that does not wait: the window goes on while the
// user reads it, and the box frees itself when closed.
void ShowErrorBox(QWidget* iOwner, const QString& iText);

// The boxes the routines above show, made but not shown (for the caller to free).
QMessageBox* CreateMessageBox(QMessageBox::Icon iIcon, const QString& iCaption,
    const QString& iText, QMessageBox::StandardButtons iButtons,
    QMessageBox::StandardButton iDefault, QMessageBox::StandardButton iEscape);
QMessageBox* CreateTaskDialog(const QString& iInstruction, const QString& iContent,
    const QStringList& iButtons, QMessageBox::Icon iIcon, int iDefault);
