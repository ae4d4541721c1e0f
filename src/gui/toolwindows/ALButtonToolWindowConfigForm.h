#pragma once

// TALButtonToolWindowConfigForm: the dialog of an extended button. Page "Appearance": a
// preview button; a tab per button state with its caption, background colour, font and
// font colour; the group "General" with the default caption, the style (click or toggle
// button), the toggle button's three options (enabled only for a toggle button) and the
// border and hover-border colours. Page "Actions": the working lists run on activation
// and on deactivation. It edits working copies of the skin, the captions and the lists;
// OK gives the button copies of them. Main thread only.

#include "gui/framework/BaseToolWindowConfigForm.h"
#include "gui/framework/ColorConfig.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class IActionList;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class TEditActionListForm;
class TALButtonSkin;
class TALGraphicButton;

class TALButtonToolWindowConfigForm : public TBaseToolWindowConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();
    static const TToolWindowConfigFormClass& ToolWindowClass();

    TALButtonToolWindowConfigForm(
        QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance);
    ~TALButtonToolWindowConfigForm() override;

    TALGraphicButton* Preview() const { return btnPreview; }
    QTabBar* StateTabs() const { return tcStates; }
    QLineEdit* StateCaptionEdit() const { return edStateCaption; }
    QLineEdit* DefaultCaptionEdit() const { return edDefaultCaption; }
    QRadioButton* ToggleButtonRadio() const { return rbToggle; }
    QRadioButton* ClickButtonRadio() const { return rbButton; }
    QCheckBox* DefaultActiveBox() const { return cbDefaultActive; }
    QCheckBox* ExecuteActionsBox() const { return cbExecuteActions; }
    QCheckBox* ScriptControlledBox() const { return cbScriptControlled; }
    TALButtonSkin& WorkingSkin() { return *fSkin; }
    const Ref<IActionList>& WorkingActivateActions() const { return fActivateActions; }
    const Ref<IActionList>& WorkingDeactivateActions() const { return fDeactivateActions; }

    // The colour dialog (false for Cancel) and the font dialog (false for Cancel) the
    // "Select..." buttons run; tests put their own answers here.
    std::function<bool(TColorConfig& ioColor)> EditColor;
    std::function<bool(QFont& ioFont, QColor& ioColor)> PickFont;

protected:
    void DoLoad() override;
    void DoSave() override;
    void DoLoadSkin() override;

private:
    int CurrentState() const;
    void UpdateEnabling();
    void UpdateTab();
    void UpdatePreview();
    void SelectColor(TColorConfig& ioColor);
    void btnSelectFontClick();

    std::unique_ptr<TALButtonSkin> fSkin;
    std::array<QString, 4> fStateCaptions;
    Ref<IActionList> fActivateActions;
    Ref<IActionList> fDeactivateActions;
    bool fLoading = false;

    TALGraphicButton* btnPreview = nullptr;
    QTabBar* tcStates = nullptr;
    QLineEdit* edStateCaption = nullptr;
    QPushButton* shBackgroundColor = nullptr;
    QPushButton* shFontColor = nullptr;
    QLineEdit* edFont = nullptr;
    QLineEdit* edDefaultCaption = nullptr;
    QRadioButton* rbButton = nullptr;
    QRadioButton* rbToggle = nullptr;
    QCheckBox* cbDefaultActive = nullptr;
    QCheckBox* cbExecuteActions = nullptr;
    QCheckBox* cbScriptControlled = nullptr;
    QPushButton* shButtonBorderColor = nullptr;
    QPushButton* shHoverBorderColor = nullptr;
    TEditActionListForm* fActivateEditor = nullptr;
    TEditActionListForm* fDeactivateEditor = nullptr;
};
