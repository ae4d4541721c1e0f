#pragma once

// TAircheckRecorderToolWindowForm (class ID "AircheckRecorder", "Aircheck recorder"): the
// screen object of the aircheck recorder (encoder/AircheckRecorder.h). A row of buttons
// (Record, Pause, Open, Close: each enabled only where it does something), the recorded
// time and file name, and the input's level meter, muted while nothing is recorded.
//
// It takes the remote commands of its remote ID ("AIRCHECK" unless the settings name
// another): ON, OFF, CLOSE, OPEN and OPEN <file>, the file inside the recordings folder; a
// refused command is logged. The item logger's "ITEM_START" messages feed the cue sheet.
// A pause from the button writes the separation's silence, one by command none. Main
// thread only.

#include "gui/framework/BaseToolWindowForm.h"

#include <memory>

class QLabel;
class QPushButton;
class QTimer;
class TAircheckRecorder;
class TPeakmeter;

enum TAircheckRecorderToolbarButton { artbRecord, artbPause, artbOpen, artbClose };

class TAircheckRecorderToolWindowForm : public TBaseToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TAircheckRecorderToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);
    // Pauses and closes an open file.
    ~TAircheckRecorderToolWindowForm() override;

    TAircheckRecorder& Recorder() { return *fRecorder; }
    QPushButton* Button(TAircheckRecorderToolbarButton iButton) const { return fButtons[iButton]; }
    QLabel* StatusLabel() const { return pnlFilename; }

    void DoExecuteCommand(const QString& iCommand) override;
    int GetPreferredHeight() override;
    Ref<IConfigValues> GetConfig() override;
    void SetConfig(const Ref<IConfigValues>& iValues) override;
    // The buttons' states and the status line, from the recorder.
    void UpdateButtons();
    // Asks for a file (the default name proposed) and opens it.
    void OpenInteractive();

protected:
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    void ButtonClicked(TAircheckRecorderToolbarButton iButton);
    void Report(const QString& iError);
    void UpdateStatus();

    std::unique_ptr<TAircheckRecorder> fRecorder;
    QPushButton* fButtons[4] = {};
    QLabel* pnlFilename = nullptr;
    TPeakmeter* fPeakmeter = nullptr;
    QTimer* timTimer = nullptr;
    Ref<IObservable> fLogger;
};
