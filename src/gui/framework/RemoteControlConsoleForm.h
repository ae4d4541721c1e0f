#pragma once

// TRemoteControlConsoleForm: the remote control console ("Remote Control Console"), a
// helper window of the playout program. The user types any command of the vocabulary
// (offered in cbCommand) and runs it with Execute or Enter exactly as a remote would, through
// the remote controller, which splits it at semicolons; memLog shows the last 50 commands
// the controller hands on, newest at the bottom (SLEEP and BUGREPORT, which the controller
// handles itself, never appear), and between them the errors the system log receives, so
// that a command that failed shows why. Closing only hides it: it keeps logging. The placement is
// kept under "RemoteControlConsole". Main thread only.

#include "gui/framework/BaseHelperWindowForm.h"
#include "gui/framework/RemoteControlConsolePresenter.h"

class IObservable;
class QComboBox;
class QPlainTextEdit;
class QPushButton;

class TRemoteControlConsoleForm : public TBaseHelperWindowForm {
    Q_OBJECT
public:
    static const THelperWindowClass& HelperClass();
    static const TFormClass& Class() { return HelperClass().Form; }

    TRemoteControlConsoleForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        TRemoteControlConsolePresenter::TClock iClock = {});
    ~TRemoteControlConsoleForm() override;

    // Runs the text of cbCommand; nothing for an empty text.
    void Execute();
    const TRemoteControlConsolePresenter& Presenter() const { return fPresenter; }

    QPlainTextEdit* memLog = nullptr;
    QWidget* pnlInput = nullptr;
    QComboBox* cbCommand = nullptr;
    QPushButton* btnExecute = nullptr;

protected:
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    void ShowLines();

    TRemoteControlConsolePresenter fPresenter;
    Ref<IObservable> fRemoteController;
    Ref<IObservable> fSystemLog;
};
