#pragma once

// TAdjustTimeForm: "Adjust Internal Time", the dialog that sets or clears the offset the
// program adds to the computer's clock for its own notion of now (the instance's time
// correction). Both pickers start at the program's time; "Set" makes the chosen date and
// time the program's now, "Reset" goes back to the computer's clock, "Cancel" changes
// nothing. The clock screen objects and the playout window's status bar open it on a double
// click. Main thread only.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QDialog>

class IInstanceData;
class QDateEdit;
class QTimeEdit;

class TAdjustTimeForm : public QDialog {
    Q_OBJECT
public:
    TAdjustTimeForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    ~TAdjustTimeForm() override;

    QDateEdit* DateEdit() const { return fDate; }
    QTimeEdit* TimeEdit() const { return fTime; }
    // The buttons' work, each closing the dialog with OK.
    void Set();
    void Reset();

    // The correction that makes iChosen the program's now while the computer says iComputer.
    static TDateTime Correction(TDateTime iChosen, TDateTime iComputer);
    // Shows the dialog modally for the instance.
    static void Run(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

private:
    Ref<IInstanceData> fInstance;
    QDateEdit* fDate = nullptr;
    QTimeEdit* fTime = nullptr;
};
