#pragma once

// TPlayerCountdownToolWindowConfigForm: the dialog of a player countdown. A page
// "Countdown" before the others chooses what it counts (the six countdown types) and its
// options; its time-format list offers the formats of a countdown instead of a clock's.
// Main thread only.

#include "gui/toolwindows/BaseTimeToolWindowConfigForm.h"

class QComboBox;
class QListWidget;

class TPlayerCountdownToolWindowConfigForm : public TBaseTimeToolWindowConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();
    static const TToolWindowConfigFormClass& ToolWindowClass();

    TPlayerCountdownToolWindowConfigForm(
        QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance);

    QComboBox* TypeBox() const { return cbCountdownType; }
    QListWidget* OptionsBox() const { return clbCountdownOptions; }

protected:
    QStringList TimeFormats() const override;
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    QComboBox* cbCountdownType = nullptr;
    QListWidget* clbCountdownOptions = nullptr;
};
