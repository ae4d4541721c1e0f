#pragma once

// TALButtonToolWindowForm (class ID ExtendedButton, "Extended Button"): a skinned button
// that is a push button with one action list or a toggle button with a list for
// activation and one for deactivation, with a caption per state. What it is and what
// presses and commands do to it is its TToggleButtonState; after the commands the skin
// takes its per-state font commands (ACTIVEFONTSIZE and the like). Keys after the base
// window's: "Style", "DefaultActive", "ExecuteActions", "ScriptControlled",
// "TriggerOnMouseDown", "DefaultCaption", the four state captions (state key +
// "Caption"), "ActivateActions", "DeactivateActions", then the skin's keys. After loading
// the button is in its DefaultActive state. Main thread only.

#include "gui/toolwindows/ToggleButtonState.h"

#include "gui/framework/BaseToolWindowForm.h"

#include <memory>

class IActionList;
class TALButtonSkin;
class TALGraphicButton;

class TALButtonToolWindowForm : public TBaseToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TALButtonToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);
    ~TALButtonToolWindowForm() override;

    TALGraphicButton* Button() const { return btnButton; }
    TToggleButtonState& State() { return fState; }
    TALButtonSkin& Skin() { return *fSkin; }
    const Ref<IActionList>& ActivateActions() const { return fActivateActions; }
    const Ref<IActionList>& DeactivateActions() const { return fDeactivateActions; }
    bool TriggerOnMouseDown() const { return fTriggerOnMouseDown; }
    void SetTriggerOnMouseDown(bool iValue) { fTriggerOnMouseDown = iValue; }
    void SetStyle(TButtonStyle iStyle);

    QString GetCaption() override;
    int GetPreferredHeight() override;
    Ref<IConfigValues> GetConfig() override;
    void SetConfig(const Ref<IConfigValues>& iValues) override;
    void DoExecuteCommand(const QString& iCommand) override;

    // The press: by the mouse, or PRESS for a push button.
    void TriggerButton();

private:
    void Run(TToggleButtonState::TRun iRun);
    void btnButtonPaint();

    TALGraphicButton* btnButton = nullptr;
    TToggleButtonState fState;
    bool fTriggerOnMouseDown = true;
    std::unique_ptr<TALButtonSkin> fSkin;
    Ref<IActionList> fActivateActions;
    Ref<IActionList> fDeactivateActions;
};
