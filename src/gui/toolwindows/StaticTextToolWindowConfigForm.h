#pragma once

// TStaticTextToolWindowConfigForm: the dialog of a static text. Below the text properties
// "Text:" (the preview follows it as typed) and the group "When Clicked, Execute Command"
// with an editable list of the instance's command words. OK gives the object the text and
// the click command. Main thread only.

#include "gui/toolwindows/BaseTextToolWindowConfigForm.h"

class QComboBox;
class QLineEdit;

class TStaticTextToolWindowConfigForm : public TBaseTextToolWindowConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();
    static const TToolWindowConfigFormClass& ToolWindowClass();

    TStaticTextToolWindowConfigForm(
        QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance);

    QLineEdit* TextEdit() const { return edText; }
    QComboBox* ClickCommandBox() const { return cbClickCommand; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QLineEdit* edText = nullptr;
    QComboBox* cbClickCommand = nullptr;
};
