#pragma once

// TBaseStatusToolWindowConfigForm: the dialog of a status lamp (the ON AIR lamp and switch,
// the status display). The text properties become those of the "on" face, with its text;
// a second group "Off Text Properties" edits the "off" face the same way: its preview, its
// text, alignment, font and colours. Both previews follow the edits as they are typed.
// Main thread only.

#include "gui/toolwindows/BaseTextToolWindowConfigForm.h"

class QLineEdit;

class TBaseStatusToolWindowConfigForm : public TBaseTextToolWindowConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();
    static const TToolWindowConfigFormClass& ToolWindowClass();

    TBaseStatusToolWindowConfigForm(
        QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance);

    TTextFaceGroup* OffGroup() const { return fOff; }
    QLineEdit* OnTextEdit() const { return edOnAirText; }
    QLineEdit* OffTextEdit() const { return edOffText; }

protected:
    void DoLoad() override;
    void DoSave() override;
    void UpdatePreview() override;

private:
    TTextFaceGroup* fOff = nullptr;
    QLineEdit* edOnAirText = nullptr;
    QLineEdit* edOffText = nullptr;
};
