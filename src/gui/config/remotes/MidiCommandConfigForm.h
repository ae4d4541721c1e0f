#pragma once

// TMidiCommandConfigForm: the dialog of one MIDI command: the message ("Status/Channel:"
// 00 to EF, "Data1:", "Data2 Condition:", "Data2 Value:" 00 to 7F, as hexadecimal digits)
// and the command text, free or one of the instance's command templates. The data 2 box is
// off for the condition "*". Main thread only.

#include "gui/framework/BaseConfigForm.h"

class QComboBox;
class QGroupBox;

class TMidiCommandConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    // Supports IMidiCommand.
    static const TConfigFormClass& Class();

    TMidiCommandConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TMidiCommandConfigForm() override;

    QGroupBox* gbMessage;
    QComboBox* cbStatus;
    QComboBox* cbData1;
    QComboBox* cbData2Condition;
    QComboBox* cbData2;
    QGroupBox* gbCommand;
    QComboBox* cbCommand;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    void ConditionChanged();
};
