#pragma once

// TButtonToolWindowConfigForm: the dialog of a simple button. Page "Appearance": the group
// "Button Properties" with a preview button in the button's font, "Change Font..." and
// "Text:" (the preview follows as typed); the group grows with the preview font. Page
// "Actions": the action-list editor on a working copy of the button's list. OK gives the button the
// font, the text and a copy of the working list. Main thread only.

#include "gui/framework/BaseToolWindowConfigForm.h"

#include <functional>

class IActionList;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TEditActionListForm;

class TButtonToolWindowConfigForm : public TBaseToolWindowConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();
    static const TToolWindowConfigFormClass& ToolWindowClass();

    TButtonToolWindowConfigForm(
        QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance);
    ~TButtonToolWindowConfigForm() override;

    QPushButton* Preview() const { return btnPreview; }
    QLineEdit* TextEdit() const { return edText; }
    QGroupBox* ButtonGroup() const { return gbButton; }
    const Ref<IActionList>& WorkingActions() const { return fActions; }
    TEditActionListForm* ActionEditor() const { return fActionEditor; }

    // The font dialog (false for Cancel); tests put their own answer here.
    std::function<bool(QFont& ioFont)> PickFont;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    void btnChangeFontClick();
    void AdjustGroupHeight();

    QGroupBox* gbButton = nullptr;
    QPushButton* btnPreview = nullptr;
    QLineEdit* edText = nullptr;
    TEditActionListForm* fActionEditor = nullptr;
    Ref<IActionList> fActions;
};
